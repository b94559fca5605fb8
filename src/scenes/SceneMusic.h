#pragma once

#include <memory>
#include <string_view>

namespace velorun {

class AudioClip;
class AudioSource;
class Resources;
class World;

// The scene's music: a looping source on its own object, started with the scene. It has no
// switch of its own: the sound and music switches turn the whole mix down (master volume and
// their named gains), and pausing a race silences it with everything else.
class SceneMusic {
  public:
    static constexpr std::string_view kObjectName = "Music";
    // Under the effects: the loops are mixed at half their peak and played at this volume.
    static constexpr float kVolume = 0.45f;

    static AudioSource& add(World& world, std::shared_ptr<const AudioClip> clip);
};

}  // namespace velorun
