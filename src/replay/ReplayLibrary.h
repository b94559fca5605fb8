#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "replay/ReplayFile.h"

namespace velorun {

// The folder "replays" next to the profile: every race ridden (the newest kept), and the
// best run of each stage, the fastest win, which rides along as the ghost.
class ReplayLibrary {
  public:
    static constexpr const char* kFolder = "replays";
    static constexpr std::size_t kKeptRaces = 50;

    explicit ReplayLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& folder() const { return folder_; }
    // "level-02-20261226-134501.vrp" (a number added when that name is taken).
    std::filesystem::path newRacePath(int level) const;
    std::filesystem::path bestPath(int level) const;
    // Saves a race and drops the oldest beyond kKeptRaces; the path saved to, or nullopt.
    std::optional<std::filesystem::path> saveRace(const ReplayFile& file, std::string& error) const;
    // Keeps `file` as the stage's best when it is a win faster than the best so far.
    bool offerBest(const ReplayFile& file, std::string& error) const;
    // The stage's best run, when there is one that this build plays.
    std::optional<ReplayFile> best(int level) const;

  private:
    void dropOldest() const;

    std::filesystem::path folder_;
};

}  // namespace velorun
