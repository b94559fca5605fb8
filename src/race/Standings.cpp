/*
 * Ranks the riders by waypoint index and feeds the outcome back into the race. CalculatePositions
 * rebuilds the list, sorts it, shows the player's place, may declare a catch-up win and hands the
 * 0-based place to AdjustAggro, which updates the distance read-out and the rivals' top speed. The
 * class keeps no state: the list lives in Field, and the smoothed distance is carried from pass to
 * pass in the session.
 */
#include "race/Standings.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/ui/UiText.h"
#include "population/MoveWaypoints.h"
#include "race/RaceScreens.h"
#include "rider/CyclistController.h"
#include "shared/RaceSession.h"
#include "shared/StageType.h"

namespace velorun {

namespace {

constexpr int kPlayerId = 0;
constexpr int kLeadPursuit = 1;  // chase the leading rival
constexpr int kRearPursuit = 2;  // chase the rearmost rival
constexpr float kSmoothing = 0.5f;

// Rival top speed by the player's 0-based place: from `fromPlace` on, topSpeed - cut.
struct Pace {
    int fromPlace;
    float cut;
};
// Searched from the top for the first match, so rows must stay in falling order of fromPlace.
// Place 8 fails 16, matches 7 and cuts 0.35; the row for 0 first would match every valid place.
constexpr Pace kPaces[] = {{16, 0.5f}, {7, 0.35f}, {2, 0.2f}, {0, 0.0f}};

template <class... Args>
void setFormatted(UiText* widget, fmt::format_string<Args...> format, Args&&... args) {
    if (!widget) return;
    char buffer[32];
    const auto out = fmt::format_to_n(buffer, sizeof buffer, format, std::forward<Args>(args)...);
    // out.size is the length of the full text, even when it did not fit, so it is capped to what
    // the buffer holds.
    widget->setText(std::string_view(buffer, std::min(out.size, sizeof buffer)));
}

}  // namespace

void Standings::rank(std::vector<posIndex>& positions) {
    // Two rivals on one waypoint compare equal and may come out in either order, which does not
    // change the player's place.
    std::sort(positions.begin(), positions.end(), [](const posIndex& a, const posIndex& b) {
        if (a.pos != b.pos) return a.pos > b.pos;
        return (a.id == kPlayerId ? 1 : 0) < (b.id == kPlayerId ? 1 : 0);
    });
}

int Standings::placeOfPlayer(const std::vector<posIndex>& positions) {
    for (std::size_t k = 0; k < positions.size(); ++k) {
        if (positions[k].getID() == kPlayerId) return static_cast<int>(k);
    }
    return -1;
}

float Standings::rivalTopSpeed(float topSpeed, int pos) {
    for (const Pace& p : kPaces) {
        if (pos >= p.fromPlace) return topSpeed - p.cut;
    }
    return topSpeed;
}

int Standings::leadingNumber(std::string_view text) {
    const std::string_view word = text.substr(0, text.find(' '));
    int value = 0;
    // Parsing stops at the first character that is not part of a number, so "65M." gives 65; a
    // value too large for int is an error and gives 0.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    (void)end;
    return error == std::errc() ? value : 0;
}

float Standings::smoothedDistance(int previous, int targetWaypoint, int riderWaypoint) {
    const float estimate = static_cast<float>(targetWaypoint - riderWaypoint) * kMetresPerWaypoint;
    // With a previous 100, target waypoint 41 and rider at 21, the estimate is 65 and the result
    // 82.5, stored by AdjustAggro as 83. A rider past the target gives a negative estimate.
    return (static_cast<float>(previous) + estimate) * kSmoothing;
}

void Standings::CalculatePositions(RaceSession& session, const CyclistController* player,
                                   Field& field, const RaceScreens& hud) {
    if (!player) return;
    std::vector<posIndex>& list = field.positions;
    list.clear();
    list.emplace_back(kPlayerId, player->current);
    for (std::size_t i = 0; i < field.rivals.size(); ++i) {
        const MoveWaypoints* rival = field.rivals[i];
        // Ids are the rival's slot plus one, which keeps 0 for the player; an empty slot is
        // skipped without shifting the ids after it.
        if (rival) list.emplace_back(static_cast<int>(i) + 1, rival->current);
    }
    rank(list);
    const int k = placeOfPlayer(list);
    setFormatted(hud.posText, "{}", k + 1);
    // Any place but the last means a rival is behind. With one rival the list holds two entries,
    // so only k = 0 wins; with none, nobody can be caught.
    if (k < static_cast<int>(list.size()) - 1 && session.catchUp()) {
        session.setStatus(RaceStatus::Win);
    }
    AdjustAggro(session, player, field, hud, k);
}

void Standings::AdjustAggro(RaceSession& session, const CyclistController* player,
                            const Field& field, const RaceScreens& hud, int pos) {
    if (session.showDistance && player &&
        (session.pursuitMode == kLeadPursuit || session.pursuitMode == kRearPursuit)) {
        // The start value must lose to any real waypoint: 0 for the search for the highest,
        // kNoRivalBehind for the lowest.
        int target = session.pursuitMode == kLeadPursuit ? 0 : kNoRivalBehind;
        for (const MoveWaypoints* rival : field.rivals) {
            if (!rival) continue;
            target = session.pursuitMode == kLeadPursuit ? std::max(target, rival->current)
                                                         : std::min(target, rival->current);
        }
        const float d = smoothedDistance(session.pursuitMetres, target + 1, player->current);
        session.pursuitMetres = static_cast<int>(std::lround(d));
        setFormatted(hud.distanceText, "{} M.", session.pursuitMetres);
    }
    // This stage type keeps its enemyMaxSpeed; the distance read-out above has already been
    // updated by then.
    if (session.stage() == StageType::Specs) return;
    session.enemyMaxSpeed = rivalTopSpeed(session.topSpeed, pos);
}

}  // namespace velorun
