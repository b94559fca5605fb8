#pragma once

#include <vector>

#include "platform/Component.h"

namespace velorun {

class GameObject;
class Transform;

// A flag-man at the roadside, waving one flag picked at random each time he is placed. The
// flags he may hold are copied into his hand once, hidden, so placing him during a race only
// shows one of them.
class FlagMan : public ComponentOf<FlagMan> {
  public:
    void start() override;
    void remap(const CloneMap& map) override;

    void GenerateFlag();
    void RemoveFlag();
    // Copies every flag template into the hand, hidden; done once, before the race.
    void prepareFlags();

    int current = 0;
    std::vector<GameObject*> flags;  // flag templates to choose from
    Transform* flagPos = nullptr;    // the hand holding the flag
    GameObject* currentFlag = nullptr;
    bool autogenerate = false;

  private:
    std::vector<GameObject*> held_;  // one hidden copy per flag template
};

}  // namespace velorun
