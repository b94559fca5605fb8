#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>

namespace velorun {

class GameObject;
class MenuContext;
class Transform;
class UiText;

// Which of the menu's screens is up, and the 3D camera that glides between their viewpoints:
// the main view, the garage (overview or one bike), the kit stage, the settings, the records,
// the level map and the loading screen. Tells the publisher's overlay where the player is.
class MenuScreens {
  public:
    static constexpr float kGlideRate = 3.0f;
    static constexpr float kNarrowRatio = 1.4f;  // below it the camera widens its view
    static constexpr float kNarrowFieldOfView = 72.0f;
    static constexpr float kWideFieldOfView = 60.0f;
    // Screen states told to the publisher's overlay.
    static constexpr int kMainState = 1;
    static constexpr int kMapState = 2;
    static constexpr int kGarageState = 7;
    static constexpr std::size_t kOverviewControls = 0;  // children of the garage panel
    static constexpr std::size_t kBikeControls = 1;

    // What the scene builder places for the screens.
    struct Widgets {
        Transform* Camera3D = nullptr;
        Transform* startCams = nullptr;
        Transform* expoCams = nullptr;  // child 0 the overview, child n bike n
        Transform* customCams = nullptr;
        GameObject* mainPanel = nullptr;
        GameObject* mainZone = nullptr;
        GameObject* Panel21 = nullptr;  // the level map's screen
        GameObject* expoPanel = nullptr;
        GameObject* expoZone = nullptr;
        GameObject* customPanel = nullptr;
        GameObject* customZone = nullptr;
        GameObject* settingsPanel = nullptr;
        GameObject* recordPanel = nullptr;
        UiText* moneyText = nullptr;
    };

    MenuScreens(MenuContext& context, const Widgets& widgets) : menu_(context), w_(widgets) {}

    void start();
    // The balance on the main view.
    void showGold();
    // In the garage and kit stage the camera glides to the viewpoint asked for.
    void glideCamera();
    void CalculateRatio();

    void showGarage();
    void showKit();
    void showSettings();
    void showRecords();
    void showMap();
    void showLoading();
    void backToMain();
    // From one bike back to the garage overview; false when the overview is already up.
    bool backToOverview();
    // The camera goes to bike n's viewpoint and the bike's controls come up.
    void lookAtBike(int bike);
    // The name of the 3D object under a screen point (pixels, origin bottom-left); none when
    // a widget covers the point or nothing is hit.
    std::optional<std::string> objectAt(glm::vec2 screenPoint) const;
    void tellOverlayMain() const;
    void tellOverlayMap(bool offerUnlock) const;

    bool expoActive() const { return expoActive_; }
    int expoPos() const { return expoPos_; }
    void setExpoPos(int pos) { expoPos_ = pos; }

  private:
    void jumpTo(Transform* viewpoint);
    void hideMain();

    MenuContext& menu_;
    const Widgets& w_;
    Transform* nextTarget_ = nullptr;
    bool expoActive_ = false;
    int expoPos_ = 0;  // 0 the garage overview, 1 one bike
    int shownGold_ = -1;
};

}  // namespace velorun
