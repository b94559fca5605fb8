#pragma once

#include <memory>

#include "platform/Component.h"
#include "shared/RaceSession.h"

namespace velorun {

class GameObject;
class RunReport;

// What the components below the race (rider, rivals, cars, spawners, certificate, autopilot)
// may ask of the race controller: the scene's session, the start of the countdown, the end
// panel on screen and the race's lines of the run report. The race controller is the one
// implementation; the race scene builder hands it to them, so none of them includes it.
class RaceControl : public Component {
  public:
    static constexpr const char* kObjectName = "Main Camera";

    // Without a session of its own (a bare controller in a test) it makes one.
    explicit RaceControl(std::shared_ptr<RaceSession> session = nullptr);

    // Win and Lose are final for the scene: once one is set every later write is refused
    // (returns false), so a race lost on the clock cannot also be won.
    RaceStatus raceStatus() const { return session_->status(); }
    bool setRaceStatus(RaceStatus s) { return session_->setStatus(s); }
    bool raceOver() const { return session_->over(); }
    RaceSession& session() { return *session_; }
    const RaceSession& session() const { return *session_; }
    const std::shared_ptr<RaceSession>& sharedSession() const { return session_; }

    // The pre-race panel's start button.
    virtual void StartCountDown() = 0;
    // The end panel on screen, or null while none shows.
    virtual GameObject* endPanelShown() const = 0;
    // The race's state for the run report: level, type, status, time left, place, metres.
    virtual void reportTo(RunReport& report) const = 0;

  private:
    std::shared_ptr<RaceSession> session_;
};

}  // namespace velorun
