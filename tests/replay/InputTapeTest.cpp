/*
 * Checks that rider input written to a tape frame by frame comes back unchanged, that still frames
 * cost almost nothing, and that malformed bytes are refused. A test appends frames, closes the
 * tape, then either decodes it through a Reader or hands raw bytes and a frame count to check.
 * aRace supplies the mixed recording for the round trip; readAll and expectSame decode and compare
 * it.
 */
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "replay/InputTape.h"

namespace velorun {
namespace {

// A false from next ends the loop, so failed() is asked afterwards to tell the end of the tape
// from a bad frame.
std::vector<TapeFrame> readAll(const InputTape& tape) {
    InputTape::Reader reader(tape.bytes());
    std::vector<TapeFrame> out;
    TapeFrame f;
    while (reader.next(f)) out.push_back(f);
    EXPECT_FALSE(reader.failed());
    return out;
}

void expectSame(const TapeFrame& a, const TapeFrame& b, std::size_t i) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(a.seconds), std::bit_cast<std::uint32_t>(b.seconds))
        << "frame " << i;
    EXPECT_EQ(a.timeScale, b.timeScale) << "frame " << i;
    EXPECT_EQ(a.controls, b.controls) << "frame " << i;
    EXPECT_EQ(a.tilt, b.tilt) << "frame " << i;
    EXPECT_EQ(a.countdown, b.countdown) << "frame " << i;
    EXPECT_EQ(a.maxTimeSet, b.maxTimeSet) << "frame " << i;
    // aRace leaves 190 in maxTime throughout but raises the flag only at frame 600, so the value
    // is compared only where the flag says it counts.
    if (a.maxTimeSet) {
        EXPECT_EQ(a.maxTime, b.maxTime) << "frame " << i;
    }
}

// A windowed race: frame times vary, the player steers, pauses, buys time and holds still
// longer than one quiet run can count.
std::vector<TapeFrame> aRace() {
    std::vector<TapeFrame> frames;
    TapeFrame f;
    for (int i = 0; i < 1000; ++i) {
        f.countdown = i == 30;
        f.maxTimeSet = i == 600;
        f.maxTime = 190.0f;
        // Frame times change twice in each seven frames here. Frame 399 is a multiple of 7, so
        // 0.021 is the value that stays for the rest of the race.
        if (i > 40 && i < 400) f.seconds = (i % 7 == 0) ? 0.021f : 1.0f / 60.0f;
        if (i == 450) f.timeScale = 0.0001f;
        if (i == 470) f.timeScale = 1.0f;
        if (i % 50 == 0) f.controls = static_cast<std::uint8_t>((i / 50) % 128);
        if (i > 800) f.tilt = -0.0f;  // a sign the simulation sees
        frames.push_back(f);
    }
    return frames;
}

TEST(InputTape, FramesReadBackAsWrittenAndStillFramesCostLittle) {
    const std::vector<TapeFrame> frames = aRace();
    InputTape tape;
    for (const TapeFrame& f : frames) tape.append(f);
    tape.close();
    EXPECT_EQ(tape.frames(), frames.size());
    const std::vector<TapeFrame> back = readAll(tape);
    ASSERT_EQ(back.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) expectSame(frames[i], back[i], i);
    std::string error;
    EXPECT_TRUE(InputTape::check(tape.bytes(), tape.frames(), error)) << error;
    // 1000 frames: well under two bytes a frame even with the frame times changing.
    EXPECT_LT(tape.bytes().size(), 2000u);
}

TEST(InputTape, AMinuteOfStillRidingIsAFewBytes) {
    InputTape tape;
    for (int i = 0; i < 3600; ++i) tape.append(TapeFrame{});
    tape.close();
    // Allows one byte for each full run of kMostQuiet frames and one more for the remainder that
    // the integer division drops.
    EXPECT_LE(tape.bytes().size(), 3600u / InputTape::kMostQuiet + 1);
    EXPECT_EQ(readAll(tape).size(), 3600u);
}

TEST(InputTape, ControlsPackEveryFlagAndKeySeparately) {
    RiderInput in;
    in.pressed = in.leftKey = in.braking = true;
    RiderInput out;
    // Set before unpack, to show that unpacking the controls leaves the tilt already in the target
    // alone.
    out.tilt = 0.5f;
    InputTape::unpack(InputTape::pack(in), out);
    EXPECT_TRUE(out.pressed && out.leftKey && out.braking);
    EXPECT_FALSE(out.upKey || out.leftPressed || out.rightPressed || out.rightKey);
    EXPECT_EQ(out.tilt, 0.5f) << "the tilt travels on its own";
}

TEST(InputTape, GarbledFramesAreFoundNotRead) {
    InputTape good;
    TapeFrame f;
    f.controls = 3;
    good.append(f);
    f.tilt = 0.25f;
    good.append(f);
    good.close();
    const std::vector<std::uint8_t> bytes = good.bytes();
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::uint32_t frames;
    };
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 1);
    std::vector<std::uint8_t> unknownBit = bytes;
    // Or-ing keeps the valid flags of the first frame, so the extra bit is the only thing to
    // object to.
    unknownBit[0] |= 1u << 6;
    // The good bytes hold two frames, so claiming 3 or 1 must fail although the bytes themselves
    // are well formed.
    const std::vector<Case> cases = {
        {"a float cut short", cut, 2},
        {"a bit no tape writes", unknownBit, 2},
        {"a quiet run of none", {InputTape::kQuietBit}, 1},
        {"an empty change", {0}, 1},
        {"controls beyond the seven", {InputTape::kControlsBit, 0xFF}, 1},
        {"fewer frames than said", bytes, 3},
        {"more frames than said", bytes, 1},
        {"a negative frame time", {InputTape::kSecondsBit, 0, 0, 0x80, 0xBF}, 1},
        {"a frame time that is not a number", {InputTape::kSecondsBit, 0, 0, 0xC0, 0x7F}, 1},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputTape::check(c.bytes, c.frames, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
}  // namespace velorun
