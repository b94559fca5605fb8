#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "menu/KitDesigner.h"
#include "platform/Component.h"
#include "platform/ui/UiRaycastHit.h"
#include "publisher/LevelFlagHolder.h"

namespace velorun {

class AudioClip;
class AudioSource;
class EventSystem;
class GameObject;
class Material;
class Texture;
class Transform;
class UiButton;
class UiImage;
class UiText;

// The menu scene's driver: first-run profile, main view, level map and unlocking, garage and
// bike shop, kit designer with its colour picker, settings and records, the free-tokens
// videos, the 3D camera's viewpoints, and the hand-off of the chosen level to its race scene.
// Handlers of buttons that act on one item read it from the name of the pressed control ("Buy-2",
// "Locked-5", "ImproveSpeed-3-300").
class MenuController : public ComponentOf<MenuController>, public LevelFlagHolder {
  public:
    static constexpr float kGlideRate = 3.0f;
    static constexpr float kNarrowRatio = 1.4f;  // below it the camera widens its view
    static constexpr float kNarrowFieldOfView = 72.0f;
    static constexpr float kWideFieldOfView = 60.0f;
    // The marker draws its arrow 2.2 to 3 units over its origin: this sets it just over the saddle.
    static constexpr float kArrowHeight = -1.0f;
    static constexpr int kLoadingPictures = 5;
    static constexpr int kAdControlCap = 3;  // launches count only up to here
    static constexpr int kStatSegments = 5;
    static constexpr int kUpgradeButton = 5;  // child of a stat group
    static constexpr int kStartLanguageToggles = 8;
    static constexpr int kLanguageToggles = 9;
    // Screen states told to the publisher's overlay.
    static constexpr int kMainState = 1;
    static constexpr int kMapState = 2;
    static constexpr int kGarageState = 7;
    // The menu's sound switch as heard: its own gain, next to the overlay's music switch.
    static constexpr std::string_view kSoundGain = "sound";
    // A free-tokens video pays this many tokens, both ends possible.
    static constexpr int kPrizeMin = 100;
    static constexpr int kPrizeMax = 450;
    // The touchable colour image of the picker.
    static constexpr std::string_view kPickerTouch = "PickerTouch";
    // Which kit colour the picker is open for (currentPicker).
    static constexpr int kNoPicker = 0;
    static constexpr int kPickMaillot1 = 1;
    static constexpr int kPickMaillot2 = 2;
    static constexpr int kPickCulote1 = 3;
    static constexpr int kPickCulote2 = 4;

    static MenuController* instance() { return instance_; }

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    bool runOperation(std::string_view op) override;
    // The publisher's level reward while the menu lives.
    void openAllLevelFlags() override { UnLocked(); }

    // Views.
    void CalculateRatio();
    void Taller();
    void Clothes();
    void Settings();
    void BackMenu();
    void BackExpo();
    void ChangeReward();
    void ButtonSound();
    // Kit view.
    void MaillotLeft();
    void MaillotRight();
    void CuloteLeft();
    void CuloteRight();
    void CopyCulote();
    void CopyMaillot();
    void Maillot1Change();
    void Maillot2Change();
    void Culote1Change();
    void Culote2Change();
    void UpdateColors();
    void Save();
    void PayColor();
    void ShowRewardedAd3();
    void DontPayColor();
    void SaveColors();
    // Free tokens and the reward dialog.
    void FreeCoins();
    void AdYes();
    void AdNo();
    void ShowRewardedAd2();
    void CloseReward();
    void AdBanner();
    void RewardBanner();
    // Level map and launching.
    void LoadLevelPanel();
    void UnlockLevels();
    void LaunchLevel();
    void Pay();
    void Watch();
    void ShowRewardedAd();
    void DontPay();
    void Endless();
    void Survival();
    void AddNumberLevel(int index);
    void LaunchLevels();
    void Updatelock();
    void UnLocked();
    void UnLockLevel();
    // Garage.
    void ModifyBikeData(int bike);
    void BuyBike();
    void UseBike();
    void UnlockBikes();
    // The menu's riders sit on the bike the profile has equipped.
    void showEquippedBike();
    void IncreaseSpeed();
    void IncreaseAccel();
    void IncreaseTurn();
    void BuyBikes();
    void UnlockBuyButton();
    // Labels, settings, records.
    void UpdateLabels();
    void Records();
    void CheckControl();
    void ChangeMute();
    void ChangeLanguage();
    void ChangeEnglish();
    void ChangeChinese();
    // Auto, low, medium, high in turn; kept in the profile and used from the next frame.
    void ChangeQuality();

    // The garage pick: the bike under a screen point (pixels, origin bottom-left).
    void pickBikeAt(glm::vec2 screenPoint);
    // The level a launch asked for, 0 before any launch.
    int launchedLevel() const { return launchedLevel_; }

    // Scene references and working copies.
    UiText* GETMORETOKENS = nullptr;
    std::vector<GameObject*> BliksCollider;
    std::vector<UiText*> texts;
    std::vector<UiText*> Unlocklevels;
    std::vector<GameObject*> Open;
    std::vector<GameObject*> Locked;
    std::vector<UiButton*> levelBtns;
    GameObject* buysBtn = nullptr;
    GameObject* shuomPanel = nullptr;
    std::string levels;
    int score = 0;
    int maxMeters = 0;
    int maxAccelMeters = 0;
    int totalMeters = 0;
    float maxTime = 0.0f;
    float totalTime = 0.0f;
    float maxAccelTime = 0.0f;
    int expoPos = 0;
    GameObject* mainPanel = nullptr;
    GameObject* Panel21 = nullptr;
    GameObject* mapPanel = nullptr;
    GameObject* expoPanel = nullptr;
    GameObject* customPanel = nullptr;
    GameObject* loadingPanel = nullptr;
    GameObject* settingsPanel = nullptr;
    GameObject* ability1 = nullptr;
    GameObject* ability2 = nullptr;
    GameObject* ability3 = nullptr;
    GameObject* buyButton = nullptr;
    GameObject* useButton = nullptr;
    GameObject* adPanel = nullptr;
    GameObject* unlockPanel = nullptr;
    GameObject* colorAdPanel = nullptr;
    GameObject* rewardPanel = nullptr;
    GameObject* recordPanel = nullptr;
    Transform* Camera3D = nullptr;
    Transform* nextTarget = nullptr;
    Transform* expoCams = nullptr;
    Transform* startCams = nullptr;
    Transform* customCams = nullptr;
    bool expoActive = false;
    GameObject* expoZone = nullptr;
    GameObject* mainZone = nullptr;
    GameObject* customZone = nullptr;
    GameObject* persistentControl = nullptr;
    UiText* bikeName = nullptr;
    UiText* bikePrice = nullptr;
    UiText* moneyText = nullptr;
    UiText* unlockGoldText = nullptr;
    UiText* unlockAdText = nullptr;
    UiText* maxSpeedText = nullptr;
    UiText* maxAccelText = nullptr;
    UiText* maxTurnText = nullptr;
    // Save dialog: the question or shortage (child 0 is the pay button: image, then text),
    // the video offer and the balance.
    UiText* unlockColorGoldText = nullptr;
    UiText* unlockColorAdText = nullptr;
    UiText* equipationGoldText = nullptr;
    UiText* prizeText = nullptr;
    UiText* noMoneyText = nullptr;
    UiText* getMoneyText = nullptr;
    UiText* rewardText = nullptr;
    UiText* metersText = nullptr;
    UiText* timeText = nullptr;
    UiText* metersAccelText = nullptr;
    UiText* timeAccelText = nullptr;
    UiText* maxMetersText = nullptr;
    UiText* maxTimeText = nullptr;
    glm::vec4 maillot1{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 maillot2{1.0f};
    glm::vec4 culote1{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 culote2{1.0f};
    glm::vec4 bar1{0.3f, 0.3f, 0.33f, 1.0f};
    glm::vec4 bar2{1.0f, 0.8f, 0.15f, 1.0f};
    // Rider materials of the menu model: [1] jersey 1, [2] jersey 2 + pattern, [3] shorts 1,
    // [4] shorts 2 + pattern.
    std::vector<std::shared_ptr<Material>> materialArray;
    std::vector<std::shared_ptr<Texture>> maillotArray;
    std::vector<std::shared_ptr<Texture>> culoteArray;
    // Swatches of jersey colours 1, 2 and shorts colours 1, 2.
    UiImage* cm1 = nullptr;
    UiImage* cm2 = nullptr;
    UiImage* cc1 = nullptr;
    UiImage* cc2 = nullptr;
    std::shared_ptr<Texture> pickerTexture;
    int maillot = 1;
    int culote = 1;
    int gold = 0;
    int currentPicker = kNoPicker;
    GameObject* picker = nullptr;
    EventSystem* gr = nullptr;  // the scene's UI hit test
    bool picking = false;
    bool fingerUP = false;  // the pointer has touched the colour image since the picker opened
    int control = 0;
    Transform* toggleControl = nullptr;
    Transform* toggleLanguage = nullptr;
    std::string bikes;
    std::vector<int> bikeArray = std::vector<int>(5, 0);
    std::vector<Transform*> expoBikeArray;
    Transform* arrow = nullptr;
    // Every bike under each of the menu's own riders (main view, garage, kit stage), bike n at
    // n - 1: only the equipped one is switched on.
    std::vector<std::vector<GameObject*>> riderBikes;
    std::vector<int> priceArray;
    std::vector<int> unlockPriceArray;
    // Levels whose data cannot make a race: never offered (scene data).
    std::vector<int> refusedLevels;
    int currentAdLevel = 0;
    std::vector<int> speedRates;
    std::vector<int> accelRates;
    std::vector<int> turnRates;
    std::string speedRate;
    std::string accelRate;
    std::string turnRate;
    int lang = 0;
    UiText* settingsLabel = nullptr;
    UiText* selectBikeLabel = nullptr;
    UiText* speedLabel = nullptr;
    UiText* accelerationLabel = nullptr;
    UiText* turnLabel = nullptr;
    UiText* storylabel = nullptr;
    UiText* survivalLabel = nullptr;
    UiText* endlessLabel = nullptr;
    UiText* controlLabel = nullptr;
    UiText* languageLabel = nullptr;
    UiText* equipLabel = nullptr;
    UiText* saveLabel = nullptr;
    UiText* equippedLabel = nullptr;
    UiText* scoresLabel = nullptr;
    UiText* endlessModeLabel = nullptr;
    UiText* survivalModeLabel = nullptr;
    UiText* endlessModeLabel2 = nullptr;
    UiText* survivalModeLabel2 = nullptr;
    UiText* totalMetersLabel = nullptr;
    UiText* totalTimeLabel = nullptr;
    UiText* multiplayerlabel = nullptr;
    UiText* freeCoinsLabel = nullptr;
    UiText* hint1Label = nullptr;
    UiText* hint2Label = nullptr;
    UiText* hint3Label = nullptr;
    UiText* hint4LabelA = nullptr;
    UiText* hint4LabelB = nullptr;
    UiText* hint5Label = nullptr;
    UiText* hintMain = nullptr;
    // Captions of this menu's own buttons, relabelled with the others.
    std::vector<std::pair<UiText*, int>> captions;  // widget, MenuTexts::Label
    std::string cups;
    std::vector<int> stageType;
    std::vector<std::string> stageLength;
    AudioSource* audioControl = nullptr;
    std::shared_ptr<const AudioClip> buttonClip;
    int sound = 1;
    GameObject* sound0 = nullptr;
    GameObject* sound1 = nullptr;
    UiText* qualityText = nullptr;
    int adControl = 0;
    bool recentlyUnlocked = false;

  private:
    std::string pressedName() const;
    void afterVideo(std::function<void(MenuController&)> then);
    void readProfile();
    void applyKit();
    KitDesigner::Kit editedKit() const;
    void takeKit(const KitDesigner::Kit& kit);
    void selectControlToggle();
    void applySound();
    void showQuality();
    void resetOverlayLanguage();
    void jumpTo(Transform* viewpoint);
    void glideCamera();
    void launch(int level, bool withPicture);
    bool offered(int level) const;
    void openUnlockDialog(int levelNumber);
    void layoutSlot(int index);
    void showUpgrade(GameObject* group, const std::vector<int>& rates, int bike,
                     std::string_view statName);
    void statLines(int bike);
    void improve(std::string_view statKey, std::vector<int>& rates, std::string& working);
    void readRates();
    void showGold();
    void tip(bool levelLocked);
    void setLabel(UiText* widget, int label) const;
    void openPicker(int which);
    void closePicker();
    // False when the pointer cannot be placed on the colour image: the frame's work ends.
    bool pickerStep();
    void showPatternNumbers();
    void closeFreeCoins();

    static MenuController* instance_;
    int shownGold_ = -1;
    int launchedLevel_ = 0;
    std::vector<std::string> flagKeys_;
    std::vector<UiRaycastHit> hits_;
};

}  // namespace velorun
