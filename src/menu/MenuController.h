#pragma once

#include <glm/glm.hpp>
#include <string_view>

#include "menu/MenuContext.h"
#include "menu/MenuWidgets.h"
#include "platform/Component.h"
#include "publisher/LevelFlagHolder.h"

namespace velorun {

// The menu scene's driver: first-run profile, start-up and the frame, and the operations its
// buttons and timed calls name, each handed to the view it belongs to (screens and camera,
// level map, garage, kit, settings and records, free tokens, labels). Handlers of buttons that
// act on one item read it from the name of the pressed control ("Buy-2", "Locked-5",
// "ImproveSpeed-3-300").
class MenuController : public ComponentOf<MenuController>, public LevelFlagHolder {
  public:
    static constexpr float kArrowHeight = GarageView::kArrowHeight;
    static constexpr int kLoadingPictures = LevelMapView::kLoadingPictures;
    static constexpr int kStatSegments = GarageView::kStatSegments;
    static constexpr int kLanguageToggles = RecordsSettingsView::kLanguageToggles;
    static constexpr int kPrizeMin = TokenRewardsView::kPrizeMin;
    static constexpr int kPrizeMax = TokenRewardsView::kPrizeMax;
    static constexpr std::string_view kPickerTouch = KitView::kPickerTouch;
    static constexpr int kNoPicker = KitView::kNoPicker;
    static constexpr int kPickMaillot1 = KitView::kPickMaillot1;
    static constexpr int kPickMaillot2 = KitView::kPickMaillot2;
    static constexpr int kPickCulote1 = KitView::kPickCulote1;
    static constexpr int kPickCulote2 = KitView::kPickCulote2;

    MenuController();
    // A copy takes the widgets and starts its views afresh.
    MenuController(const MenuController& other);

    static MenuController* instance() { return instance_; }

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    bool runOperation(std::string_view op) override;
    // The publisher's level reward while the menu lives.
    void openAllLevelFlags() override { UnLocked(); }

    // Views.
    void CalculateRatio() { screens_.CalculateRatio(); }
    void Taller() { screens_.showGarage(); }
    void Clothes() { screens_.showKit(); }
    void Settings() { screens_.showSettings(); }
    void BackMenu();
    void BackExpo() {
        if (!screens_.backToOverview()) BackMenu();
    }
    void ChangeReward() { screens_.tellOverlayMain(); }
    void ButtonSound() { settings_.ButtonSound(); }
    // Kit view.
    void MaillotLeft() { kit_.MaillotLeft(); }
    void MaillotRight() { kit_.MaillotRight(); }
    void CuloteLeft() { kit_.CuloteLeft(); }
    void CuloteRight() { kit_.CuloteRight(); }
    void CopyCulote() { kit_.CopyCulote(); }
    void CopyMaillot() { kit_.CopyMaillot(); }
    void Maillot1Change() { kit_.Maillot1Change(); }
    void Maillot2Change() { kit_.Maillot2Change(); }
    void Culote1Change() { kit_.Culote1Change(); }
    void Culote2Change() { kit_.Culote2Change(); }
    void UpdateColors() { kit_.applyKit(); }
    void Save() { kit_.Save(); }
    void PayColor() {
        if (kit_.PayColor()) BackMenu();
    }
    void ShowRewardedAd3();
    void DontPayColor() { kit_.DontPayColor(); }
    void SaveColors();
    // Free tokens and the reward dialog.
    void FreeCoins() { tokens_.FreeCoins(); }
    void AdYes() { tokens_.AdYes(); }
    void AdNo() { tokens_.AdNo(); }
    void ShowRewardedAd2() { tokens_.ShowRewardedAd2(); }
    void CloseReward() { tokens_.CloseReward(); }
    void AdBanner() { tokens_.AdBanner(); }
    void RewardBanner() { tokens_.RewardBanner(); }
    // Level map and launching.
    void LoadLevelPanel() { map_.LoadLevelPanel(); }
    void UnlockLevels() { map_.UnlockLevels(); }
    void LaunchLevel() { map_.LaunchLevel(); }
    void Pay() { map_.Pay(); }
    void Watch() { map_.Watch(); }
    void ShowRewardedAd() { map_.ShowRewardedAd(); }
    void DontPay() { map_.DontPay(); }
    void Endless() { map_.Endless(); }
    void Survival() { map_.Survival(); }
    void AddNumberLevel(int index);
    void LaunchLevels() { map_.LaunchLevels(); }
    void Updatelock() { map_.Updatelock(); }
    void UnLocked() { map_.UnLocked(); }
    void UnLockLevel() { map_.UnLockLevel(); }
    // Garage.
    void ModifyBikeData(int bike) { garage_.ModifyBikeData(bike); }
    void BuyBike() { garage_.BuyBike(); }
    void UseBike() { garage_.UseBike(); }
    void UnlockBikes() { garage_.UnlockBikes(); }
    // The menu's riders sit on the bike the profile has equipped.
    void showEquippedBike() { garage_.showEquippedBike(); }
    void IncreaseSpeed() { garage_.IncreaseSpeed(); }
    void IncreaseAccel() { garage_.IncreaseAccel(); }
    void IncreaseTurn() { garage_.IncreaseTurn(); }
    void BuyBikes() { garage_.BuyBikes(); }
    void UnlockBuyButton() { garage_.UnlockBuyButton(); }
    // Labels, settings, records.
    void UpdateLabels() { labels_.UpdateLabels(); }
    void Records();
    void CheckControl() { settings_.CheckControl(); }
    void ChangeMute() { settings_.ChangeMute(); }
    void ChangeLanguage();
    void ChangeEnglish() { settings_.ChangeEnglish(); }
    void ChangeChinese() { settings_.ChangeChinese(); }
    // Auto, low, medium, high in turn; kept in the profile and used from the next frame.
    void ChangeQuality() { settings_.ChangeQuality(); }

    // The garage pick: the bike under a screen point (pixels, origin bottom-left).
    void pickBikeAt(glm::vec2 screenPoint);
    // The level a launch asked for, 0 before any launch.
    int launchedLevel() const { return map_.launchedLevel(); }

    MenuContext& context() { return context_; }
    MenuScreens& screens() { return screens_; }
    LevelMapView& map() { return map_; }
    GarageView& garage() { return garage_; }
    KitView& kit() { return kit_; }
    RecordsSettingsView& settings() { return settings_; }

    MenuWidgets widgets;

  private:
    void readProfile();

    static MenuController* instance_;
    MenuContext context_;
    MenuScreens screens_;
    MenuLabels labels_;
    LevelMapView map_;
    GarageView garage_;
    KitView kit_;
    RecordsSettingsView settings_;
    TokenRewardsView tokens_;
};

}  // namespace velorun
