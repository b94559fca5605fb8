#include "menu/LevelMapView.h"

#include <algorithm>
#include <optional>

#include "menu/LevelMap.h"
#include "menu/MenuContext.h"
#include "menu/MenuScreens.h"
#include "menu/MenuTexts.h"
#include "menu/MenuUi.h"
#include "menu/Tweener.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "publisher/Channel.h"
#include "publisher/Constant.h"
#include "race/LevelControl.h"
#include "shared/ControlName.h"
#include "shared/GameDataManager.h"
#include "shared/LevelNumber.h"
#include "shared/PlayerProfile.h"
#include "shared/ProfileKeys.h"
#include "shared/RaceSceneIndex.h"
#include "shared/TextFormat.h"

namespace velorun {

namespace {

constexpr int kLastPublisherLevel = 21;  // "levels21": the map's last publisher flag

// Slot layout.
constexpr int kOpenContent = 0;
constexpr int kLockCover = 1;
constexpr int kCupImage = 3;
constexpr int kStageLabel = 4;

}  // namespace

void LevelMapView::start() {
    levels_ = PlayerProfile(menu_.prefs()).levels();
    keepFlagKeys();
}

void LevelMapView::readProfile() {
    cups_ = PlayerProfile(menu_.prefs()).cups();
}

void LevelMapView::LoadLevelPanel() {
    MenuUi::show(w_.shuomPanel, false);
    UnlockLevels();
    screens_.showMap();
    Prefs& prefs = menu_.prefs();
    const std::string ch = MenuContext::channel();
    const bool opensFlags = ch == Channel::Vivo || ch == Channel::HuaweiIaa;
    if (prefs.getInt(ProfileKeys::levelFlag(kLastPublisherLevel)) != 1 && !opensFlags) {
        screens_.tellOverlayMap(true);
        return;
    }
    if (opensFlags) {
        Prefs::Transaction change(prefs);
        for (int i = 0; i < kLastPublisherLevel; ++i) prefs.setInt(ProfileKeys::levelFlag(i), 1);
        change.commit();
    }
    screens_.tellOverlayMap(false);
}

void LevelMapView::UnlockLevels() {
    for (int i = 0; i < LevelMap::kSlots; ++i) layoutSlot(i);
}

void LevelMapView::layoutSlot(int i) {
    GameObject* slot = MenuUi::childOf(w_.mapPanel, static_cast<std::size_t>(i));
    if (!slot) return;
    const int n = i + 1;
    const auto index = static_cast<std::size_t>(i);
    const char c = index < levels_.size() ? levels_[index] : LevelMap::kUnreachable;
    slot->setName(LevelMap::slotName(n, false));
    GameObject* open = MenuUi::childOf(slot, kOpenContent);
    GameObject* cover = MenuUi::childOf(slot, kLockCover);
    GameObject* label = MenuUi::childOf(open, kStageLabel);
    GameObject* length = MenuUi::childOf(label, 0);
    if (UiImage* icon = MenuUi::componentOf<UiImage>(MenuUi::childOf(length, 0))) {
        const std::string type = std::to_string(MenuUi::at(w_.stageType, i));
        if (auto t = menu_.owner().resources().get<Texture>(type)) icon->setSprite(UiSprite{t});
    }
    UiButton* button = slot->getComponent<UiButton>();
    Tweener* tweener = slot->getComponent<Tweener>();
    const std::string km = (index < w_.stageLength.size() ? w_.stageLength[index] : "") + "KM";
    const bool won = c >= '1' && c <= '3';
    if (!won) {
        const bool locked = c != LevelMap::kOpen;
        MenuUi::show(cover, locked);
        MenuUi::show(open, !locked);
        if (button) button->setInteractable(c != LevelMap::kUnreachable);
        if (tweener && c != LevelMap::kUnreachable) tweener->tweening = true;
        if (c == LevelMap::kReachable) slot->setName(LevelMap::slotName(n, true));
        for (std::size_t s = 0; s < 3; ++s)
            MenuUi::setColor(MenuUi::childOf(open, s), MenuUi::kGrey);
    } else {
        // A won level is open whatever the slot showed before.
        MenuUi::show(cover, false);
        MenuUi::show(open, true);
        if (button) button->setInteractable(true);
        for (std::size_t s = 0; s < static_cast<std::size_t>(c - '0'); ++s) {
            MenuUi::setColor(MenuUi::childOf(open, s), MenuUi::kWhite);
        }
        if (index < cups_.size() && cups_[index] == '1') {
            MenuUi::setColor(MenuUi::childOf(open, kCupImage), MenuUi::kWhite);
        }
    }
    // A level whose data cannot make a race is not offered at all.
    if (button && !offered(n)) button->setInteractable(false);
    if (c == LevelMap::kOpen || won) {
        MenuUi::setText(MenuUi::componentOf<UiText>(length), km);
        std::optional<std::string> text;
        if (i == 0) {
            if (auto p = MenuTexts::prologue(menu_.lang, won)) text = std::string(*p);
        } else {
            text = MenuTexts::stageLabel(menu_.lang, i, won);
        }
        if (text) MenuUi::setText(MenuUi::componentOf<UiText>(label), *text);
    }
}

void LevelMapView::LaunchLevel() {
    const std::string name = menu_.pressedName();
    const auto n = ControlName::number(name, 1);
    if (!n) {
        Log::error("level button '{}' names no level", name);
        return;
    }
    if (ControlName::part(name, 0) == "Locked") {
        openUnlockDialog(*n);
        return;
    }
    countLaunch();
    launch(*n, true);
}

void LevelMapView::countLaunch() {
    if (!recentlyUnlocked_ && menu_.adControl <= kAdControlCap) {
        Prefs& prefs = menu_.prefs();
        prefs.setInt(ProfileKeys::AdControl, prefs.getInt(ProfileKeys::AdControl) + 1);
    }
}

void LevelMapView::openUnlockDialog(int levelNumber) {
    if (!LevelNumber::isTour(levelNumber)) return;
    const int i = levelNumber - 1;
    const int p = MenuUi::at(w_.unlockPriceArray, i);
    const int lang = menu_.lang;
    menu_.gold = menu_.prefs().getInt(ProfileKeys::Gold);
    GameObject* pay =
        MenuUi::childOf(w_.unlockGoldText ? &w_.unlockGoldText->gameObject() : nullptr, 0);
    GameObject* payImage = MenuUi::childOf(pay, 0);
    UiText* payPrice = MenuUi::componentOf<UiText>(MenuUi::childOf(pay, 1));
    UiButton* payButton = MenuUi::componentOf<UiButton>(pay);
    const bool short_ = menu_.gold < p;
    const auto message = short_ ? MenuTexts::shortageText(lang, p) : MenuTexts::offerText(lang, p);
    if (message) MenuUi::setText(w_.unlockGoldText, *message);
    MenuUi::setText(payPrice, TextFormat::whole(p));
    const glm::vec4& tint = short_ ? MenuUi::kGrey : MenuUi::kWhite;
    if (payPrice) payPrice->setColor(tint);
    MenuUi::setColor(payImage, tint);
    if (payButton) payButton->setInteractable(!short_);
    // Named for this level even when greyed out, so a stale name never pays for another.
    if (pay) pay->setName("Pay-" + std::to_string(i));
    if (auto watch = MenuTexts::watchText(lang)) MenuUi::setText(w_.unlockAdText, *watch);
    if (GameObject* watchButton =
            MenuUi::childOf(w_.unlockAdText ? &w_.unlockAdText->gameObject() : nullptr, 0)) {
        watchButton->setName("Watch-" + std::to_string(i));
    }
    MenuUi::show(w_.unlockPanel, true);
    if (w_.unlockGoldText) {
        Transform* parent = w_.unlockGoldText->transform().parent();
        GameObject* balance = MenuUi::childOf(MenuUi::childOf(parent, 3), 0);
        MenuUi::setText(MenuUi::componentOf<UiText>(balance), TextFormat::whole(menu_.gold));
    }
}

void LevelMapView::Pay() {
    const auto i = ControlName::number(menu_.pressedName(), 1);
    if (!i) return;
    Prefs& prefs = menu_.prefs();
    switch (LevelMap(prefs).pay(*i, MenuUi::at(w_.unlockPriceArray, *i, -1))) {
        case LevelMap::Result::NotEnoughGold:
            openUnlockDialog(*i + 1);  // shows the shortage
            return;
        case LevelMap::Result::Refused:
            MenuUi::show(w_.unlockPanel, false);
            return;
        case LevelMap::Result::Done:
            break;
    }
    menu_.gold = prefs.getInt(ProfileKeys::Gold);
    levels_ = PlayerProfile(prefs).levels();
    UnlockLevels();
    MenuUi::show(w_.unlockPanel, false);
    recentlyUnlocked_ = true;
}

void LevelMapView::Watch() {
    const auto i = ControlName::number(menu_.pressedName(), 1);
    if (!i) return;
    currentAdLevel_ = *i;
    menu_.afterVideo([this] { ShowRewardedAd(); });
}

void LevelMapView::ShowRewardedAd() {
    Prefs& prefs = menu_.prefs();
    Prefs::Transaction change(prefs);
    if (LevelMap(prefs).openByVideo(currentAdLevel_) != LevelMap::Result::Done) return;
    prefs.setInt(ProfileKeys::AdControl, 0);
    change.commit();
    levels_ = PlayerProfile(prefs).levels();
    menu_.adControl = 0;
    UnlockLevels();
    MenuUi::show(w_.unlockPanel, false);
}

void LevelMapView::DontPay() {
    MenuUi::show(w_.unlockPanel, false);
}

void LevelMapView::Endless() {
    launch(LevelNumber::kEndless, false);
}

void LevelMapView::Survival() {
    launch(LevelNumber::kSurvival, false);
}

void LevelMapView::LaunchLevels() {
    countLaunch();
    launch(GameDataManager::Instance().number, true);
}

bool LevelMapView::offered(int level) const {
    const std::vector<int>& refused = w_.refusedLevels;
    return std::find(refused.begin(), refused.end(), level) == refused.end();
}

void LevelMapView::launch(int level, bool withPicture) {
    if (!offered(level)) {
        Log::error("level {} cannot make a race and is not offered", level);
        return;
    }
    screens_.showLoading();
    MenuUi::show(w_.loadingPanel, true);
    handOff(level);
    if (withPicture && w_.loadingPanel) {
        const int k = menu_.owner().random().range(0, kLoadingPictures);
        for (int p = 0; p < kLoadingPictures; ++p) {
            MenuUi::show(MenuUi::childOf(w_.loadingPanel, static_cast<std::size_t>(p)), p == k);
        }
    }
    launchedLevel_ = level;
    const int scene = RaceSceneIndex::forLevel(level);
    if (scene == 0) {
        Log::error("no race scene hosts level {}; staying on the loading screen", level);
        return;
    }
    menu_.owner().engine().loadScene(scene);
}

// The level travels to the race scene on an object that survives the load.
void LevelMapView::handOff(int level) {
    World& world = menu_.owner().world();
    const glm::vec3 here = menu_.owner().transform().position();
    GameObject& handOff =
        w_.persistentControl
            ? world.instantiate(*w_.persistentControl, here, glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
            : world.createObject(LevelControl::kObjectName);
    handOff.setName(LevelControl::kObjectName);
    handOff.setActive(true);
    LevelControl* control = handOff.getComponent<LevelControl>();
    if (!control) control = &handOff.addComponent<LevelControl>();
    control->level = level;
    handOff.dontDestroyOnLoad();
}

void LevelMapView::keepFlagKeys() {
    if (flagKeys_.size() == w_.Locked.size()) return;
    flagKeys_.clear();
    for (std::size_t i = 0; i < w_.Locked.size(); ++i) {
        flagKeys_.push_back(ProfileKeys::levelFlag(static_cast<int>(i)));
    }
}

void LevelMapView::Updatelock() {
    keepFlagKeys();
    for (std::size_t i = 0; i < w_.Locked.size(); ++i) {
        const bool open = menu_.prefs().getInt(flagKeys_[i]) == 1;
        if (i < w_.Open.size()) MenuUi::show(w_.Open[i], true);
        MenuUi::show(w_.Locked[i], !open);
        if (i < w_.levelBtns.size() && w_.levelBtns[i]) w_.levelBtns[i]->setInteractable(open);
    }
}

void LevelMapView::UnLocked() {
    Prefs& prefs = menu_.prefs();
    Prefs::Transaction change(prefs);
    for (std::size_t i = 0; i < w_.Locked.size(); ++i) {
        const std::string key = ProfileKeys::levelFlag(static_cast<int>(i));
        if (prefs.getInt(key) == 0) prefs.setInt(key, 1);
    }
    change.commit();
    Updatelock();
}

void LevelMapView::UnLockLevel() {
    Constant* bridge = Constant::instance();
    if (bridge && !bridge->getReward()) {
        menu_.tip(true);
        return;
    }
    menu_.afterVideo([this] {
        Prefs& prefs = menu_.prefs();
        for (std::size_t i = 0; i < w_.Locked.size(); ++i) {
            const std::string key = ProfileKeys::levelFlag(static_cast<int>(i));
            if (prefs.getInt(key) != 1) {
                prefs.setInt(key, 1);
                break;
            }
        }
        Updatelock();
    });
}

}  // namespace velorun
