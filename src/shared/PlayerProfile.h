#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace velorun {

class Prefs;

// Typed reading and writing of the profile keys. Values edited outside the game
// (wrong lengths, bad digits, bad colours) read safely and are never written
// back unless the game itself changes that key.
class PlayerProfile {
  public:
    static constexpr int kLevelCount = 22;
    static constexpr int kBikeCount = 5;
    static constexpr int kMaxUpgrade = 5;
    static constexpr int kFirstRunGold = 50;
    static constexpr std::string_view kFirstRunLevels = "0XXXXXXXXXXXXXXXXXXXXX";
    static constexpr std::string_view kFirstRunCups = "0000000000000000000000";
    static constexpr std::string_view kFirstRunBikes = "20000";
    static constexpr std::string_view kFirstRunUpgrades = "00000";
    static constexpr std::string_view kDarkColor = "000000";
    static constexpr std::string_view kLightColor = "FFFFFF";

    explicit PlayerProfile(Prefs& prefs) : prefs_(prefs) {}

    // When the menu controller is created: the publisher's first level and bike flags.
    void writeMenuCreationFlags();
    // At menu start-up: the first-run values (marker "M1"), then the keys tested one by one.
    void initialiseFirstRun();

    // Per-position strings, always of their full length when read.
    std::string levels() const;
    std::string cups() const;
    std::string bikes() const;
    std::string upgrades(std::string_view key) const;
    // The level's state character ('X', 'L', '0'..'3').
    char levelState(int levelIndex) const;
    // Awards of a level: its digit, 0 for 'X', 'L' or anything else.
    int awards(int levelIndex) const;
    void setLevelState(int levelIndex, char state);
    void setCup(int levelIndex);
    // The bike in the last position holding '2'; bike 1 when none does.
    int equippedBike() const;
    int upgradeLevel(std::string_view key, int bike) const;
    void setUpgradeLevel(std::string_view key, int bike, int level);

    int gold() const;
    void setGold(int tokens);
    // Pays only when the stored balance covers the price; the balance never goes negative.
    bool spendGold(int price);
    void addGold(long long tokens);
    // Every token sum goes through here: it saturates at 0 and at the int limit, so a
    // balance edited up to the limit stays there instead of wrapping negative.
    static int tokenSum(long long balance, long long tokens);

    // A kit colour; a bad stored string logs its error and reads as the first-run colour.
    glm::u8vec4 color(std::string_view key) const;

    static std::string withCharAt(std::string_view text, int index, char c);
    static char upgradeDigit(int level);

  private:
    std::string fixedLength(std::string_view key, std::string_view firstRun, char fill) const;
    std::string_view firstRunColor(std::string_view key) const;

    Prefs& prefs_;
};

}  // namespace velorun
