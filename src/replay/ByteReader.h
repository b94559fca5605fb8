#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace velorun {

// Little-endian bytes out of a buffer. Reading past the end gives zeros and marks the
// reader failed, so a cut file is found once, at the end, without a read past the buffer.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}

    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    std::uint64_t u64();
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    float f32();
    std::string shortText();
    std::string longText();
    // A length-prefixed block, as ByteWriter::bytes wrote it.
    std::vector<std::uint8_t> bytes();

    bool failed() const { return failed_; }
    std::size_t left() const { return data_.size() - at_; }
    bool atEnd() const { return at_ == data_.size(); }

  private:
    bool take(std::size_t n);
    std::string text(std::size_t n);

    std::span<const std::uint8_t> data_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

}  // namespace velorun
