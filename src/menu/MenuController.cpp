/*
 * Runs the menu scene by passing each request to the view that handles it, and itself does the
 * work that spans several views. The views are built on one shared MenuContext and one set of
 * widgets, so gold and similar state read here reaches them through the context. start() loads the
 * profile before it draws anything, update() refreshes the balance and the locks and then handles
 * the camera and bike picking, and runOperation() turns an operation's name into a method call.
 * Operations that save something do so before BackMenu(), because that reads the profile again.
 */
#include "menu/MenuController.h"

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "race/LevelControl.h"
#include "shared/GameDataManager.h"
#include "shared/PlayerProfile.h"
#include "shared/ProfileKeys.h"

namespace velorun {

// Set by awake() and cleared by onDestroy(), so it is null before the first menu wakes; callers of
// instance() have to allow for that.
MenuController* MenuController::instance_ = nullptr;

// The views are given references to context_, widgets and, for the map, screens_. Members are
// built in the order the class declares them, so those three must stay declared ahead of the views
// that use them.
MenuController::MenuController()
    : context_(*this),
      screens_(context_, widgets),
      labels_(context_, widgets),
      map_(context_, screens_, widgets),
      garage_(context_, widgets, widgets),
      kit_(context_, widgets, widgets.texts),
      settings_(context_, widgets),
      tokens_(context_, widgets, widgets) {}

// The views are built anew instead of being copied: a copied view would go on referring to the
// other controller's context_ and widgets. Their own state, such as which screen is up, therefore
// starts at its defaults, and instance_ is left as it was.
MenuController::MenuController(const MenuController& other)
    : ComponentOf<MenuController>(other),
      LevelFlagHolder(other),
      widgets(other.widgets),
      context_(*this),
      screens_(context_, widgets),
      labels_(context_, widgets),
      map_(context_, screens_, widgets),
      garage_(context_, widgets, widgets),
      kit_(context_, widgets, widgets.texts),
      settings_(context_, widgets),
      tokens_(context_, widgets, widgets) {}

void MenuController::awake() {
    instance_ = this;
    PlayerProfile(prefs()).writeMenuCreationFlags();
}

void MenuController::onDestroy() {
    // Cleared only while it still points here. If a new menu wakes before the old one is
    // destroyed, the old one must not wipe the new registration.
    if (instance_ == this) instance_ = nullptr;
}

void MenuController::start() {
    GameDataManager& shared = GameDataManager::Instance();
    // When istrue is set the garage opens at the end of start() and reports its own state to the
    // overlay, so the main state is reported only when it is not.
    if (!shared.istrue) ChangeReward();
    // Screen sleep is the platform's business on the desktop: nothing to switch off.
    PlayerProfile(prefs()).initialiseFirstRun();
    // Comes after initialiseFirstRun(), so that what a first run stores is already there to be
    // read, and before the views start and draw from it.
    readProfile();
    kit_.applyKit();
    garage_.start();
    // Puts the camera at the main viewpoint. It has to run before the Taller() call below, which
    // moves the camera to the garage; the other way round the garage would open with the main
    // view's camera.
    screens_.start();
    if (GameObject* left = world().find(LevelControl::kObjectName)) world().destroy(*left);
    map_.start();
    // Read from the preferences here and not in update(), so a later change made in the context,
    // as in ShowRewardedAd3(), is not overwritten on the next frame.
    context_.adControl = prefs().getInt(ProfileKeys::AdControl);
    settings_.start();
    UpdateLabels();
    AdBanner();
    RewardBanner();
    UnlockLevels();
    settings_.resetOverlayLanguage();
    if (shared.istrue) {
        Taller();
        // The request is used up here; left set, the next menu start would open the garage again.
        shared.istrue = false;
    }
    Updatelock();
}

// Shared by start() and BackMenu(). The balance goes into the context first, so the views read
// their own parts with the current gold already in place.
void MenuController::readProfile() {
    context_.gold = PlayerProfile(prefs()).gold();
    map_.readProfile();
    kit_.readProfile();
    garage_.readProfile();
    settings_.readProfile();
}

void MenuController::update() {
    // Read again each frame, so a purchase or reward written to the preferences by other code
    // shows without a notification. showGold() rewrites the text only when the number differs.
    context_.gold = prefs().getInt(ProfileKeys::Gold);
    Updatelock();
    screens_.showGold();
    // A false result from the kit view ends the frame here, so neither the camera nor the bike
    // pick reacts to this frame's touches.
    if (!kit_.update()) return;
    if (!screens_.expoActive()) return;
    screens_.glideCamera();
    for (const Touch& t : input().touches()) {
        // Only the first finger counts, and only on the frame its touch begins; holding or
        // dragging does not pick again.
        if (t.fingerId == 0 && t.began()) pickBikeAt(t.position);
    }
}

// Goes from point to object name to bike number. A point over a widget, a miss or an object whose
// name is no bike's gives no number, and then both the camera and the selection stay as they are.
void MenuController::pickBikeAt(glm::vec2 screenPoint) {
    const std::optional<std::string> name = screens_.objectAt(screenPoint);
    const std::optional<int> bike = name ? GarageView::bikeNamed(*name) : std::nullopt;
    if (!bike) return;
    screens_.lookAtBike(*bike);
    garage_.select(*bike, *name);
}

// ---- Views -------------------------------------------------------------------------------

void MenuController::BackMenu() {
    kit_.closePicker();
    // Loads the stored values again before applyKit() draws the riders, so the main view shows the
    // kit as the profile has it. Anything to be kept must be saved before BackMenu() is called.
    readProfile();
    kit_.applyKit();
    screens_.backToMain();
    AdBanner();
    RewardBanner();
    ChangeReward();
}

// ---- Kit view ----------------------------------------------------------------------------

void MenuController::ShowRewardedAd3() {
    // The work is handed over as a callback that captures this, so the controller must still exist
    // when it runs. Saving comes before BackMenu(), which would otherwise reload the old profile.
    context_.afterVideo([this] {
        kit_.saveAfterVideo();
        BackMenu();
        context_.adControl = 0;
    });
}

void MenuController::SaveColors() {
    kit_.SaveColors();
    BackMenu();
}

// ---- Labels, settings, records -----------------------------------------------------------

void MenuController::Records() {
    screens_.showRecords();
    settings_.Records();
}

void MenuController::ChangeLanguage() {
    // The setting changes first, because UpdateLabels() writes the texts in the language the
    // context holds at that moment.
    settings_.ChangeLanguage();
    UpdateLabels();
}

// The number is stored in the shared game data, not in the menu. It needs an argument, so it
// cannot be started by name through runOperation().
void MenuController::AddNumberLevel(int index) {
    GameDataManager::Instance().number = index;
}

bool MenuController::runOperation(std::string_view op) {
    // Names are matched as text, so renaming a method does not rename its operation: the string
    // must stay the one the buttons and timed calls use. A new button operation needs an entry
    // here as well as a method.
    return dispatch<MenuController>(op, {
                                            {"Taller", &MenuController::Taller},
                                            {"Clothes", &MenuController::Clothes},
                                            {"Settings", &MenuController::Settings},
                                            {"BackMenu", &MenuController::BackMenu},
                                            {"MaillotLeft", &MenuController::MaillotLeft},
                                            {"MaillotRight", &MenuController::MaillotRight},
                                            {"CuloteLeft", &MenuController::CuloteLeft},
                                            {"CuloteRight", &MenuController::CuloteRight},
                                            {"CopyCulote", &MenuController::CopyCulote},
                                            {"CopyMaillot", &MenuController::CopyMaillot},
                                            {"UpdateColors", &MenuController::UpdateColors},
                                            {"Maillot1Change", &MenuController::Maillot1Change},
                                            {"Maillot2Change", &MenuController::Maillot2Change},
                                            {"Culote1Change", &MenuController::Culote1Change},
                                            {"Culote2Change", &MenuController::Culote2Change},
                                            {"Save", &MenuController::Save},
                                            {"PayColor", &MenuController::PayColor},
                                            {"ShowRewardedAd3", &MenuController::ShowRewardedAd3},
                                            {"DontPayColor", &MenuController::DontPayColor},
                                            {"FreeCoins", &MenuController::FreeCoins},
                                            {"AdYes", &MenuController::AdYes},
                                            {"AdNo", &MenuController::AdNo},
                                            {"ShowRewardedAd2", &MenuController::ShowRewardedAd2},
                                            {"CloseReward", &MenuController::CloseReward},
                                            {"SaveColors", &MenuController::SaveColors},
                                            {"BackExpo", &MenuController::BackExpo},
                                            {"ButtonSound", &MenuController::ButtonSound},
                                            {"LoadLevelPanel", &MenuController::LoadLevelPanel},
                                            {"LaunchLevel", &MenuController::LaunchLevel},
                                            {"Pay", &MenuController::Pay},
                                            {"Watch", &MenuController::Watch},
                                            {"DontPay", &MenuController::DontPay},
                                            {"Endless", &MenuController::Endless},
                                            {"Survival", &MenuController::Survival},
                                            {"LaunchLevels", &MenuController::LaunchLevels},
                                            {"UnLocked", &MenuController::UnLocked},
                                            {"UnLockLevel", &MenuController::UnLockLevel},
                                            {"BuyBike", &MenuController::BuyBike},
                                            {"UseBike", &MenuController::UseBike},
                                            {"IncreaseSpeed", &MenuController::IncreaseSpeed},
                                            {"IncreaseAccel", &MenuController::IncreaseAccel},
                                            {"IncreaseTurn", &MenuController::IncreaseTurn},
                                            {"BuyBikes", &MenuController::BuyBikes},
                                            {"UnlockBuyButton", &MenuController::UnlockBuyButton},
                                            {"Records", &MenuController::Records},
                                            {"CheckControl", &MenuController::CheckControl},
                                            {"ChangeMute", &MenuController::ChangeMute},
                                            {"ChangeLanguage", &MenuController::ChangeLanguage},
                                            {"ChangeEnglish", &MenuController::ChangeEnglish},
                                            {"ChangeChinese", &MenuController::ChangeChinese},
                                            {"ChangeQuality", &MenuController::ChangeQuality},
                                        });
}

}  // namespace velorun
