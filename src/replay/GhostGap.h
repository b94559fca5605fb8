#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <string_view>

#include "platform/Component.h"

namespace velorun {

class CyclistController;
class GameController;
class GhostTrack;
class UiText;

// The head-up read-out of the gap to the ghost: the seconds the player is behind it ("+1.8 s")
// or ahead ("-0.6 s") at the point of the road he has reached (by place, not by metres
// ridden: a push from a rival moves a rider without adding to his metres). The text changes only
// when the tenths do, and is formatted without allocating.
class GhostGap : public ComponentOf<GhostGap> {
  public:
    // Seconds behind (positive) or ahead (negative) of a ghost at `raceTime`, at `position`
    // on the road; `hint` is the track sample found last time (0 at the start).
    static float gapSeconds(const GhostTrack& track, float raceTime, const glm::vec3& position,
                            std::size_t& hint);
    // "+1.8 s", "-0.6 s", "+0.0 s" into `buffer`; the text's length.
    static std::size_t format(float gap, char* buffer, std::size_t size);

    void update() override;

    GameController* race = nullptr;
    CyclistController* rider = nullptr;
    const GhostTrack* track = nullptr;
    UiText* text = nullptr;
    GameObject* box = nullptr;  // hidden until the race is on

  private:
    std::size_t hint_ = 0;
    long shownTenths_ = 0;
    bool shown_ = false;
};

}  // namespace velorun
