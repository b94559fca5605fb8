#pragma once

#include <glm/glm.hpp>

#include <span>
#include <string>
#include <vector>

#include "race/LevelEntry.h"

namespace velorun {

// Looks over a level's entry before it is read: what is missing, misspelt or out of any sane
// range gets one warning line naming the level, the element and the value; an entry that
// cannot make a race (no finish, or a finish where the start is) is refused.
class LevelEntryCheck {
  public:
    static constexpr float kMaxSpeed = 100.0f;       // world units a second, far above any rider
    static constexpr float kMinRaceLength = 1.0f;    // start to finish, in world units
    static constexpr float kMaxSeconds = 100000.0f;  // longer than any run

    struct Review {
        std::vector<std::string> warnings;
        std::string refusal;  // empty when the entry can make a race
        bool canRace() const { return refusal.empty(); }
    };

    // `route`: the positions of the level's waypoints in riding order; empty when not known.
    static Review review(const LevelEntry& entry, std::span<const glm::vec3> route);
    // Logs the warnings as information lines and a refusal as an error line; true when the
    // entry can make a race.
    static bool report(const LevelEntry& entry, const Review& review);
    // Every element name the level reader knows.
    static bool known(std::string_view name);
};

}  // namespace velorun
