/*
 * Builds the overlay's canvas in one pass between beginBuild and endBuild. A file-local helper
 * makes the controls under the canvas root, gives most of them a ButtonMgr kind and binds their
 * clicks by operation name. Column entries are collected in the order they are made and handed to
 * OverlayLayout, which positions them at its start; until then they sit at a placeholder spot in
 * the centre. Labels taken from the language file get a LocalizationText that keeps them current.
 */
#include "publisher/OverlayBuilder.h"

#include <string>
#include <vector>

#include "art/IconImages.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBackKey.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "publisher/ButtonMgr.h"
#include "publisher/LocalizationManager.h"
#include "publisher/LocalizationText.h"
#include "publisher/MusicManager.h"
#include "publisher/OverlayLayout.h"
#include "publisher/RewardWindowButton.h"
#include "publisher/RewardWindowsBuilder.h"
#include "shared/ProfileKeys.h"
#include "shared/UiTheme.h"

namespace velorun {

namespace {

using A = UiAlignment;
using BTN = ButtonMgr::BTN;

// The size OverlayLayout gives a column entry at start, so children sized from it here still fit
// after the move.
constexpr glm::vec2 kSmall{OverlayLayout::kWidth, OverlayLayout::kHeight};
constexpr float kGap = 8.0f;
constexpr float kBadgeSize = OverlayLayout::kBadgeSize;
constexpr float kTopBarRight = 300.0f;  // left of the token display
constexpr float kTopBarY = -24.0f;
constexpr float kTopBarSide = OverlayLayout::kHeight;
constexpr glm::vec2 kNativeIconAt{580, 30};
constexpr float kNativeIconSize = 90.0f;
constexpr float kIconInset = 10.0f;
constexpr float kPlayIcon = 24.0f;
// Entries of "My/lang" that are not named where they are used.
constexpr std::string_view kAgeKey = "ageBadge";
constexpr std::string_view kNativeIconKey = "nativeBadge";
constexpr std::string_view kFreeTokensKey = "freeTokens";

class Overlay {
  public:
    // On first use in a run, fetching the manager here reads the language file and settles the
    // default language, so both are ready before the first label asks for its text.
    Overlay(World& world, GameObject& root)
        : ui_(world), root_(root), language_(LocalizationManager::GetInstance(world.engine())) {}

    // The entry of "My/lang" in the overlay's language now; the label's LocalizationText
    // follows a switch from the next frame on. A missing entry is a blank, so the label
    // still exists (LocalizationText reports the key).
    std::string text(std::string_view key) const {
        // An entry that is present but empty is treated like a missing one.
        const std::string* value = language_.GetValue(key);
        return value && !value->empty() ? LocalizationText::withLineBreaks(*value)
                                        : std::string(" ");
    }
    // The key's default is a single space, so it has to be set before the component's start looks
    // it up. A null label is accepted because callers pass the result of a child search.
    static void follow(UiText* label, std::string_view key) {
        if (label) label->gameObject().addComponent<LocalizationText>().key = std::string(key);
    }

    // Makes one column entry: button, label that follows the language, ButtonMgr and an optional
    // click operation. A null op leaves the click without a binding here. The button is returned
    // so that the caller can add an icon or a back key to it.
    UiButton& button(const char* name, BTN kind, const char* op, std::string_view key,
                     const glm::vec4& colour = UiTheme::kGlass) {
        UiButton& b = ui_.button(name, root_, slot(), text(key), colour);
        styleLabel(b);
        follow(b.gameObject().getComponentInChildren<UiText>(), key);
        auto& mgr = b.gameObject().addComponent<ButtonMgr>();
        mgr.name = kind;
        if (op) b.onClick().addBinding(mgr, op);
        column_.push_back(&b.gameObject());
        return b;
    }

    // The root node carries the ButtonMgr and the click, while two full-size children hold the
    // rating picture and the text. The children use the names ButtonMgr defines, so a rename has
    // to happen there. The badge stays out of the column; layout() finds it by its own name.
    void ageBadge() {
        // No look of its own: the picture has round corners; the text brings its backing.
        GameObject& o = ui_.node("AgeBadge", root_, badgePlace()).gameObject();
        ui_.image(ButtonMgr::kBadgeImage, o, UiPlacement::fill(), UiSprite{});
        UiImage& backing =
            ui_.panel(ButtonMgr::kBadgeText, o, UiPlacement::fill(), UiTheme::kBadge);
        UiText& label = ui_.text("Label", backing.gameObject(), UiPlacement::fill(), text(kAgeKey),
                                 UiTheme::kSmallSize);
        follow(&label, kAgeKey);
        auto& mgr = o.addComponent<ButtonMgr>();
        mgr.name = BTN::AGE;
        o.addComponent<UiButton>().onClick().addBinding(mgr, "ClickAge");
    }

    // Shares the badge's placeholder spot and its ClickAge operation but has a kind of its own.
    // The label is empty, so no LocalizationText is attached.
    void ageButton() {
        // White: the button's colour tints the rating picture.
        UiButton& b = ui_.button("AgeButton", root_, badgePlace(), "", UiTheme::kText);
        auto& mgr = b.gameObject().addComponent<ButtonMgr>();
        mgr.name = BTN::AgeBt;
        b.onClick().addBinding(mgr, "ClickAge");
    }

    // Two buttons under one parent, whose single ButtonMgr receives both clicks. The labels are
    // fixed literals, so they stay the same in either language.
    void languageSwitch() {
        GameObject& o = ui_.node("LangSwitch", root_, slot()).gameObject();
        auto& mgr = o.addComponent<ButtonMgr>();
        mgr.name = BTN::LANG;
        // Each half is 164 / 2 - 2 = 80 wide, so the pair leaves a 4-unit gap in the middle of the
        // 164-wide slot.
        const glm::vec2 half{kSmall.x / 2 - 2, kSmall.y};
        UiButton& zh = ui_.button("zh", o, UiPlacement::at(A::MiddleLeft, {0, 0}, half), "中文",
                                  UiTheme::kGlass);
        UiButton& en = ui_.button("en", o, UiPlacement::at(A::MiddleRight, {0, 0}, half), "EN",
                                  UiTheme::kGlass);
        styleLabel(zh);
        styleLabel(en);
        zh.onClick().addBinding(mgr, "changeLangzh");
        en.onClick().addBinding(mgr, "changeLangen");
        // Only the parent joins the column, so both halves are moved, or skipped when it is
        // inactive, as one entry.
        column_.push_back(&o);
    }

    void music() {
        GameObject& o = ui_.node("Music", root_,
                                 UiPlacement::at(A::UpperRight, {-kTopBarRight, kTopBarY},
                                                 {kTopBarSide, kTopBarSide}))
                            .gameObject();
        // The manager sits on the parent rather than on one of the two buttons, since it switches
        // each of them off in turn.
        auto& manager = o.addComponent<MusicManager>();
        UiButton& on = ui_.button("music_on", o, UiPlacement::fill(), "", UiTheme::kGlass);
        UiButton& off = ui_.button("music_off", o, UiPlacement::fill(), "", UiTheme::kGlass);
        IconImages::image(ui_, "Icon", on.gameObject(), IconTexture::Icon::Note,
                          UiPlacement::stretch(kIconInset, kIconInset, kIconInset, kIconInset));
        IconImages::image(ui_, "Icon", off.gameObject(), IconTexture::Icon::NoteOff,
                          UiPlacement::stretch(kIconInset, kIconInset, kIconInset, kIconInset));
        // Each button shows the present state and its click asks for the opposite one: music_on is
        // visible while music plays, so it is bound to MusicOff.
        on.onClick().addBinding(manager, "MusicOff");
        off.onClick().addBinding(manager, "MusicOn");
        manager.music_on = &on.gameObject();
        manager.music_off = &off.gameObject();
    }

    // Anchored at the lower left, apart from the column, and given no click operation here.
    void nativeIcon() {
        UiImage& slot = ui_.panel(
            "NativeIcon", root_,
            UiPlacement::at(A::LowerLeft, kNativeIconAt, {kNativeIconSize, kNativeIconSize}),
            UiTheme::kBadge);
        follow(&ui_.text("Text", slot.gameObject(), UiPlacement::fill(), text(kNativeIconKey),
                         UiTheme::kSmallSize),
               kNativeIconKey);
        slot.gameObject().addComponent<ButtonMgr>().name = BTN::NATIVEICON;
    }

    // Carries no ButtonMgr; the click goes to a RewardWindowButton, which opens the window whose
    // name is set here. That name comes from RewardWindowsBuilder, so opener and window cannot
    // drift apart.
    void freeReward() {
        // The horizontal offset is -300 - 76 - 8 = -384: the music switch's offset, less its width
        // and one gap.
        UiButton& b = ui_.button(
            "FreeRewardBtn", root_,
            UiPlacement::at(A::UpperRight, {-kTopBarRight - kTopBarSide - kGap, kTopBarY},
                            {150, kTopBarSide}),
            text(kFreeTokensKey), UiTheme::kVideo);
        styleLabel(b);
        follow(b.gameObject().getComponentInChildren<UiText>(), kFreeTokensKey);
        auto& opener = b.gameObject().addComponent<RewardWindowButton>();
        opener.windowName = std::string(RewardWindowsBuilder::kFreeReward);
        b.onClick().addBinding(opener, "Show");
    }

    // The column is stacked at start, once every button knows whether it shows.
    void layout() {
        // Call this last: the column is copied, so an entry added afterwards would not be stacked,
        // and both age objects are looked up by name and have to exist already.
        auto& l = root_.addComponent<OverlayLayout>();
        l.column = column_;
        l.ageBadge = &root_.transform().find("AgeBadge")->gameObject();
        l.ageButton = &root_.transform().find("AgeButton")->gameObject();
    }

  private:
    // Placed in the right-hand column by OverlayLayout.
    static UiPlacement slot() { return UiPlacement::centered({0, 0}, kSmall); }
    static UiPlacement badgePlace() {
        return UiPlacement::centered({0, 0}, {kBadgeSize, kBadgeSize});
    }

    // Does nothing for a button that has no text child.
    void styleLabel(UiButton& b) const {
        if (auto* t = b.gameObject().getComponentInChildren<UiText>()) {
            t->setFontSize(UiTheme::kSmallSize);
            t->setColor(UiTheme::kText);
        }
    }

    UiBuilder ui_;
    GameObject& root_;
    LocalizationManager& language_;
    // Insertion order is the order on screen, top to bottom. Buttons that end up hidden stay in
    // the list and are skipped when it is stacked.
    std::vector<GameObject*> column_;
};

}  // namespace

GameObject& OverlayBuilder::build(World& world) {
    // Every button's kind is set before it decides whether to show.
    world.beginBuild();
    UiBuilder ui(world);
    Canvas& canvas = UiTheme::canvas(ui, kRootName, kSortOrder);
    Overlay o(world, canvas.gameObject());
    // The order of these calls is the stacking order: Privacy, Service, MoreGame, Video, Clean,
    // the language switch, Exit. Moving a call moves its button.
    o.button("Privacy", BTN::YINSI, "clickYS", "privacy");
    o.button("Service", BTN::KEFU, nullptr, "service");
    o.button("MoreGame", BTN::MOREGAME, "more", "moregame");
    IconImages::onButton(ui, o.button("Video", BTN::REWARD, "clickReward", "video"),
                         IconTexture::Icon::Play, kPlayIcon);
    o.button("Clean", BTN::Clean, "Clean", "clean");
    o.languageSwitch();
    // Back on the main menu asks the host to leave, as its exit button does; every panel
    // and dialog over it has a back button of its own that wins.
    o.button("Exit", BTN::EXIT, "exit", "exit", UiTheme::kDanger)
        .gameObject()
        .addComponent<UiBackKey>()
        .layer = UiBackKey::kScreen;
    o.ageBadge();
    o.ageButton();
    o.nativeIcon();
    o.music();
    o.freeReward();
    o.layout();
    world.endBuild();
    return canvas.gameObject();
}

}  // namespace velorun
