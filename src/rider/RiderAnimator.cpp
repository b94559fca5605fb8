/*
 * Describes how rider and bike look in each riding state and builds the state machine that picks
 * between them. A look is a small table entry; poseOf wraps it in a function that the controller
 * calls with a phase and a weight, and pose applies it to the named parts under the animated
 * object. Bools choose the riding states, while no transition leads into or out of the fall. One
 * finished controller is shared by all callers.
 */
#include "rider/RiderAnimator.h"

#include <glm/gtc/quaternion.hpp>

#include "art/ArtAssets.h"
#include "art/BikeModel.h"
#include "art/RiderModel.h"
#include "platform/GameObject.h"
#include "platform/animation/AnimatorController.h"

namespace velorun {

namespace {

constexpr float kFullTurn = 360.0f;
constexpr float kFreewheelCrank = 90.0f;  // pedals level
constexpr const char* kRiderName = "Rider";
constexpr const char* kBikeName = "Bike";

// One riding look: how the crank turns and how the upper body sits.
struct Look {
    bool pedalling;
    float torsoLean;  // degrees forward from upright
    float hipsLift;   // metres above the saddle position
    float hipsRoll;   // degrees, for the fall
    bool armsUp;
};

constexpr Look kNormal{true, RiderModel::torsoLeanDegrees, 0.0f, 0.0f, false};
constexpr Look kSprint{true, 42.0f, 0.1f, 0.0f, false};
constexpr Look kDownhill{false, 66.0f, 0.0f, 0.0f, false};
constexpr Look kTuck{false, 78.0f, -0.04f, 0.0f, false};
constexpr Look kWin{false, 20.0f, 0.0f, 0.0f, true};
constexpr Look kFall{false, 70.0f, 0.0f, 75.0f, false};

glm::quat aroundX(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
}

// The side is 1 for the right arm and -1 for the left, giving turns of 160 and 200 degrees about
// Z, so the arms tilt 20 degrees away from vertical in opposite directions. The rotation is set
// from the model's root, which keeps the salute upright whatever the torso's lean.
void raiseArm(Transform* arm, const Transform& root, float side) {
    // Bones run along local -Y: pointing them up and a little out is the victory salute.
    if (!arm) return;
    glm::quat up = glm::angleAxis(glm::radians(180.0f - side * 20.0f), glm::vec3(0, 0, 1));
    arm->setRotation(root.rotation() * up);
}

void pose(GameObject& root, float phase, float weight, const Look& look) {
    // A phase of 0.25 puts a pedalling crank at 90 degrees; other looks hold it there at every
    // phase, while the wheels below go on turning with the phase.
    float crank = look.pedalling ? phase * kFullTurn : kFreewheelCrank;
    if (GameObject* bike = ArtAssets::findDescendant(root, kBikeName)) {
        BikeModel::setCrank(*bike, crank);
        BikeModel::setWheelSpin(*bike, phase * kFullTurn * RiderAnimator::kWheelTurnsPerCrank);
    }
    GameObject* rider = ArtAssets::findDescendant(root, kRiderName);
    if (!rider) return;
    RiderModel::Parts parts = RiderModel::findParts(*rider);
    // Without a full set of parts the rider keeps his pose, though the bike has already been
    // updated.
    if (!parts.complete()) return;
    Transform& hips = *parts.get(RiderModel::Part::Hips);
    glm::vec3 seat = RiderModel::hipsPosition + glm::vec3(0.0f, look.hipsLift, 0.0f);
    // Hips and torso move from where they are now towards the look by the weight, so a weight of 1
    // reaches it exactly and smaller ones blend.
    hips.setLocalPosition(glm::mix(hips.localPosition(), seat, weight));
    glm::quat roll = glm::angleAxis(glm::radians(look.hipsRoll), glm::vec3(0, 0, 1));
    hips.setLocalRotation(glm::slerp(hips.localRotation(), roll, weight));
    Transform& torso = *parts.get(RiderModel::Part::Torso);
    torso.setLocalRotation(glm::slerp(torso.localRotation(), aroundX(look.torsoLean), weight));
    RiderModel::poseArms(parts);
    // Raised arms come after the ordinary arm pose so that they have the last word.
    if (look.armsUp) {
        raiseArm(parts.get(RiderModel::Part::ArmR), *parts.root, 1.0f);
        raiseArm(parts.get(RiderModel::Part::ArmL), *parts.root, -1.0f);
    }
    RiderModel::poseLegs(parts, crank);
}

AnimatorController::Pose poseOf(const Look& look) {
    // The look is captured by copy, so the stored function doesn't depend on the argument's
    // lifetime.
    return [look](GameObject& root, float phase, float weight) { pose(root, phase, weight, look); };
}

}  // namespace

std::shared_ptr<AnimatorController> RiderAnimator::build() {
    auto c = std::make_shared<AnimatorController>();
    c->addState("Normal", kCadenceSeconds, poseOf(kNormal));
    c->addState("Sprint", kSprintSeconds, poseOf(kSprint));
    c->addState("Downhill", kCadenceSeconds, poseOf(kDownhill));
    c->addState("DownHill2", kCadenceSeconds, poseOf(kTuck));
    c->addState("Win", kCadenceSeconds, poseOf(kWin));
    c->addState("Fall", kCadenceSeconds, poseOf(kFall), false);
    const char* riding[] = {"Normal", "Sprint", "Downhill", "DownHill2", "Win"};
    // Normal alone starts true.
    for (const char* b : riding) c->addBool(b, std::string_view(b) == "Normal");
    // Win first, and nothing leaves it while it holds: a stale descent bool must not hide
    // the salute. The fall is left only by playing a state by name.
    const char* priority[] = {"Win", "Normal", "Sprint", "Downhill", "DownHill2"};
    for (const char* from : riding) {
        for (const char* to : priority) {
            // A string view makes the comparisons below go by text rather than by pointer.
            std::string_view target(to);
            if (target == from) continue;
            if (target == "Win") {
                c->addTransition(from, to, {{to, true}});
            } else {
                // Sprint to Downhill, for example, needs Downhill true and Win false.
                c->addTransition(from, to, {{to, true}, {"Win", false}});
            }
        }
    }
    return c;
}

std::shared_ptr<const AnimatorController> RiderAnimator::controller() {
    // Built on the first call and handed out as const, since every animator using it sees the same
    // object.
    static const std::shared_ptr<const AnimatorController> shared = build();
    return shared;
}

}  // namespace velorun
