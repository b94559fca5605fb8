/*
 * Shares real files from a scratch directory that is made anew for each test, and checks how the
 * service reports it. The sharing tests pass a request to share(), then look at the notice, at the
 * log and at whether a viewer started. A small shell script plays the viewer and records how it
 * was called. It runs as a process of its own, so waitForViewers() has to return before its
 * recordings are read.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/share/DesktopShareService.h"

namespace velorun {
namespace {

// A file that cannot be opened reads as an empty string, so a viewer that never ran fails the
// comparison of its recordings instead of throwing.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DesktopShareServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep test programs running side by side out of each
        // other's directories.
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("velorun-share-" + std::to_string(::getpid()) + "-" + info->name());
        // A run that died before TearDown may have left files under the same name.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path saveImage(const std::string& name) {
        std::filesystem::path p = dir_ / name;
        // The unnamed stream closes at the end of the statement, so the file is complete on disk
        // when its path is returned.
        std::ofstream(p) << "image";
        return p;
    }
    // A stand-in viewer that writes its argument count and first argument
    // beside itself, and prints to stdout (which must not reach the game's).
    std::filesystem::path recordingViewer() {
        std::filesystem::path script = dir_ / "viewer";
        // $0 is the path the script was started by, so the recordings land next to it as
        // viewer.count and viewer.arg. printf '%s' adds no newline, which lets tests compare whole
        // files. The stream must be closed before the script runs, since Linux refuses to execute
        // a file still open for writing.
        std::ofstream(script) << "#!/bin/sh\n"
                                 "printf '%s' \"$#\" > \"$0.count\"\n"
                                 "printf '%s' \"$1\" > \"$0.arg\"\n"
                                 "echo viewer-output\n";
        ::chmod(script.c_str(), 0755);
        return script;
    }
    static ShareRequest request(std::optional<std::filesystem::path> stream) {
        ShareRequest r;
        r.subject = "Subject";
        r.title = "Title";
        r.text = "Some text";
        r.stream = std::move(stream);
        return r;
    }

    std::filesystem::path dir_;
};

TEST_F(DesktopShareServiceTest, TellsWhereTheSavedFileIs) {
    const std::filesystem::path image = saveImage("Shot.jpg");
    DesktopShareService service;
    std::vector<DesktopShareService::Notice> told;
    service.setNoticeHandler([&](const DesktopShareService::Notice& n) { told.push_back(n); });
    // Captures from here on, so it has to exist before share() writes its line.
    Log::Capture log;
    service.share(request(image));

    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].file, std::filesystem::absolute(image));
    EXPECT_NE(told[0].message.find(image.string()), std::string::npos) << told[0].message;
    EXPECT_FALSE(told[0].viewerStarted) << "no viewer unless asked for";
    EXPECT_TRUE(log.contains(Log::Level::Info, image.string()));
    EXPECT_EQ(service.noticeCount(), 1u);
    EXPECT_EQ(service.lastNotice().message, told[0].message);
    EXPECT_TRUE(std::filesystem::exists(image)) << "the file stays where it was saved";
}

TEST_F(DesktopShareServiceTest, WithNothingToAttachTellsThatOnlyTextWentOut) {
    struct Case {
        const char* name;
        std::optional<std::filesystem::path> stream;
    };
    // The folder does exist, so a check for mere existence would wrongly attach it.
    const Case cases[] = {
        {"no file given", std::nullopt}, {"file gone", dir_ / "missing.jpg"}, {"a folder", dir_}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The viewer works here, so viewerStarted can only stay false because there is no file to
        // open.
        DesktopShareService service({.openViewer = true, .viewer = recordingViewer().string()});
        Log::Capture log;
        service.share(request(c.stream));
        EXPECT_TRUE(service.lastNotice().file.empty());
        EXPECT_NE(service.lastNotice().message.find("Some text"), std::string::npos);
        EXPECT_FALSE(service.lastNotice().viewerStarted);
        EXPECT_TRUE(log.contains(Log::Level::Info, "text only"));
        EXPECT_TRUE(service.waitForViewers().empty());
    }
}

TEST_F(DesktopShareServiceTest, OpensTheFileWithTheViewerAsOneArgumentWithoutAShell) {
    // Blanks, quotes and shell syntax in the path reach the viewer untouched.
    const std::filesystem::path image = saveImage("my shot; touch pwned $(touch pwned2) 'q'.jpg");
    const std::filesystem::path viewer = recordingViewer();
    DesktopShareService service({.openViewer = true, .viewer = viewer.string()});
    ::testing::internal::CaptureStdout();
    service.share(request(image));
    // Waits while stdout is still captured; ending the capture first could miss the viewer's echo.
    const std::vector<int> statuses = service.waitForViewers();
    const std::string printed = ::testing::internal::GetCapturedStdout();

    EXPECT_TRUE(service.lastNotice().viewerStarted);
    EXPECT_EQ(statuses, std::vector<int>{0});
    // A path split at its blanks would give a count above 1.
    EXPECT_EQ(readFile(viewer.string() + ".count"), "1");
    EXPECT_EQ(readFile(viewer.string() + ".arg"), std::filesystem::absolute(image).string());
    // A shell would have run the touch commands in its working directory, hence the look at both
    // the current directory and dir_.
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned2"));
    EXPECT_EQ(printed, "") << "the viewer's output reached the game's stdout";
}

TEST_F(DesktopShareServiceTest, WithoutAViewerItOnlyTells) {
    const std::filesystem::path image = saveImage("Shot.jpg");
    const std::filesystem::path notExecutable = saveImage("not-a-program");
    // Among these are a name that cannot be found and a file that exists but was saved without
    // execute permission.
    for (const std::string& viewer :
         {std::string("velorun-no-such-viewer"), notExecutable.string(), std::string()}) {
        SCOPED_TRACE(viewer);
        DesktopShareService service({.openViewer = true, .viewer = viewer});
        EXPECT_TRUE(service.findViewer().empty());
        Log::Capture log;
        service.share(request(image));
        EXPECT_FALSE(service.lastNotice().viewerStarted);
        EXPECT_EQ(service.lastNotice().file, std::filesystem::absolute(image));
        // A missing viewer is no error: the notice still names the file.
        EXPECT_EQ(log.errorCount(), 0u);
    }
}

TEST_F(DesktopShareServiceTest, FindsTheViewerOnThePath) {
    // A bare name without a slash, so it has to be resolved through PATH to an absolute file.
    DesktopShareService service({.openViewer = true, .viewer = "sh"});
    const std::filesystem::path found = service.findViewer();
    ASSERT_FALSE(found.empty());
    EXPECT_TRUE(found.is_absolute());
    EXPECT_EQ(found.filename(), "sh");
    // By default a viewer is named but opening is off, so a plain service starts no program.
    EXPECT_EQ(DesktopShareService().options().viewer, "xdg-open");
    EXPECT_FALSE(DesktopShareService().options().openViewer);
}

}  // namespace
}  // namespace velorun
