#include "menu/LevelMap.h"

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "shared/PlayerProfile.h"

namespace velorun {

LevelMap::Result LevelMap::pay(int levelIndex, int price) {
    PlayerProfile profile(prefs_);
    if (levelIndex < 0 || levelIndex >= kSlots || price < 0) return Result::Refused;
    if (profile.levelState(levelIndex) != kReachable) {
        Log::info("level index {} is not waiting to be unlocked; nothing is paid", levelIndex);
        return Result::Refused;
    }
    // The price and the opened level go together or not at all.
    Prefs::Transaction change(prefs_);
    if (!profile.spendGold(price)) return Result::NotEnoughGold;
    profile.setLevelState(levelIndex, kOpen);
    return change.commit() ? Result::Done : Result::Refused;
}

LevelMap::Result LevelMap::openByVideo(int levelIndex) {
    if (levelIndex < 0 || levelIndex >= kSlots) return Result::Refused;
    PlayerProfile(prefs_).setLevelState(levelIndex, kOpen);
    return Result::Done;
}

std::string LevelMap::slotName(int levelNumber, bool locked) {
    return (locked ? "Locked-" : "L-") + std::to_string(levelNumber);
}

}  // namespace velorun
