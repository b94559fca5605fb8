#include "menu/MenuContext.h"

#include "menu/MenuUi.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "platform/ui/EventSystem.h"
#include "publisher/Channel.h"
#include "publisher/Constant.h"
#include "shared/ProfileKeys.h"

namespace velorun {

Prefs& MenuContext::prefs() const {
    return owner_.prefs();
}

std::string MenuContext::channel() {
    Constant* bridge = Constant::instance();
    return bridge ? bridge->getChannel() : std::string(Channel::None);
}

std::string MenuContext::pressedName() const {
    EventSystem* events = EventSystem::find(owner_.world());
    GameObject* pressed = events ? events->currentSelectedGameObject() : nullptr;
    return pressed ? pressed->name() : std::string();
}

void MenuContext::afterVideo(std::function<void()> then) const {
    const Handle self = owner_.handle();
    World* w = &owner_.world();
    auto done = [w, self, then = std::move(then)] {
        if (w->resolveComponent(self)) then();
    };
    if (Constant* bridge = Constant::instance()) {
        bridge->openVideo(std::move(done));
        return;
    }
    done();
}

void MenuContext::tip(bool levelLocked) const {
    const std::string overlay = prefs().getString(ProfileKeys::OverlayLang);
    const auto text =
        levelLocked ? MenuTexts::levelLockedTip(overlay) : MenuTexts::notEnoughGoldTip(overlay);
    if (!text) return;
    if (Constant* bridge = Constant::instance()) bridge->showTip(*text);
}

void MenuContext::setLabel(UiText* widget, MenuTexts::Label label) const {
    if (auto text = MenuTexts::label(label, lang)) MenuUi::setText(widget, *text);
}

void MenuContext::setLabel(UiText* widget, int label) const {
    setLabel(widget, static_cast<MenuTexts::Label>(label));
}

}  // namespace velorun
