/*
 * Readies the session and the screens for a generated level before the start. prepare copies the
 * level's figures into the session and sets the title through setUpTitle; setUpByType then adjusts
 * the panels to the stage type. That order matters, because setUpByType reads the stage and level
 * index that prepare stores, and for some types overwrites its title or clock. Titles go through
 * setTitle, which keeps the session and the display in step.
 */
#include "race/RaceStartPanels.h"

#include <fmt/format.h>

#include <string>

#include "platform/Prefs.h"
#include "platform/ui/UiSlider.h"
#include "race/GameController.h"
#include "race/LevelGenerator.h"
#include "race/RaceScreens.h"
#include "race/RaceTexts.h"
#include "race/RaceWidgets.h"
#include "rider/CyclistController.h"
#include "shared/Language.h"
#include "shared/LevelNumber.h"
#include "shared/ProfileKeys.h"
#include "shared/RaceSession.h"

namespace velorun {

namespace {

using W = RaceWidgets;

// Used when the game language is English. The mixed-case captions below serve the Chinese language
// setting, where the overlay preference picks between the two sets.
constexpr std::string_view kPause = "PAUSE";
constexpr std::string_view kOverlayChinese = "zh";
constexpr std::string_view kOverlayEnglish = "en";
constexpr std::string_view kChineseTitle = "开始 ";
constexpr std::string_view kEnglishTitle = "State ";
constexpr std::string_view kChineseInstruction = "请在规定时间内赢得比赛";
constexpr std::string_view kEnglishInstruction =
    "Please win the competition within the specified time";
constexpr std::string_view kChinesePause = "暂停";
constexpr std::string_view kEnglishPause = "Pause";
constexpr std::string_view kChinesePrologue = "序章";
constexpr std::string_view kEnglishPrologue = "prologue";

void showInstruction(const RaceScreens& hud, bool on) {
    if (hud.text) W::show(&hud.text->gameObject(), on);
}

// The pause label is the first entry of texts, a list that may be empty.
void setPauseCaption(const RaceScreens& hud, std::string_view caption) {
    if (!hud.texts.empty()) W::setText(hud.texts[0], caption);
}

}  // namespace

void RaceStartPanels::setTitle(RaceSession& session, const RaceScreens& hud,
                               std::string_view title) {
    // Stored before the widget is written, so the session has the title even in a scene without
    // the label.
    session.stageTitle = title;
    W::setText(hud.levelText, title);
}

void RaceStartPanels::prepare(Prefs& prefs, RaceSession& session, const LevelGenerator& generator,
                              const RaceScreens& hud) {
    setUpTitle(prefs, session, generator, hud);
    W::setText(hud.d1Text, generator.d1);
    W::setText(hud.d2Text, generator.d2);
    W::setText(hud.d3Text, generator.d3);

    session.cars = generator.cars;
    // Read with the level already; a generator given its type by hand is read here.
    if (session.stageText() != generator.type) session.setStage(generator.type);
    session.levelID = LevelNumber::index(generator.currentLevel);
    // Both speeds start from the same generator value.
    session.enemyMaxSpeed = session.topSpeed = generator.enemyMaxSpeed;
    session.maxTime = generator.time1;
    session.halfTime = generator.time2;
    session.goalTime = generator.time3;
    if (hud.distanceSlider) {
        // The slider runs in waypoint indices, from the level's start to its end.
        hud.distanceSlider->setRange(static_cast<float>(generator.startingPoint),
                                     static_cast<float>(generator.endingPoint));
    }
    // A chase has no use for the place or the progress bar, so both are hidden. The car text is
    // turned on only for a Peloton stage.
    if (session.catchUp()) {
        if (session.stage() == StageType::Peloton && hud.carText) {
            W::show(&hud.carText->gameObject(), true);
        }
        W::show(hud.posZone, false);
        W::show(hud.distanceBar, false);
    }
    // Shows the full time limit until something else writes the clock; setUpByType replaces it
    // with 0.0 for Survival.
    W::setFormatted(hud.timeText, "{}", session.maxTime);
}

// Picks the title and captions from two sources. In Chinese they depend on the overlay preference,
// so stage 3 reads "开始 3" with "zh"; any other language goes through RaceTexts.
void RaceStartPanels::setUpTitle(Prefs& prefs, RaceSession& session,
                                 const LevelGenerator& generator, const RaceScreens& hud) {
    const int level = generator.currentLevel;
    const int stage = LevelNumber::stage(level);
    const int lang = session.lang;
    if (lang == Chinese) {
        const std::string overlay = prefs.getString(ProfileKeys::OverlayLang);
        const bool zh = overlay == kOverlayChinese;
        // With an overlay value other than these two, the title, instruction and pause caption all
        // stay as they were.
        if (zh || overlay == kOverlayEnglish) {
            setTitle(session, hud, fmt::format("{}{}", zh ? kChineseTitle : kEnglishTitle, stage));
            showInstruction(hud, true);
            W::setText(hud.text, zh ? kChineseInstruction : kEnglishInstruction);
            setPauseCaption(hud, zh ? kChinesePause : kEnglishPause);
        }
        // Runs after the numbered title so that the prologue's own name replaces it.
        if (level == LevelNumber::kPrologue) {
            if (zh) setTitle(session, hud, kChinesePrologue);
            if (overlay == kOverlayEnglish) setTitle(session, hud, kEnglishPrologue);
        }
    } else {
        setTitle(session, hud, RaceTexts::stageTitle(lang, stage));
        // Only English hides the instruction and resets the pause caption here; the remaining
        // languages leave both alone.
        if (lang == English) {
            showInstruction(hud, false);
            setPauseCaption(hud, kPause);
        }
        if (level == LevelNumber::kPrologue) setTitle(session, hud, RaceTexts::prologue(lang));
    }
    // Open-ended levels get their mode name on a line of its own, in every language, Chinese
    // included.
    if (LevelNumber::isOpenEnded(level)) {
        W::setText(hud.altText, RaceTexts::modeTitle(lang, level));
    }
}

// Endless and Survival hide the previous awards, the place and the progress bar, and clear the
// title. The other types show what the level already holds, and Energy also turns on the energy
// drain. The rider may be null, in which case only the panels change.
void RaceStartPanels::setUpByType(Prefs& prefs, RaceSession& session, CyclistController* rider,
                                  const RaceScreens& hud) {
    switch (session.stage()) {
        case StageType::Endless:
            // Hiding the parent takes away the whole group around the clock, not just its digits.
            W::show(W::parentOf(hud.timeText), false);
            W::show(W::parentOf(hud.metersText), true);
            W::show(hud.prevStars, false);
            W::show(hud.posZone, false);
            W::show(hud.distanceBar, false);
            setTitle(session, hud, "");
            break;
        case StageType::Survival:
            W::show(hud.energyPanel, true);
            if (rider) W::show(W::parentOf(rider->moneytext), true);
            if (hud.carText) W::show(&hud.carText->gameObject(), false);
            if (rider) rider->energyFall = true;
            W::show(hud.prevStars, false);
            W::show(hud.posZone, false);
            W::show(hud.distanceBar, false);
            // Replaces the time limit that prepare wrote on the clock.
            W::setText(hud.timeText, "0.0");
            setTitle(session, hud, "");
            break;
        case StageType::Energy:
            W::show(hud.energyPanel, true);
            if (rider) rider->energyFall = true;
            showPreviousResult(prefs, session, hud);
            break;
        default:
            showPreviousResult(prefs, session, hud);
            break;
    }
}

void RaceStartPanels::showPreviousResult(Prefs& prefs, const RaceSession& session,
                                         const RaceScreens& hud) {
    // A negative level index turns into a huge unsigned value, so the single size test below
    // rejects it too: -1 falls outside the list and reads as state 'X'.
    const auto at = static_cast<std::size_t>(session.levelID);
    const char state = at < session.levels.size() ? session.levels[at] : 'X';
    const int marks = GameController::awardsOf(state);
    for (int k = 0; k < marks; ++k) W::light(W::childOf(hud.prevStars, k));
    const std::string cups = prefs.getString(ProfileKeys::Cups);
    // Cups are kept as one character per level, '1' for a cup won. The string may be shorter than
    // the level list, and a level past its end has no cup.
    if (at < cups.size() && cups[at] == '1') W::light(W::childOf(hud.prevStars, kCupMark));
}

// Switches the rider and the controls together, so the pedal zone is gone once the rider pedals
// unaided. Without a rider the screen still changes.
void RaceStartPanels::showAutoAccel(CyclistController* rider, const RaceScreens& hud) {
    if (rider) rider->autoAccel = true;
    W::show(hud.accelZone, false);
    W::show(hud.brakeButton, true);
}

}  // namespace velorun
