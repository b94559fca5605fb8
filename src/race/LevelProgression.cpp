#include "race/LevelProgression.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "race/GameController.h"
#include "race/LevelControl.h"
#include "race/RewardedVideo.h"
#include "race/UnlockOffer.h"
#include "shared/LevelNumber.h"
#include "shared/PlayerProfile.h"
#include "shared/ProfileKeys.h"
#include "shared/RaceSceneIndex.h"

namespace velorun {

namespace {

void show(GameObject* object, bool on) {
    if (object) object->setActive(on);
}

constexpr int levelOf(int index) {
    return index + 1;
}

}  // namespace

std::optional<int> LevelProgression::nextIndex(const GameController& race) {
    const int next = race.session().levelID + 1;
    if (race.session().levelID < 0 || next >= LevelNumber::kTourLevels) return std::nullopt;
    return next;
}

bool LevelProgression::loadLevel(GameController& race, int level) {
    const int scene = RaceSceneIndex::forLevel(level);
    if (scene == 0) {
        Log::error("no race scene hosts level {}; staying in this race", level);
        return false;
    }
    LevelControl::ensure(race.world()).level = level;
    return race.engine().loadScene(scene);
}

void LevelProgression::countPlainTransition(GameController& race) {
    if (race.adControl > kCountedTransitions) return;
    Prefs& prefs = race.prefs();
    prefs.setInt(ProfileKeys::AdControl, prefs.getInt(ProfileKeys::AdControl) + 1);
}

void LevelProgression::leaveRace(GameController& race) {
    race.time().setTimeScale(1.0f);
    show(race.pausePanel, false);
    race.engine().audio().setMasterVolume(0.0f);
    show(race.gameMainPanel, false);
    show(race.loadingPanel, true);
}

void LevelProgression::MainMenu(GameController& race) {
    leaveRace(race);
    race.engine().loadScene(kMenuScene);
}

void LevelProgression::reloadScene(GameController& race) {
    // The hand-off still holds this level, so the scene builds it again.
    race.engine().loadScene(race.engine().sceneIndex());
}

void LevelProgression::Reload(GameController& race) {
    leaveRace(race);
    countPlainTransition(race);
    reloadScene(race);
}

void LevelProgression::Reloads(GameController& race) {
    RewardedVideo::request<GameController>(race, [](GameController& r) {
        leaveRace(r);
        {
            Prefs::Transaction change(r.prefs());
            countPlainTransition(r);
            PlayerProfile(r.prefs()).addGold(kReloadReward);
            change.commit();
        }
        reloadScene(r);
    });
}

void LevelProgression::goToNext(GameController& race, int next, UnlockTexts::Opener opener) {
    race.levels = PlayerProfile(race.prefs()).levels();
    if (race.levels[static_cast<std::size_t>(next)] == kLocked) {
        UnlockOffer::open(race, next, opener);
        return;
    }
    countPlainTransition(race);
    show(race.overPanel, false);
    show(race.loadingPanel, true);
    loadLevel(race, levelOf(next));
}

void LevelProgression::NextLevel(GameController& race) {
    const std::optional<int> next = nextIndex(race);
    if (!next) {
        Log::info("level {} is the last of its kind: there is no next level",
                  race.session().levelID + 1);
        return;
    }
    goToNext(race, *next, UnlockTexts::Opener::NextLevel);
}

void LevelProgression::NextLevels(GameController& race) {
    // No video for a level that has no next one: it would pay nothing.
    if (!nextIndex(race)) {
        Log::info("level {} is the last of its kind: there is no next level",
                  race.session().levelID + 1);
        return;
    }
    RewardedVideo::request<GameController>(race, [](GameController& r) {
        const std::optional<int> next = nextIndex(r);
        if (!next) return;
        PlayerProfile profile(r.prefs());
        Prefs::Transaction change(r.prefs());
        goToNext(r, *next, UnlockTexts::Opener::NextLevels);
        profile.addGold(kNextLevelReward);
        change.commit();
        r.gold = profile.gold();
    });
}

}  // namespace velorun
