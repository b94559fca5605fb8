/*
 * Starts the built game as a child process and judges it from outside, by its exit status, its
 * output and its screenshot. The fixture gives each test a temporary folder, which serves as the
 * game's data directory and holds the captured streams; run() blocks until the game exits and then
 * reads them back. Tests that need a display go through xvfb-run with software rendering and are
 * skipped where it is not installed.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <unordered_set>

#include "platform/render/ImageFile.h"

namespace velorun {
namespace {

namespace fs = std::filesystem;

struct RunResult {
    // Stays -1 when the shell did not exit normally, so it can't be mistaken for one of the game's
    // exit codes.
    int status = -1;
    std::string out;
    std::string err;
};

// A file that can't be opened reads as an empty string, so the caller's check on the text is what
// fails.
std::string slurp(const fs::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool onPath(const char* program) {
    const std::string check = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(check.c_str()) == 0;
}

// Runs the game through the shell; `prefix` sets up its environment.
class WindowedRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps parallel test programs apart. The name of a parameterised test
        // contains a slash, as in "Name/Gles", so the folder can be more than one level deep and
        // needs create_directories.
        dir_ = fs::temp_directory_path() /
               ("velorun-window-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // With an error code remove_all does not throw, so a failed clean-up can't fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // `prefix` and `arguments` go to the shell unquoted so that it splits them into words; a path
    // inside them needs its own quotes. VELORUN_BINARY has to be a string literal, since it is
    // joined to its neighbours at compile time. Each call overwrites the two stream files, but
    // earlier results hold copies of the text.
    RunResult run(const std::string& prefix, const std::string& arguments) {
        const fs::path out = dir_ / "stdout";
        const fs::path err = dir_ / "stderr";
        const std::string command = prefix + " '" VELORUN_BINARY "' --data-dir '" + dir_.string() +
                                    "' " + arguments + " >'" + out.string() + "' 2>'" +
                                    err.string() + "'";
        RunResult r;
        // The value is a wait status, not an exit code, and has to be unpacked before it is
        // compared.
        int raw = std::system(command.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = slurp(out);
        r.err = slurp(err);
        return r;
    }

    fs::path dir_;
};

TEST_F(WindowedRunTest, WithoutADisplayItSaysSoInOneLineAndExitsOne) {
    // SDL_VIDEODRIVER is cleared as well, because it could name a driver that needs no display.
    RunResult r = run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--seconds 1");
    EXPECT_EQ(r.status, 1);
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;  // exactly one line
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("xvfb-run"), std::string::npos) << r.err;
}

long long monotonicMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Widened before multiplying, so that a 32-bit tv_sec can't overflow. 12 s and 345678900 ns
    // give 12345678.
    return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// Launchers time the start against this moment, so it must be the run's own first present,
// on the clock they read: after the launch, before the exit.
TEST_F(WindowedRunTest, TheReportTellsWhenTheFirstFrameWasShown) {
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const long long before = monotonicMicroseconds();
    RunResult r =
        run("xvfb-run -a -s '-screen 0 1280x720x24' env LIBGL_ALWAYS_SOFTWARE=1 "
            "ASAN_OPTIONS=alloc_dealloc_mismatch=0:detect_leaks=0",
            "--seconds 0.5 --report");
    const long long after = monotonicMicroseconds();
    ASSERT_EQ(r.status, 0) << r.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex("\"firstFrameShownUs\":([0-9]+)"))) << r.out;
    const long long shown = std::stoll(m[1]);
    EXPECT_GT(shown, before);
    EXPECT_LT(shown, after);

    // A headless run shows no frame, so the field must be left out altogether rather than reported
    // as zero.
    RunResult headless = run("", "--headless --seconds 0.5 --report");
    ASSERT_EQ(headless.status, 0) << headless.err;
    EXPECT_EQ(headless.out.find("firstFrameShownUs"), std::string::npos) << headless.out;
}

struct ApiCase {
    const char* name;
    const char* environment;  // for the game's run
    const char* arguments;
    const char* api;  // the path the log names
};

// GoogleTest finds this by argument type. Without it a failing case would be printed as the raw
// bytes of its pointers.
void PrintTo(const ApiCase& c, std::ostream* os) {
    *os << c.name;
}

// On desktop OpenGL 3.3 core, on OpenGL ES 3.0 when asked, and on ES when the driver offers
// no 3.3 core context (Mesa told to offer only 3.0).
class WindowedApiTest : public WindowedRunTest, public ::testing::WithParamInterface<ApiCase> {};

TEST_P(WindowedApiTest, UnderXvfbTheScreenshotShowsTheScene) {
    const ApiCase& c = GetParam();
    if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path shot = dir_ / "shot.png";
    // A sanitizer build reports the GL driver's and X libraries' own leaks and
    // allocator mixes; only this program's faults should fail the run.
    RunResult r = run(
        std::string("xvfb-run -a -s '-screen 0 1280x720x24' env "
                    "LIBGL_ALWAYS_SOFTWARE=1 "
                    "ASAN_OPTIONS=alloc_dealloc_mismatch=0:detect_leaks=0 ") +
            c.environment,
        std::string(c.arguments) + " --seconds 2 --report --screenshot '" + shot.string() + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    std::string error;
    auto image = ImageFile::read(shot, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width(), 1280);
    EXPECT_EQ(image->height(), 720);
    std::unordered_set<std::uint32_t> colours;
    for (const auto& p : image->pixels()) {
        // Packs red, green and blue into one number, so 16, 32, 48 becomes 0x102030. Alpha is left
        // out: pixels that differ in it alone count as one colour.
        colours.insert(std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b);
    }
    EXPECT_GE(colours.size(), 8u) << "the picture is (nearly) one flat fill";

    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex("\"drawCalls\":([0-9]+)"))) << r.out;
    EXPECT_GT(std::stoi(m[1]), 0);
    ASSERT_TRUE(std::regex_search(r.out, m, std::regex("\"triangles\":([0-9]+)"))) << r.out;
    EXPECT_GT(std::stoi(m[1]), 0);
    // The bracket and comma pin the whole API name, so a longer name that merely contains it does
    // not match.
    EXPECT_NE(r.err.find(std::string("(") + c.api + ", "), std::string::npos) << r.err;
}

// The last case does not pass --gles, so reaching ES there proves the fallback rather than the
// option.
INSTANTIATE_TEST_SUITE_P(
    Apis, WindowedApiTest,
    ::testing::Values(ApiCase{"Gl33", "", "", "OpenGL 3.3 core"},
                      ApiCase{"Gles", "", "--gles", "OpenGL ES 3.0"},
                      ApiCase{"GlesWhenNoDesktopGl", "MESA_GL_VERSION_OVERRIDE=3.0", "",
                              "OpenGL ES 3.0"}),
    [](const ::testing::TestParamInfo<ApiCase>& info) { return info.param.name; });

}  // namespace
}  // namespace velorun
