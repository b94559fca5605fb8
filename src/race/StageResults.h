#pragma once

#include <string>
#include <string_view>

namespace velorun {

class Prefs;

// The scoring of a won stage: awards from the time left, the cup for a three-award win on
// tilt steering, the token prize paid into the profile, the awards recorded and the next
// level made reachable. It settles once; a second call changes nothing.
class StageResults {
  public:
    static constexpr int kTiltControl = 1;
    static constexpr int kCupAwards = 3;
    static constexpr int kCupBonus = 20;
    static constexpr char kUnreachable = 'X';
    static constexpr char kLocked = 'L';
    static constexpr char kCupWon = '1';

    // The race as it stood when the player won.
    struct Race {
        float timer = 0.0f;  // seconds left on the clock
        float maxTime = 0.0f;
        float halfTime = 0.0f;
        float goalTime = 0.0f;
        int control = 0;
        int levelID = 0;  // level number - 1
        int prize = 0;    // the level's token prize
    };

    static int awardsFor(const Race& race);
    static bool earnsCup(int awards, int control);
    // Tokens for a win over a level state: all awards pay when they improve on the state,
    // else one prize; -1 when the state is not a digit (nothing is paid).
    static int payment(char state, int awards, int prize, int bonus);
    // The level states after a win: the played level raised to `awards`, the next one
    // turned from unreachable to locked.
    static std::string nextLevels(std::string_view levels, int levelID, int awards);

    // Scores the win and writes "Cups", "Gold" and "Levels". False when already settled.
    bool settle(Prefs& prefs, const Race& race);

    bool settled() const { return settled_; }
    int awards() const { return awards_; }
    bool cup() const { return cup_; }
    bool paid() const { return paid_ >= 0; }
    int prizePaid() const { return paid_ < 0 ? 0 : paid_; }
    int gold() const { return gold_; }
    const std::string& levels() const { return levels_; }

  private:
    bool settled_ = false;
    int awards_ = 0;
    bool cup_ = false;
    int paid_ = -1;
    int gold_ = 0;
    std::string levels_;
};

}  // namespace velorun
