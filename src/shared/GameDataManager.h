#pragma once

#include <memory>

namespace velorun {

// In-memory record for the whole run, never saved: the bike last picked in the
// garage, the level picked on a publisher level button, and whether the menu
// should open the garage when it starts.
class GameDataManager {
  public:
    static GameDataManager& Instance();
    // For tests: forget the record so the next Instance() makes a fresh one.
    static void resetForTests();

    int index = 0;
    int number = 0;
    bool istrue = false;

  private:
    static std::unique_ptr<GameDataManager> instance;
};

}  // namespace velorun
