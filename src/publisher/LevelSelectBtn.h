#pragma once

#include <string_view>

#include "platform/Component.h"

namespace velorun {

class GameObject;

// A publisher-style level button: opens the scene named by its level number once
// "UnlockLevel" reaches it; the next level can be opened with a rewarded video.
class LevelSelectBtn : public ComponentOf<LevelSelectBtn> {
  public:
    static constexpr const char* kLockChild = "Locked";
    static constexpr int kFirstLevel = 1;

    int levelName = 1;              // set on the scene object
    GameObject* lockImg = nullptr;  // the child "Locked" when not set

    void start() override;
    void fixedUpdate() override;
    void remap(const CloneMap& map) override;
    bool runOperation(std::string_view op) override;

    void LoadSelectScene();

  private:
    int unlocked() const;
    void tip(std::string_view zh, std::string_view en);
};

}  // namespace velorun
