/*
 * Packs a race's frames into bytes and reads them back. append compares a frame with last_ and
 * writes a head byte whose bits name the fields that follow, or only counts the frame when nothing
 * changed. Reader::next undoes this by changing just the named fields of the caller's frame, so
 * both sides must start from a default TapeFrame and use the same field order. close has to run
 * before the bytes are used, or the last quiet run is absent.
 */
#include "replay/InputTape.h"

#include <bit>
#include <cmath>

namespace velorun {

namespace {
constexpr unsigned kByteBits = 8;
constexpr std::size_t kFloatBytes = 4;

bool bit(std::uint8_t bits, int k) {
    return ((bits >> k) & 1u) != 0;
}
}  // namespace

// The order of this list is the format: unpack reads the same positions. Pressed and braking
// together give 1 + 64 = 65, and bit 7 stays clear.
std::uint8_t InputTape::pack(const RiderInput& in) {
    const bool flags[kControlBits] = {in.pressed,      in.upKey,    in.leftPressed, in.leftKey,
                                      in.rightPressed, in.rightKey, in.braking};
    std::uint8_t bits = 0;
    for (int k = 0; k < kControlBits; ++k) {
        if (flags[k]) bits = static_cast<std::uint8_t>(bits | (1u << k));
    }
    return bits;
}

void InputTape::unpack(std::uint8_t bits, RiderInput& in) {
    in.pressed = bit(bits, 0);
    in.upKey = bit(bits, 1);
    in.leftPressed = bit(bits, 2);
    in.leftKey = bit(bits, 3);
    in.rightPressed = bit(bits, 4);
    in.rightKey = bit(bits, 5);
    in.braking = bit(bits, 6);
}

void InputTape::clear() {
    bytes_.clear();
    last_ = TapeFrame{};
    frames_ = 0;
    quiet_ = 0;
}

void InputTape::writeFloat(float v) {
    const auto raw = std::bit_cast<std::uint32_t>(v);
    // Shifting puts the low byte first whatever the machine's own byte order, and readFloat
    // rebuilds it the same way.
    for (std::size_t k = 0; k < kFloatBytes; ++k) {
        bytes_.push_back(static_cast<std::uint8_t>(raw >> (k * kByteBits)));
    }
}

void InputTape::flushQuiet() {
    if (quiet_ == 0) return;
    // Five quiet frames become 0x85 and a full run of 127 becomes 0xFF.
    bytes_.push_back(static_cast<std::uint8_t>(kQuietBit | quiet_));
    quiet_ = 0;
}

void InputTape::append(const TapeFrame& f) {
    std::uint8_t head = 0;
    // Bit patterns, not values: -0 and 0 differ to the simulation's arithmetic.
    auto differs = [](float a, float b) {
        return std::bit_cast<std::uint32_t>(a) != std::bit_cast<std::uint32_t>(b);
    };
    if (differs(f.seconds, last_.seconds)) head |= kSecondsBit;
    if (differs(f.timeScale, last_.timeScale)) head |= kScaleBit;
    if (f.controls != last_.controls) head |= kControlsBit;
    if (differs(f.tilt, last_.tilt)) head |= kTiltBit;
    // The countdown and the new limit are events of one frame, so they are written whenever set,
    // not compared with the frame before. maxTime counts only when maxTimeSet is on.
    if (f.countdown) head |= kCountdownBit;
    if (f.maxTimeSet) head |= kMaxTimeBit;
    ++frames_;
    if (head == 0) {
        // The run length has seven bits beside the quiet bit, so a run is written out at 127 and a
        // new one begins.
        if (++quiet_ == kMostQuiet) flushQuiet();
        return;
    }
    // The pending run came before this frame and must precede its head byte.
    flushQuiet();
    bytes_.push_back(head);
    if (head & kSecondsBit) writeFloat(f.seconds);
    if (head & kScaleBit) writeFloat(f.timeScale);
    if (head & kControlsBit) bytes_.push_back(f.controls);
    if (head & kTiltBit) writeFloat(f.tilt);
    if (head & kMaxTimeBit) writeFloat(f.maxTime);
    last_ = f;
    last_.countdown = last_.maxTimeSet = false;
}

void InputTape::close() {
    flushQuiet();
}

// Takes the bytes and the count as given; check is the separate step that compares them.
void InputTape::assign(std::vector<std::uint8_t> bytes, std::uint32_t frames) {
    bytes_ = std::move(bytes);
    frames_ = frames;
    last_ = TapeFrame{};
    quiet_ = 0;
}

bool InputTape::Reader::readFloat(float& out) {
    // at_ never passes the size, so the subtraction cannot wrap. On failure out keeps its value.
    if (bytes_.size() - at_ < kFloatBytes) return failed_ = true, false;
    std::uint32_t raw = 0;
    for (std::size_t k = 0; k < kFloatBytes; ++k) {
        raw |= static_cast<std::uint32_t>(bytes_[at_++]) << (k * kByteBits);
    }
    out = std::bit_cast<float>(raw);
    return true;
}

bool InputTape::Reader::next(TapeFrame& f) {
    // Cleared first, so an event from the previous frame is not repeated in a quiet one.
    f.countdown = f.maxTimeSet = false;
    if (failed_) return false;
    if (quietLeft_ > 0) {
        --quietLeft_;
        return true;
    }
    // Ending between frames is the normal end and does not set failed_.
    if (at_ >= bytes_.size()) return false;
    const std::uint8_t head = bytes_[at_++];
    if (head & kQuietBit) {
        const int run = head & kMostQuiet;
        if (run == 0) return failed_ = true, false;
        // This call delivers the first frame of the run: 0x85 returns now and leaves four for
        // later calls.
        quietLeft_ = run - 1;
        return true;
    }
    // append writes no head byte of 0 and leaves bit 6 clear, so either one marks foreign bytes.
    if ((head & ~kKnownBits) != 0 || head == 0) return failed_ = true, false;
    if ((head & kSecondsBit) && !readFloat(f.seconds)) return false;
    if ((head & kScaleBit) && !readFloat(f.timeScale)) return false;
    if (head & kControlsBit) {
        if (at_ >= bytes_.size()) return failed_ = true, false;
        f.controls = bytes_[at_++];
        if (f.controls >> kControlBits) return failed_ = true, false;
    }
    if ((head & kTiltBit) && !readFloat(f.tilt)) return false;
    f.countdown = (head & kCountdownBit) != 0;
    f.maxTimeSet = (head & kMaxTimeBit) != 0;
    if (f.maxTimeSet && !readFloat(f.maxTime)) return false;
    return true;
}

bool InputTape::check(const std::vector<std::uint8_t>& bytes, std::uint32_t frames,
                      std::string& error) {
    Reader reader(bytes);
    TapeFrame f;
    std::uint32_t count = 0;
    while (reader.next(f)) {
        const bool sane = std::isfinite(f.seconds) && f.seconds >= 0.0f &&
                          f.seconds <= kLongestFrame && std::isfinite(f.timeScale) &&
                          f.timeScale >= 0.0f && std::isfinite(f.tilt) && std::isfinite(f.maxTime);
        if (!sane) {
            error = "a frame holds an impossible value";
            return false;
        }
        // Quiet bytes can expand to 127 frames each, so reading stops at the first frame too many;
        // the count then differs and the tape is refused below.
        if (++count > frames) break;
    }
    // next returns false both at the end and on bad bytes, so failed() has to tell them apart.
    if (reader.failed() || count != frames) {
        error = "its frames are cut or garbled";
        return false;
    }
    return true;
}

}  // namespace velorun
