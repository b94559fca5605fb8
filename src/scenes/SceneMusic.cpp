/*
 * Creates a new object in the given world, gives it a looping AudioSource and returns that source;
 * a second call adds another object rather than reusing the first.
 */
#include "scenes/SceneMusic.h"

#include <string>
#include <utility>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"

namespace velorun {

AudioSource& SceneMusic::add(World& world, std::shared_ptr<const AudioClip> clip) {
    GameObject& holder = world.createObject(std::string(kObjectName));
    AudioSource& source = holder.addComponent<AudioSource>(std::move(clip), true);
    source.setLoop(true);
    source.setVolume(kVolume);
    return source;
}

}  // namespace velorun
