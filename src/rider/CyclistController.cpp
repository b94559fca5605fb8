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
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/ui/UiText.h"
#include "rider/BodyLean.h"
#include "rider/GroundSlope.h"
#include "rider/OffRoadRule.h"
#include "rider/RiderContacts.h"
#include "rider/RiderKit.h"
#include "rider/RiderMath.h"
#include "rider/RiderSetupRules.h"
#include "rider/RidingFigures.h"
#include "rider/RidingPose.h"
#include "rider/SlopeDisplay.h"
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
constexpr std::size_t kCameraAnchor = 1;
constexpr std::size_t kSlopeIcon = 1;
// How far from the route's centre line a fall may slide: clear of the roadside houses and
// trees, which stand further out and have no colliders to stop a rider.
constexpr float kSlideReach = 5.0f;
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

float squaredDistance(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = a - b;
    return glm::dot(d, d);
}
}  // namespace

bool CyclistController::runOperation(std::string_view op) {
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

glm::vec4 CyclistController::Parse(std::string_view hexstring) {
    std::optional<glm::u8vec4> color = ColorString::parse(hexstring);
    if (!color) throw std::invalid_argument(ColorString::errorText(hexstring));
    return ColorString::toVec4(*color);
}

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
    if (setUp_) return;
    setUp_ = true;
    water = kFullWater;
    pressed = false;
    thisTransform = &transform();
    manTransform = transform().childCount() > 0 ? &transform().child(0) : nullptr;
    GameObject* layoutObject = world().find(RouteLayout::kObjectName);
    const RouteLayout* layout = layoutObject ? layoutObject->getComponent<RouteLayout>() : nullptr;
    if (layout) {
        takeRoute(*layout);
    } else {
        Log::error("CyclistController: no level generator in the scene; the rider has no route");
    }
    placeCamera();
    rayOrigin = transform().position() + kUp * kProbeHeight;
    st = status::Racing;
    dressRider();
    if (anim) anim->setSpeed(0.0f);

    const RaceSession* session = gameControl ? &gameControl->session() : nullptr;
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
        int bikeIndex = PlayerProfile(prefs()).equippedBike() - 1;
        paintBike(bikeIndex);
        readFiguresFromUpgrades(bikeIndex);
    }
    control = prefs().getInt(ProfileKeys::Control);
    angle = 0.0f;
    invokeRepeating("Desnivel", kSlopeFirstDelay, kSlopeInterval);
    setRolling(0.0f);
}

void CyclistController::takeRoute(const RouteLayout& layout) {
    waypointArray = &layout.waypointArray;
    if (waypointArray->empty()) {
        Log::error("CyclistController: the level's route has no waypoints");
        current = 0;
        return;
    }
    current = RiderSetupRules::startWaypoint(layout.provisionalStart, waypointArray->size());
    if (Transform* start = waypoint(current)) {
        transform().setPositionAndRotation(start->position(), start->rotation());
    }
}

void CyclistController::placeCamera() {
    GameObject* camera = gameControl ? &gameControl->gameObject() : nullptr;
    if (!camera || transform().childCount() <= kCameraAnchor) return;
    const Transform& anchor = transform().child(kCameraAnchor);
    camera->transform().setPositionAndRotation(anchor.position(), anchor.rotation());
}

void CyclistController::dressRider() {
    PlayerProfile profile(prefs());
    maillot1 = ColorString::toVec4(profile.color(ProfileKeys::M1));
    maillot2 = ColorString::toVec4(profile.color(ProfileKeys::M2));
    culote1 = ColorString::toVec4(profile.color(ProfileKeys::C1));
    culote2 = ColorString::toVec4(profile.color(ProfileKeys::C2));
    maillot = prefs().getInt(ProfileKeys::TipoMaillot, 1);
    culote = prefs().getInt(ProfileKeys::TipoCulote, 1);
    RiderKit::dress(materialArray, {maillot1, maillot2, culote1, culote2},
                    RiderKit::pattern(maillotArray, maillot),
                    RiderKit::pattern(culoteArray, culote));
}

void CyclistController::paintBike(int bikeIndex) {
    std::string name = "Bike-" + std::to_string(bikeIndex + 1);
    std::shared_ptr<Material> paint = resources().get<Material>(name);
    if (!paint) {
        Log::error("CyclistController: no bike material '{}'; the bike keeps its paint", name);
        return;
    }
    RiderKit::paint({bike1, bike2, fakeBike1, fakeBike2}, paint);
}

void CyclistController::readFiguresFromUpgrades(int bikeIndex) {
    PlayerProfile profile(prefs());
    int bike = bikeIndex + 1;
    RidingFigures::Figures f =
        RidingFigures::figures(bikeIndex, {profile.upgradeLevel(ProfileKeys::Speed, bike),
                                           profile.upgradeLevel(ProfileKeys::Accel, bike),
                                           profile.upgradeLevel(ProfileKeys::Turn, bike)});
    topSpeed = maxSpeed = f.topSpeed;
    accelRate = f.accelRate;
    rotationSpeed = f.rotationSpeed;
}

// ---- each frame --------------------------------------------------------------------------

RaceStatus CyclistController::raceStatus() const {
    return gameControl ? gameControl->raceStatus() : RaceStatus::Start;
}

float CyclistController::pitch() const {
    return RiderMath::signedPitch(transform().localEulerAngles().x);
}

int CyclistController::waypointCount() const {
    return waypointArray ? static_cast<int>(waypointArray->size()) : 0;
}

Transform* CyclistController::waypoint(int index) const {
    if (index < 0 || index >= waypointCount()) return nullptr;
    GameObject* w = (*waypointArray)[static_cast<std::size_t>(index)];
    return w ? &w->transform() : nullptr;
}

void CyclistController::update() {
    if (!setUp_) return;
    readControls();
    float dt = time().deltaTime();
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
    prevSpeed = speed;
}

void CyclistController::readControls() {
    const Input& in = input();
    controls_ = {pressed,      in.getKey(Key::UpArrow), leftPressed, in.getKey(Key::Z),
                 rightPressed, in.getKey(Key::X),       braking,     in.acceleration().x};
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
    currentScene = gameControl->session().currentScene;
}

void CyclistController::slopeAndLimit(float dt) {
    adjustedAngle = SlopeRules::adjustedPitch(pitch(), currentScene);
    maxSpeed = SlopeRules::maxSpeed(maxSpeed, topSpeed, adjustedAngle, dt);
}

void CyclistController::racingStep(float dt) {
    setRolling(speed * kSoundPerSpeed);
    drainEnergy(dt);
    rayOrigin = transform().position() + kUp * kProbeHeight;
    advanceWaypointWithin(kReachSquared, true);
    showSpeed();
    transform().translate(glm::vec3(0.0f, 0.0f, speed * dt));
    float pitchNow = speedInput(dt);
    steer(pitchNow, dt);
    animate(pitchNow);
    meters += speed * dt;
    probeGround(dt);
}

void CyclistController::drainEnergy(float dt) {
    if (!energyFall) return;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", collectedCoins);
    setText(moneytext, buf);
    water -= (currentScene == kValleyScene ? kValleyDrain : kDrain) * dt;
}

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
    float tilt = tilt_.update(controls_.tilt, dt);
    float degrees = SteeringInput::turnDegrees(direction, tilt, control, rotationSpeed, dt);
    if (degrees != 0.0f) transform().rotate(glm::vec3(0.0f, degrees, 0.0f));
    if (manTransform) {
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
    if (!physics->raycast(rayOrigin, -transform().up(), hit)) return;
    angle = GroundSlope::signedAngle(hit.normal, transform().forward());
    alignPitch(dt);
    bool onRoad = hit.gameObject && hit.gameObject->compareTag(kRoadTag);
    outTime = OffRoadRule::outTime(outTime, onRoad, dt);
    if (onRoad) return;
    speed = SpeedModel::offRoad(speed, dt);
    if (OffRoadRule::falls(outTime)) startFall();
}

void CyclistController::alignPitch(float dt) {
    glm::vec3 e = transform().eulerAngles();
    float x = RiderMath::lerpAngle(e.x, -angle, kPitchAlignRate * dt);
    transform().setRotation(Transform::fromEuler(glm::vec3(x, e.y, 0.0f)));
}

void CyclistController::finishCoast(bool won, float dt) {
    setRolling(0.0f);
    showSpeed();
    setKinematic(true);
    if (anim) {
        anim->setBool("Normal", !won);
        anim->setBool("Sprint", false);
        anim->setBool("Win", won);
    }
    advanceWaypointWithin(kFinishReachSquared, false);
    speed = SpeedModel::finishCoast(speed, autoAccel, dt);
    constexpr float kStandStill = 3.0f;
    if (!won && speed < kStandStill && anim) anim->setSpeed(0.0f);
    transform().translate(glm::vec3(0.0f, 0.0f, speed * dt));
    if (Transform* target = waypoint(current)) {
        transform().setRotation(RiderMath::slerp(transform().rotation(), target->rotation(), dt));
    }
}

// ---- falls ---------------------------------------------------------------------------------

void CyclistController::startFall(bool withSound) {
    if (anim) anim->play("Fall");
    if (withSound && audio2 && fallClip) audio2->playOneShot(fallClip);
    st = status::Falling;
    invoke("Detach", kDetachDelay);
}

void CyclistController::fallingStep(float dt) {
    setRolling(0.0f);
    showSpeed();
    speed = SpeedModel::fallSlide(speed, autoAccel, dt);
    if (speed < 0.0f) {
        speed = 0.0f;
        st = status::Respawning;
        if (gameMode == EndlessMode || gameMode == SurvivalMode) {
            if (gameControl) gameControl->setRaceStatus(RaceStatus::Lose);
        } else {
            invoke("Respawn", kRespawnDelay);
        }
    }
    const glm::vec3 before = transform().position();
    transform().translate(glm::vec3(0.0f, 0.0f, speed * dt));
    if (slidOffTheRoadside()) {
        transform().setPosition(before);
        speed = 0.0f;
    }
    alignPitch(dt);
}

bool CyclistController::slidOffTheRoadside() const {
    const Transform* at = waypoint(current);
    if (!at) return false;
    return std::abs(glm::dot(transform().position() - at->position(), at->right())) > kSlideReach;
}

void CyclistController::Detach() {
    ++fallCount;
    showRiddenBike(false);
    if (!fakeBike) return;
    if (realBike) fakeBike->setPositionAndRotation(realBike->position(), realBike->rotation());
    fakeBike->setParent(nullptr);
    RiderKit::throwBike(fakeBike->gameObject(), transform().forward() * speed * kThrowImpulse);
}

void CyclistController::Respawn() {
    if (cyclistRenderer) cyclistRenderer->gameObject().setActive(true);
    setKinematic(false);
    if (Transform* at = waypoint(current)) {
        transform().setPositionAndRotation(at->position(), at->rotation());
    }
    showRiddenBike(true);
    if (fakeBike) {
        RiderKit::stowBike(fakeBike->gameObject());
        if (realBike) fakeBike->setPositionAndRotation(realBike->position(), realBike->rotation());
    }
    if (anim) anim->play("Normal");
    outTime = 0.0f;
    st = status::Racing;
}

void CyclistController::onCollisionEnter(const Collision& collision) {
    if (collision.gameObject) RiderContacts::handle(*this, *collision.gameObject);
}

// ---- pickups -------------------------------------------------------------------------------

void CyclistController::PowMeUp() {
    water = std::min(water + kPowGain + static_cast<float>(random().range(1, kPowBonusMax + 1)),
                     kFullWater);
}

void CyclistController::CoinMeUp() {
    PlayerProfile(prefs()).addGold(kCoinTokens);
    collectedCoins += kCoinScore;
}

// ---- read-outs -----------------------------------------------------------------------------

void CyclistController::Desnivel() {
    if (!angleText) return;
    std::string label;
    SlopeDisplay::text(adjustedAngle, label);
    setText(angleText, label);
    SlopeDisplay::Icon icon = SlopeDisplay::icon(adjustedAngle);
    if (icon == SlopeDisplay::Icon::Keep) return;
    bool visible = icon == SlopeDisplay::Icon::ShowClimb;
    angleText->gameObject().setActive(visible);
    Transform* parent = angleText->gameObject().transform().parent();
    if (!parent || parent->childCount() <= kSlopeIcon) return;
    Transform& iconTransform = parent->child(kSlopeIcon);
    iconTransform.gameObject().setActive(visible);
    iconTransform.setLocalScale(SlopeDisplay::iconScale(icon));
}

void CyclistController::showSpeed() {
    if (!speedTxt) return;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(speed * kSpeedShown));
    setText(speedTxt, buf);
}

void CyclistController::setText(UiText* widget, std::string_view value) {
    if (widget && widget->text() != value) widget->setText(value);
}

void CyclistController::setRolling(float level) {
    if (!audio) return;
    audio->setPitch(level);
    audio->setVolume(level);
}

void CyclistController::setKinematic(bool kinematic) {
    if (auto* body = gameObject().getComponent<Rigidbody>()) {
        if (body->isKinematic() != kinematic) body->setKinematic(kinematic);
    }
}

void CyclistController::showRiddenBike(bool visible) {
    if (realRenderedBike) RiderKit::showRenderers(realRenderedBike->gameObject(), visible);
}

}  // namespace velorun
