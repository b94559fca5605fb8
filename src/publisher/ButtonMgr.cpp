/*
 * Decides at wake-up whether an overlay button stays visible, and routes its clicks. awake gathers
 * channel, rating and flags into Facts and lets shownFor judge them; only a shown button goes on
 * to choose its age picture. Clicks arrive by name in runOperation, and most handlers pass them to
 * the Constant bridge, doing nothing when there is none. The language and reset handlers work on
 * the preferences and LocalizationManager instead.
 */
#include "publisher/ButtonMgr.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiImage.h"
#include "publisher/Channel.h"
#include "publisher/Constant.h"
#include "publisher/LocalizationManager.h"
#include "publisher/RewardController.h"
#include "shared/ProfileKeys.h"

namespace velorun {

namespace {

bool isOneOf(std::string_view channel, std::initializer_list<std::string_view> names) {
    for (std::string_view n : names) {
        if (channel == n) return true;
    }
    return false;
}

// Shows the picture of `path` on the image; a missing picture leaves the image's own.
void showPicture(Resources& resources, UiImage* image, const std::string& path) {
    if (!image) return;
    if (auto texture = resources.get<Texture>(path)) image->setSprite(UiSprite{texture});
}

}  // namespace

// The answer depends on the arguments alone. Channel names must match exactly, and a value outside
// the enum, such as 1, falls through to hidden. On "hwiaa" rated 18, for example, YINSI, EXIT, AGE
// and Clean show, while AgeBt and LANG do not.
bool ButtonMgr::shownFor(BTN kind, const Facts& f) {
    const std::string_view ch = f.channel;
    switch (kind) {
        case BTN::REWARD:
            return f.reward;
        case BTN::MOREGAME:
            return ch == Channel::Oppo;
        case BTN::YINSI:
            return !isOneOf(ch, {Channel::None, Channel::Overseas});
        case BTN::KEFU:
            return isOneOf(ch, {Channel::Oppo, Channel::Vivo, Channel::HuaweiEducation});
        case BTN::EXIT:
            return true;
        case BTN::AGE:
            return !isOneOf(ch, {Channel::Overseas, Channel::HuaweiEducation});
        case BTN::LANG:
            return ch == Channel::Huawei;
        case BTN::NATIVEICON:
            return f.nativeIcon;
        case BTN::AgeBt:
            return isOneOf(ch, {Channel::HuaweiIaa, Channel::Huawei}) && f.age != kAdultRating;
        case BTN::Clean:
            return isOneOf(ch, {Channel::HuaweiIaa, Channel::Huawei});
    }
    return false;
}

ButtonMgr::Facts ButtonMgr::gatherFacts() const {
    Facts f;
    // Without a bridge the overlay behaves as in test mode.
    if (Constant* bridge = Constant::instance()) {
        f.channel = bridge->getChannel();
        f.age = bridge->getAge();
        f.reward = bridge->getReward();
    } else {
        Log::error("ButtonMgr '{}': no bridge alive; showing the test-mode set",
                   gameObject().name());
        f.channel = std::string(Constant::kTestChannel);
        f.age = Constant::kTestAge;
        f.reward = Constant::kTestReward;
    }
    RewardController* controller = RewardController::Instance();
    // With no RewardController alive the native icon counts as off.
    f.nativeIcon = controller ? controller->isShowNativeIcon : false;
    return f;
}

void ButtonMgr::awake() {
    // Hiding comes first, so the early return below leaves a button that fails the test switched
    // off.
    gameObject().setActive(false);
    const Facts facts = gatherFacts();
    if (!shownFor(name, facts)) return;
    gameObject().setActive(true);
    if (name == BTN::AGE) showAgeBadge(facts.age);
    if (name == BTN::AgeBt) showAgePicture(facts.age);
}

// Leaves either the picture or the text in view. A rating of 16 hides the text and looks up
// "My/Textrues/16"; 18 hides the picture. Either child may be absent, and a rating without a
// registered picture keeps the sprite the image already has.
void ButtonMgr::showAgeBadge(int age) {
    Transform* img = transform().find(kBadgeImage);
    Transform* text = transform().find(kBadgeText);
    if (age > kPictureAgeLimit) {
        if (img) img->gameObject().setActive(false);
        return;
    }
    if (text) text->gameObject().setActive(false);
    if (img) showPicture(resources(), img->gameObject().getComponent<UiImage>(), picturePath(age));
}

void ButtonMgr::showAgePicture(int age) {
    showPicture(resources(), gameObject().getComponent<UiImage>(), picturePath(age));
}

// These strings are the names callers pass in, so a renamed method must keep its old entry here.
bool ButtonMgr::runOperation(std::string_view op) {
    return dispatch<ButtonMgr>(op, {{"clickReward", &ButtonMgr::clickReward},
                                    {"more", &ButtonMgr::more},
                                    {"clickYS", &ButtonMgr::clickYS},
                                    {"exit", &ButtonMgr::exit},
                                    {"ClickAge", &ButtonMgr::ClickAge},
                                    {"changeLangen", &ButtonMgr::changeLangen},
                                    {"changeLangzh", &ButtonMgr::changeLangzh},
                                    {"Clean", &ButtonMgr::Clean}});
}

void ButtonMgr::clickReward() {
    if (Constant* bridge = Constant::instance()) {
        bridge->openVideo([] { Log::info("激励回调成功"); });
    }
}

void ButtonMgr::more() {
    if (Constant* bridge = Constant::instance()) bridge->moreGame();
}

void ButtonMgr::clickYS() {
    if (Constant* bridge = Constant::instance()) bridge->clickYS();
}

void ButtonMgr::exit() {
    if (Constant* bridge = Constant::instance()) bridge->exit();
}

void ButtonMgr::ClickAge() {
    if (Constant* bridge = Constant::instance()) bridge->clickAge();
}

// The code goes to both the stored profile and the live LocalizationManager, so the two agree.
void ButtonMgr::setOverlayLanguage(std::string_view code) {
    prefs().setString(ProfileKeys::OverlayLang, code);
    LocalizationManager::GetInstance(engine()).setLang(code);
}

void ButtonMgr::changeLangen() {
    setOverlayLanguage(LocalizationManager::english);
}

void ButtonMgr::changeLangzh() {
    setOverlayLanguage(LocalizationManager::chinese);
}

void ButtonMgr::Clean() {
    {
        // The emptied profile and its overlay language are one change.
        Prefs::Transaction change(prefs());
        // The wipe has to precede the language write, or it would erase the key just stored.
        prefs().deleteAll();
        setOverlayLanguage(LocalizationManager::chinese);
        change.commit();
    }
    // The next menu start-up rebuilds the first-run profile.
    engine().loadScene(engine().sceneIndex());
}

}  // namespace velorun
