#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace velorun {

// Little-endian bytes into a buffer the caller owns (and may have reserved).
class ByteWriter {
  public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void u8(std::uint8_t v) { out_.push_back(v); }
    void u16(std::uint16_t v);
    void u32(std::uint32_t v);
    void u64(std::uint64_t v);
    void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v);
    // Text with its length first (one byte, or two for long text).
    void shortText(std::string_view text);
    void longText(std::string_view text);
    void bytes(const std::vector<std::uint8_t>& data);

  private:
    std::vector<std::uint8_t>& out_;
};

}  // namespace velorun
