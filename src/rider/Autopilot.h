#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "rider/AutopilotBrain.h"

namespace velorun {

class Collider;
class CyclistController;
class RaceControl;
class World;

// The bot rider of --autopilot. It lives across scene loads and rides whatever race is
// running through the same handlers the on-screen controls call: it holds accelerate,
// steers toward the route and brakes for bends. Asked to, it also presses the pre-race
// start button, and ends the run a few seconds after the end panel shows, leaving it by
// its menu button.
class Autopilot : public ComponentOf<Autopilot> {
  public:
    static constexpr const char* kObjectName = "Autopilot";
    static constexpr std::size_t kLookahead = 8;  // waypoints the brain sees
    static constexpr float kStartDelay = 0.5f;    // on the pre-race panel before pressing start
    static constexpr float kLingerAfterPanel = 3.0f;
    static constexpr float kPanelWait = 10.0f;  // a race that never shows its panel still ends
    // Every end panel's card carries the button back to the menu.
    static constexpr const char* kEndCard = "Card";
    static constexpr const char* kMenuButton = "MainMenu";

    // Creates the bot's object, kept across scene loads.
    static Autopilot& install(World& world, bool pressStart, bool quitAfterRace);

    void update() override;

    bool pressStart = false;
    bool quitAfterRace = false;
    // Only ends the run as it would (a replay rides the race from its file).
    bool handsOff = false;

    // What the bot did last, for tests and the report.
    const AutopilotBrain::Decision& lastDecision() const { return held_; }
    int startsPressed() const { return startsPressed_; }

  private:
    CyclistController* findRider();
    void ride(CyclistController& rider);
    void apply(CyclistController& rider, const AutopilotBrain::Decision& d);
    void letGo(CyclistController& rider);
    void handleStart(RaceControl& race);
    void handleEnd(RaceControl& race, const CyclistController& rider);
    static bool pressMenuButton(GameObject& panel);
    // What lies ahead that would throw the rider: cars and hazards, and rivals where
    // touching one ends the run.
    void lookAhead(const CyclistController& rider);
    static bool throwsTheRider(const GameObject& object, int gameMode);

    Handle rider_;
    std::uint64_t scene_ = ~std::uint64_t{0};
    AutopilotBrain::Decision held_;
    std::array<glm::vec3, kLookahead> ahead_{};
    std::array<glm::vec3, kLookahead> line_{};  // ahead_ bent through pickups
    std::vector<Collider*> nearby_;
    std::vector<glm::vec3> obstacles_;
    std::vector<glm::vec3> cars_;
    float onStartPanel_ = 0.0f;
    float sinceEnd_ = 0.0f;
    float sincePanel_ = 0.0f;
    bool quitting_ = false;
    int startsPressed_ = 0;
};

}  // namespace velorun
