#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/share/ShareService.h"

namespace velorun {

// Sharing on the desktop, where there is no share sheet: an attached file is
// kept where the game saved it, and the player is told where it is, through
// the notice handler (a toast on screen) and an information line. When asked
// to, the file is also opened with the desktop's default viewer (xdg-open),
// started directly, without a shell, with the path as its one argument; its
// standard output is discarded (the game's stdout carries the run report).
class DesktopShareService : public ShareService {
  public:
    static constexpr const char* kDefaultViewer = "xdg-open";

    struct Options {
        // Off for headless runs and tests; the app turns it on with a window.
        bool openViewer = false;
        // A program name looked up on PATH, or a path to one.
        std::string viewer = kDefaultViewer;
    };

    // What the player is told after a request.
    struct Notice {
        std::string message;
        // The attached file (absolute), when the request had one that exists.
        std::filesystem::path file;
        bool viewerStarted = false;
    };
    using NoticeHandler = std::function<void(const Notice&)>;

    DesktopShareService() : DesktopShareService(Options{}) {}
    explicit DesktopShareService(Options options);
    DesktopShareService(const DesktopShareService&) = delete;
    DesktopShareService& operator=(const DesktopShareService&) = delete;
    ~DesktopShareService() override;

    void share(const ShareRequest& request) override;

    // One handler at a time: the scene showing the toast sets it and clears it
    // when it goes (a handler must not outlive what it draws into).
    void setNoticeHandler(NoticeHandler handler) { handler_ = std::move(handler); }
    void clearNoticeHandler() { handler_ = nullptr; }

    const Options& options() const { return options_; }
    // The latest notice (empty message before the first request) and how many were given.
    const Notice& lastNotice() const { return last_; }
    std::uint64_t noticeCount() const { return notices_; }

    // The viewer program that would be started, or empty when there is none.
    std::filesystem::path findViewer() const;
    // Blocks until every viewer started so far has exited; their exit statuses.
    std::vector<int> waitForViewers();

  private:
    bool startViewer(const std::filesystem::path& file);
    void reapViewers();

    Options options_;
    NoticeHandler handler_;
    Notice last_;
    std::uint64_t notices_ = 0;
    std::vector<pid_t> viewers_;
};

}  // namespace velorun
