/*
 * Steps a ShareToast through its life against a desktop share service: hidden at first, shown with
 * a text by a share, hidden again after a while, and finally destroyed while the service lives on.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/World.h"
#include "platform/share/DesktopShareService.h"
#include "platform/share/ShareRequest.h"
#include "platform/ui/UiText.h"
#include "sharing/ShareToast.h"
#include "sharing/SharingContext.h"

namespace velorun {
namespace {

TEST(ShareToast, ShowsTheNoticeForAWhileAndStopsListeningWhenGone) {
    Engine engine;
    auto service = std::make_shared<DesktopShareService>();
    // Installed before the toast is added, so the service is in place when the toast is first
    // enabled.
    SharingContext::install(engine.resources(), "/tmp", service);
    GameObject& hud = engine.world().createObject("Hud");
    GameObject& labelObject = engine.world().createObject("Toast", &hud);
    UiText& label = labelObject.addComponent<UiText>();
    ShareToast& toast = hud.addComponent<ShareToast>();
    toast.label = &label;
    toast.onEnable();  // re-read the label now that it is set
    engine.step(0.02f);
    EXPECT_FALSE(labelObject.activeSelf());

    service->share(ShareRequest{});
    EXPECT_TRUE(labelObject.activeSelf());
    EXPECT_FALSE(label.text().empty());
    // 360 frames of 1/60 s make six seconds, by which time the notice must be gone.
    for (int i = 0; i < 60 * 6; ++i) engine.step(1.0f / 60.0f);
    EXPECT_FALSE(labelObject.activeSelf());

    engine.world().destroy(hud);
    engine.step(0.02f);
    service->share(ShareRequest{});  // nobody listens any more: no call into freed memory
    EXPECT_EQ(service->noticeCount(), 2u);
}

}  // namespace
}  // namespace velorun
