/*
 * Puts the desktop share service's notices on screen for a limited time. onEnable() registers a
 * handler that passes each notice to showNotice(), which picks the texts and calls show();
 * update() then runs remaining_ down and hides the object.
 */
#include "sharing/ShareToast.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/share/DesktopShareService.h"
#include "platform/ui/UiText.h"
#include "sharing/SharingContext.h"

namespace velorun {

namespace {
DesktopShareService* desktopService(Engine& engine) {
    // Null when the run uses another kind of share service; the toast then registers no handler.
    return dynamic_cast<DesktopShareService*>(&SharingContext::of(engine).service());
}
}  // namespace

void ShareToast::onEnable() {
    if (DesktopShareService* service = desktopService(engine())) {
        service->setNoticeHandler([this](const DesktopShareService::Notice& notice) {
            showNotice(notice.message, notice.file.string());
        });
    }
    if (GameObject* o = shown()) o->setActive(false);
}

GameObject* ShareToast::shown() const {
    if (card) return card;
    return label ? &label->gameObject() : nullptr;
}

void ShareToast::onDisable() {
    if (DesktopShareService* service = desktopService(engine())) service->clearNoticeHandler();
}

void ShareToast::show(const std::string& message) {
    if (!label) return;
    label->setText(message);
    if (GameObject* o = shown()) o->setActive(true);
    // A message arriving while another is up restarts the full time.
    remaining_ = kShowSeconds;
}

void ShareToast::showNotice(const std::string& message, const std::string& file) {
    const std::string& heading = file.empty() ? nothingText : savedText;
    // Without a heading or a title the label carries the message and the file path is not shown.
    if (heading.empty() || !title) {
        show(message);
        return;
    }
    title->setText(heading);
    show(file);
}

void ShareToast::update() {
    // Zero or less means nothing is counting down, so the hiding below happens once per message.
    if (remaining_ <= 0.0f) return;
    // Real time: the end panel may sit on a slowed clock.
    remaining_ -= time().unscaledDeltaTime();
    if (remaining_ > 0.0f) return;
    if (GameObject* o = shown()) o->setActive(false);
}

}  // namespace velorun
