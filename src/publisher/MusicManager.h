#pragma once

#include "platform/Component.h"

namespace velorun {

class GameObject;

// The overlay's music switch: profile "music" (1 on, 0 off) drives its own named gain of the
// audio device and which of the two icons shows, every frame.
class MusicManager : public ComponentOf<MusicManager> {
  public:
    static constexpr int kOn = 1;
    static constexpr int kOff = 0;
    static constexpr std::string_view kGain = "music";

    GameObject* music_on = nullptr;   // set on the scene object
    GameObject* music_off = nullptr;  // set on the scene object

    void awake() override;
    void update() override;
    void remap(const CloneMap& map) override;
    bool runOperation(std::string_view op) override;

    void setMusic(int num);
    // Button operations: "MusicOn" and "MusicOff".
    void MusicOn() { setMusic(kOn); }
    void MusicOff() { setMusic(kOff); }
};

}  // namespace velorun
