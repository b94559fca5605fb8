#pragma once

#include <string_view>

namespace velorun {

// The five bikes of the garage and the figures the menu shows for them.
class BikeCatalogue {
  public:
    static constexpr int kBikes = 5;
    static constexpr int kUpgradeStepPerBike = 100;  // every step of bike n costs 100 * n

    struct Bike {
        std::string_view name;
        float speed;  // km/h
        float acceleration;
        float turn;
    };

    static bool valid(int bike) { return bike >= 1 && bike <= kBikes; }
    // Bike 1 for a number outside 1-5.
    static const Bike& bike(int n);
    static int upgradePrice(int bike) { return kUpgradeStepPerBike * bike; }

    // The figures with upgrade levels s, a, t.
    static float speed(int bike, int s) { return BikeCatalogue::bike(bike).speed + s; }
    static float acceleration(int bike, int a) {
        return BikeCatalogue::bike(bike).acceleration + 0.1f * a;
    }
    static float turn(int bike, int t) { return BikeCatalogue::bike(bike).turn + 0.1f * t; }
};

}  // namespace velorun
