#include "menu/MenuController.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "menu/BikeCatalogue.h"
#include "menu/BikeShop.h"
#include "menu/LevelMap.h"
#include "menu/MenuTexts.h"
#include "menu/Tweener.h"
#include "platform/AudioBackend.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/RenderBackend.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"
#include "publisher/Channel.h"
#include "publisher/Constant.h"
#include "publisher/DesktopHost.h"
#include "publisher/LocalizationManager.h"
#include "publisher/RewardController.h"
#include "race/LevelControl.h"
#include "shared/ColorString.h"
#include "shared/ControlName.h"
#include "shared/GameDataManager.h"
#include "shared/Language.h"
#include "shared/LevelNumber.h"
#include "shared/PlayerProfile.h"
#include "shared/ProfileKeys.h"
#include "shared/RaceSceneIndex.h"
#include "shared/TextFormat.h"

namespace velorun {

namespace {

constexpr glm::vec4 kGrey{0.45f, 0.45f, 0.45f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kPickDistance = 500.0f;
constexpr int kLastPublisherLevel = 21;  // "levels21": the map's last publisher flag
constexpr const char* kFreeReward = "FreeReward";
constexpr const char* kUnlockReward = "UnlockReward";

// Slot layout.
constexpr int kOpenContent = 0;
constexpr int kLockCover = 1;
constexpr int kCupImage = 3;
constexpr int kStageLabel = 4;

void show(GameObject* o, bool on) {
    if (o) o->setActive(on);
}

void show(UiText* t, bool on) {
    if (t) t->gameObject().setActive(on);
}

GameObject* childOf(const GameObject* o, std::size_t i) {
    if (!o || i >= o->transform().childCount()) return nullptr;
    return &o->transform().child(i).gameObject();
}

GameObject* childOf(const Transform* t, std::size_t i) {
    return t ? childOf(&t->gameObject(), i) : nullptr;
}

// Child i of a viewpoint group, or null.
Transform* viewpoint(const Transform* group, std::size_t i) {
    GameObject* o = childOf(group, i);
    return o ? &o->transform() : nullptr;
}

template <class T>
T* componentOf(GameObject* o) {
    return o ? o->getComponent<T>() : nullptr;
}

void setText(UiText* t, std::string_view text) {
    if (t && t->text() != text) t->setText(text);
}

void setColor(GameObject* o, const glm::vec4& c) {
    if (UiImage* image = componentOf<UiImage>(o)) image->setColor(c);
}

glm::vec4 toColor(glm::u8vec4 c) {
    return glm::vec4(c) / 255.0f;
}

std::string channel() {
    Constant* bridge = Constant::instance();
    return bridge ? bridge->getChannel() : std::string(Channel::None);
}

// A rewarded video through the bridge; with no bridge at all it counts as watched at once.
void playVideo(std::function<void()> done) {
    if (Constant* bridge = Constant::instance()) {
        bridge->openVideo(std::move(done));
        return;
    }
    done();
}

int at(const std::vector<int>& list, int index, int fallback = 0) {
    if (index < 0 || index >= static_cast<int>(list.size())) return fallback;
    return list[static_cast<std::size_t>(index)];
}

}  // namespace

MenuController* MenuController::instance_ = nullptr;

void MenuController::awake() {
    instance_ = this;
    PlayerProfile(prefs()).writeMenuCreationFlags();
}

void MenuController::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void MenuController::start() {
    GameDataManager& shared = GameDataManager::Instance();
    if (!shared.istrue) ChangeReward();
    // Screen sleep is the platform's business on the desktop: nothing to switch off.
    speedRates.assign(kStatSegments, 0);
    accelRates.assign(kStatSegments, 0);
    turnRates.assign(kStatSegments, 0);
    PlayerProfile(prefs()).initialiseFirstRun();
    readProfile();
    selectControlToggle();
    applyKit();
    showEquippedBike();
    CalculateRatio();
    if (GameObject* left = world().find(LevelControl::kObjectName)) world().destroy(*left);
    levels = PlayerProfile(prefs()).levels();
    score = prefs().getInt(ProfileKeys::Score);
    adControl = prefs().getInt(ProfileKeys::AdControl);
    const int fallbackLang = channel() == Channel::Overseas ? English : Chinese;
    lang = prefs().getInt(ProfileKeys::Lang, fallbackLang);
    for (int k = 0; toggleLanguage && k < kStartLanguageToggles; ++k) {
        if (UiToggle* t = componentOf<UiToggle>(childOf(toggleLanguage, k))) {
            t->setIsOnWithoutNotify(k == lang);
        }
    }
    sound = prefs().getInt(ProfileKeys::Sound, 1);
    applySound();
    showQuality();
    UpdateLabels();
    AdBanner();
    RewardBanner();
    UnlockLevels();
    bikeArray.clear();
    for (char c : bikes) bikeArray.push_back(c - '0');
    UnlockBikes();
    jumpTo(viewpoint(startCams, 0));
    resetOverlayLanguage();
    if (shared.istrue) {
        Taller();
        shared.istrue = false;
    }
    flagKeys_.clear();
    for (std::size_t i = 0; i < Locked.size(); ++i) {
        flagKeys_.push_back(ProfileKeys::levelFlag(static_cast<int>(i)));
    }
    Updatelock();
}

void MenuController::readProfile() {
    PlayerProfile profile(prefs());
    cups = profile.cups();
    maillot = prefs().getInt(ProfileKeys::TipoMaillot, 1);
    culote = prefs().getInt(ProfileKeys::TipoCulote, 1);
    maillot1 = toColor(profile.color(ProfileKeys::M1));
    maillot2 = toColor(profile.color(ProfileKeys::M2));
    culote1 = toColor(profile.color(ProfileKeys::C1));
    culote2 = toColor(profile.color(ProfileKeys::C2));
    gold = profile.gold();
    control = prefs().getInt(ProfileKeys::Control);
    bikes = BikeShop::withOneEquipped(profile.bikes());
    readRates();
    maxMeters = prefs().getInt(ProfileKeys::MaxMeters);
    maxAccelMeters = prefs().getInt(ProfileKeys::MaxAccelMeters);
    totalMeters = prefs().getInt(ProfileKeys::TotalMeters);
    maxTime = prefs().getFloat(ProfileKeys::MaxTime);
    maxAccelTime = prefs().getFloat(ProfileKeys::MaxAccelTime);
    totalTime = prefs().getFloat(ProfileKeys::TotalTime);
}

void MenuController::readRates() {
    PlayerProfile profile(prefs());
    speedRate = profile.upgrades(ProfileKeys::Speed);
    accelRate = profile.upgrades(ProfileKeys::Accel);
    turnRate = profile.upgrades(ProfileKeys::Turn);
    for (int b = 1; b <= BikeCatalogue::kBikes; ++b) {
        const auto i = static_cast<std::size_t>(b - 1);
        speedRates[i] = profile.upgradeLevel(ProfileKeys::Speed, b);
        accelRates[i] = profile.upgradeLevel(ProfileKeys::Accel, b);
        turnRates[i] = profile.upgradeLevel(ProfileKeys::Turn, b);
    }
}

void MenuController::selectControlToggle() {
    for (int k = 0; k < 2; ++k) {
        GameObject* holder = childOf(toggleControl, static_cast<std::size_t>(k));
        if (UiToggle* t = componentOf<UiToggle>(childOf(holder, 0))) {
            t->setIsOnWithoutNotify(k == (control != 0 ? 1 : 0));
        }
    }
}

void MenuController::applyKit() {
    constexpr std::size_t kKitMaterials = 5;
    if (materialArray.size() < kKitMaterials) return;
    materialArray[1]->setColor(maillot1);
    materialArray[2]->setColor(maillot2);
    materialArray[3]->setColor(culote1);
    materialArray[4]->setColor(culote2);
    const auto pattern = [](const std::vector<std::shared_ptr<Texture>>& list, int n) {
        return n >= 1 && n <= static_cast<int>(list.size()) ? list[static_cast<std::size_t>(n - 1)]
                                                            : nullptr;
    };
    if (auto t = pattern(maillotArray, maillot)) materialArray[2]->setMainTexture(t);
    if (auto t = pattern(culoteArray, culote)) materialArray[4]->setMainTexture(t);
    const std::pair<UiImage*, const glm::vec4*> swatches[] = {
        {cm1, &maillot1}, {cm2, &maillot2}, {cc1, &culote1}, {cc2, &culote2}};
    for (const auto& [swatch, color] : swatches) {
        if (swatch) swatch->setColor(*color);
    }
    showPatternNumbers();
}

void MenuController::showPatternNumbers() {
    // Texts 3 and 4 show the patterns' numbers between their arrows.
    constexpr std::size_t kMaillotNumber = 3;
    constexpr std::size_t kCuloteNumber = 4;
    if (texts.size() <= kCuloteNumber) return;
    setText(texts[kMaillotNumber],
            std::to_string(maillot) + " / " + std::to_string(KitDesigner::kMaillotPatterns));
    setText(texts[kCuloteNumber],
            std::to_string(culote) + " / " + std::to_string(KitDesigner::kCulotePatterns));
}

void MenuController::applySound() {
    const bool on = sound == 1;
    // The switch has its own gain, so the overlay's music switch cannot override it. The
    // master goes back up: a race leaves it down behind its loading screen.
    engine().audio().setGain(kSoundGain, on ? 1.0f : 0.0f);
    engine().audio().setMasterVolume(1.0f);
    show(sound0, !on);
    show(sound1, on);
}

// The saved choice; Auto also names the level it came to on this machine.
void MenuController::showQuality() {
    using Q = GraphicsQuality;
    const Q::Level saved = Q::fromNumber(prefs().getInt(ProfileKeys::Quality));
    std::string label = Q::name(saved);
    const RenderBackend* renderer = engine().renderer();
    if (saved == Q::Level::Auto && renderer) {
        label += std::string(" (") + Q::name(renderer->quality()) + ")";
    }
    std::transform(label.begin(), label.end(), label.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    setText(qualityText, label);
}

void MenuController::ChangeQuality() {
    using Q = GraphicsQuality;
    const int next = (static_cast<int>(Q::fromNumber(prefs().getInt(ProfileKeys::Quality))) + 1) %
                     (static_cast<int>(Q::Level::High) + 1);
    prefs().setInt(ProfileKeys::Quality, next);
    if (RenderBackend* renderer = engine().renderer()) renderer->setQuality(Q::fromNumber(next));
    showQuality();
}

void MenuController::update() {
    gold = prefs().getInt(ProfileKeys::Gold);
    Updatelock();
    showGold();
    if (picking && !pickerStep()) return;
    if (!expoActive) return;
    glideCamera();
    for (const Touch& t : input().touches()) {
        if (t.fingerId == 0 && t.began()) pickBikeAt(t.position);
    }
}

void MenuController::showGold() {
    if (gold == shownGold_ || !moneyText) return;
    shownGold_ = gold;
    moneyText->setText(TextFormat::whole(gold));
}

void MenuController::glideCamera() {
    if (!Camera3D || !nextTarget) return;
    const float f = glm::clamp(time().deltaTime() * kGlideRate, 0.0f, 1.0f);
    Camera3D->setPosition(glm::mix(Camera3D->position(), nextTarget->position(), f));
    const glm::quat from = Camera3D->rotation();
    glm::quat to = nextTarget->rotation();
    if (glm::dot(from, to) < 0.0f) to = -to;  // the short way round
    const glm::vec4 m = glm::normalize(
        glm::mix(glm::vec4(from.x, from.y, from.z, from.w), glm::vec4(to.x, to.y, to.z, to.w), f));
    Camera3D->setRotation(glm::quat(m.w, m.x, m.y, m.z));
}

void MenuController::jumpTo(Transform* viewpoint) {
    if (!viewpoint) return;
    nextTarget = viewpoint;
    if (!Camera3D) return;
    Camera3D->setPosition(viewpoint->position());
    Camera3D->setRotation(viewpoint->rotation());
}

void MenuController::CalculateRatio() {
    const Screen& screen = engine().screen();
    if (screen.height <= 0 || !Camera3D) return;
    const float ratio = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    if (Camera* camera = Camera3D->gameObject().getComponent<Camera>()) {
        camera->fieldOfView = ratio < kNarrowRatio ? kNarrowFieldOfView : kWideFieldOfView;
    }
}

std::string MenuController::pressedName() const {
    EventSystem* events = EventSystem::find(world());
    GameObject* pressed = events ? events->currentSelectedGameObject() : nullptr;
    return pressed ? pressed->name() : std::string();
}

void MenuController::ChangeReward() {
    RewardController::notify(kMainState, kFreeReward);
}

void MenuController::ButtonSound() {
    if (audioControl && buttonClip) audioControl->playOneShot(buttonClip);
}

void MenuController::Taller() {
    RewardController::notify(kGarageState);
    jumpTo(viewpoint(expoCams, 0));
    show(expoZone, true);
    show(expoPanel, true);
    show(childOf(expoPanel, 0), true);
    show(childOf(expoPanel, 1), false);
    expoPos = 0;
    show(mainZone, false);
    show(mainPanel, false);
    show(Panel21, false);
    show(customPanel, false);
    expoActive = true;
}

void MenuController::Clothes() {
    jumpTo(viewpoint(customCams, 0));
    show(customZone, true);
    show(customPanel, true);
    show(mainZone, false);
    show(mainPanel, false);
    show(Panel21, false);
    show(expoPanel, false);
    expoActive = true;
}

KitDesigner::Kit MenuController::editedKit() const {
    return {maillot, culote, maillot1, maillot2, culote1, culote2};
}

void MenuController::takeKit(const KitDesigner::Kit& kit) {
    maillot1 = kit.maillot1;
    maillot2 = kit.maillot2;
    culote1 = kit.culote1;
    culote2 = kit.culote2;
    UpdateColors();
}

void MenuController::MaillotLeft() {
    maillot = KitDesigner::previous(maillot, KitDesigner::kMaillotPatterns);
    applyKit();
}

void MenuController::MaillotRight() {
    maillot = KitDesigner::next(maillot, KitDesigner::kMaillotPatterns);
    applyKit();
}

void MenuController::CuloteLeft() {
    culote = KitDesigner::previous(culote, KitDesigner::kCulotePatterns);
    applyKit();
}

void MenuController::CuloteRight() {
    culote = KitDesigner::next(culote, KitDesigner::kCulotePatterns);
    applyKit();
}

void MenuController::CopyCulote() {
    KitDesigner::Kit kit = editedKit();
    KitDesigner::copyCulote(kit);
    takeKit(kit);
}

void MenuController::CopyMaillot() {
    KitDesigner::Kit kit = editedKit();
    KitDesigner::copyMaillot(kit);
    takeKit(kit);
}

void MenuController::UpdateColors() {
    applyKit();
}

void MenuController::openPicker(int which) {
    show(picker, true);
    picking = true;
    fingerUP = false;
    currentPicker = which;
}

void MenuController::closePicker() {
    picking = false;
    currentPicker = kNoPicker;
    show(picker, false);
}

void MenuController::Maillot1Change() {
    openPicker(kPickMaillot1);
}

void MenuController::Maillot2Change() {
    openPicker(kPickMaillot2);
}

void MenuController::Culote1Change() {
    openPicker(kPickCulote1);
}

void MenuController::Culote2Change() {
    openPicker(kPickCulote2);
}

bool MenuController::pickerStep() {
    const Touch* primary = nullptr;
    for (const Touch& t : input().touches()) {
        if (t.fingerId == 0) primary = &t;
    }
    const bool lifted =
        primary && (primary->phase == TouchPhase::Ended || primary->phase == TouchPhase::Canceled);
    if (!primary || lifted) {
        // Lifting the finger after touching the colours closes; a lift left over from the
        // press that opened the picker does not.
        if (lifted && fingerUP) closePicker();
        return true;
    }
    EventSystem* events = gr ? gr : EventSystem::find(world());
    hits_.clear();
    if (events) events->raycastAll(primary->position, hits_);
    bool found = false;
    for (const UiRaycastHit& hit : hits_) {
        if (!hit.gameObject || hit.gameObject->name() != kPickerTouch) continue;
        fingerUP = true;
        found = true;
        const UiRect* rect = hit.gameObject->getComponent<UiRect>();
        const UiLayout layout = rect ? rect->layout() : UiLayout{};
        glm::vec2 local{0.0f};
        if (!rect || !layout.toLocal(primary->position, local)) return false;
        if (currentPicker < kPickMaillot1 || currentPicker > kPickCulote2 || !pickerTexture) {
            continue;
        }
        // Measured from the image's lower-left corner, whatever its pivot.
        const glm::ivec2 cell = KitDesigner::pickerCell(local - layout.rectMin, layout.rectSize);
        // Kits are opaque whatever the image's alpha: only red, green and blue are saved.
        glm::vec4 color = toColor(KitDesigner::pickerPixel(*pickerTexture, cell));
        color.a = 1.0f;
        glm::vec4* kit[] = {&maillot1, &maillot2, &culote1, &culote2};
        *kit[currentPicker - kPickMaillot1] = color;
        const auto m = static_cast<std::size_t>(currentPicker);
        if (m < materialArray.size() && materialArray[m]) materialArray[m]->setColor(color);
        UpdateColors();
    }
    if (!found) closePicker();
    return true;
}

void MenuController::Save() {
    gold = prefs().getInt(ProfileKeys::Gold);
    setText(equipationGoldText, TextFormat::whole(gold));
    const bool enough = KitDesigner::canPay(prefs());
    GameObject* pay =
        childOf(unlockColorGoldText ? &unlockColorGoldText->gameObject() : nullptr, 0);
    UiText* payText = componentOf<UiText>(childOf(pay, 1));
    const auto words = MenuTexts::kitSaveTexts(lang);
    if (words) setText(unlockColorGoldText, enough ? words->question : words->shortage);
    if (UiButton* button = componentOf<UiButton>(pay)) button->setInteractable(enough);
    setColor(childOf(pay, 0), enough ? kWhite : kGrey);
    if (payText) payText->setColor(enough ? kWhite : kGrey);
    setText(payText, TextFormat::whole(KitDesigner::kSavePrice));
    if (words) setText(unlockColorAdText, words->videoOffer);
    show(colorAdPanel, true);
}

void MenuController::PayColor() {
    // The balance is read again here: the dialog may have been filled before it changed, and
    // too few tokens saves nothing, whatever state the pay button was left in.
    if (!KitDesigner::payAndSave(prefs(), editedKit())) {
        if (colorAdPanel && colorAdPanel->activeSelf()) Save();  // shows the shortage
        return;
    }
    gold = prefs().getInt(ProfileKeys::Gold);
    show(colorAdPanel, false);
    BackMenu();
}

// The video may end after this menu is gone (a scene switch): the reward finds it again first.
void MenuController::afterVideo(std::function<void(MenuController&)> then) {
    const Handle self = gameObject().handle();
    World* w = &world();
    playVideo([w, self, then = std::move(then)] {
        GameObject* o = w->resolve(self);
        if (MenuController* menu = o ? o->getComponent<MenuController>() : nullptr) then(*menu);
    });
}

void MenuController::ShowRewardedAd3() {
    afterVideo([](MenuController& menu) {
        show(menu.colorAdPanel, false);
        {
            // The kit and the reset count are one change.
            Prefs::Transaction change(menu.prefs());
            KitDesigner::save(menu.prefs(), menu.editedKit());
            menu.prefs().setInt(ProfileKeys::AdControl, 0);
            change.commit();
        }
        menu.BackMenu();
        menu.adControl = 0;
    });
}

void MenuController::DontPayColor() {
    show(colorAdPanel, false);
}

void MenuController::SaveColors() {
    KitDesigner::save(prefs(), editedKit());
    BackMenu();
}

// ---- Free tokens -------------------------------------------------------------------------

void MenuController::FreeCoins() {
    show(getMoneyText, false);
    show(noMoneyText, false);
    show(freeCoinsLabel, true);
    show(adPanel, true);
}

void MenuController::closeFreeCoins() {
    show(getMoneyText, true);
    show(noMoneyText, true);
    show(freeCoinsLabel, false);
    show(adPanel, false);
}

void MenuController::AdNo() {
    closeFreeCoins();
}

void MenuController::AdYes() {
    afterVideo([](MenuController& menu) {
        menu.closeFreeCoins();
        menu.ShowRewardedAd2();
    });
}

void MenuController::ShowRewardedAd2() {
    const int prize = random().range(kPrizeMin, kPrizeMax + 1);
    {
        // The reset count and the prize are one change.
        Prefs::Transaction change(prefs());
        prefs().setInt(ProfileKeys::AdControl, 0);
        PlayerProfile(prefs()).addGold(prize);
        change.commit();
    }
    adControl = 0;
    gold = prefs().getInt(ProfileKeys::Gold);
    show(adPanel, false);
    setText(prizeText, TextFormat::whole(prize));
    show(rewardPanel, true);
}

void MenuController::CloseReward() {
    show(rewardPanel, false);
}

void MenuController::AdBanner() {
    if (const auto words = MenuTexts::tokenOfferTexts(lang)) {
        setText(noMoneyText, words->noMoney);
        setText(getMoneyText, words->getMoney);
    }
}

void MenuController::RewardBanner() {
    if (const auto words = MenuTexts::tokenOfferTexts(lang)) setText(rewardText, words->won);
}

void MenuController::Settings() {
    show(settingsPanel, true);
    show(mainZone, false);
    show(mainPanel, false);
    show(Panel21, false);
    show(customPanel, false);
}

void MenuController::BackMenu() {
    closePicker();
    readProfile();
    applyKit();
    jumpTo(viewpoint(startCams, 0));
    show(mainPanel, true);
    show(mainZone, true);
    for (GameObject* o :
         {Panel21, expoPanel, customPanel, settingsPanel, recordPanel, expoZone, customZone}) {
        show(o, false);
    }
    expoActive = false;
    AdBanner();
    RewardBanner();
    ChangeReward();
}

void MenuController::BackExpo() {
    if (expoPos != 1) {
        BackMenu();
        return;
    }
    if (GameObject* overview = childOf(expoCams, 0)) nextTarget = &overview->transform();
    show(childOf(expoPanel, 0), true);
    show(childOf(expoPanel, 1), false);
    expoPos = 0;
}

// ---- Level map ---------------------------------------------------------------------------

void MenuController::LoadLevelPanel() {
    show(shuomPanel, false);
    UnlockLevels();
    show(mainPanel, false);
    show(Panel21, true);
    show(expoPanel, false);
    show(mainZone, false);
    const std::string ch = channel();
    const bool opensFlags = ch == Channel::Vivo || ch == Channel::HuaweiIaa;
    if (prefs().getInt(ProfileKeys::levelFlag(kLastPublisherLevel)) != 1 && !opensFlags) {
        RewardController::notify(kMapState, kUnlockReward);
        return;
    }
    if (opensFlags) {
        Prefs::Transaction change(prefs());
        for (int i = 0; i < kLastPublisherLevel; ++i) prefs().setInt(ProfileKeys::levelFlag(i), 1);
        change.commit();
    }
    RewardController::notify(kMapState);
}

void MenuController::UnlockLevels() {
    for (int i = 0; i < LevelMap::kSlots; ++i) layoutSlot(i);
}

void MenuController::layoutSlot(int i) {
    GameObject* slot = childOf(mapPanel, static_cast<std::size_t>(i));
    if (!slot) return;
    const int n = i + 1;
    const auto index = static_cast<std::size_t>(i);
    const char c = index < levels.size() ? levels[index] : LevelMap::kUnreachable;
    slot->setName(LevelMap::slotName(n, false));
    GameObject* open = childOf(slot, kOpenContent);
    GameObject* cover = childOf(slot, kLockCover);
    GameObject* label = childOf(open, kStageLabel);
    GameObject* length = childOf(label, 0);
    if (UiImage* icon = componentOf<UiImage>(childOf(length, 0))) {
        if (auto t = resources().get<Texture>(std::to_string(at(stageType, i)))) {
            icon->setSprite(UiSprite{t});
        }
    }
    UiButton* button = slot->getComponent<UiButton>();
    Tweener* tweener = slot->getComponent<Tweener>();
    const std::string km = (index < stageLength.size() ? stageLength[index] : "") + "KM";
    const bool won = c >= '1' && c <= '3';
    if (!won) {
        const bool locked = c != LevelMap::kOpen;
        show(cover, locked);
        show(open, !locked);
        if (button) button->setInteractable(c != LevelMap::kUnreachable);
        if (tweener && c != LevelMap::kUnreachable) tweener->tweening = true;
        if (c == LevelMap::kReachable) slot->setName(LevelMap::slotName(n, true));
        for (std::size_t s = 0; s < 3; ++s) setColor(childOf(open, s), kGrey);
    } else {
        // A won level is open whatever the slot showed before.
        show(cover, false);
        show(open, true);
        if (button) button->setInteractable(true);
        for (std::size_t s = 0; s < static_cast<std::size_t>(c - '0'); ++s) {
            setColor(childOf(open, s), kWhite);
        }
        if (index < cups.size() && cups[index] == '1') setColor(childOf(open, kCupImage), kWhite);
    }
    // A level whose data cannot make a race is not offered at all.
    if (button && !offered(n)) button->setInteractable(false);
    if (c == LevelMap::kOpen || won) {
        setText(componentOf<UiText>(length), km);
        std::optional<std::string> text;
        if (i == 0) {
            if (auto p = MenuTexts::prologue(lang, won)) text = std::string(*p);
        } else {
            text = MenuTexts::stageLabel(lang, i, won);
        }
        if (text) setText(componentOf<UiText>(label), *text);
    }
}

void MenuController::LaunchLevel() {
    const std::string name = pressedName();
    const auto n = ControlName::number(name, 1);
    if (!n) {
        Log::error("level button '{}' names no level", name);
        return;
    }
    if (ControlName::part(name, 0) == "Locked") {
        openUnlockDialog(*n);
        return;
    }
    if (!recentlyUnlocked && adControl <= kAdControlCap) {
        prefs().setInt(ProfileKeys::AdControl, prefs().getInt(ProfileKeys::AdControl) + 1);
    }
    launch(*n, true);
}

void MenuController::openUnlockDialog(int levelNumber) {
    if (!LevelNumber::isTour(levelNumber)) return;
    const int i = levelNumber - 1;
    const int p = at(unlockPriceArray, i);
    gold = prefs().getInt(ProfileKeys::Gold);
    GameObject* pay = childOf(unlockGoldText ? &unlockGoldText->gameObject() : nullptr, 0);
    GameObject* payImage = childOf(pay, 0);
    UiText* payPrice = componentOf<UiText>(childOf(pay, 1));
    UiButton* payButton = componentOf<UiButton>(pay);
    const bool short_ = gold < p;
    const auto message = short_ ? MenuTexts::shortageText(lang, p) : MenuTexts::offerText(lang, p);
    if (message) setText(unlockGoldText, *message);
    setText(payPrice, TextFormat::whole(p));
    if (payPrice) payPrice->setColor(short_ ? kGrey : kWhite);
    setColor(payImage, short_ ? kGrey : kWhite);
    if (payButton) payButton->setInteractable(!short_);
    // Named for this level even when greyed out, so a stale name never pays for another.
    if (pay) pay->setName("Pay-" + std::to_string(i));
    if (auto watch = MenuTexts::watchText(lang)) setText(unlockAdText, *watch);
    if (GameObject* watchButton =
            childOf(unlockAdText ? &unlockAdText->gameObject() : nullptr, 0)) {
        watchButton->setName("Watch-" + std::to_string(i));
    }
    show(unlockPanel, true);
    if (unlockGoldText) {
        Transform* parent = unlockGoldText->transform().parent();
        GameObject* balance = childOf(childOf(parent, 3), 0);
        setText(componentOf<UiText>(balance), TextFormat::whole(gold));
    }
}

void MenuController::Pay() {
    const auto i = ControlName::number(pressedName(), 1);
    if (!i) return;
    switch (LevelMap(prefs()).pay(*i, at(unlockPriceArray, *i, -1))) {
        case LevelMap::Result::NotEnoughGold:
            openUnlockDialog(*i + 1);  // shows the shortage
            return;
        case LevelMap::Result::Refused:
            show(unlockPanel, false);
            return;
        case LevelMap::Result::Done:
            break;
    }
    gold = prefs().getInt(ProfileKeys::Gold);
    levels = PlayerProfile(prefs()).levels();
    UnlockLevels();
    show(unlockPanel, false);
    recentlyUnlocked = true;
}

void MenuController::Watch() {
    const auto i = ControlName::number(pressedName(), 1);
    if (!i) return;
    currentAdLevel = *i;
    afterVideo([](MenuController& menu) { menu.ShowRewardedAd(); });
}

void MenuController::ShowRewardedAd() {
    Prefs::Transaction change(prefs());
    if (LevelMap(prefs()).openByVideo(currentAdLevel) != LevelMap::Result::Done) return;
    prefs().setInt(ProfileKeys::AdControl, 0);
    change.commit();
    levels = PlayerProfile(prefs()).levels();
    adControl = 0;
    UnlockLevels();
    show(unlockPanel, false);
}

void MenuController::DontPay() {
    show(unlockPanel, false);
}

void MenuController::Endless() {
    launch(LevelNumber::kEndless, false);
}

void MenuController::Survival() {
    launch(LevelNumber::kSurvival, false);
}

void MenuController::AddNumberLevel(int index) {
    GameDataManager::Instance().number = index;
}

void MenuController::LaunchLevels() {
    if (!recentlyUnlocked && adControl <= kAdControlCap) {
        prefs().setInt(ProfileKeys::AdControl, prefs().getInt(ProfileKeys::AdControl) + 1);
    }
    launch(GameDataManager::Instance().number, true);
}

bool MenuController::offered(int level) const {
    return std::find(refusedLevels.begin(), refusedLevels.end(), level) == refusedLevels.end();
}

void MenuController::launch(int level, bool withPicture) {
    if (!offered(level)) {
        Log::error("level {} cannot make a race and is not offered", level);
        return;
    }
    show(mainPanel, false);
    show(Panel21, false);
    show(expoPanel, false);
    show(mainZone, false);
    show(loadingPanel, true);
    const glm::vec3 here = transform().position();
    GameObject& handOff = persistentControl ? world().instantiate(*persistentControl, here,
                                                                  glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
                                            : world().createObject(LevelControl::kObjectName);
    handOff.setName(LevelControl::kObjectName);
    handOff.setActive(true);
    LevelControl* control = handOff.getComponent<LevelControl>();
    if (!control) control = &handOff.addComponent<LevelControl>();
    control->level = level;
    handOff.dontDestroyOnLoad();
    if (withPicture && loadingPanel) {
        const int k = random().range(0, kLoadingPictures);
        for (int p = 0; p < kLoadingPictures; ++p) {
            show(childOf(loadingPanel, static_cast<std::size_t>(p)), p == k);
        }
    }
    launchedLevel_ = level;
    const int scene = RaceSceneIndex::forLevel(level);
    if (scene == 0) {
        Log::error("no race scene hosts level {}; staying on the loading screen", level);
        return;
    }
    engine().loadScene(scene);
}

void MenuController::Updatelock() {
    if (flagKeys_.size() != Locked.size()) {
        flagKeys_.clear();
        for (std::size_t i = 0; i < Locked.size(); ++i) {
            flagKeys_.push_back(ProfileKeys::levelFlag(static_cast<int>(i)));
        }
    }
    for (std::size_t i = 0; i < Locked.size(); ++i) {
        const bool open = prefs().getInt(flagKeys_[i]) == 1;
        if (i < Open.size()) show(Open[i], true);
        show(Locked[i], !open);
        if (i < levelBtns.size() && levelBtns[i]) levelBtns[i]->setInteractable(open);
    }
}

void MenuController::UnLocked() {
    Prefs::Transaction change(prefs());
    for (std::size_t i = 0; i < Locked.size(); ++i) {
        const std::string key = ProfileKeys::levelFlag(static_cast<int>(i));
        if (prefs().getInt(key) == 0) prefs().setInt(key, 1);
    }
    change.commit();
    Updatelock();
}

void MenuController::UnLockLevel() {
    Constant* bridge = Constant::instance();
    if (bridge && !bridge->getReward()) {
        tip(true);
        return;
    }
    afterVideo([](MenuController& menu) {
        for (std::size_t i = 0; i < menu.Locked.size(); ++i) {
            const std::string key = ProfileKeys::levelFlag(static_cast<int>(i));
            if (menu.prefs().getInt(key) != 1) {
                menu.prefs().setInt(key, 1);
                break;
            }
        }
        menu.Updatelock();
    });
}

void MenuController::tip(bool levelLocked) {
    const std::string overlay = prefs().getString(ProfileKeys::OverlayLang);
    const auto text =
        levelLocked ? MenuTexts::levelLockedTip(overlay) : MenuTexts::notEnoughGoldTip(overlay);
    if (!text) return;
    if (Constant* bridge = Constant::instance()) bridge->showTip(*text);
}

// ---- Garage ------------------------------------------------------------------------------

void MenuController::pickBikeAt(glm::vec2 screenPoint) {
    if (EventSystem* events = EventSystem::find(world())) {
        if (events->isPointerOverUi(screenPoint)) return;  // a button, not the bike behind it
    }
    Camera* camera = Camera3D ? Camera3D->gameObject().getComponent<Camera>() : nullptr;
    const Screen& screen = engine().screen();
    if (!camera || screen.width <= 0 || screen.height <= 0) return;
    const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    const glm::mat4 inv = glm::inverse(camera->projectionMatrix(aspect) * camera->viewMatrix());
    const glm::vec2 ndc{2.0f * screenPoint.x / static_cast<float>(screen.width) - 1.0f,
                        2.0f * screenPoint.y / static_cast<float>(screen.height) - 1.0f};
    glm::vec4 nearPoint = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inv * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    RaycastHit hit;
    const glm::vec3 dir = glm::normalize(glm::vec3(farPoint - nearPoint));
    if (!PhysicsWorld::of(world()).raycast(glm::vec3(nearPoint), dir, hit, kPickDistance)) return;
    if (!hit.gameObject) return;
    const std::string& name = hit.gameObject->name();
    const auto n = ControlName::number(name, 1);
    if (ControlName::part(name, 0) != "Bike" || !n || !BikeCatalogue::valid(*n)) return;
    if (GameObject* view = childOf(expoCams, static_cast<std::size_t>(*n))) {
        nextTarget = &view->transform();
    }
    expoPos = 1;
    show(childOf(expoPanel, 0), false);
    GameDataManager::Instance().index = *n;
    ModifyBikeData(*n);
    show(childOf(expoPanel, 1), true);
    for (std::size_t k = 0; k < BliksCollider.size(); ++k) {
        if (!BliksCollider[k] || BliksCollider[k]->name() != name) continue;
        // Bike 1's publisher flag is "BuyBtn0"; bikes 2-5 use their own number.
        const int flag =
            prefs().getInt(ProfileKeys::bikeFlag(k == 0 ? 0 : static_cast<int>(k) + 1));
        const char c = bikes[static_cast<std::size_t>(*n - 1)];
        if (flag == 1) {
            show(buysBtn, false);
        } else {
            show(buysBtn, c == BikeShop::kNotOwned);
        }
        break;
    }
}

void MenuController::ModifyBikeData(int bike) {
    if (!BikeCatalogue::valid(bike) || bikes.size() < BikeCatalogue::kBikes) return;
    const char c = bikes[static_cast<std::size_t>(bike - 1)];
    const std::string n = std::to_string(bike);
    show(buyButton, c == BikeShop::kNotOwned);
    show(useButton, c == BikeShop::kOwned);
    show(equippedLabel, c == BikeShop::kEquipped);
    if (buyButton) buyButton->setName("Buy-" + n);
    if (useButton) useButton->setName("Use-" + n);
    for (GameObject* group : {ability1, ability2, ability3}) {
        for (std::size_t s = 0; s < kStatSegments; ++s) setColor(childOf(group, s), bar1);
    }
    setText(bikeName, BikeCatalogue::bike(bike).name);
    setText(bikePrice, TextFormat::whole(at(priceArray, bike - 1)));
    showUpgrade(ability1, speedRates, bike, "ImproveSpeed-");
    showUpgrade(ability2, accelRates, bike, "ImproveAccel-");
    showUpgrade(ability3, turnRates, bike, "ImproveTurn-");
    statLines(bike);
    if (c == BikeShop::kNotOwned) {
        for (GameObject* group : {ability1, ability2, ability3}) {
            show(childOf(group, kUpgradeButton), false);
        }
    }
}

void MenuController::showUpgrade(GameObject* group, const std::vector<int>& rates, int bike,
                                 std::string_view statName) {
    const int v = at(rates, bike - 1);
    for (int s = 0; s < v && s < kStatSegments; ++s) {
        setColor(childOf(group, static_cast<std::size_t>(s)), bar2);
    }
    GameObject* button = childOf(group, kUpgradeButton);
    if (!button) return;
    if (v >= PlayerProfile::kMaxUpgrade) {
        button->setActive(false);
        return;
    }
    button->setActive(true);
    const int price = BikeCatalogue::upgradePrice(bike);
    button->setName(std::string(statName) + std::to_string(bike) + "-" + std::to_string(price));
    setText(componentOf<UiText>(childOf(button, 0)), TextFormat::whole(price));
}

void MenuController::statLines(int bike) {
    const auto labels = MenuTexts::statLabels(lang);
    if (!labels) return;
    const auto i = static_cast<std::size_t>(bike - 1);
    const float speed = BikeCatalogue::speed(bike, speedRates[i]);
    setText(maxSpeedText,
            std::string(labels->speed) + TextFormat::whole(std::lround(speed)) + " KM/H");
    setText(maxAccelText,
            std::string(labels->acceleration) +
                TextFormat::oneDecimal(BikeCatalogue::acceleration(bike, accelRates[i])));
    setText(maxTurnText, std::string(labels->turn) +
                             TextFormat::oneDecimal(BikeCatalogue::turn(bike, turnRates[i])));
}

void MenuController::BuyBike() {
    const auto n = ControlName::number(pressedName(), 1);
    if (!n || !BikeCatalogue::valid(*n)) return;
    const BikeShop::Result r = BikeShop(prefs()).buy(*n, at(priceArray, *n - 1, -1));
    if (r == BikeShop::Result::NotEnoughGold) tip(false);
    if (r != BikeShop::Result::Done) return;
    gold = prefs().getInt(ProfileKeys::Gold);
    bikes = BikeShop::withOneEquipped(PlayerProfile(prefs()).bikes());
    ModifyBikeData(*n);
}

void MenuController::UseBike() {
    const auto n = ControlName::number(pressedName(), 1);
    if (!n) return;
    BikeShop shop(prefs());
    // A bike the publisher's video path opened may be equipped even before "Bikes" says so.
    const int flagKey = *n == 1 ? 0 : *n;
    if (BikeCatalogue::valid(*n) && prefs().getInt(ProfileKeys::bikeFlag(flagKey)) == 1) {
        shop.unlockByVideo(*n);
    }
    if (shop.equip(*n) != BikeShop::Result::Done) return;
    bikes = PlayerProfile(prefs()).bikes();
    GameDataManager::Instance().index = *n;
    show(buyButton, false);
    show(useButton, false);
    show(equippedLabel, true);
    UnlockBikes();
    showEquippedBike();
}

void MenuController::showEquippedBike() {
    const auto equipped = static_cast<std::size_t>(PlayerProfile(prefs()).equippedBike() - 1);
    for (const std::vector<GameObject*>& set : riderBikes) {
        for (std::size_t i = 0; i < set.size(); ++i) show(set[i], i == equipped);
    }
}

void MenuController::UnlockBikes() {
    if (!arrow) return;
    for (std::size_t i = 0; i < bikes.size() && i < expoBikeArray.size(); ++i) {
        if (bikes[i] == BikeShop::kEquipped && expoBikeArray[i]) {
            arrow->setPosition(expoBikeArray[i]->position() + glm::vec3(0.0f, kArrowHeight, 0.0f));
        }
    }
}

void MenuController::improve(std::string_view statKey, std::vector<int>& rates,
                             std::string& working) {
    const std::string name = pressedName();
    const auto n = ControlName::number(name, 1);
    const auto price = ControlName::number(name, 2);
    if (!n || !price) return;
    const BikeShop::Result r = BikeShop(prefs()).upgrade(statKey, *n, *price);
    if (r == BikeShop::Result::NotEnoughGold) tip(false);
    if (r != BikeShop::Result::Done) return;
    gold = prefs().getInt(ProfileKeys::Gold);
    readRates();
    working = PlayerProfile(prefs()).upgrades(statKey);
    (void)rates;
    ModifyBikeData(*n);
}

void MenuController::IncreaseSpeed() {
    improve(ProfileKeys::Speed, speedRates, speedRate);
}

void MenuController::IncreaseAccel() {
    improve(ProfileKeys::Accel, accelRates, accelRate);
}

void MenuController::IncreaseTurn() {
    improve(ProfileKeys::Turn, turnRates, turnRate);
}

void MenuController::BuyBikes() {
    afterVideo([](MenuController& menu) {
        const int n = GameDataManager::Instance().index;
        if (BikeShop(menu.prefs()).unlockByVideo(n) != BikeShop::Result::Done) return;
        menu.bikes = PlayerProfile(menu.prefs()).bikes();
        menu.ModifyBikeData(n);
        show(menu.buysBtn, false);
    });
}

void MenuController::UnlockBuyButton() {
    const std::string key = ProfileKeys::bikeFlag(GameDataManager::Instance().index);
    if (!BliksCollider.empty() && prefs().getInt(key) == 0) prefs().setInt(key, 1);
}

// ---- Labels, settings, records -----------------------------------------------------------

void MenuController::setLabel(UiText* widget, int label) const {
    if (auto text = MenuTexts::label(static_cast<MenuTexts::Label>(label), lang)) {
        setText(widget, *text);
    }
}

void MenuController::UpdateLabels() {
    using L = MenuTexts::Label;
    const std::pair<UiText * MenuController::*, L> table[] = {
        {&MenuController::settingsLabel, L::Settings},
        {&MenuController::selectBikeLabel, L::SelectBike},
        {&MenuController::speedLabel, L::Speed},
        {&MenuController::accelerationLabel, L::Acceleration},
        {&MenuController::turnLabel, L::Turn},
        {&MenuController::storylabel, L::Story},
        {&MenuController::survivalLabel, L::Survival},
        {&MenuController::endlessLabel, L::Endless},
        {&MenuController::controlLabel, L::Control},
        {&MenuController::languageLabel, L::Language},
        {&MenuController::equipLabel, L::Equip},
        {&MenuController::equippedLabel, L::Equipped},
        {&MenuController::saveLabel, L::Save},
        {&MenuController::scoresLabel, L::Scores},
        {&MenuController::endlessModeLabel, L::EndlessMode},
        {&MenuController::survivalModeLabel, L::SurvivalMode},
        {&MenuController::endlessModeLabel2, L::EndlessMode},
        {&MenuController::survivalModeLabel2, L::SurvivalMode},
        {&MenuController::totalMetersLabel, L::TotalMeters},
        {&MenuController::totalTimeLabel, L::TotalTime},
        {&MenuController::multiplayerlabel, L::Multiplayer},
        {&MenuController::freeCoinsLabel, L::FreeCoins},
        {&MenuController::hint1Label, L::Hint1},
        {&MenuController::hint2Label, L::Hint2},
        {&MenuController::hint3Label, L::Hint3},
        {&MenuController::hint4LabelA, L::Hint4A},
        {&MenuController::hint4LabelB, L::Hint4B},
        {&MenuController::hint5Label, L::Hint5},
        {&MenuController::hintMain, L::HintMain},
        {&MenuController::GETMORETOKENS, L::GetMoreTokens},
    };
    for (const auto& [field, label] : table) setLabel(this->*field, static_cast<int>(label));
    const std::pair<std::size_t, L> entries[] = {
        {0, L::Description}, {1, L::DescriptionBody}, {2, L::Yes},
        {5, L::Maillot},     {6, L::Culote},          {7, L::Maillot1},
        {8, L::Maillot2},    {9, L::Culote1},         {10, L::Culote2}};
    for (const auto& [entry, label] : entries) {
        if (entry < texts.size()) setLabel(texts[entry], static_cast<int>(label));
    }
    for (std::size_t k = 0; k < Unlocklevels.size(); ++k) {
        if (auto caption = MenuTexts::lockCaption(static_cast<int>(k), lang)) {
            setText(Unlocklevels[k], *caption);
        }
    }
    for (const auto& [widget, label] : captions) setLabel(widget, label);
}

void MenuController::Records() {
    show(mainZone, false);
    show(mainPanel, false);
    show(Panel21, false);
    show(customPanel, false);
    const auto meters = [this](std::string_view key) {
        return TextFormat::whole(prefs().getInt(key)) + " m.";
    };
    const auto seconds = [this](std::string_view key) {
        return TextFormat::oneDecimal(prefs().getFloat(key)) + " s.";
    };
    setText(metersText, meters(ProfileKeys::MaxMeters));
    setText(metersAccelText, meters(ProfileKeys::MaxAccelMeters));
    setText(timeText, seconds(ProfileKeys::MaxTime));
    setText(timeAccelText, seconds(ProfileKeys::MaxAccelTime));
    setText(maxMetersText, meters(ProfileKeys::TotalMeters));
    setText(maxTimeText, seconds(ProfileKeys::TotalTime));
    show(recordPanel, true);
}

void MenuController::CheckControl() {
    UiToggle* buttons = componentOf<UiToggle>(childOf(childOf(toggleControl, 0), 0));
    prefs().setInt(ProfileKeys::Control, buttons && buttons->isOn() ? 0 : 1);
    control = prefs().getInt(ProfileKeys::Control);
}

void MenuController::ChangeMute() {
    sound = prefs().getInt(ProfileKeys::Sound) != 0 ? 0 : 1;
    prefs().setInt(ProfileKeys::Sound, sound);
    applySound();
}

void MenuController::ChangeLanguage() {
    for (int k = 0; toggleLanguage && k < kLanguageToggles; ++k) {
        UiToggle* t = componentOf<UiToggle>(childOf(toggleLanguage, static_cast<std::size_t>(k)));
        if (t && t->isOn()) {
            lang = k;
            break;
        }
    }
    UpdateLabels();
}

void MenuController::resetOverlayLanguage() {
    // The desktop player keeps the overlay language of their own language; a phone's
    // start-up goes back to Chinese.
    const DesktopHost* host = world().findObjectOfType<DesktopHost>();
    const auto desktop = host ? host->overlayLanguage() : std::nullopt;
    LocalizationManager::GetInstance(engine()).setLang(
        desktop.value_or(LocalizationManager::chinese));
}

void MenuController::ChangeEnglish() {
    LocalizationManager::GetInstance(engine()).setLang(LocalizationManager::english);
}

void MenuController::ChangeChinese() {
    LocalizationManager::GetInstance(engine()).setLang(LocalizationManager::chinese);
}

bool MenuController::runOperation(std::string_view op) {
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
