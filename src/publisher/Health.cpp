/*
 * Leads from application start to the menu by way of the notice scene. start() asks the bridge for
 * the channel, then either leaves at once or schedules DownHealth() by name, and stores the
 * languages in both cases.
 */
#include "publisher/Health.h"

#include "platform/CloneMap.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "publisher/Channel.h"
#include "publisher/Constant.h"
#include "publisher/DesktopHost.h"
#include "shared/Language.h"
#include "shared/ProfileKeys.h"

namespace velorun {

void Health::Initialize(Engine& engine) {
    // Loading the scene again when it is already the current one would be redundant.
    if (engine.sceneName() == kSceneName) return;
    if (!engine.loadScene(kSceneName)) Log::error("the notice scene '{}' is missing", kSceneName);
}

bool Health::skipsNotice(std::string_view channel) {
    return channel == Channel::None || channel == Channel::Overseas ||
           channel == Channel::HuaweiEducation;
}

void Health::start() {
    Constant* bridge = Constant::instance();
    // Without a bridge the channel is Channel::None, which skips the notice.
    const std::string channel = bridge ? bridge->getChannel() : std::string(Constant::kTestChannel);
    const bool skip = skipsNotice(channel);
    if (health) health->setActive(!skip);
    if (skip) {
        DownHealth();
    } else {
        // The name has to match the entry in runOperation().
        invoke("DownHealth", kNoticeSeconds);
    }
    // Both run before the scene change takes effect, at the end of this frame.
    writeLanguages(channel);
}

// A menuLanguage set on the host wins over the channel. Otherwise "overseas" stores "en" with
// English, and every other channel "zh" with Chinese. One transaction covers both keys, and each
// path commits it.
void Health::writeLanguages(std::string_view channel) {
    // The desktop player keeps the language of their system (or of --lang).
    Prefs::Transaction change(prefs());
    const DesktopHost* host = world().findObjectOfType<DesktopHost>();
    if (host && host->menuLanguage) {
        // overlayLanguage() has a value here because menuLanguage was just checked.
        prefs().setString(ProfileKeys::OverlayLang, *host->overlayLanguage());
        prefs().setInt(ProfileKeys::Lang, *host->menuLanguage);
        change.commit();
        return;
    }
    const bool overseas = channel == Channel::Overseas;
    prefs().setString(ProfileKeys::OverlayLang, overseas ? "en" : "zh");
    prefs().setInt(ProfileKeys::Lang, overseas ? Language::English : Language::Chinese);
    change.commit();
}

bool Health::runOperation(std::string_view op) {
    return dispatch<Health>(op, {{"DownHealth", &Health::DownHealth}});
}

void Health::remap(const CloneMap& map) {
    health = map.map(health);
}

void Health::DownHealth() {
    engine().loadScene(kMenuScene);
}

}  // namespace velorun
