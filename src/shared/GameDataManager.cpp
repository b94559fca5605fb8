/*
 * Makes the one record on first use; resetForTests destroys it, which leaves references taken
 * earlier from Instance() dangling.
 */
#include "shared/GameDataManager.h"

namespace velorun {

std::unique_ptr<GameDataManager> GameDataManager::instance;

GameDataManager& GameDataManager::Instance() {
    if (!instance) instance = std::make_unique<GameDataManager>();
    return *instance;
}

void GameDataManager::resetForTests() {
    instance.reset();
}

}  // namespace velorun
