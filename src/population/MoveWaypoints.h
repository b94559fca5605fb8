#pragma once

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "shared/RiderContactTarget.h"

namespace velorun {

class CyclistController;
class GameObject;
class RaceControl;
class Transform;
class VertexAnimation;

// A computer-controlled rider. It rides the route's waypoints at its lane offset under a
// speed cap that follows the race controller's rival limit and the slope, and twice a second
// looks ahead and to both sides to follow, pull out or sidestep. When the race is over it
// rolls to a stop and celebrates or bends over the bars.
class MoveWaypoints : public ComponentOf<MoveWaypoints, RiderContactTarget> {
  public:
    static constexpr const char* kBikeTag = "Bike";
    static constexpr const char* kPlayerTag = "Player";
    static constexpr const char* kObstacleTag = "TocaPelotas";
    static constexpr const char* kPelotonName = "Pelotonero";
    static constexpr const char* kMountClip = "MontarBici";
    static constexpr const char* kNormalClip = "Normal";
    static constexpr const char* kSprintClip = "Sprint";
    static constexpr const char* kWinClip = "Final";
    static constexpr const char* kLoseClip = "Agacharse";
    static constexpr float kDetectInterval = 0.5f;
    static constexpr float kColliderOffSeconds = 1.0f;
    static constexpr float kReachSquared = 5.0f;
    static constexpr float kSlowestSpeed = 1.0f;
    static constexpr float kSlowestTarget = 1.5f;

    // The climb a rider feels for a pitch in degrees (negative climbing), by race scene.
    static float feltPitch(float pitch, int scene);
    // The slope-adjusted cap after a frame of dt.
    static float nextCap(float cap, float topSpeed, float pitch, float dt);
    // `from` moved towards `to` by at most maxStep.
    static float approach(float from, float to, float maxStep);
    // Euler x in degrees of a rotation, signed: negative nose up.
    static float pitchOf(const Transform& t);

    void start() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;
    bool runOperation(std::string_view op) override;

    void Detect();
    void Recalculate();
    void CancelCollider();
    // Bumped by the player: sent on past him with its colliders off for a moment.
    void pushedPastBy(float newSpeed, float newOffset) override;
    void EnableCollider();

    Transform* thisTransform = nullptr;
    float speed = 0.0f;
    float nextSpeed = 0.0f;
    float levelSpeed = 0.0f;
    float pelotonSpeed = 0.0f;
    float topSpeed = 0.0f;
    float rotationSpeed = 0.0f;
    float maxSpeed = 0.0f;
    const std::vector<GameObject*>* waypointArray = nullptr;  // the generator's, shared
    int current = 0;
    VertexAnimation* anim1 = nullptr;
    float offset = 0.0f;
    float nextOffset = 0.0f;
    glm::vec3 rayOrigin{0.0f};
    int forward = 0;
    int left = 0;
    int right = 0;
    bool go = false;
    bool first = false;
    bool win = false;
    RaceControl* gameControl = nullptr;
    CyclistController* playerRider = nullptr;  // handed on with the race controller
    int selection = 0;
    bool nextChild = false;
    int currentScene = 0;

  private:
    void updateCap();
    void raceStep(float dt);
    // Holds back behind the player in his lane and steers round him.
    void keepClearOfPlayer();
    void endStep(float dt);
    void play(std::string_view clip);
    void setPlaybackSpeed(float s);
    int waypointCount() const;
    // Waypoint `current`, or its alternative when riding the split's other branch.
    const Transform* target(bool followSplit);
    void advanceOnReach(const glm::vec3& point);
    void decideSplit();
    void turnTowards(const glm::vec3& point, float dt);
    // 1 when the ray along `direction` first meets a rider or the player.
    int riderAlong(const glm::vec3& direction);

    float pitch_ = 0.0f;
};

}  // namespace velorun
