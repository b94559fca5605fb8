#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shared/RiderInput.h"

namespace velorun {

// One frame of a recorded race: what the frame loop gave it and what the race read in it.
struct TapeFrame {
    float seconds = 1.0f / 60.0f;  // unscaled frame time
    float timeScale = 1.0f;        // in effect for the frame (a pause is 0.0001)
    std::uint8_t controls = 0;     // the rider's flags and keys, InputTape::pack
    float tilt = 0.0f;
    bool countdown = false;   // the start button took effect in this frame
    bool maxTimeSet = false;  // the clock's limit changed (time bought with a video)
    float maxTime = 0.0f;
};

// The frames of a race, each written as what changed since the one before: one byte for a
// frame that changes something, one byte for up to 127 frames in a row that change nothing.
// Appending writes into the buffer reserved at the race's start.
class InputTape {
  public:
    static constexpr std::uint8_t kSecondsBit = 1u << 0;
    static constexpr std::uint8_t kScaleBit = 1u << 1;
    static constexpr std::uint8_t kControlsBit = 1u << 2;
    static constexpr std::uint8_t kTiltBit = 1u << 3;
    static constexpr std::uint8_t kCountdownBit = 1u << 4;
    static constexpr std::uint8_t kMaxTimeBit = 1u << 5;
    static constexpr std::uint8_t kQuietBit = 1u << 7;
    static constexpr std::uint8_t kKnownBits =
        kSecondsBit | kScaleBit | kControlsBit | kTiltBit | kCountdownBit | kMaxTimeBit;
    static constexpr std::uint8_t kMostQuiet = 127;
    static constexpr std::uint8_t kControlBits = 7;
    // No frame the engine runs is longer than this (it clamps at a third of a second).
    static constexpr float kLongestFrame = 10.0f;

    static std::uint8_t pack(const RiderInput& input);
    // The flags and keys of `bits` into `input`; its tilt is left alone.
    static void unpack(std::uint8_t bits, RiderInput& input);

    void reserve(std::size_t bytes) { bytes_.reserve(bytes); }
    void clear();
    void append(const TapeFrame& frame);
    // Writes the run of quiet frames still pending; call before reading bytes().
    void close();
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    std::uint32_t frames() const { return frames_; }
    void assign(std::vector<std::uint8_t> bytes, std::uint32_t frames);

    // Reads the frames back in order.
    class Reader {
      public:
        explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
        // The next frame into `frame` (which carries the previous one's values); false at the
        // end or on bytes no tape writes (then failed() says so).
        bool next(TapeFrame& frame);
        bool failed() const { return failed_; }

      private:
        bool readFloat(float& out);

        const std::vector<std::uint8_t>& bytes_;
        std::size_t at_ = 0;
        int quietLeft_ = 0;
        bool failed_ = false;
    };

    // Every frame reads back, there are `frames` of them and each one's values are sane.
    static bool check(const std::vector<std::uint8_t>& bytes, std::uint32_t frames,
                      std::string& error);

  private:
    void writeFloat(float v);
    void flushQuiet();

    std::vector<std::uint8_t> bytes_;
    TapeFrame last_;
    std::uint32_t frames_ = 0;
    std::uint8_t quiet_ = 0;
};

}  // namespace velorun
