/*
 * Drives the rider in a player's place: each frame it looks up the scene's rider, and the race's
 * status decides whether it presses start, rides, or lets go and ends the run. Riding gathers the
 * next waypoints, the hazards and the pickups, hands them to AutopilotBrain::decide and turns the
 * answer into calls on the rider's control handlers. The decision last applied stays in held_, so
 * those handlers are called only when something changes.
 */
#include "rider/Autopilot.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RunReport.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiButton.h"
#include "rider/CyclistController.h"
#include "shared/GameMode.h"
#include "shared/RaceControl.h"
#include "shared/Route.h"
#include "shared/RoutePickup.h"

namespace velorun {

namespace {
// Caps hazards and cars counted together, not each list on its own.
constexpr std::size_t kMostObstacles = 32;
// Whatever the look-ahead sphere touches in a bunch: riders, road pieces, triggers.
constexpr std::size_t kMostNearby = 128;
}  // namespace

Autopilot& Autopilot::install(World& world, bool pressStart, bool quitAfterRace) {
    GameObject& object = world.createObject(kObjectName);
    object.dontDestroyOnLoad();
    Autopilot& bot = object.addComponent<Autopilot>();
    bot.pressStart = pressStart;
    bot.quitAfterRace = quitAfterRace;
    // Either list may have to take the whole shared cap, when every hazard is a car or none is, so
    // both reserve all of it and the pushes in lookAhead never reallocate.
    bot.obstacles_.reserve(kMostObstacles);
    bot.cars_.reserve(kMostObstacles);
    bot.nearby_.reserve(kMostNearby);
    return bot;
}

CyclistController* Autopilot::findRider() {
    // scene_ starts at the largest 64-bit value, so the first call takes this branch too.
    if (scene_ != engine().scenesLoaded()) {
        // A new scene: the old rider is gone, and so is whatever the bot held.
        scene_ = engine().scenesLoaded();
        rider_ = Handle{};
        // Forgotten without calling any release, since the rider it was held on is gone. Were it
        // kept, apply would see accelerate as already held and never press it on the new rider.
        held_ = {};
        onStartPanel_ = sinceEnd_ = sincePanel_ = 0.0f;
    }
    // The handle is resolved on each call rather than keeping a raw pointer; the search by name
    // below runs only when it gives no rider.
    if (auto* known = dynamic_cast<CyclistController*>(world().resolveComponent(rider_))) {
        return known;
    }
    GameObject* player = world().find(CyclistController::kObjectName);
    CyclistController* rider = player ? player->getComponent<CyclistController>() : nullptr;
    if (rider) rider_ = rider->handle();
    return rider;
}

void Autopilot::update() {
    CyclistController* rider = findRider();
    if (!rider) return;
    RaceControl* race = rider->gameControl;
    if (!race) return;
    switch (race->raceStatus()) {
        case RaceStatus::Start:
            if (!handsOff) handleStart(*race);
            break;
        case RaceStatus::Race:
            if (!handsOff) ride(*rider);
            break;
        case RaceStatus::Win:
        case RaceStatus::Lose:
            // Runs on every frame after the end, but once held_ is neutral it calls no handler.
            letGo(*rider);
            handleEnd(*race, *rider);
            break;
        case RaceStatus::CountDown:
            break;
    }
}

void Autopilot::handleStart(RaceControl& race) {
    if (!pressStart) return;
    onStartPanel_ += time().deltaTime();
    if (onStartPanel_ < kStartDelay) return;
    // Starting the count again means that a race still waiting at Start is pressed once more after
    // another kStartDelay, not on every frame.
    onStartPanel_ = 0.0f;
    ++startsPressed_;
    race.StartCountDown();
}

// False when the card, the button or its component is missing or the button is hidden; otherwise
// whatever the click reports.
bool Autopilot::pressMenuButton(GameObject& panel) {
    Transform* card = panel.transform().find(kEndCard);
    Transform* menu = card ? card->find(kMenuButton) : nullptr;
    UiButton* button = menu ? menu->gameObject().getComponent<UiButton>() : nullptr;
    if (!button || !menu->gameObject().activeInHierarchy()) return false;
    return button->click();
}

// Two clocks run here: sinceEnd_ from the first frame after the race, sincePanel_ only while a
// panel is up. A panel that shows 2 s after the end lets the run finish at about 5 s; with no
// panel it finishes at 10 s.
void Autopilot::handleEnd(RaceControl& race, const CyclistController& rider) {
    if (!quitAfterRace || quitting_) return;
    float dt = time().deltaTime();
    sinceEnd_ += dt;
    GameObject* panel = race.endPanelShown();
    if (panel) sincePanel_ += dt;
    bool lingered = sincePanel_ >= kLingerAfterPanel;
    bool gaveUp = sinceEnd_ >= kPanelWait;
    if (!lingered && !gaveUp) return;
    if (!lingered) Log::error("Autopilot: the race ended but no end panel showed; stopping");
    // Set before the report and the click, so later frames neither report nor press again.
    quitting_ = true;
    // How the race stood, before leaving it takes the race away; then out through the panel,
    // as a player leaves it.
    race.reportTo(engine().report());
    const bool pressed = panel && pressMenuButton(*panel);
    if (panel && !pressed) Log::error("Autopilot: the end panel has no menu button to leave by");
    engine().report().set("endButton", pressed ? kMenuButton : "");
    engine().report().set("autopilot", true);
    engine().report().set("falls", rider.fallCount);
    engine().quit();
}

void Autopilot::ride(CyclistController& rider) {
    if (rider.st != RiderStatus::Racing || rider.waypointCount() == 0) {
        letGo(rider);
        return;
    }
    int count = rider.waypointCount();
    for (std::size_t i = 0; i < kLookahead; ++i) {
        // The index is wrapped, so all eight slots are filled even close to the route's last
        // waypoint.
        int index = Route::wrap(rider.current + static_cast<int>(i), count);
        Transform* w = rider.waypoint(index);
        ahead_[i] = w ? w->position() : rider.transform().position();
    }
    // Copied afresh each frame before lookAhead, which overwrites only the slots that have a
    // pickup; the others keep the plain route.
    line_ = ahead_;
    lookAhead(rider);
    const Transform& t = rider.transform();
    AutopilotBrain::Rider me{t.position(), t.forward(), rider.speed, rider.rotationSpeed};
    apply(rider, AutopilotBrain::decide(me, ahead_, obstacles_, cars_, line_));
}

bool Autopilot::throwsTheRider(const GameObject& object, int gameMode) {
    if (object.compareTag("Car") || object.compareTag("Ostiator") ||
        object.compareTag("TocaPelotas")) {
        return true;
    }
    // Elsewhere a rival is only pushed past.
    return object.compareTag("Bike") && (gameMode == EndlessMode || gameMode == SurvivalMode);
}

void Autopilot::lookAhead(const CyclistController& rider) {
    // Emptied before the physics check, so that without a physics world the brain gets no hazards
    // instead of the last frame's.
    obstacles_.clear();
    cars_.clear();
    auto* physics = dynamic_cast<PhysicsWorld*>(world().physics());
    if (!physics) return;
    const Transform& t = rider.transform();
    // The sphere is centred 10 units ahead with a radius of 12.8, so along the rider's heading it
    // reaches from 2.8 behind to 22.8 in front.
    const float half = AutopilotBrain::kAvoidRange * 0.5f;
    // The road and terrain under the sphere are never in the way.
    physics->overlapSphere(t.position() + t.forward() * half, half + AutopilotBrain::kCarClearance,
                           nearby_, true, false);
    for (Collider* c : nearby_) {
        if (obstacles_.size() + cars_.size() >= kMostObstacles) break;
        const GameObject& o = c->gameObject();
        if (&o != &rider.gameObject() && throwsTheRider(o, rider.gameMode)) {
            (o.compareTag("Car") ? cars_ : obstacles_).push_back(o.transform().position());
        }
        // Energy and coins: the route is bent through the pickup at its waypoint.
        const auto* pickup = o.getComponent<RoutePickup>();
        if (pickup && (o.compareTag(RoutePickup::kPowTag) || o.compareTag(RoutePickup::kCoinTag))) {
            const int count = rider.waypointCount();
            // A pickup's current is one more than the waypoint it stands at: with the rider
            // heading for 10 and a pickup holding 13, i is 2 and the third point of the line moves
            // onto the pickup.
            int i = Route::wrap(pickup->current - 1 - rider.current, count);
            // Its waypoint counts as reached a little before it: still in front, aim at it.
            const glm::vec3 toPickup = o.transform().position() - t.position();
            // count - 1 is what -1 wraps to, the waypoint just passed. A pickup already behind
            // keeps that value, which on a route of more than eight waypoints lies outside the
            // line and is ignored.
            if (i == count - 1 && glm::dot(toPickup, t.forward()) > 0.0f) i = 0;
            if (i < static_cast<int>(kLookahead))
                line_[static_cast<std::size_t>(i)] = o.transform().position();
        }
    }
}

// A default Decision holds nothing, so applying it releases exactly what held_ says is down.
void Autopilot::letGo(CyclistController& rider) {
    apply(rider, AutopilotBrain::Decision{});
}

void Autopilot::apply(CyclistController& rider, const AutopilotBrain::Decision& d) {
    // Only changes are pressed or released, as a finger would.
    if (d.accelerate != held_.accelerate) d.accelerate ? rider.Pressed() : rider.Release();
    if (d.brake != held_.brake) d.brake ? rider.pressBrake() : rider.releaseBrake();
    // The old side is let go before the new one is pressed: going from -1 to 1 calls LeftReleased,
    // then RightPressed, while going to 0 only releases.
    if (d.steer != held_.steer) {
        if (held_.steer < 0) rider.LeftReleased();
        if (held_.steer > 0) rider.RightReleased();
        if (d.steer < 0) rider.LeftPressed();
        if (d.steer > 0) rider.RightPressed();
    }
    // Stored last, as each comparison above needs the previous decision.
    held_ = d;
}

}  // namespace velorun
