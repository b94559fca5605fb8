#pragma once

#include <string_view>

#include "platform/Component.h"

namespace velorun {

class Engine;
class GameObject;

// The publisher's health-advice notice, shown at every start of the application. It goes on
// to the menu after a few seconds, or at once on the channels that have no notice; on its
// way it sets both language keys for the channel.
class Health : public ComponentOf<Health> {
  public:
    static constexpr std::string_view kSceneName = "health";
    static constexpr std::string_view kMenuScene = "Menu";
    static constexpr float kNoticeSeconds = 4.0f;

    GameObject* health = nullptr;  // the notice panel, set on the scene object

    // Run once when the application has loaded its first scene: every start passes through
    // the notice.
    static void Initialize(Engine& engine);
    // The channels that skip the notice.
    static bool skipsNotice(std::string_view channel);

    void start() override;
    bool runOperation(std::string_view op) override;
    void remap(const CloneMap& map) override;

    void DownHealth();

  private:
    void writeLanguages(std::string_view channel);
};

}  // namespace velorun
