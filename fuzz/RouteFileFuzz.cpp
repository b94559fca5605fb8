// A race scene's route file (Routes/Scene<n>), built into its race scene next to the shipped
// level and tour files, then two frames of the race. The first byte picks the level, and so
// the scene whose file the rest of the input stands for.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "race/LevelControl.h"
#include "scenes/RaceSceneBuilder.h"
#include "scenes/RaceSceneData.h"
#include "scenes/SceneRegistry.h"

namespace {

constexpr int kLevels[] = {1, 2, 7, 10, 11, 14, 16, 21, 15, 22, 100, 101};
constexpr int kFrames = 2;
constexpr float kFrame = 1.0f / 60.0f;
constexpr std::size_t kHeader = 1;

// A folder of its own holding the shipped level and tour files; made once per process.
const std::filesystem::path& assetsFolder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path made = std::filesystem::temp_directory_path() /
                                     ("velorun-fuzz-routes-" + std::to_string(getpid()));
        std::filesystem::create_directories(made / "Routes");
        for (const char* file : {"Levels.xml", "Tour.xml"}) {
            std::filesystem::copy_file(std::filesystem::path(VELORUN_ASSETS_DIR) / file,
                                       made / file,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return made;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    velorun::Log::setQuiet(true);
    if (size < kHeader) return 0;
    const int level = kLevels[data[0] % std::size(kLevels)];
    const int scene = velorun::RaceSceneBuilder::sceneFor(level);
    const std::filesystem::path& folder = assetsFolder();
    std::ofstream(folder / (velorun::RaceSceneData::resourceName(scene) + ".xml"),
                  std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + kHeader),
               static_cast<std::streamsize>(size - kHeader));
    velorun::Engine engine;
    engine.resources() = velorun::Resources(folder);
    velorun::SceneRegistry::registerAll(engine.scenes());
    velorun::LevelControl::ensure(engine.world()).level = level;
    engine.loadSceneNow(scene);
    for (int i = 0; i < kFrames; ++i) engine.step(kFrame);
    return 0;
}
