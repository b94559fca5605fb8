#pragma once

#include <string>

namespace velorun {

class Prefs;

// The tour's unlocking on the profile: a reachable level ('L') opens ('0') for its price,
// paid from the balance read right before the write, or for a watched video.
class LevelMap {
  public:
    static constexpr int kSlots = 22;
    static constexpr char kUnreachable = 'X';
    static constexpr char kReachable = 'L';
    static constexpr char kOpen = '0';

    enum class Result { Done, NotEnoughGold, Refused };

    explicit LevelMap(Prefs& prefs) : prefs_(prefs) {}

    Result pay(int levelIndex, int price);
    // The level opens whatever state it was in (the video was watched for it).
    Result openByVideo(int levelIndex);

    // The slot's object name: "L-" + n, or "Locked-" + n while it waits to be unlocked.
    static std::string slotName(int levelNumber, bool locked);

  private:
    Prefs& prefs_;
};

}  // namespace velorun
