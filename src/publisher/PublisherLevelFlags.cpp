#include "publisher/PublisherLevelFlags.h"

#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/World.h"
#include "publisher/LevelFlagHolder.h"
#include "shared/ProfileKeys.h"

namespace velorun {

void PublisherLevelFlags::openAll(World& world, Prefs& prefs) {
    // The reward windows outlive the menu: in a race scene there is no menu to ask.
    if (LevelFlagHolder* holder = world.findObjectOfType<LevelFlagHolder>()) {
        holder->openAllLevelFlags();
        return;
    }
    writeAllOpen(prefs);
}

void PublisherLevelFlags::writeAllOpen(Prefs& prefs) {
    Prefs::Transaction change(prefs);
    for (int i = 0; i < kFlagCount; ++i) {
        const std::string key = ProfileKeys::levelFlag(i);
        if (prefs.getInt(key) == 0) prefs.setInt(key, 1);
    }
    change.commit();
}

}  // namespace velorun
