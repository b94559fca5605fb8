/*
 * Turns a won race into stored progress. settle derives the awards and the cup from the race
 * values, prices the win against the level state held before it, and stores cups, gold and levels
 * inside one transaction. The static helpers work on their arguments alone, on strings where the
 * character at an index is the state of that level. The results stay in the object for the
 * accessors to report.
 */
#include "race/StageResults.h"

#include "platform/Prefs.h"
#include "shared/PlayerProfile.h"
#include "shared/ProfileKeys.h"

#include <algorithm>
#include <limits>

namespace velorun {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool inside(std::string_view text, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < text.size();
}

}  // namespace

int StageResults::awardsFor(const Race& r) {
    // Time used is compared with each goal without a subtraction: with maxTime 120, goalTime 60
    // and 70 seconds left, 130 > 120 gives three awards. Meeting a goal exactly does not reach its
    // award.
    if (r.goalTime + r.timer > r.maxTime) return 3;
    if (r.halfTime + r.timer > r.maxTime) return 2;
    return 1;
}

bool StageResults::earnsCup(int awards, int control) {
    return awards == kCupAwards && control == kTiltControl;
}

int StageResults::payment(char state, int awards, int prize, int bonus) {
    if (!isDigit(state)) return -1;
    // Prizes come from data: the product and the sum are worked out wide and capped.
    const long long times = state - '0' < awards ? awards : 1;
    // With prize 50 and 3 awards, an old state of '1' pays 150 and an old state of '3' pays 50,
    // each plus the bonus.
    return PlayerProfile::tokenSum(bonus, times * std::max(prize, 0));
}

std::string StageResults::nextLevels(std::string_view levels, int levelID, int awards) {
    std::string out(levels);
    if (inside(out, levelID)) {
        char& played = out[static_cast<std::size_t>(levelID)];
        if (isDigit(played) && played - '0' < awards) played = static_cast<char>('0' + awards);
    }
    // Winning index 1 of "10X" with 2 awards gives "12L"; after the last level there is no next
    // entry to turn.
    if (inside(out, levelID + 1)) {
        char& next = out[static_cast<std::size_t>(levelID + 1)];
        if (next == kUnreachable) next = kLocked;
    }
    return out;
}

bool StageResults::settle(Prefs& prefs, const Race& race) {
    if (settled_) return false;
    settled_ = true;
    // Cup, prize and level states are one change: a kill never pays without recording.
    Prefs::Transaction change(prefs);
    awards_ = awardsFor(race);
    int bonus = 0;
    cup_ = earnsCup(awards_, race.control);
    if (cup_) {
        std::string cups = prefs.getString(ProfileKeys::Cups);
        if (inside(cups, race.levelID)) {
            cups[static_cast<std::size_t>(race.levelID)] = kCupWon;
            prefs.setString(ProfileKeys::Cups, cups);
        }
        // The bonus contains the prize once more: prize 50 gives 70, added to what the awards pay.
        bonus = PlayerProfile::tokenSum(race.prize, kCupBonus);
    }
    const std::string before = prefs.getString(ProfileKeys::Levels);
    const char state = inside(before, race.levelID) ? before[static_cast<std::size_t>(race.levelID)]
                                                    : kUnreachable;
    gold_ = prefs.getInt(ProfileKeys::Gold, 0);
    // The state must come from before nextLevels raises it, or a better result would no longer
    // count as an improvement.
    paid_ = payment(state, awards_, race.prize, bonus);
    if (paid_ >= 0) {
        gold_ = PlayerProfile::tokenSum(gold_, paid_);
        prefs.setInt(ProfileKeys::Gold, gold_);
    }
    levels_ = nextLevels(before, race.levelID, awards_);
    if (inside(levels_, race.levelID)) prefs.setString(ProfileKeys::Levels, levels_);
    change.commit();
    return true;
}

}  // namespace velorun
