/*
 * Runs Velorun and a peer program as child processes on similar races and prints their figures
 * side by side as a Markdown table. run() sets up a scratch home, then collects rows for headless
 * speed, windowed frame rate, memory and cold start. Each measurement goes through temporary logs
 * or a pipe, and a side without a successful run stays marked as not measured. The peer's own
 * figures are read from the text it prints, so they depend on the wording of its summary line.
 */
#include "PeerComparison.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "ProcessProbe.h"
#include "RunLine.h"

namespace velorun::bench {

namespace {
constexpr int kPollMs = 100;
constexpr double kQuitGraceSeconds = 5.0;

// Takes the values by copy, so sorting leaves the caller's order alone. An even count yields the
// upper of the two middle values: 2, 3, 9, 10 gives 9. An empty list gives 0.
double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The process id keeps two benchmarks running at once apart. Within one process the same word
// gives the same path again, so callers delete what they made before reusing it.
std::string scratch(const char* what) {
    return (std::filesystem::temp_directory_path() /
            fmt::format("velorun-peer-{}-{}", what, ::getpid()))
        .string();
}

// The number after `key` on the last line of the peer's profile summary ("Number of frames:
// 15006 time 1.74, Average FPS: 8624.1"), or 0.
double numberAfter(const std::string& file, const std::string& key) {
    constexpr std::string_view kSummary = "Number of frames: ";
    std::ifstream in(file);
    std::string line;
    double found = 0.0;
    while (std::getline(in, line)) {
        // Other log lines may contain the key too, so just summary lines count. A later match
        // overwrites an earlier one.
        if (line.find(kSummary) == std::string::npos) continue;
        const auto at = line.find(key);
        // atof stops at the first character that is not part of a number, so "time 1.74, Average"
        // yields 1.74.
        if (at != std::string::npos) found = std::atof(line.c_str() + at + key.size());
    }
    return found;
}

// The peer keeps its profile under $HOME; one scratch home serves all its runs, so its
// caches are warm after the first as ours (Mesa's shader cache) are.
class PeerHome {
  public:
    // The environment belongs to the whole process and is inherited by its children, so this
    // object must exist before the first peer run and outlive the last. The XDG variables are
    // cleared because, when set, they take precedence over the directories derived from HOME.
    explicit PeerHome(const std::string& dir) {
        if (const char* home = std::getenv("HOME")) saved_ = home;
        std::filesystem::create_directories(dir);
        setenv("HOME", dir.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CACHE_HOME");
    }
    ~PeerHome() {
        if (!saved_.empty()) setenv("HOME", saved_.c_str(), 1);
    }
    PeerHome(const PeerHome&) = delete;
    PeerHome& operator=(const PeerHome&) = delete;

  private:
    std::string saved_;
};

// Both variants switch off the same effects; they differ just in dynamic lights and the shadow
// map.
std::vector<std::string> peerSettings(bool shadows) {
    std::vector<std::string> a = {
        "--anisotropic=0",       "--disable-glow", "--disable-bloom",
        "--disable-light-shaft", "--disable-dof",  "--disable-motion-blur",
        "--disable-mlaa",        "--disable-ssao", "--disable-particles"};
    if (shadows) {
        a.insert(a.end(), {"--enable-dynamic-lights", "--shadows=512"});
    } else {
        a.insert(a.end(), {"--disable-dynamic-lights", "--shadows=0"});
    }
    return a;
}

std::string ratio(double ours, double peers) {
    return peers > 0.0 ? fmt::format("{:.2f}", ours / peers) : "-";
}
}  // namespace

// The two programs take turns within the loop, so a slow spell on the machine tends to touch both
// sides. Failed runs are dropped and the median covers the rest; the note gives how many that was.
PeerComparison::Row PeerComparison::headless() {
    Row row{"headless sim speed, simulated s per wall s", {}, {}, true};
    std::vector<double> ours, peers, peerLoop;
    const std::string out = scratch("headless.log");
    for (int i = 0; i < kHeadlessRuns; ++i) {
        const std::string dir = scratch("velorun");
        const ProcessProbe::Result v = ProcessProbe::run(
            velorun_,
            {"--headless", "--level", std::to_string(heaviest_.level), "--autopilot", "--seconds",
             std::to_string(kHeadlessSeconds), "--seed", "17", "--data-dir", dir});
        // Removing the data directory after each run makes the next one start from a fresh
        // profile, although the path is the same.
        std::filesystem::remove_all(dir);
        if (v.ran && v.exitStatus == 0) ours.push_back(v.wallSeconds);
        const ProcessProbe::Result p =
            ProcessProbe::run(peer_,
                              {"--no-graphics", fmt::format("--profile-time={}", kHeadlessSeconds),
                               fmt::format("--numkarts={}", kKarts), "--seed=17"},
                              out);
        if (p.ran && p.exitStatus == 0) {
            peers.push_back(p.wallSeconds);
            // The loop time comes from the log of the run just finished, and is kept just for runs
            // that also count towards the wall time.
            peerLoop.push_back(numberAfter(out, "time "));
        }
    }
    std::filesystem::remove(out);
    if (!ours.empty()) {
        // Simulated time over wall time: 120 s raced in 2 s would be 60. The wall time covers the
        // whole process, start-up and exit included.
        row.ours = {kHeadlessSeconds / median(ours),
                    fmt::format("{} s raced in {:.2f} s (median of {}); {}, 20 kinematic "
                                "riders, 2 cars, the bot, 60 frames a second",
                                kHeadlessSeconds, median(ours), ours.size(),
                                fmt::format("level {}", heaviest_.level)),
                    true};
    }
    if (!peers.empty()) {
        row.peers = {
            kHeadlessSeconds / median(peers),
            fmt::format("{} s raced in {:.2f} s (median of {}; its race loop alone "
                        "{:.2f} s); {} karts as full vehicles, physics at 120 Hz",
                        kHeadlessSeconds, median(peers), peers.size(), median(peerLoop), kKarts),
            true};
    }
    return row;
}

// Measures one quality pairing, one run a side. The memory row is filled in on the pass without
// shadows and left untouched by the other, so its figures belong to the low settings.
PeerComparison::Row PeerComparison::windowed(bool shadows, Row& memory) {
    Row row{shadows ? "windowed fps, 1280x720, software GL: our high, the peer's shadows"
                    : "windowed fps, 1280x720, software GL: our auto (low), the peer's low",
            {},
            {},
            true};
    const std::string dir = scratch("ride");
    const std::string report = dir + "-report.json";
    const ProcessProbe::Result v =
        ProcessProbe::run(velorun_,
                          {"--level", std::to_string(heaviest_.level), "--autopilot", "--seconds",
                           std::to_string(kWindowedSeconds), "--seed", "17", "--report",
                           "--quality", shadows ? "high" : "auto", "--data-dir", dir},
                          report);
    // The report has to be read before it is removed below.
    const RunLine line = RunLine::read(report);
    std::filesystem::remove_all(dir);
    std::filesystem::remove(report);
    if (v.ran && v.exitStatus == 0 && line.valid()) {
        row.ours = {line.frames / line.seconds,
                    fmt::format("{:.0f} frames in {:.0f} s, {:.0f} m ridden, load included",
                                line.frames, line.seconds, line.metres),
                    true};
        if (!shadows) memory.ours = {v.peakResidentMb, "over the auto ride", true};
    }
    const std::string out = scratch("windowed.log");
    std::vector<std::string> args = {fmt::format("--profile-time={}", kPeerWindowedRaceSeconds),
                                     fmt::format("--numkarts={}", kKarts),
                                     "--seed=17",
                                     "-w",
                                     "-s",
                                     "1280x720"};
    for (const std::string& s : peerSettings(shadows)) args.push_back(s);
    const ProcessProbe::Result p = ProcessProbe::run(peer_, args, out);
    const double fps = numberAfter(out, "Average FPS: ");
    const double frames = numberAfter(out, "Number of frames: ");
    std::filesystem::remove(out);
    // numberAfter() gives 0 when the log holds no summary, so a peer that exits normally without
    // one still counts as not measured.
    if (p.ran && p.exitStatus == 0 && fps > 0.0) {
        row.peers = {fps,
                     fmt::format("{:.0f} frames of a {} s race in {:.0f} s, its profile's average "
                                 "(load excluded){}",
                                 frames, kPeerWindowedRaceSeconds, p.wallSeconds,
                                 shadows ? "; shadow map 512, dynamic lights" : ""),
                     true};
        if (!shadows) memory.peers = {p.peakResidentMb, "over the low race", true};
    }
    return row;
}

// Starts the peer and returns the seconds from just before the fork to its last output, or 0 if it
// printed nothing or could not be started. Output at 1.2 s and 3.4 s followed by silence gives
// 3.4; the quiet wait and the shutdown are not part of the result.
double PeerComparison::peerStartSeconds() {
    int fds[2];
    if (pipe(fds) != 0) return 0.0;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return 0.0;
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        execl(peer_.c_str(), peer_.c_str(), "-w", "-s", "1280x720", static_cast<char*>(nullptr));
        // Reached when execl fails. _exit leaves the parent's exit handlers and its copied stdio
        // buffers alone.
        _exit(127);
    }
    // While the parent held its own write end open, read() could never report end of file when the
    // peer exits.
    close(fds[1]);
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    auto since = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    double last = 0.0;
    char buffer[4096];
    pollfd p{fds[0], POLLIN, 0};
    // Until the first output just the overall limit applies; after it, a long enough silence ends
    // the wait as well.
    while (since() < kStartLimitSeconds && (last == 0.0 || since() - last < kQuietSeconds)) {
        // The timeout brings the loop back to its time checks even when the peer prints nothing.
        if (poll(&p, 1, kPollMs) > 0) {
            const ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n > 0) last = since();
            // Zero bytes means end of file: no process holds the write end any more, so nothing
            // further can arrive.
            if (n == 0) break;
        }
    }
    close(fds[0]);
    // Asked to quit, then made to if it has not within the grace.
    kill(pid, SIGTERM);
    int status = 0;
    const double asked = since();
    // With WNOHANG, waitpid gives 0 while the peer is still running. Once it has exited, the same
    // call reaps it, so no zombie is left for the next start.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (since() - asked > kQuitGraceSeconds) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        usleep(kPollMs * 1000);
    }
    return last;
}

// Velorun is timed over its whole process with a new data directory each time, while the peer is
// timed by its log output and keeps the shared scratch home.
PeerComparison::Row PeerComparison::coldStart() {
    Row row{"cold start to the first menu frame, s", {}, {}, false};
    std::vector<double> ours, peers;
    for (int i = 0; i < kColdStarts; ++i) {
        const std::string dir = scratch("cold");
        const ProcessProbe::Result v =
            ProcessProbe::run(velorun_, {"--seconds", "0.01", "--data-dir", dir});
        std::filesystem::remove_all(dir);
        if (v.ran && v.exitStatus == 0) ours.push_back(v.wallSeconds);
        const double p = peerStartSeconds();
        if (p > 0.0) peers.push_back(p);
    }
    if (!ours.empty()) {
        row.ours = {median(ours), "exec to exit after the first menu frame, fresh profile", true};
    }
    if (!peers.empty()) {
        row.peers = {median(peers),
                     fmt::format("exec to its last start-up log line (the menu idles silently "
                                 "after it; {:.0f} s of quiet taken as up), warm profile",
                                 kQuietSeconds),
                     true};
    }
    return row;
}

// Returns false before starting anything if the peer is not executable, and true once the table is
// printed, even if some figures are missing.
bool PeerComparison::run(std::FILE* out) {
    if (access(peer_.c_str(), X_OK) != 0) {
        std::fprintf(out, "bench-peer: %s is not there (make bench-peer installs it)\n",
                     peer_.c_str());
        return false;
    }
    // Must come before the first measurement, since child processes take HOME from this
    // environment.
    const PeerHome home(scratch("home"));
    std::vector<Row> rows;
    rows.push_back(headless());
    Row memory{"peak resident memory, windowed race, MB", {}, {}, false};
    rows.push_back(windowed(false, memory));
    rows.push_back(windowed(true, memory));
    // push_back copies the row, so it has to follow the windowed pass that fills it in.
    rows.push_back(memory);
    // Coming last, the peer's cold starts find the home its earlier races have already used.
    rows.push_back(coldStart());
    std::fprintf(out,
                 "\n| figure | Velorun | peer | Velorun / peer | better when | Velorun's run | "
                 "peer's run |\n|---|---|---|---|---|---|---|\n");
    for (const Row& r : rows) {
        auto shown = [](const Side& s) {
            return s.measured ? fmt::format("{:.2f}", s.value) : std::string("not measured");
        };
        // A ratio needs both sides, otherwise a dash is shown. The temporary strings behind
        // c_str() live until the end of this call.
        std::fprintf(
            out, "| %s | %s | %s | %s | %s | %s | %s |\n", r.figure.c_str(), shown(r.ours).c_str(),
            shown(r.peers).c_str(),
            r.ours.measured && r.peers.measured ? ratio(r.ours.value, r.peers.value).c_str() : "-",
            r.higherIsBetter ? "higher" : "lower", r.ours.note.c_str(), r.peers.note.c_str());
    }
    std::fprintf(out,
                 "\nWorkloads differ: the peer simulates %d karts as full vehicles (raycast "
                 "wheels, suspension, collisions) with physics at 120 Hz and AI drivers; "
                 "Velorun moves %s riders kinematically along their routes at 60 frames a "
                 "second with one dynamic body (the player's). Triangles and fragments per "
                 "frame: Velorun's draw-call row of make bench counts them for its frame; the "
                 "peer's profile mode does not report them.\n",
                 kKarts, std::to_string(heaviest_.riders).c_str());
    return true;
}

}  // namespace velorun::bench
