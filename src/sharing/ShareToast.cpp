#include "sharing/ShareToast.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/share/DesktopShareService.h"
#include "platform/ui/UiText.h"
#include "sharing/SharingContext.h"

namespace velorun {

namespace {
DesktopShareService* desktopService(Engine& engine) {
    return dynamic_cast<DesktopShareService*>(&SharingContext::of(engine).service());
}
}  // namespace

void ShareToast::onEnable() {
    if (DesktopShareService* service = desktopService(engine())) {
        service->setNoticeHandler(
            [this](const DesktopShareService::Notice& notice) { show(notice.message); });
    }
    if (label) label->gameObject().setActive(false);
}

void ShareToast::onDisable() {
    if (DesktopShareService* service = desktopService(engine())) service->clearNoticeHandler();
}

void ShareToast::show(const std::string& message) {
    if (!label) return;
    label->setText(message);
    label->gameObject().setActive(true);
    remaining_ = kShowSeconds;
}

void ShareToast::update() {
    if (remaining_ <= 0.0f) return;
    // Real time: the end panel may sit on a slowed clock.
    remaining_ -= time().unscaledDeltaTime();
    if (remaining_ <= 0.0f && label) label->gameObject().setActive(false);
}

}  // namespace velorun
