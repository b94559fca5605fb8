/*
 * Appends to the caller's buffer, splitting each wider number into halves, low half first, until
 * u8 pushes single bytes in the order ByteReader takes them.
 */
#include "replay/ByteWriter.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace velorun {

namespace {
constexpr unsigned kByteBits = 8;
}  // namespace

void ByteWriter::u16(std::uint16_t v) {
    // The cast keeps the low byte, so 0x1234 goes out as 34 12.
    u8(static_cast<std::uint8_t>(v));
    u8(static_cast<std::uint8_t>(v >> kByteBits));
}

void ByteWriter::u32(std::uint32_t v) {
    u16(static_cast<std::uint16_t>(v));
    u16(static_cast<std::uint16_t>(v >> (2 * kByteBits)));
}

void ByteWriter::u64(std::uint64_t v) {
    u32(static_cast<std::uint32_t>(v));
    u32(static_cast<std::uint32_t>(v >> (4 * kByteBits)));
}

void ByteWriter::f32(float v) {
    // The bits are stored as they are, so -0 keeps its sign.
    u32(std::bit_cast<std::uint32_t>(v));
}

void ByteWriter::shortText(std::string_view text) {
    // Longer text is cut to 255 bytes, the most its length byte can state, so the length and the
    // bytes after it agree.
    const auto n = std::min<std::size_t>(text.size(), std::numeric_limits<std::uint8_t>::max());
    u8(static_cast<std::uint8_t>(n));
    out_.insert(out_.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
}

void ByteWriter::longText(std::string_view text) {
    const auto n = std::min<std::size_t>(text.size(), std::numeric_limits<std::uint16_t>::max());
    u16(static_cast<std::uint16_t>(n));
    out_.insert(out_.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
}

void ByteWriter::bytes(const std::vector<std::uint8_t>& data) {
    u32(static_cast<std::uint32_t>(data.size()));
    out_.insert(out_.end(), data.begin(), data.end());
}

}  // namespace velorun
