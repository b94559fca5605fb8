#pragma once

namespace velorun {

// The rider's game mode: 0 plain, 1 Endless, 2 obstacle stages, 3 Survival, 4 Energy.
enum GameMode : int {
    PlainMode = 0,
    EndlessMode = 1,
    SpecsMode = 2,
    SurvivalMode = 3,
    EnergyMode = 4
};

}  // namespace velorun
