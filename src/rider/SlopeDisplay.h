#pragma once

#include <glm/glm.hpp>
#include <string>

namespace velorun {

// The gradient read-out: the slope as a percentage, a climb positive, shown
// on climbs and hidden on descents, with an icon mirrored to match.
class SlopeDisplay {
  public:
    enum class Icon { Hide, ShowClimb, Keep };

    static constexpr float kHideAbove = 0.95f;  // degrees downhill
    static constexpr float kShowBelow = -0.9f;  // degrees uphill
    static constexpr float kPi = 3.141591f;     // as the gradient has always been shown

    // "8%" for a pitch of -4.6 degrees.
    static std::string text(float adjustedAngle);
    static void text(float adjustedAngle, std::string& out);
    static Icon icon(float adjustedAngle);
    static glm::vec3 iconScale(Icon icon);
};

}  // namespace velorun
