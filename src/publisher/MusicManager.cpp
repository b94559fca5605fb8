#include "publisher/MusicManager.h"

#include "platform/CloneMap.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "shared/ProfileKeys.h"

namespace velorun {

namespace {
void show(GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}
}  // namespace

void MusicManager::awake() {
    if (!prefs().hasKey(ProfileKeys::Music)) prefs().setInt(ProfileKeys::Music, kOn);
}

void MusicManager::update() {
    const int music = prefs().getInt(ProfileKeys::Music, kOn);
    if (music != kOn && music != kOff) return;
    const bool on = music == kOn;
    // Its own gain, not the master volume: the menu's sound switch has another one, and what
    // is heard is on only while both are.
    engine().audio().setGain(kGain, on ? 1.0f : 0.0f);
    show(music_on, on);
    show(music_off, !on);
}

void MusicManager::remap(const CloneMap& map) {
    music_on = map.map(music_on);
    music_off = map.map(music_off);
}

bool MusicManager::runOperation(std::string_view op) {
    return dispatch<MusicManager>(
        op, {{"MusicOn", &MusicManager::MusicOn}, {"MusicOff", &MusicManager::MusicOff}});
}

void MusicManager::setMusic(int num) {
    prefs().setInt(ProfileKeys::Music, num);
}

}  // namespace velorun
