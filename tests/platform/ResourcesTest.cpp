/*
 * Tests text lookup below an asset root, the choice of that root, and the registry of shared
 * assets. The fixture writes a small tree of real files to a temporary folder, and its tests load
 * from there while a log capture counts the errors. The root test changes the process environment
 * and puts it back. The registry test touches no files and works on in-memory objects alone.
 */
#include "platform/Log.h"
#include "platform/Resources.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace velorun {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name together keep tests that run in parallel out of each other's
        // folders.
        root = fs::temp_directory_path() /
               ("velorun-assets-" + std::to_string(getpid()) + "-" + info->name());
        // Clears what an earlier run that ended early may have left under the same process id.
        fs::remove_all(root);
        fs::create_directories(root / "My");
        fs::create_directories(root / "Folder");
        write("Levels.xml", "<Root/>");
        write("My/lang", "key,中文,English\n");
        write("Notes.txt", "notes");
        // Both and Both.xml exist side by side to show that the exact name wins over one with an
        // extension added.
        write("Both", "as is");
        write("Both.xml", "with extension");
        write("Folder.txt", "file beside a folder");
    }
    void TearDown() override { fs::remove_all(root); }

    void write(const std::string& name, const std::string& text) {
        std::ofstream(root / name, std::ios::binary) << text;
    }

    fs::path root;
};

TEST_F(ResourcesTest, FindsTextByNameThenWithExtensions) {
    const Resources resources(root);
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"Levels", "<Root/>"},
        {"Levels.xml", "<Root/>"},
        {"My/lang", "key,中文,English\n"},
        {"Notes", "notes"},
        {"Both", "as is"},
        {"Folder", "file beside a folder"},  // a folder is not a text resource
    };
    for (const Case& c : cases) {
        Log::Capture capture;
        const auto text = resources.loadText(c.name);
        ASSERT_TRUE(text) << c.name;
        EXPECT_EQ(*text, c.expected);
        EXPECT_EQ(capture.errorCount(), 0u);
    }
}

TEST_F(ResourcesTest, MissingOrForbiddenNamesLogOneErrorNamingThePath) {
    const Resources resources(root);
    struct Case {
        const char* name;
        std::string fragment;
    };
    // The names cover a missing file, a missing file in a subfolder, a folder, a step out of the
    // root, an absolute path and an empty name. Levels.xml does exist, so "../Levels" must not be
    // found by dropping the dots.
    const Case cases[] = {
        {"Missing", (root / "Missing.xml").string()},
        {"My/Missing", (root / "My" / "Missing").string()},
        {"My", (root / "My.txt").string()},
        {"../Levels", "../Levels"},
        {"/etc/hostname", "/etc/hostname"},
        {"", root.string()},
    };
    for (const Case& c : cases) {
        Log::Capture capture;
        EXPECT_FALSE(resources.loadText(c.name)) << c.name;
        // Stops here on a wrong count, because the next message reads errors()[0].
        ASSERT_EQ(capture.errorCount(), 1u) << c.name;
        EXPECT_TRUE(capture.contains(Log::Level::Error, c.fragment)) << capture.errors()[0];
    }
}

TEST_F(ResourcesTest, UnreadableFileLogsOneError) {
    // Exit codes tell the parent which step failed, as a gtest failure inside the child would not
    // reach it.
    enum Failure { kSetup = 10, kLoaded, kNotOneError };
    fs::permissions(root / "Notes.txt", fs::perms::none);
    const Resources resources(root);
    // Root ignores permission bits, so the read must happen without root rights. A child process
    // gives them up, leaving the test runner's own rights alone.
    const int result = test::runInChild([&] {
        if (!test::dropRootPrivileges()) _exit(kSetup);
        Log::Capture capture;
        if (resources.loadText("Notes")) _exit(kLoaded);
        if (capture.errorCount() != 1 || !capture.contains(Log::Level::Error, "Notes.txt")) {
            _exit(kNotOneError);
        }
        // _exit skips destructors and exit handlers, so the child does not run the parent's
        // cleanup.
        _exit(0);
    });
    EXPECT_EQ(result, 0);
}

TEST(ResourcesRootTest, EnvironmentOverridesTheBuiltInRoot) {
    const char* old = std::getenv("VELORUN_ASSETS");
    // Copied into a string because the setenv below may invalidate the pointer from getenv.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("VELORUN_ASSETS", "/somewhere/assets", 1);
    EXPECT_EQ(Resources::defaultRoot(), fs::path("/somewhere/assets"));
    EXPECT_EQ(Resources().root(), fs::path("/somewhere/assets"));
    unsetenv("VELORUN_ASSETS");
    EXPECT_EQ(Resources::defaultRoot(), fs::path(VELORUN_ASSETS_DIR));
    // If the variable was not set before, the unsetenv above has already restored that state.
    if (saved) setenv("VELORUN_ASSETS", saved->c_str(), 1);
}

struct Mesh {
    int vertices = 0;
};
struct Sound {
    int samples = 0;
};

TEST(ResourcesRegistryTest, AssetsAreKeyedByTypeAndName) {
    Resources resources("/unused");
    auto mesh = std::make_shared<Mesh>(Mesh{12});
    resources.add("Bike-1", mesh);
    resources.add("Bike-1", std::make_shared<Sound>(Sound{44100}));

    // Compares pointers: the registry hands back the same object, and the Sound added under the
    // same name has not displaced it.
    EXPECT_EQ(resources.get<Mesh>("Bike-1"), mesh);
    ASSERT_TRUE(resources.get<Sound>("Bike-1"));
    EXPECT_EQ(resources.get<Sound>("Bike-1")->samples, 44100);
    EXPECT_EQ(resources.get<Mesh>("Bike-2"), nullptr);
    EXPECT_EQ(resources.get<int>("Bike-1"), nullptr);

    // Adding the same type and name again replaces the earlier asset.
    resources.add("Bike-1", std::make_shared<Mesh>(Mesh{24}));
    EXPECT_EQ(resources.get<Mesh>("Bike-1")->vertices, 24);

    resources.clearAssets();
    EXPECT_EQ(resources.get<Mesh>("Bike-1"), nullptr);
}

}  // namespace
}  // namespace velorun
