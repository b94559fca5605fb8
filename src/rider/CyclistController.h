#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "rider/TiltFilter.h"
#include "shared/RaceStatus.h"
#include "shared/RiderInput.h"

namespace velorun {

class Animator;
class AudioClip;
class AudioSource;
class GameObject;
class Material;
class RaceControl;
class RouteLayout;
class MeshRenderer;
class Rigidbody;
class Texture;
class Transform;
class UiText;

// The player's rider on the object "Player". When the race scene starts it takes its route
// and start from the level generator, wears the kit from the profile, paints the equipped
// bike and derives the bike's figures from its upgrades. Each frame it turns the player's
// input, the slope and the race status into speed, heading, lean, animation, sound,
// distance and energy; it moves itself along its own forward axis and lets the physics
// keep it on the road.
class CyclistController : public ComponentOf<CyclistController> {
  public:
    using status = RiderStatus;

    static constexpr const char* kObjectName = "Player";
    static constexpr const char* kTag = "Player";
    static constexpr const char* kRoadTag = "Road";
    static constexpr float kFullWater = 100.0f;
    static constexpr float kProbeHeight = 0.5f;
    static constexpr float kReachSquared = 16.0f;        // a waypoint counts as passed
    static constexpr float kFinishReachSquared = 10.0f;  // while rolling out
    static constexpr float kSpeedShown = 4.0f;           // speedTxt = speed x 4
    static constexpr float kSoundPerSpeed = 0.1f;        // rolling pitch and volume
    static constexpr float kPitchAlignRate = 3.0f;
    static constexpr float kSlopeFirstDelay = 1.0f;
    static constexpr float kSlopeInterval = 0.1f;
    static constexpr float kDetachDelay = 0.5f;
    static constexpr float kRespawnDelay = 1.0f;
    static constexpr float kThrowImpulse = 1.5f;
    static constexpr float kValleyDrain = 5.0f;  // energy per second in race scene 2
    static constexpr float kDrain = 4.0f;        // elsewhere
    static constexpr int kValleyScene = 2;
    static constexpr int kBrakeScene = 3;  // the race shows the brake from the countdown on
    static constexpr std::size_t kFirstKitMaterial = 1;
    static constexpr std::size_t kKitMaterials = 5;
    // Endless rides a fixed bike that creeps up to its cap.
    static constexpr float kEndlessAccel = 0.11f;
    static constexpr float kEndlessSpeed = 9.5f;
    static constexpr float kEndlessMaxSpeed = 20.0f;

    static constexpr float kPowGain = 15.0f;  // plus 1 to 5 at random
    static constexpr int kPowBonusMax = 5;
    static constexpr int kCoinTokens = 5;
    static constexpr int kCoinScore = 10;

    void start() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;
    bool runOperation(std::string_view op) override;

    // A stored colour string as a colour; throws std::invalid_argument with
    // "<digits> is not a valid color string." when it is not six hex digits.
    static glm::vec4 Parse(std::string_view hexstring);

    // Handlers of the on-screen controls.
    void Pressed() { pressed = true; }
    void Release() { pressed = false; }
    void LeftPressed();
    void LeftReleased() { leftPressed = false; }
    void RightPressed();
    void RightReleased() { rightPressed = false; }
    void pressBrake() { braking = true; }
    void releaseBrake() { braking = false; }

    // The gradient read-out, every 0.1 s.
    void Desnivel();
    // Falls: the thrown bike is released half a second in; the rider is put back on the
    // route a second after the slide ends.
    void Detach();
    void Respawn();
    // Plays the fall and starts the slide; the fall sound is left out for a soft fall.
    void startFall(bool withSound = true);
    // Pickups: energy, and a coin worth tokens at once.
    void PowMeUp();
    void CoinMeUp();

    // The waypoint the rider heads for (null on an empty route).
    Transform* waypoint(int index) const;
    int waypointCount() const;
    RaceStatus raceStatus() const;
    // The rider's pitch in degrees, positive nose down.
    float pitch() const;

    // Fields, as the race components know them. Scene references are set on the object.
    Transform* thisTransform = nullptr;
    Transform* fakeBike = nullptr;          // scene: the thrown bike, hidden while riding
    Transform* realBike = nullptr;          // scene: the ridden bike inside the model
    Transform* realRenderedBike = nullptr;  // scene: parent of the ridden bike's renderers
    Transform* cyclistRenderer = nullptr;   // scene: the rider's visible body
    GameObject* splash = nullptr;           // scene: water splash template
    float speed = 0.0f;
    float rotationSpeed = 40.0f;
    float prevSpeed = 0.0f;
    float accelRate = 0.0f;
    float minSpeed = 0.0f;
    float maxSpeed = 10.0f;
    float outTime = 0.0f;
    float topSpeed = 10.0f;
    glm::vec3 rayOrigin{0.0f};
    Animator* anim = nullptr;  // scene
    status st = status::Prev;
    const std::vector<GameObject*>* waypointArray = nullptr;  // the generator's, shared
    int current = 0;
    UiText* speedTxt = nullptr;   // scene
    UiText* angleText = nullptr;  // scene
    bool pressed = false;
    RaceControl* gameControl = nullptr;  // scene
    glm::vec4 maillot1{1.0f};
    glm::vec4 maillot2{1.0f};
    glm::vec4 culote1{1.0f};
    glm::vec4 culote2{1.0f};
    std::vector<std::shared_ptr<Material>> materialArray;  // scene
    std::vector<std::shared_ptr<Texture>> maillotArray;    // scene
    std::vector<std::shared_ptr<Texture>> culoteArray;     // scene
    int maillot = 1;
    int culote = 1;
    float meters = 0.0f;
    int gameMode = 0;
    int fallCount = 0;
    bool leftPressed = false;
    bool rightPressed = false;
    int control = 0;
    float water = kFullWater;
    float angle = 0.0f;
    bool energyFall = false;
    int collectedCoins = 0;
    UiText* moneytext = nullptr;        // scene
    MeshRenderer* bike1 = nullptr;      // scene
    MeshRenderer* bike2 = nullptr;      // scene
    MeshRenderer* fakeBike1 = nullptr;  // scene
    MeshRenderer* fakeBike2 = nullptr;  // scene
    bool autoAccel = false;
    bool braking = false;
    float adjustedAngle = 0.0f;
    int currentScene = 0;
    AudioSource* audio = nullptr;               // scene: rolling sound
    AudioSource* audio2 = nullptr;              // scene: effects
    std::shared_ptr<const AudioClip> fallClip;  // scene
    Transform* manTransform = nullptr;

  private:
    friend class RiderFalls;

    // Per-frame steps.
    // Flags and keys once a frame, through the race's replay tap when there is one.
    void readControls();
    void countDown();
    void slopeAndLimit(float dt);
    void racingStep(float dt);
    void fallingStep(float dt);
    void finishCoast(bool won, float dt);
    float speedInput(float dt);
    void steer(float pitchNow, float dt);
    void animate(float pitchNow);
    void probeGround(float dt);
    void advanceWaypointWithin(float squaredReach, bool alternativeToo);
    void alignPitch(float dt);
    void drainEnergy(float dt);

    void setRolling(float level);
    void showSpeed();
    void setKinematic(bool kinematic);
    void showRiddenBike(bool visible);

    TiltFilter tilt_;
    RiderInput controls_;
    bool setUp_ = false;
};

}  // namespace velorun
