/*
 * Turns the player's position into a time on the ghost's track, subtracts that from the race time
 * and shows the result in tenths. The sample found is kept in hint_ between frames, so each search
 * starts where the last one ended.
 */
#include "replay/GhostGap.h"

#include <fmt/format.h>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/UiText.h"
#include "race/GameController.h"
#include "replay/GhostTrack.h"
#include "rider/CyclistController.h"

namespace velorun {

namespace {
constexpr float kTenths = 10.0f;
}  // namespace

float GhostGap::gapSeconds(const GhostTrack& track, float raceTime, const glm::vec3& position,
                           std::size_t& hint) {
    return raceTime - track.timeNear(position, hint);
}

std::size_t GhostGap::format(float gap, char* buffer, std::size_t size) {
    // Rounding once, before the split, carries into the seconds: 1.96 becomes 20 tenths and "+2.0
    // s". A gap of -0.04 rounds to 0 and shows as "+0.0 s".
    const long tenths = std::lround(gap * kTenths);
    const char sign = tenths < 0 ? '-' : '+';
    const long whole = std::labs(tenths);
    const auto out = fmt::format_to_n(buffer, size, "{}{}.{} s", sign, whole / 10, whole % 10);
    // format_to_n returns the untruncated length, which can exceed the buffer. No terminating zero
    // is written.
    return std::min(out.size, size);
}

void GhostGap::update() {
    if (!race || !rider || !track || !text) return;
    const RaceStatus status = race->raceStatus();
    const bool on =
        status == RaceStatus::Race || status == RaceStatus::Win || status == RaceStatus::Lose;
    if (box && box->activeSelf() != on) box->setActive(on);
    // Past the finish the gap stays as it was crossed.
    if (status != RaceStatus::Race) return;
    const float gap =
        gapSeconds(*track, race->session().raceTime, rider->transform().position(), hint_);
    const long tenths = std::lround(gap * kTenths);
    // Rounded as in format, so equal tenths mean equal text. shown_ lets the first gap through
    // even when it is 0.
    if (shown_ && tenths == shownTenths_) return;
    char buffer[16];
    text->setText(std::string_view(buffer, format(gap, buffer, sizeof buffer)));
    shownTenths_ = tenths;
    shown_ = true;
}

}  // namespace velorun
