/*
 * Settles a share request locally: the attached file stays where it is, the player gets a notice
 * with its path, and a viewer process may be started on it. share() builds the notice, stores it,
 * counts it and then calls the handler. Started viewers are tracked by process id in a list, which
 * share() and the destructor clear of finished ones without blocking, while waitForViewers()
 * blocks and empties it.
 */
#include "platform/share/DesktopShareService.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

#include "platform/Log.h"

namespace velorun {

namespace {

constexpr const char* kDiscard = "/dev/null";
constexpr char kPathSeparator = ':';

// A folder can carry the execute bit too, so the regular-file test is needed beside access(). The
// error code keeps an unreadable path from throwing; it just counts as not executable.
bool isExecutableFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

// Packs both ways of ending into one number: exit code 3 gives 3, death by signal 9 gives -9.
int exitStatus(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return -WTERMSIG(status);
    return -1;
}

}  // namespace

DesktopShareService::DesktopShareService(Options options) : options_(std::move(options)) {}

DesktopShareService::~DesktopShareService() {
    // Viewers still open are left running; they are not waited for.
    reapViewers();
}

void DesktopShareService::share(const ShareRequest& request) {
    // Finished viewers are collected on each share, so they do not pile up as zombie processes.
    reapViewers();
    Notice notice;
    std::error_code ec;
    if (request.stream && std::filesystem::is_regular_file(*request.stream, ec)) {
        // An absolute path still makes sense outside the game's working folder; if it can't be
        // worked out, the path is used as given.
        notice.file = std::filesystem::absolute(*request.stream, ec);
        if (ec) notice.file = *request.stream;
        notice.message = "Saved to " + notice.file.string();
        Log::info("share: \"{}\" saved at {}", request.title, notice.file.string());
        if (options_.openViewer) notice.viewerStarted = startViewer(notice.file);
    } else {
        notice.message = "Nothing saved to attach: " + request.text;
        Log::info("share: \"{}\" with text only: {}", request.title, request.text);
    }
    // Stored and counted before the handler runs, so a handler that reads lastNotice() or
    // noticeCount() sees this request.
    last_ = notice;
    ++notices_;
    if (handler_) handler_(last_);
}

std::filesystem::path DesktopShareService::findViewer() const {
    const std::string& viewer = options_.viewer;
    if (viewer.empty()) return {};
    // As in a shell, a name with a slash is a path and PATH is not consulted.
    if (viewer.find('/') != std::string::npos) {
        return isExecutableFile(viewer) ? std::filesystem::path(viewer) : std::filesystem::path();
    }
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "";
    while (!dirs.empty()) {
        const std::size_t end = dirs.find(kPathSeparator);
        const std::string_view dir = dirs.substr(0, end);
        // "/a:/b" yields "/a" and leaves "/b"; with no separator left the rest becomes empty,
        // which ends the loop.
        dirs = end == std::string_view::npos ? std::string_view() : dirs.substr(end + 1);
        if (dir.empty()) continue;  // the current folder is never searched
        std::filesystem::path candidate = std::filesystem::path(dir) / viewer;
        if (isExecutableFile(candidate)) return candidate;
    }
    return {};
}

bool DesktopShareService::startViewer(const std::filesystem::path& file) {
    const std::filesystem::path program = findViewer();
    if (program.empty()) {
        Log::info("share: no {} to open the image with", options_.viewer);
        return false;
    }
    std::string programArg = program.string();
    std::string fileArg = file.string();
    // argv needs writable, null-terminated strings, so both are held in locals that outlive the
    // spawn call.
    char* argv[] = {programArg.data(), fileArg.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, kDiscard, O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, programArg.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so errno is not read.
    if (rc != 0) {
        Log::error("share: cannot start {}: {}", programArg, std::strerror(rc));
        return false;
    }
    viewers_.push_back(pid);
    Log::info("share: opening {} with {}", fileArg, programArg);
    return true;
}

void DesktopShareService::reapViewers() {
    std::erase_if(viewers_, [](pid_t pid) {
        int status = 0;
        // Zero means still running, so that entry stays.
        return ::waitpid(pid, &status, WNOHANG) != 0;  // exited, or not ours any more
    });
}

std::vector<int> DesktopShareService::waitForViewers() {
    std::vector<int> statuses;
    for (pid_t pid : viewers_) {
        int status = 0;
        statuses.push_back(::waitpid(pid, &status, 0) == pid ? exitStatus(status) : -1);
    }
    viewers_.clear();
    return statuses;
}

}  // namespace velorun
