/*
 * Moves the player out of a race by turning an end-of-race choice into a scene load. Leaving for
 * the menu or replaying the level goes through leaveRace, while moving on goes through nextIndex
 * and goToNext, which either opens the unlock offer or hands the level to LevelControl and loads
 * its scene. The rewarded variants put the same steps in a callback that also pays gold, and group
 * their profile writes in one transaction. Levels are zero-based indices in the session and
 * one-based numbers for scenes and logs.
 */
#include "race/LevelProgression.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "race/LevelControl.h"
#include "race/RaceScreens.h"
#include "race/RewardedVideo.h"
#include "race/UnlockOffer.h"
#include "shared/LevelNumber.h"
#include "shared/PlayerProfile.h"
#include "shared/ProfileKeys.h"
#include "shared/RaceControl.h"
#include "shared/RaceSceneIndex.h"

namespace velorun {

namespace {

void show(GameObject* object, bool on) {
    if (object) object->setActive(on);
}

// Converts a zero-based index into the level state string to a level number, so index 4 is level
// 5.
constexpr int levelOf(int index) {
    return index + 1;
}

}  // namespace

std::optional<int> LevelProgression::nextIndex(const RaceSession& session) {
    const int next = session.levelID + 1;
    // The lower test matters as much as the upper one: a levelID of -1 would give next = 0, which
    // passes the bound and would start the first level.
    if (session.levelID < 0 || next >= LevelNumber::kTourLevels) return std::nullopt;
    return next;
}

bool LevelProgression::loadLevel(RaceControl& race, int level) {
    const int scene = RaceSceneIndex::forLevel(level);
    if (scene == 0) {
        Log::error("no race scene hosts level {}; staying in this race", level);
        return false;
    }
    // Written after the scene check, so a refused level leaves the earlier hand-off in place for a
    // reload.
    LevelControl::ensure(race.world()).level = level;
    return race.engine().loadScene(scene);
}

void LevelProgression::countPlainTransition(RaceControl& race) {
    // The gate looks at the session's copy while the increment uses the stored value. With a copy
    // of 3 the transition is still counted; with 4 the preference is left alone.
    if (race.session().adControl > kCountedTransitions) return;
    Prefs& prefs = race.prefs();
    prefs.setInt(ProfileKeys::AdControl, prefs.getInt(ProfileKeys::AdControl) + 1);
}

void LevelProgression::leaveRace(RaceControl& race, const RaceScreens& hud) {
    race.time().setTimeScale(1.0f);
    show(hud.pausePanel, false);
    race.engine().audio().setMasterVolume(0.0f);
    show(hud.gameMainPanel, false);
    show(hud.loadingPanel, true);
}

void LevelProgression::MainMenu(RaceControl& race, const RaceScreens& hud) {
    leaveRace(race, hud);
    race.engine().loadScene(kMenuScene);
}

void LevelProgression::reloadScene(RaceControl& race) {
    // The hand-off still holds this level, so the scene builds it again.
    race.engine().loadScene(race.engine().sceneIndex());
}

void LevelProgression::Reload(RaceControl& race, const RaceScreens& hud) {
    leaveRace(race, hud);
    countPlainTransition(race);
    reloadScene(race);
}

// The rewards below run only while the race controller exists, and `hud` is the controller's.
void LevelProgression::Reloads(RaceControl& race, const RaceScreens& hud) {
    RewardedVideo::request<RaceControl>(race, [screens = &hud](RaceControl& r) {
        leaveRace(r, *screens);
        {
            // The counter and the gold are committed together, and the transaction's scope closes
            // before the scene is asked to reload.
            Prefs::Transaction change(r.prefs());
            countPlainTransition(r);
            PlayerProfile(r.prefs()).addGold(kReloadReward);
            change.commit();
        }
        reloadScene(r);
    });
}

void LevelProgression::goToNext(RaceControl& race, const RaceScreens& hud, int next,
                                UnlockTexts::Opener opener) {
    RaceSession& session = race.session();
    // The lock states are read afresh from the profile, so an unlock saved during this race is
    // seen here. The index must come from nextIndex, as it is not checked again.
    session.levels = PlayerProfile(race.prefs()).levels();
    if (session.levels[static_cast<std::size_t>(next)] == kLocked) {
        UnlockOffer::open(race, hud, next, opener);
        return;
    }
    countPlainTransition(race);
    show(hud.overPanel, false);
    show(hud.loadingPanel, true);
    loadLevel(race, levelOf(next));
}

void LevelProgression::NextLevel(RaceControl& race, const RaceScreens& hud) {
    const std::optional<int> next = nextIndex(race.session());
    if (!next) {
        Log::info("level {} is the last of its kind: there is no next level",
                  race.session().levelID + 1);
        return;
    }
    goToNext(race, hud, *next, UnlockTexts::Opener::NextLevel);
}

void LevelProgression::NextLevels(RaceControl& race, const RaceScreens& hud) {
    // No video for a level that has no next one: it would pay nothing.
    if (!nextIndex(race.session())) {
        Log::info("level {} is the last of its kind: there is no next level",
                  race.session().levelID + 1);
        return;
    }
    RewardedVideo::request<RaceControl>(race, [screens = &hud](RaceControl& r) {
        // Worked out again from the controller passed in, because the callback does not carry over
        // the index tested before the request.
        const std::optional<int> next = nextIndex(r.session());
        if (!next) return;
        PlayerProfile profile(r.prefs());
        // Spans goToNext as well, so a transition counted there and the reward are committed as
        // one change. The reward is added whether goToNext loads the level or opens the offer.
        Prefs::Transaction change(r.prefs());
        goToNext(r, *screens, *next, UnlockTexts::Opener::NextLevels);
        profile.addGold(kNextLevelReward);
        change.commit();
        // Brings the session's gold in line with the profile after the payment.
        r.session().gold = profile.gold();
    });
}

}  // namespace velorun
