/*
 * Manages a folder of replay files under two naming schemes: one file per race, stamped with the
 * time, and one best run per level. saveRace picks a free name, saves and then trims the race
 * files; offerBest compares a run with the kept best and may replace it. The folder itself is the
 * only state, so each call looks at the disk afresh.
 */
#include "replay/ReplayLibrary.h"

#include <fmt/format.h>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <system_error>
#include <vector>

#include "platform/Log.h"

namespace velorun {

namespace {
// Also the mark by which dropOldest knows race files. Best runs begin with "best-" and so are
// never trimmed.
constexpr const char* kRacePrefix = "level-";
constexpr int kMostSameSecond = 1000;
}  // namespace

std::filesystem::path ReplayLibrary::newRacePath(int level) const {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = fmt::format("{}{:02}-{}", kRacePrefix, level, stamp);
    std::filesystem::path path = folder_ / (base + ReplayFile::kExtension);
    std::error_code ec;
    // The first clash gets the ending -2, the next -3. The error code overload keeps a failed
    // lookup from throwing; it counts as a free name.
    for (int k = 2; std::filesystem::exists(path, ec) && k < kMostSameSecond; ++k) {
        path = folder_ / fmt::format("{}-{}{}", base, k, ReplayFile::kExtension);
    }
    return path;
}

std::filesystem::path ReplayLibrary::bestPath(int level) const {
    return folder_ / fmt::format("best-level-{:02}{}", level, ReplayFile::kExtension);
}

std::optional<std::filesystem::path> ReplayLibrary::saveRace(const ReplayFile& file,
                                                             std::string& error) const {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        error = "cannot make " + folder_.string() + ": " + ec.message();
        return std::nullopt;
    }
    const std::filesystem::path path = newRacePath(file.start.level);
    if (!file.save(path, error)) return std::nullopt;
    // Runs only after a successful save, so a failed one never costs an old race.
    dropOldest();
    return path;
}

void ReplayLibrary::dropOldest() const {
    std::vector<std::filesystem::path> races;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        // The extension test leaves out the ".part" files that a save writes on its way.
        if (name.starts_with(kRacePrefix) && entry.path().extension() == ReplayFile::kExtension) {
            races.push_back(entry.path());
        }
    }
    if (races.size() <= kKeptRaces) return;
    // Oldest written first; the names, which carry the time of the ride, break ties.
    std::sort(races.begin(), races.end(), [](const auto& a, const auto& b) {
        std::error_code ignored;
        const auto ta = std::filesystem::last_write_time(a, ignored);
        const auto tb = std::filesystem::last_write_time(b, ignored);
        return ta != tb ? ta < tb : a < b;
    });
    // With 53 races i runs over 0, 1 and 2, leaving the newest 50. Adding on the left avoids an
    // unsigned subtraction.
    for (std::size_t i = 0; i + kKeptRaces < races.size(); ++i) {
        std::filesystem::remove(races[i], ec);
    }
}

bool ReplayLibrary::offerBest(const ReplayFile& file, std::string& error) const {
    // A run without a track is turned down even if it won, as there would be nothing for a ghost
    // to follow.
    if (!file.result.won() || file.track.empty()) return false;
    if (std::optional<ReplayFile> kept = best(file.start.level)) {
        // On equal times the older run stays. A kept file that cannot be loaded comes back as
        // nullopt and so gives way to the new run.
        if (kept->result.raceTime <= file.result.raceTime) return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    return file.save(bestPath(file.start.level), error);
}

std::optional<ReplayFile> ReplayLibrary::best(int level) const {
    const std::filesystem::path path = bestPath(level);
    std::error_code ec;
    // A stage without a best run is normal and passes silently; only a file that exists but is
    // refused gets logged.
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::string why;
    std::optional<ReplayFile> file = ReplayFile::load(path, why);
    if (!file) Log::info("no ghost from {}: {}", path.string(), why);
    return file;
}

}  // namespace velorun
