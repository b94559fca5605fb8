/*
 * Builds a still notice screen: a camera, a canvas with a full backdrop, and a centred card
 * holding a title, the advice and an English line. The card is then handed to a Health component,
 * so it has to exist before that component's object is set up.
 */
#include "scenes/HealthSceneBuilder.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "publisher/Health.h"
#include "publisher/PublisherServices.h"
#include "shared/UiTheme.h"

namespace velorun {

namespace {

using A = UiAlignment;

constexpr const char* kHeading = "健康游戏忠告";
// The adjacent literals join into one string of four lines.
constexpr const char* kAdvice =
    "抵制不良游戏，拒绝盗版游戏。\n注意自我保护，谨防受骗上当。\n"
    "适度游戏益脑，沉迷游戏伤身。\n合理安排时间，享受健康生活。";
constexpr const char* kAdviceEnglish =
    "Play in moderation, take breaks, and plan your time for a healthy life.";

}  // namespace

void HealthSceneBuilder::build(Engine& engine) {
    World& world = engine.world();
    PublisherServices::addBridge(world);
    GameObject& camera = world.createObject("Main Camera");
    camera.setTag("MainCamera");
    // The same colour as the backdrop, so the screen looks alike wherever the canvas is not drawn.
    camera.addComponent<Camera>().backgroundColor = UiTheme::kNoticeBackground;

    UiBuilder ui(world);
    ui.eventSystem();
    Canvas& canvas = UiTheme::canvas(ui, "HealthCanvas");
    UiImage& backdrop =
        ui.panel("Backdrop", canvas.gameObject(), UiPlacement::fill(), UiTheme::kNoticeBackground);
    UiImage& notice = ui.panel("health", backdrop.gameObject(),
                               UiPlacement::centered({0, 0}, {900, 480}), UiTheme::kNoticeCard);
    GameObject& panel = notice.gameObject();
    ui.text("Title", panel, UiPlacement::at(A::UpperCenter, {0, -40}, {800, 70}), kHeading, 48,
            A::MiddleCenter, UiTheme::kNoticeTitle);
    // The title takes up the card's top 40 + 70 = 110 units and the English line its bottom 40 +
    // 50 = 90; the margins keep the advice between them.
    UiText& advice = ui.text("Advice", panel, UiPlacement::stretch(60, 110, 60, 130), kAdvice, 34,
                             A::MiddleCenter, UiTheme::kNoticeBody);
    advice.setLineSpacing(1.3f);
    ui.text("English", panel, UiPlacement::at(A::LowerCenter, {0, 40}, {820, 50}), kAdviceEnglish,
            22, A::MiddleCenter, UiTheme::kNoticeNote);

    GameObject& manager = world.createObject("Health");
    // Sits on an object of its own, so switching the card off does not switch this component off
    // too.
    manager.addComponent<Health>().health = &panel;
}

}  // namespace velorun
