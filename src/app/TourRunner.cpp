/*
 * Plays the tour unattended by pressing the game's own buttons, one stage after another. update()
 * runs a state machine: step_ says what is expected next, and the current scene decides whether
 * the menu or the race part handles it. A won stage leads either straight on, through the unlock
 * offer if one appears, or by way of the menu to the garage and the level map. The step, level,
 * known bike prices and counters outlive scene loads, while the timers and the scored_ mark
 * restart with each scene. The run ends through finish() or stop(), which both fill the engine's
 * report before quitting.
 */
#include "app/TourRunner.h"

#include <glm/glm.hpp>

#include "menu/MenuController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/RunReport.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiButton.h"
#include "race/GameController.h"
#include "race/UnlockOfferPanel.h"
#include "shared/GameDataManager.h"
#include "shared/PlayerProfile.h"
#include "shared/ProfileKeys.h"

namespace velorun {

namespace {

constexpr float kBikeAimHeight = 0.6f;  // the tap aims at the frame, not the ground
constexpr int kBikeControls = 1;        // expoPanel child with the bike's buttons

// A missing parent or a child index out of range gives nullptr, so callers test one result.
GameObject* childOf(GameObject* parent, std::size_t index) {
    if (!parent || parent->transform().childCount() <= index) return nullptr;
    return &parent->transform().child(index).gameObject();
}

// Depth-first search for the first match that is active in the hierarchy. An inactive object of
// the same name is passed over and the search goes on.
GameObject* findBelow(GameObject* root, std::string_view name) {
    if (!root) return nullptr;
    if (root->name() == name && root->activeInHierarchy()) return root;
    for (Transform* child : root->transform().children()) {
        if (GameObject* found = findBelow(&child->gameObject(), name)) return found;
    }
    return nullptr;
}

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) {
        if (!out.empty()) out += ',';
        out += item;
    }
    return out;
}

}  // namespace

TourRunner& TourRunner::install(World& world, int lastLevel, LineSink sink) {
    GameObject& object = world.createObject(kObjectName);
    // The runner has to survive scene loads, or its place in the tour would be lost at the first
    // change of scene.
    object.dontDestroyOnLoad();
    TourRunner& runner = object.addComponent<TourRunner>();
    runner.lastLevel = lastLevel;
    runner.sink = std::move(sink);
    return runner;
}

void TourRunner::update() {
    if (outcome_ != Outcome::Running) return;
    // Compares a count of loads rather than a scene name, so a retry that loads the same scene
    // again is noticed too.
    if (scene_ != engine().scenesLoaded()) newScene();
    inScene_ += time().unscaledDeltaTime();
    // Catches whatever waits without an end of its own, such as a race that does not finish or a
    // map slot that stays locked. Unscaled time keeps it counting while the game is paused.
    if (inScene_ > kStuckSeconds) {
        stop("no progress in scene " + engine().sceneName());
        return;
    }
    if (MenuController* menu = MenuController::instance()) {
        menuStep(*menu);
        return;
    }
    GameObject* camera = world().find(GameController::kObjectName);
    if (auto* race = camera ? camera->getComponent<GameController>() : nullptr) raceStep(*race);
}

void TourRunner::newScene() {
    scene_ = engine().scenesLoaded();
    inScene_ = 0.0f;
    wait_ = 0.0f;
    scored_ = false;
    // Leaving and Offer end with the load of a race. The menu steps are kept, because MenuGarage
    // is set in the race scene and acted on in the menu scene.
    if (step_ == Step::Leaving || step_ == Step::Offer) step_ = Step::Race;
}

// ---------------------------------------------------------------------------------------------
// Race scenes

bool TourRunner::endPanelShown(const GameController& race) {
    return race.hud.overPanel && race.hud.overPanel->activeInHierarchy();
}

void TourRunner::raceStep(GameController& race) {
    // Comes before the scored_ test: the offer appears on the end panel of a stage that has
    // already been scored, so the test below would block it.
    if (step_ == Step::Offer) {
        answerOffer(race);
        return;
    }
    if (step_ != Step::Race || scored_) return;
    // levelID counts from 0 and level_ from 1, so stage 5 runs with levelID 4. goOn() raises
    // level_ while the old race is still loaded; this test does not trip over that because goOn()
    // also leaves Step::Race.
    if (race.session().levelID + 1 != level_) {
        stop("expected stage " + std::to_string(level_) + " but level " +
             std::to_string(race.session().levelID + 1) + " is running");
        return;
    }
    if (!race.raceOver() || !endPanelShown(race)) return;
    // Counts from the moment the panel is up, so the panel stays visible for kOnEndPanel seconds
    // before a button is pressed.
    wait_ += time().unscaledDeltaTime();
    if (wait_ < kOnEndPanel) return;
    // Set before the result is handled, so that the frames until the next scene loads do not count
    // the same race again.
    scored_ = true;
    stageOver(race);
}

void TourRunner::stageOver(GameController& race) {
    ++tries_;
    if (race.raceStatus() == RaceStatus::Lose) {
        // tries_ includes the race just lost. A stage line is written for a win or for the last
        // allowed loss; the losses between show up in its "tries" value.
        if (tries_ >= kMaxTries) {
            writeStageLine(race);
            stop("stage " + std::to_string(level_) + " lost " + std::to_string(tries_) + " times");
            return;
        }
        Log::info("tour: level {} lost, try {} of {}", level_, tries_ + 1, kMaxTries);
        // The end panel has two retry buttons; the second is taken when the first is missing or
        // hidden.
        GameObject* retry = race.hud.Replay && race.hud.Replay->activeInHierarchy()
                                ? race.hud.Replay
                                : race.hud.Replay2;
        if (!press(retry)) {
            stop("the retry button of level " + std::to_string(level_) + " did not respond");
            return;
        }
        step_ = Step::Leaving;
        return;
    }
    ++won_;
    // Has to come before the resets below and before goOn() raises level_: the line reports the
    // tries and purchases that belong to the stage just won.
    writeStageLine(race);
    tries_ = 0;
    bought_.clear();
    if (level_ >= lastLevel) {
        finish();
        return;
    }
    goOn(race);
}

void TourRunner::goOn(GameController& race) {
    // Empty both when nothing is left to buy and when a bike's price is not known yet; pending
    // below tells the two apart.
    const std::optional<int> price = nextPurchasePrice();
    // Bike prices are learnt in the garage: a purchase whose price is not known yet is worth
    // a visit, or a resumed profile with its upgrades bought would never buy a bike.
    const bool pending = TourPlan::next(garage()).has_value();
    const bool shopping = pending && (!price || PlayerProfile(prefs()).gold() >= *price);
    // From here on level_ is the stage to reach, so the messages, the offer and the map steps
    // refer to the next one.
    ++level_;
    if (shopping) {
        GameObject* menuButton = findBelow(race.hud.overPanel, "MainMenu");
        if (!press(menuButton)) {
            stop("the end panel's menu button did not respond");
            return;
        }
        step_ = Step::MenuGarage;
        return;
    }
    if (!press(race.hud.nextLevelButton)) {
        stop("the end panel's next button did not respond");
        return;
    }
    // Looked at after the press, since the next button either opens the offer or starts loading
    // the stage.
    if (race.hud.unlockPanel && race.hud.unlockPanel->activeInHierarchy()) {
        step_ = Step::Offer;
        return;
    }
    // The stage was open already: its scene is on its way.
    unlockedBy_ = "next";
    step_ = Step::Leaving;
}

void TourRunner::answerOffer(GameController& race) {
    const UnlockOfferPanel::Parts offer = UnlockOfferPanel::find(race.hud);
    const auto index = static_cast<std::size_t>(level_ - 1);
    const std::vector<int>& prices = race.session().unlockPrices;
    // A level beyond the price list counts as costing 0; whether paying is possible then still
    // depends on the pay button being usable.
    const int price = index < prices.size() ? prices[index] : 0;
    const int gold = PlayerProfile(prefs()).gold();
    // Paying must leave the price of the next garage purchase untouched; otherwise the video is
    // watched and the tokens are kept.
    const bool pay =
        offer.pay && offer.pay->usable() && TourPlan::payUnlock(gold, price, nextPurchasePrice());
    if (pay ? press(offer.pay) : press(offer.watch)) {
        unlockedBy_ = pay ? "offer-pay" : "offer-watch";
        step_ = Step::Leaving;
        return;
    }
    stop("the unlock offer for level " + std::to_string(level_) + " did not respond");
}

// ---------------------------------------------------------------------------------------------
// The menu: garage, then the level map

void TourRunner::menuStep(MenuController& menu) {
    // Spaces the menu actions kMenuPause seconds apart, so one step or one purchase is made at a
    // time.
    wait_ += time().unscaledDeltaTime();
    if (wait_ < kMenuPause) return;
    wait_ = 0.0f;
    switch (step_) {
        case Step::MenuGarage:
            if (!menu.screens().expoActive()) {
                // Remembered for the rest of the tour, because goOn() and answerOffer() need the
                // bike prices in race scenes, where this menu is not at hand.
                bikePrices_ = menu.widgets.priceArray;
                menu.Taller();
                return;
            }
            // A purchase ends this turn with the step unchanged, so the next turn tries the
            // following item until nothing more can be afforded.
            if (shop(menu)) return;
            menu.BackMenu();
            step_ = Step::MenuMap;
            return;
        case Step::MenuMap:
            openNextFromMap(menu);
            return;
        case Step::MenuDialog:
            answerDialog(menu);
            return;
        case Step::MenuLaunch:
            launchFromMap();
            return;
        default:
            // A menu the tour did not ask for (the loss of a stage cannot lead here).
            stop("the menu opened while a race was expected");
            return;
    }
}

void TourRunner::selectBike(MenuController& menu, int bike) {
    // A tap on the bike in the garage, as the pointer would make it.
    const auto at = static_cast<std::size_t>(bike - 1);
    Camera* camera = menu.widgets.Camera3D
                         ? menu.widgets.Camera3D->gameObject().getComponent<Camera>()
                         : nullptr;
    const Screen& screen = engine().screen();
    if (camera && at < menu.widgets.expoBikeArray.size() && menu.widgets.expoBikeArray[at] &&
        screen.width > 0 && screen.height > 0) {
        const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
        const glm::vec3 target =
            menu.widgets.expoBikeArray[at]->position() + glm::vec3(0.0f, kBikeAimHeight, 0.0f);
        glm::vec4 clip =
            camera->projectionMatrix(aspect) * camera->viewMatrix() * glm::vec4(target, 1.0f);
        // A point with w of zero or less is not in front of the camera; dividing by it would fail
        // or mirror the position.
        if (clip.w > 0.0f) {
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            // Maps -1..1 to pixels: on a screen 1280 wide, x = 0 becomes 640. The y value is not
            // flipped.
            menu.pickBikeAt({(ndc.x + 1.0f) * 0.5f * static_cast<float>(screen.width),
                             (ndc.y + 1.0f) * 0.5f * static_cast<float>(screen.height)});
        }
    }
    // The tap may have hit something else or nothing, so the result is checked before it is relied
    // on.
    if (GameDataManager::Instance().index == bike && menu.screens().expoPos() == 1) return;
    // The bike is hidden behind a control from this viewpoint: the tap's own steps.
    GameDataManager::Instance().index = bike;
    menu.ModifyBikeData(bike);
    if (GameObject* controls = childOf(menu.widgets.expoPanel, kBikeControls))
        controls->setActive(true);
}

bool TourRunner::shop(MenuController& menu) {
    const std::optional<TourPlan::Purchase> next = TourPlan::next(garage());
    if (!next) return false;
    const std::optional<int> price = TourPlan::price(*next, bikePrices_);
    // An unknown price counts as not affordable. Shopping stops at the first item out of reach
    // instead of looking for a cheaper one further down the list.
    if (!price || PlayerProfile(prefs()).gold() < *price) return false;
    selectBike(menu, next->bike);
    const std::string name = TourPlan::buttonName(*next);
    if (!press(findControl(name))) {
        stop("the garage button " + name + " did not respond");
        return false;
    }
    // Buying and equipping are separate buttons, and the plan upgrades and rides the newest bike,
    // so both are pressed.
    if (next->isBike() && !press(findControl("Use-" + std::to_string(next->bike)))) {
        stop("the garage could not equip bike " + std::to_string(next->bike));
        return false;
    }
    // A click that was accepted does not prove a sale. garage() reads the profile afresh, so this
    // sees what was really stored.
    if (!TourPlan::made(*next, garage())) {
        stop("the garage refused " + name);
        return false;
    }
    bought_.push_back(name);
    return true;
}

void TourRunner::openNextFromMap(MenuController& menu) {
    menu.LoadLevelPanel();
    const std::string n = std::to_string(level_);
    // A failed press is no error here: without a responding "Locked-" button the level is taken to
    // be open.
    if (press(findControl("Locked-" + n))) {
        step_ = Step::MenuDialog;
        return;
    }
    // Already open: straight in.
    unlockedBy_ = "map";
    launchFromMap();
}

void TourRunner::answerDialog(MenuController& menu) {
    const int index = level_ - 1;
    const auto at = static_cast<std::size_t>(index);
    const int price =
        at < menu.widgets.unlockPriceArray.size() ? menu.widgets.unlockPriceArray[at] : 0;
    // The dialog's buttons count from 0 while the map's count from 1: level 5 is "Locked-5" and
    // "L-5", but "Pay-4" and "Watch-4".
    GameObject* pay = findControl("Pay-" + std::to_string(index));
    UiButton* payButton = pay ? pay->getComponent<UiButton>() : nullptr;
    const bool paying =
        payButton && payButton->usable() &&
        TourPlan::payUnlock(PlayerProfile(prefs()).gold(), price, nextPurchasePrice());
    if (paying ? press(payButton) : press(findControl("Watch-" + std::to_string(index)))) {
        unlockedBy_ = paying ? "map-pay" : "map-watch";
        step_ = Step::MenuLaunch;
        return;
    }
    stop("the map's unlock dialog for level " + std::to_string(level_) + " did not respond");
}

void TourRunner::launchFromMap() {
    // After a video the slot opens when the host confirms it; until then it stays locked.
    if (!press(findControl("L-" + std::to_string(level_)))) return;
    step_ = Step::Leaving;
}

// ---------------------------------------------------------------------------------------------
// Lines and the end

TourPlan::Garage TourRunner::garage() {
    // Built anew on each call, so a purchase made a moment ago is already in it.
    PlayerProfile profile(prefs());
    return {profile.bikes(), profile.upgrades(ProfileKeys::Speed),
            profile.upgrades(ProfileKeys::Accel), profile.upgrades(ProfileKeys::Turn)};
}

std::optional<int> TourRunner::nextPurchasePrice() {
    const std::optional<TourPlan::Purchase> next = TourPlan::next(garage());
    return next ? TourPlan::price(*next, bikePrices_) : std::nullopt;
}

GameObject* TourRunner::findControl(const std::string& name) {
    return world().find(name);
}

// Accepts nullptr, so the result of a search can be passed straight in; a missing control and a
// refused click both come back as false.
bool TourRunner::press(GameObject* control) {
    if (!control) return false;
    auto* button = control->getComponent<UiButton>();
    return button && press(button);
}

bool TourRunner::press(UiButton* button) {
    if (!button) return false;
    if (EventSystem* events = EventSystem::find(world())) {
        // Selects the button before the click, as a pointer would; without an event system the
        // click is still made.
        events->setSelectedGameObject(&button->gameObject());
    }
    return button->click();
}

void TourRunner::writeStageLine(const GameController& race) {
    RunReport line;
    race.reportTo(line);
    PlayerProfile profile(prefs());
    line.set("tries", tries_);
    line.set("gold", profile.gold());
    line.set("levels", profile.levels());
    line.set("unlockedBy", unlockedBy_);
    line.set("bought", joined(bought_));
    // The sink is optional; without one the line is dropped.
    if (sink) sink(line.toJson());
}

void TourRunner::writeProfile(std::string_view outcome) {
    PlayerProfile profile(prefs());
    RunReport& r = engine().report();
    r.set("tour", outcome);
    r.set("stagesWon", won_);
    r.set("levels", profile.levels());
    r.set("cups", profile.cups());
    r.set("gold", profile.gold());
    r.set("bikes", profile.bikes());
    r.set("speed", profile.upgrades(ProfileKeys::Speed));
    r.set("accel", profile.upgrades(ProfileKeys::Accel));
    r.set("turn", profile.upgrades(ProfileKeys::Turn));
}

void TourRunner::stop(const std::string& why) {
    Log::error("tour stopped at level {}: {}", level_, why);
    // Ends the state machine at once: update() returns early from now on, even if frames still run
    // before the engine quits.
    outcome_ = Outcome::Stopped;
    engine().report().set("stoppedAt", level_);
    engine().report().set("why", why);
    writeProfile("stopped");
    engine().quit();
}

void TourRunner::finish() {
    Log::info("tour finished: {} stages won", won_);
    outcome_ = Outcome::Finished;
    // The report has to be complete before quit() is asked for.
    writeProfile("finished");
    engine().quit();
}

}  // namespace velorun
