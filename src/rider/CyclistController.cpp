/*
 * Runs the rider from set-up to the finish. After start has run once, each update reads the
 * controls, works out the slope's speed limit and then takes at most one path: racing, falling, or
 * coasting after a win or a loss. Racing moves the rider, follows the waypoints, and sets speed,
 * heading and pose before probing the ground, which can begin a fall. Falls, contacts, set-up and
 * read-outs are handed to helpers that receive this controller and work on it, so its fields are
 * shared state.
 */
#include "rider/CyclistController.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/Collision.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UiText.h"
#include "rider/BodyLean.h"
#include "rider/GroundSlope.h"
#include "rider/OffRoadRule.h"
#include "rider/RiderContacts.h"
#include "rider/RiderFalls.h"
#include "rider/RiderKit.h"
#include "rider/RiderMath.h"
#include "rider/RiderReadouts.h"
#include "rider/RiderSetup.h"
#include "rider/RiderSetupRules.h"
#include "rider/RidingPose.h"
#include "rider/SlopeRules.h"
#include "rider/SpeedModel.h"
#include "rider/SteeringInput.h"
#include "shared/ColorString.h"
#include "shared/GameMode.h"
#include "shared/PlayerProfile.h"
#include "shared/ProfileKeys.h"
#include "shared/RaceControl.h"
#include "shared/RaceTap.h"
#include "shared/Route.h"
#include "shared/RouteLayout.h"
#include "shared/StageTypes.h"

namespace velorun {

namespace {
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Left squared to spare a root; whatever it is compared with must be squared too.
float squaredDistance(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = a - b;
    return glm::dot(d, d);
}
}  // namespace

bool CyclistController::runOperation(std::string_view op) {
    // Maps operation names to handlers. The strings must stay as they are: start, for one,
    // schedules "Desnivel" by name.
    return dispatch<CyclistController>(op, {
                                               {"Pressed", &CyclistController::Pressed},
                                               {"Release", &CyclistController::Release},
                                               {"LeftPressed", &CyclistController::LeftPressed},
                                               {"LeftReleased", &CyclistController::LeftReleased},
                                               {"RightPressed", &CyclistController::RightPressed},
                                               {"RightReleased", &CyclistController::RightReleased},
                                               {"pressBrake", &CyclistController::pressBrake},
                                               {"releaseBrake", &CyclistController::releaseBrake},
                                               {"Desnivel", &CyclistController::Desnivel},
                                               {"Detach", &CyclistController::Detach},
                                               {"Respawn", &CyclistController::Respawn},
                                               {"PowMeUp", &CyclistController::PowMeUp},
                                               {"CoinMeUp", &CyclistController::CoinMeUp},
                                           });
}

// Throws std::invalid_argument on text that is not a colour, so callers must expect it.
glm::vec4 CyclistController::Parse(std::string_view hexstring) {
    std::optional<glm::u8vec4> color = ColorString::parse(hexstring);
    if (!color) throw std::invalid_argument(ColorString::errorText(hexstring));
    return ColorString::toVec4(*color);
}

// Pressing one side clears the other, so the later press wins when both are touched.
void CyclistController::LeftPressed() {
    leftPressed = true;
    rightPressed = false;
}

void CyclistController::RightPressed() {
    rightPressed = true;
    leftPressed = false;
}

// ---- set-up ----------------------------------------------------------------------------

void CyclistController::start() {
    // Set-up runs once even if start is called again; update does nothing until this flag is set.
    if (setUp_) return;
    setUp_ = true;
    water = kFullWater;
    pressed = false;
    thisTransform = &transform();
    // Null when the rider has no children; steer checks for that before leaning the body.
    manTransform = transform().childCount() > 0 ? &transform().child(0) : nullptr;
    GameObject* layoutObject = world().find(RouteLayout::kObjectName);
    const RouteLayout* layout = layoutObject ? layoutObject->getComponent<RouteLayout>() : nullptr;
    if (layout) {
        RiderSetup::takeRoute(*this, *layout);
    } else {
        Log::error("CyclistController: no level generator in the scene; the rider has no route");
    }
    RiderSetup::placeCamera(*this);
    rayOrigin = transform().position() + kUp * kProbeHeight;
    st = status::Racing;
    RiderSetup::dressRider(*this);
    if (anim) anim->setSpeed(0.0f);

    const RaceSession* session = gameControl ? &gameControl->session() : nullptr;
    // An endless stage uses fixed figures and skips the equipped bike and its upgrades. Without a
    // gameControl the other branch runs, treating the stage as Plain.
    if (session && session->stage() == StageType::Endless) {
        accelRate = kEndlessAccel;
        minSpeed = kEndlessSpeed;
        speed = kEndlessSpeed;
        maxSpeed = kEndlessMaxSpeed;
        gameMode = EndlessMode;
    } else {
        accelRate = 0.0f;
        gameMode =
            RiderSetupRules::gameMode(session ? session->stage() : StageType::Plain, gameMode);
        // Shifts the profile's bike number down to an index, so bike 1 becomes 0.
        int bikeIndex = PlayerProfile(prefs()).equippedBike() - 1;
        RiderSetup::paintBike(*this, bikeIndex);
        RiderSetup::readFiguresFromUpgrades(*this, bikeIndex);
    }
    control = prefs().getInt(ProfileKeys::Control);
    angle = 0.0f;
    invokeRepeating("Desnivel", kSlopeFirstDelay, kSlopeInterval);
    setRolling(0.0f);
}

// ---- each frame --------------------------------------------------------------------------

RaceStatus CyclistController::raceStatus() const {
    // With no gameControl the status reads as Start, so update neither races nor coasts.
    return gameControl ? gameControl->raceStatus() : RaceStatus::Start;
}

float CyclistController::pitch() const {
    return RiderMath::signedPitch(transform().localEulerAngles().x);
}

int CyclistController::waypointCount() const {
    return waypointArray ? static_cast<int>(waypointArray->size()) : 0;
}

// Null both for an index off the route and for an empty slot, so callers have one check to make.
Transform* CyclistController::waypoint(int index) const {
    if (index < 0 || index >= waypointCount()) return nullptr;
    GameObject* w = (*waypointArray)[static_cast<std::size_t>(index)];
    return w ? &w->transform() : nullptr;
}

void CyclistController::update() {
    if (!setUp_) return;
    // Comes first, as braking, speed and steering below all use what it leaves in controls_ and
    // the flags.
    readControls();
    float dt = time().deltaTime();
    // Read once, so that every branch of this frame sees the same status.
    RaceStatus race = raceStatus();
    if (race == RaceStatus::CountDown) countDown();
    slopeAndLimit(dt);
    if (braking) speed = SpeedModel::brake(speed, accelRate, minSpeed, dt);

    if (st == status::Racing && race == RaceStatus::Race) {
        racingStep(dt);
    } else if (st == status::Falling) {
        fallingStep(dt);
    } else if (race == RaceStatus::Win) {
        finishCoast(true, dt);
    } else if (race == RaceStatus::Lose) {
        finishCoast(false, dt);
    }
    // Stored last: in the next frame animate subtracts it from speed to get the change, braking
    // included.
    prevSpeed = speed;
}

void CyclistController::readControls() {
    const Input& in = input();
    controls_ = {pressed,      in.getKey(Key::UpArrow), leftPressed, in.getKey(Key::Z),
                 rightPressed, in.getKey(Key::X),       braking,     in.acceleration().x};
    // A tap receives the controls by reference and may alter them. The four button flags are
    // copied back because later code reads them directly; keys and tilt are read from controls_
    // itself.
    RaceTap* tap = gameControl ? gameControl->session().tap : nullptr;
    if (!tap) return;
    tap->riderReads(controls_);
    pressed = controls_.pressed;
    leftPressed = controls_.leftPressed;
    rightPressed = controls_.rightPressed;
    braking = controls_.braking;
}

void CyclistController::countDown() {
    setRolling(0.0f);
    if (anim) anim->setSpeed(1.0f);
    if (!gameControl) return;
    // The slope rules and the energy drain both choose by this scene value.
    currentScene = gameControl->session().currentScene;
}

void CyclistController::slopeAndLimit(float dt) {
    adjustedAngle = SlopeRules::adjustedPitch(pitch(), currentScene);
    // The limit is fed back in each frame, so it develops from its last value rather than being
    // computed afresh.
    maxSpeed = SlopeRules::maxSpeed(maxSpeed, topSpeed, adjustedAngle, dt);
}

void CyclistController::racingStep(float dt) {
    setRolling(speed * kSoundPerSpeed);
    drainEnergy(dt);
    // Taken before the move, so the probe at the end of this step starts above where the frame
    // began.
    rayOrigin = transform().position() + kUp * kProbeHeight;
    advanceWaypointWithin(kReachSquared, true);
    showSpeed();
    // Moves at the speed carried into this step, since speedInput changes it only afterwards.
    transform().translate(glm::vec3(0.0f, 0.0f, speed * dt));
    float pitchNow = speedInput(dt);
    steer(pitchNow, dt);
    animate(pitchNow);
    meters += speed * dt;
    probeGround(dt);
}

void CyclistController::drainEnergy(float dt) {
    if (!energyFall) return;
    // Sixteen characters hold any 32-bit count, sign and terminator included.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", collectedCoins);
    RiderReadouts::setText(moneytext, buf);
    water -= (currentScene == kValleyScene ? kValleyDrain : kDrain) * dt;
}

// Advances by one waypoint at most per call. The reach is squared, so 3 units are passed as 9;
// with alternativeToo, coming near the waypoint's alternative counts as well.
void CyclistController::advanceWaypointWithin(float squaredReach, bool alternativeToo) {
    Transform* target = waypoint(current);
    if (!target) return;
    glm::vec3 here = transform().position();
    bool reached = squaredDistance(here, target->position()) < squaredReach;
    if (!reached && alternativeToo) {
        const Transform* other = Route::alternative(*target);
        reached = other && squaredDistance(here, other->position()) < squaredReach;
    }
    if (reached) current = Route::advance(current, waypointCount());
}

// Updates speed and returns the pitch that steering and pose must use: the adjusted one for
// pedalling and endless, the bike's raw pitch for automatic acceleration.
float CyclistController::speedInput(float dt) {
    switch (SpeedModel::inputMode(gameMode, autoAccel)) {
        case SpeedModel::InputMode::Pedalling:
            speed = SpeedModel::pedal(speed, accelRate, minSpeed, maxSpeed, controls_.upKey,
                                      pressed, dt);
            return adjustedAngle;
        case SpeedModel::InputMode::Endless: {
            SpeedModel::Limits l = SpeedModel::endless(speed, accelRate, dt);
            speed = l.speed;
            maxSpeed = l.maxSpeed;
            return adjustedAngle;
        }
        case SpeedModel::InputMode::AutoAccel: {
            float q = pitch();
            maxSpeed = SlopeRules::autoAccelMaxSpeed(maxSpeed, topSpeed, q, dt);
            speed = SpeedModel::autoAccelerate(speed, accelRate, maxSpeed, dt);
            if (braking) speed = SpeedModel::brake(speed, accelRate, minSpeed, dt);
            return q;
        }
    }
    return adjustedAngle;
}

void CyclistController::steer(float pitchNow, float dt) {
    int direction =
        SteeringInput::direction(controls_.leftKey, leftPressed, controls_.rightKey, rightPressed);
    // Updated every frame, even while buttons steer, because the filter carries state from one
    // frame to the next.
    float tilt = tilt_.update(controls_.tilt, dt);
    float degrees = SteeringInput::turnDegrees(direction, tilt, control, rotationSpeed, dt);
    if (degrees != 0.0f) transform().rotate(glm::vec3(0.0f, degrees, 0.0f));
    if (manTransform) {
        // The lean follows the keys and buttons only; steering by tilt turns the bike but leaves
        // direction at none, which straightens the body.
        manTransform->setLocalRotation(
            BodyLean::step(manTransform->localRotation(), direction, pitchNow, speed, dt));
    }
}

void CyclistController::animate(float pitchNow) {
    if (!anim) return;
    RidingPose::Pose pose = RidingPose::pose(pitchNow, speed, speed - prevSpeed);
    anim->setBool("Normal", pose.normal);
    anim->setBool("Sprint", pose.sprint);
    anim->setBool("Downhill", pose.downhill);
    anim->setBool("DownHill2", pose.downHill2);
    anim->setSpeed(pose.playbackSpeed);
}

void CyclistController::probeGround(float dt) {
    auto* physics = dynamic_cast<PhysicsWorld*>(world().physics());
    if (!physics) return;
    RaycastHit hit;
    // Cast along the rider's own down, not the world's. When nothing is hit, the angle, the
    // off-road time and the speed all stay as they were.
    if (!physics->raycast(rayOrigin, -transform().up(), hit)) return;
    angle = GroundSlope::signedAngle(hit.normal, transform().forward());
    alignPitch(dt);
    bool onRoad = hit.gameObject && hit.gameObject->compareTag(kRoadTag);
    // Updated before the return below, so that time on the road counts in the rule as well.
    outTime = OffRoadRule::outTime(outTime, onRoad, dt);
    if (onRoad) return;
    speed = SpeedModel::offRoad(speed, dt);
    if (OffRoadRule::falls(outTime)) startFall();
}

void CyclistController::alignPitch(float dt) {
    glm::vec3 e = transform().eulerAngles();
    // The ground angle and the rotation about x have opposite signs: an angle of 10 eases x toward
    // -10. Heading is kept and roll is set to zero on each probe.
    float x = RiderMath::lerpAngle(e.x, -angle, kPitchAlignRate * dt);
    transform().setRotation(Transform::fromEuler(glm::vec3(x, e.y, 0.0f)));
}

void CyclistController::finishCoast(bool won, float dt) {
    setRolling(0.0f);
    showSpeed();
    // A kinematic body ignores forces, so from here only the code below moves the rider.
    setKinematic(true);
    if (anim) {
        anim->setBool("Normal", !won);
        anim->setBool("Sprint", false);
        anim->setBool("Win", won);
    }
    // Here only the waypoint itself counts, not its alternative, and the reach is the finish's
    // own.
    advanceWaypointWithin(kFinishReachSquared, false);
    speed = SpeedModel::finishCoast(speed, autoAccel, dt);
    constexpr float kStandStill = 3.0f;
    // After a loss the pedalling freezes below 3 units per second, though the bike may still roll
    // on.
    if (!won && speed < kStandStill && anim) anim->setSpeed(0.0f);
    transform().translate(glm::vec3(0.0f, 0.0f, speed * dt));
    if (Transform* target = waypoint(current)) {
        // Turns gradually to the waypoint's own rotation rather than toward its position, so the
        // waypoints' orientation shapes the coast.
        transform().setRotation(RiderMath::slerp(transform().rotation(), target->rotation(), dt));
    }
}

// ---- falls ---------------------------------------------------------------------------------

void CyclistController::startFall(bool withSound) {
    RiderFalls::start(*this, withSound);
}

void CyclistController::fallingStep(float dt) {
    RiderFalls::slide(*this, dt);
}

void CyclistController::Detach() {
    RiderFalls::detach(*this);
}

void CyclistController::Respawn() {
    RiderFalls::respawn(*this);
}

void CyclistController::onCollisionEnter(const Collision& collision) {
    // Contacts without an object are ignored; RiderContacts decides what the others do.
    if (collision.gameObject) RiderContacts::handle(*this, *collision.gameObject);
}

// ---- pickups -------------------------------------------------------------------------------

void CyclistController::PowMeUp() {
    // Capped at a full supply, so what a pickup gives beyond that is lost.
    water = std::min(water + kPowGain + static_cast<float>(random().range(1, kPowBonusMax + 1)),
                     kFullWater);
}

void CyclistController::CoinMeUp() {
    // Two separate tallies: gold goes to the profile, while collectedCoins is the figure
    // drainEnergy prints.
    PlayerProfile(prefs()).addGold(kCoinTokens);
    collectedCoins += kCoinScore;
}

// ---- read-outs -----------------------------------------------------------------------------

void CyclistController::Desnivel() {
    // Shows the angle slopeAndLimit last worked out; it runs on the timer set in start, not every
    // frame.
    RiderReadouts::showSlope(angleText, adjustedAngle);
}

void CyclistController::showSpeed() {
    RiderReadouts::showSpeed(speedTxt, speed);
}

// One level drives both pitch and volume, so the sound rises with speed and 0 silences it.
void CyclistController::setRolling(float level) {
    if (!audio) return;
    audio->setPitch(level);
    audio->setVolume(level);
}

void CyclistController::setKinematic(bool kinematic) {
    if (auto* body = gameObject().getComponent<Rigidbody>()) {
        // finishCoast asks for this every frame, so the body is touched only on a real change.
        if (body->isKinematic() != kinematic) body->setKinematic(kinematic);
    }
}

void CyclistController::showRiddenBike(bool visible) {
    if (realRenderedBike) RiderKit::showRenderers(realRenderedBike->gameObject(), visible);
}

}  // namespace velorun
