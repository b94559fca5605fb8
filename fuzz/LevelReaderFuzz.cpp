// The level file, read by the level generator on the race tests' small scene (two straight
// routes of 60 waypoints, every template), then a few frames of the race it built.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Log.h"
#include "race/RaceFixture.h"

namespace {

constexpr int kLevels[] = {1, 2, 5, 12, 21, 22, 100, 101};
constexpr int kFrames = 5;
constexpr float kFrame = 1.0f / 60.0f;
constexpr std::size_t kHeader = 2;  // level pick, seed

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    velorun::Log::setQuiet(true);
    if (size < kHeader) return 0;
    const int level = kLevels[data[0] % std::size(kLevels)];
    velorun::test::RaceFixture f;
    f.engine.prefs().setInt("Lang", data[1] % 9);
    f.addServices();
    f.writeLevels(std::string(reinterpret_cast<const char*>(data + kHeader), size - kHeader));
    f.buildWithFile(level, data[1]);
    f.buildHud();
    for (int i = 0; i < kFrames; ++i) f.engine.step(kFrame);
    return 0;
}
