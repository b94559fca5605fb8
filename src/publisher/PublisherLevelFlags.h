#pragma once

namespace velorun {

class Prefs;
class World;

// The publisher's per-level flags ("levels" + index, 1 = open). Opening them all is left to
// the scene's LevelFlagHolder (the menu) when there is one; a reward window that pays it while
// no menu is alive (it survives into the race scenes) writes the same flags itself, and the
// menu picks them up when it starts again.
class PublisherLevelFlags {
  public:
    // One flag per level of the map.
    static constexpr int kFlagCount = 22;

    static void openAll(World& world, Prefs& prefs);
    // The flag writes alone, for where no menu is alive.
    static void writeAllOpen(Prefs& prefs);
};

}  // namespace velorun
