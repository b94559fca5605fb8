#pragma once

#include <string>
#include <vector>

namespace velorun {

class GameObject;
class MenuContext;
class MenuScreens;
class UiButton;
class UiText;

// The level map: a slot per tour level with its stars, cup, stage type and length; the unlock
// dialog (tokens or a video); the publisher's own level locks; and the launch of a level into
// its race scene with the hand-off object and the loading screen.
class LevelMapView {
  public:
    static constexpr int kLoadingPictures = 5;
    static constexpr int kAdControlCap = 3;  // launches count only up to here

    // What the scene builder places for the map, and the scene data it reads.
    struct Widgets {
        GameObject* mapPanel = nullptr;  // child i the slot of level i + 1
        GameObject* shuomPanel = nullptr;
        GameObject* unlockPanel = nullptr;
        UiText* unlockGoldText = nullptr;
        UiText* unlockAdText = nullptr;
        GameObject* loadingPanel = nullptr;
        GameObject* persistentControl = nullptr;  // the hand-off template
        // The publisher's level locks.
        std::vector<GameObject*> Open;
        std::vector<GameObject*> Locked;
        std::vector<UiButton*> levelBtns;
        std::vector<int> stageType;
        std::vector<std::string> stageLength;
        std::vector<int> unlockPriceArray;
        // Levels whose data cannot make a race: never offered.
        std::vector<int> refusedLevels;
    };

    LevelMapView(MenuContext& context, MenuScreens& screens, const Widgets& widgets)
        : menu_(context), screens_(screens), w_(widgets) {}

    void start();
    void readProfile();

    void LoadLevelPanel();
    void UnlockLevels();
    void LaunchLevel();
    void Pay();
    void Watch();
    void ShowRewardedAd();
    void DontPay();
    void Endless();
    void Survival();
    void LaunchLevels();
    void Updatelock();
    void UnLocked();
    void UnLockLevel();

    // The level index a video unlocks when it was watched.
    void setAdLevel(int index) { currentAdLevel_ = index; }
    int launchedLevel() const { return launchedLevel_; }
    bool recentlyUnlocked() const { return recentlyUnlocked_; }

  private:
    void layoutSlot(int index);
    void openUnlockDialog(int levelNumber);
    void countLaunch();
    bool offered(int level) const;
    void launch(int level, bool withPicture);
    void handOff(int level);
    void keepFlagKeys();

    MenuContext& menu_;
    MenuScreens& screens_;
    const Widgets& w_;
    std::string levels_;
    std::string cups_;
    int currentAdLevel_ = 0;
    bool recentlyUnlocked_ = false;
    int launchedLevel_ = 0;
    std::vector<std::string> flagKeys_;
};

}  // namespace velorun
