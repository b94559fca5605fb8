#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "replay/GhostTrack.h"
#include "replay/InputTape.h"
#include "replay/ProfileSnapshot.h"

namespace velorun {

// One recorded race as a file: what it started from (level, scene, the random generator's
// state, the profile), its frames, how it ended and the rider's track for a ghost. The
// format's number goes up with any change to the layout or to what the frames mean; a build
// plays its own format only and refuses the others with one line.
class ReplayFile {
  public:
    static constexpr std::uint16_t kFormat = 1;
    static constexpr char kMagic[4] = {'V', 'R', 'P', 'L'};
    static constexpr const char* kExtension = ".vrp";
    // Larger than any race the game can ride (and than a file a player would keep).
    static constexpr std::size_t kLargestFile = 64u << 20;

    struct Start {
        int level = 0;
        int scene = 0;
        std::uint32_t appSeed = 0;
        std::uint64_t randomState = 0;
        bool autopilot = false;      // the bot rode it
        bool quitAfterRace = false;  // and ended the run after it
    };
    // How the race stood when the recording ended.
    struct Result {
        std::uint8_t status = 0;  // RaceStatus
        float raceTime = 0.0f;
        float timeLeft = 0.0f;
        float meters = 0.0f;
        int place = 0;
        int awards = 0;
        int falls = 0;
        int coins = 0;
        bool won() const;
    };

    Start start;
    Result result;
    ProfileSnapshot profile;
    InputTape tape;
    GhostTrack track;

    std::vector<std::uint8_t> encode() const;
    // Empty on success, or why the bytes are refused ("it is damaged: ...").
    std::string decode(std::span<const std::uint8_t> bytes);

    // Written through a temporary file, so a crash leaves the old file or the new one.
    bool save(const std::filesystem::path& path, std::string& error) const;
    // nullopt and the reason, worded to follow "cannot play <file>: ".
    static std::optional<ReplayFile> load(const std::filesystem::path& path, std::string& error);

    // FNV-1a over the bytes; the file's last four bytes hold it for all before them.
    static std::uint32_t checksum(std::span<const std::uint8_t> bytes);
};

}  // namespace velorun
