#pragma once

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "platform/Key.h"
#include "platform/Touch.h"

namespace velorun {

// Keys, touches (the mouse is touch 0 on the desktop) and the accelerometer as
// the game reads them in a frame. Windows and tests feed it the same way.
class Input {
  public:
    static constexpr int kMouseFingerId = 0;
    static constexpr std::size_t kMaxTouches = 10;

    Input();

    bool getKey(Key key) const { return held_[index(key)]; }
    bool getKeyDown(Key key) const { return down_[index(key)]; }
    bool getKeyUp(Key key) const { return up_[index(key)]; }
    bool anyKeyDown() const;

    std::size_t touchCount() const { return touches_.size(); }
    const Touch& touch(std::size_t i) const { return touches_.at(i); }
    const std::vector<Touch>& touches() const { return touches_; }

    // Device acceleration in g; a phone held flat in landscape reads (0, 0, -1).
    const glm::vec3& acceleration() const { return acceleration_; }
    bool hasAccelerometer() const { return hasAccelerometer_; }

    // Feeding (window events or tests).
    void pressKey(Key key);
    void releaseKey(Key key);
    void touchDown(int fingerId, glm::vec2 position);
    void touchMove(int fingerId, glm::vec2 position);
    void touchUp(int fingerId, glm::vec2 position);
    void setAcceleration(const glm::vec3& g, bool fromSensor);
    void releaseAll();

    // Edges last one frame: call endFrame after the frame has read them.
    void endFrame();

  private:
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    Touch* findTouch(int fingerId);

    static constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);
    std::array<bool, kKeyCount> held_{};
    std::array<bool, kKeyCount> down_{};
    std::array<bool, kKeyCount> up_{};
    std::vector<Touch> touches_;
    glm::vec3 acceleration_{0.0f, 0.0f, -1.0f};
    bool hasAccelerometer_ = false;
};

}  // namespace velorun
