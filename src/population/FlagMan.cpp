/*
 * Shows one random flag out of a set of copies parented to the hand. GenerateFlag has prepareFlags
 * build the copies if there are none yet, hides the flag shown before, then activates the new
 * pick, so preparing early leaves only a switch of visibility for later.
 */
#include "population/FlagMan.h"

#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/World.h"

namespace velorun {

void FlagMan::start() {
    if (autogenerate) GenerateFlag();
}

void FlagMan::remap(const CloneMap& map) {
    // The hand is part of the copied figure; the flag templates stay shared.
    if (flagPos) flagPos = &map.map(&flagPos->gameObject())->transform();
    currentFlag = nullptr;
    // An empty held_ makes prepareFlags build this figure's own set instead of returning early.
    held_.clear();
}

void FlagMan::prepareFlags() {
    if (!held_.empty() || flags.empty()) return;
    GameObject* hand = flagPos ? &flagPos->gameObject() : &gameObject();
    held_.reserve(flags.size());
    for (GameObject* flag : flags) {
        // Null templates are skipped, so held_ can be shorter than flags; the pick is therefore
        // drawn from held_.
        if (!flag) continue;
        GameObject& copy = world().instantiate(*flag, hand);
        copy.transform().setLocalPosition(glm::vec3(0.0f));
        copy.transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        copy.setActive(false);
        held_.push_back(&copy);
    }
}

void FlagMan::GenerateFlag() {
    prepareFlags();
    if (held_.empty()) {
        Log::error("FlagMan: {} has no flags to hold", gameObject().name());
        return;
    }
    RemoveFlag();
    const int pick = random().range(0, static_cast<int>(held_.size()));
    currentFlag = held_[static_cast<std::size_t>(pick)];
    currentFlag->setActive(true);
}

void FlagMan::RemoveFlag() {
    if (currentFlag) currentFlag->setActive(false);
    currentFlag = nullptr;
}

}  // namespace velorun
