/*
 * Builds the wider numbers out of u8, which like the text and block reads goes through take, so
 * one bounds check and one lasting failure flag cover the whole reader.
 */
#include "replay/ByteReader.h"

#include <bit>

namespace velorun {

namespace {
constexpr unsigned kByteBits = 8;
}  // namespace

// Only checks; the callers move at_ themselves. Comparing n with left() cannot overflow as at_ + n
// could.
bool ByteReader::take(std::size_t n) {
    if (failed_ || n > left()) {
        failed_ = true;
        return false;
    }
    return true;
}

std::uint8_t ByteReader::u8() {
    if (!take(1)) return 0;
    return data_[at_++];
}

std::uint16_t ByteReader::u16() {
    // The low half needs its own statement, as the operands of | have no fixed order. With only
    // 0x34 left this returns 0x34 and the reader has failed.
    const std::uint16_t low = u8();
    return static_cast<std::uint16_t>(low | (u8() << kByteBits));
}

std::uint32_t ByteReader::u32() {
    const std::uint32_t low = u16();
    return low | (static_cast<std::uint32_t>(u16()) << (2 * kByteBits));
}

std::uint64_t ByteReader::u64() {
    const std::uint64_t low = u32();
    return low | (static_cast<std::uint64_t>(u32()) << (4 * kByteBits));
}

float ByteReader::f32() {
    return std::bit_cast<float>(u32());
}

std::string ByteReader::text(std::size_t n) {
    if (!take(n)) return {};
    std::string out(reinterpret_cast<const char*>(data_.data() + at_), n);
    at_ += n;
    return out;
}

std::string ByteReader::shortText() {
    return text(u8());
}

std::string ByteReader::longText() {
    return text(u16());
}

std::vector<std::uint8_t> ByteReader::bytes() {
    const std::uint32_t n = u32();
    // Checked before the vector is made, so a garbled count cannot ask for gigabytes.
    if (!take(n)) return {};
    std::vector<std::uint8_t> out(data_.begin() + static_cast<std::ptrdiff_t>(at_),
                                  data_.begin() + static_cast<std::ptrdiff_t>(at_ + n));
    at_ += n;
    return out;
}

}  // namespace velorun
