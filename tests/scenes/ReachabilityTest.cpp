#include <cxxabi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "publisher/DesktopHost.h"
#include "publisher/LocalizationManager.h"
#include "publisher/PublisherServices.h"
#include "race/LevelControl.h"
#include "replay/ReplayDirector.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayLibrary.h"
#include "rider/Autopilot.h"
#include "rider/FPS.h"
#include "scenes/HealthSceneBuilder.h"
#include "scenes/RaceSceneBuilder.h"
#include "scenes/SceneRegistry.h"
#include "shared/GameDataManager.h"

namespace velorun {
namespace {

namespace fs = std::filesystem;

const std::vector<int> kEveryLevel = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,  12,
                                      13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 100, 101};
// The overlay and the level map change with the channel; these cover every variant.
const std::vector<std::string> kChannels = {"xiaomi", "none", "overseas", "oppo",
                                            "vivo",   "hw",   "hwedu",    "hwiaa"};

std::string typeName(const Component& c) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 ? name.get() : typeid(c).name();
    const std::string prefix = "velorun::";
    return full.starts_with(prefix) ? full.substr(prefix.size()) : full;
}

// Every scene of the game, built the way the game builds it (persistent services first,
// then the scene), with what each build left behind: the component types attached and the
// bindings that did not resolve.
// A replay folder where the prologue has a best run, so its race brings the ghost.
fs::path replayFolderWithAGhost() {
    const fs::path folder =
        fs::temp_directory_path() / ("velorun-reachability-replays-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    ReplayFile best;
    best.start.level = 1;
    best.start.scene = RaceSceneBuilder::sceneFor(1);
    best.track.reserve(2);
    best.track.note(0.0f, {0.0f, 0.0f, 0.0f}, 0.0f, 0.0f);
    best.track.note(0.1f, {0.0f, 0.0f, 1.0f}, 0.0f, 1.0f);
    std::string error;
    best.save(ReplayLibrary(folder).bestPath(1), error);
    return folder;
}

struct EveryScene {
    std::set<std::string> attached;
    std::vector<std::string> faults;
    fs::path replays = replayFolderWithAGhost();

    ~EveryScene() {
        std::error_code ignored;
        fs::remove_all(replays, ignored);
    }

    EveryScene() {
        for (const std::string& channel : kChannels) {
            build(channel,
                  [](Engine& e) { return e.loadSceneNow(HealthSceneBuilder::kBuildIndex); });
            build(channel, [](Engine& e) { return e.loadSceneNow(SceneRegistry::kMenuIndex); });
        }
        for (int level : kEveryLevel) {
            build("xiaomi", [level](Engine& e) {
                LevelControl::ensure(e.world()).level = level;
                return e.loadSceneNow(RaceSceneBuilder::sceneFor(level));
            });
        }
    }

    template <class Load>
    void build(const std::string& channel, Load load) {
        GameDataManager::resetForTests();
        LocalizationManager::resetForTests();
        Engine engine;
        SceneRegistry::registerAll(engine.scenes());
        DesktopHost& host = PublisherServices::ensure(engine.world());
        // What --autopilot and --fps add to every scene, and the replays every run has.
        Autopilot::install(engine.world(), true, false);
        FPS::install(engine.world());
        ReplayDirector::Options replayOptions;
        replayOptions.folder = replays;
        ReplayDirector::install(engine.world(), replayOptions);
        host.bridgesInTestMode = false;
        host.channel = channel;
        const std::string what = channel + "/" + std::to_string(faults.size());
        if (!load(engine)) {
            faults.push_back("a scene did not build (" + what + ")");
            return;
        }
        // A few frames: start-up hands out components too (pools, riders, panels).
        for (int i = 0; i < 5; ++i) engine.step(1.0f / 60.0f);
        for (const GameObject* o : engine.world().objects()) {
            if (!o) continue;
            for (const Component* c : o->components()) attached.insert(typeName(*c));
        }
        for (const std::string& f : engine.world().bindingFaults()) faults.push_back(f);
        GameDataManager::resetForTests();
        LocalizationManager::resetForTests();
    }
};

const EveryScene& everyScene() {
    static const EveryScene scenes;
    return scenes;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every component class of the game's own folders, read from the headers, so a new one is
// listed without anyone remembering to add it here.
std::set<std::string> gameComponentTypes() {
    const std::regex declaration(R"(class\s+(\w+)(\s+final)?\s*:\s*public\s+ComponentOf<)");
    std::set<std::string> types;
    const fs::path src = fs::path(VELORUN_SOURCE_DIR) / "src";
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (entry.path().extension() != ".h") continue;
        const std::string rel = fs::relative(entry.path(), src).generic_string();
        if (rel.starts_with("platform/") || rel.starts_with("app/")) continue;
        const std::string text = readFile(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it) {
            types.insert((*it)[1]);
        }
    }
    return types;
}

// The pieces kept out of the scenes, each with its reason, are the rows of the table under
// "Components with no place" in docs/architecture.md: | `Name` | reason |.
std::set<std::string> namedExceptions() {
    const std::string doc = readFile(fs::path(VELORUN_SOURCE_DIR) / "docs" / "architecture.md");
    const std::size_t from = doc.find("## Components with no place");
    std::set<std::string> names;
    if (from == std::string::npos) return names;
    const std::size_t to = doc.find("\n## ", from + 1);
    const std::string section = doc.substr(from, to == std::string::npos ? to : to - from);
    const std::regex row(R"(\n\| `(\w+)` \| [^|\n]*\S[^|\n]* \|)");
    for (std::sregex_iterator it(section.begin(), section.end(), row), end; it != end; ++it) {
        names.insert((*it)[1]);
    }
    return names;
}

TEST(Reachability, EveryBindingOfEverySceneResolvesWhenItIsBound) {
    for (const std::string& fault : everyScene().faults) ADD_FAILURE() << fault;
}

TEST(Reachability, EveryGameComponentIsAttachedInSomeSceneOrNamedAsHavingNoPlace) {
    const std::set<std::string> types = gameComponentTypes();
    ASSERT_GT(types.size(), 50u) << "the headers were not found under " << VELORUN_SOURCE_DIR;
    const std::set<std::string> exceptions = namedExceptions();
    const std::set<std::string>& attached = everyScene().attached;
    for (const std::string& type : types) {
        const bool placed = attached.count(type) > 0;
        const bool excused = exceptions.count(type) > 0;
        if (!placed && !excused) ADD_FAILURE() << type << " is never attached in any scene";
        if (placed && excused) {
            ADD_FAILURE() << type << " is attached, yet docs/architecture.md says it has no place";
        }
    }
    for (const std::string& name : exceptions) {
        EXPECT_TRUE(types.count(name)) << name << " is named in docs/architecture.md but is no "
                                       << "component of the game";
    }
}

}  // namespace
}  // namespace velorun
