/*
 * Turns the raw values in Prefs into checked ones and back. The per-position strings are read
 * through fixedLength, so callers need to check only the position before indexing, and the setters
 * rebuild the full string and store it whole. Nothing is cached, so every getter reads prefs_
 * again. Level positions count from 0, bike numbers from 1.
 */
#include "shared/PlayerProfile.h"

#include <algorithm>
#include <limits>

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "shared/ColorString.h"
#include "shared/ProfileKeys.h"

namespace velorun {

namespace {
constexpr char kEquipped = '2';
constexpr char kNotReachable = 'X';
constexpr char kNoCup = '0';
constexpr char kCup = '1';
constexpr char kNoUpgrade = '0';
}  // namespace

void PlayerProfile::writeMenuCreationFlags() {
    // Written without testing for the keys; a repeated call stores the same values.
    prefs_.setInt(ProfileKeys::levelFlag(0), 1);
    prefs_.setInt(ProfileKeys::bikeFlag(0), 1);
}

// Each write sits behind a test for a missing key, so running this at every start leaves existing
// progress alone.
void PlayerProfile::initialiseFirstRun() {
    if (!prefs_.hasKey(ProfileKeys::M1)) {
        // "M1" marks the whole set, so the set is written as one change: a kill part way
        // must not leave the marker without the balance, bikes and records.
        Prefs::Transaction change(prefs_);
        prefs_.setString(ProfileKeys::M1, kDarkColor);
        prefs_.setString(ProfileKeys::M2, kLightColor);
        prefs_.setString(ProfileKeys::C1, kDarkColor);
        prefs_.setString(ProfileKeys::C2, kLightColor);
        prefs_.setInt(ProfileKeys::TipoMaillot, 1);
        prefs_.setInt(ProfileKeys::TipoCulote, 1);
        prefs_.setInt(ProfileKeys::Gold, kFirstRunGold);
        prefs_.setInt(ProfileKeys::Control, 0);
        prefs_.setInt(ProfileKeys::MaxMeters, 0);
        prefs_.setInt(ProfileKeys::MaxAccelMeters, 0);
        prefs_.setInt(ProfileKeys::TotalMeters, 0);
        prefs_.setString(ProfileKeys::Bikes, kFirstRunBikes);
        prefs_.setString(ProfileKeys::Speed, kFirstRunUpgrades);
        prefs_.setString(ProfileKeys::Accel, kFirstRunUpgrades);
        prefs_.setString(ProfileKeys::Turn, kFirstRunUpgrades);
        prefs_.setFloat(ProfileKeys::MaxTime, 0.0f);
        prefs_.setFloat(ProfileKeys::MaxAccelTime, 0.0f);
        prefs_.setFloat(ProfileKeys::TotalTime, 0.0f);
        prefs_.setString(ProfileKeys::Cups, kFirstRunCups);
        change.commit();
    }
    // Tested apart from the marker, so a profile that already has "M1" but lacks one of these keys
    // still receives its starting value.
    if (!prefs_.hasKey(ProfileKeys::Levels)) prefs_.setString(ProfileKeys::Levels, kFirstRunLevels);
    if (!prefs_.hasKey(ProfileKeys::Score)) prefs_.setInt(ProfileKeys::Score, 0);
    if (!prefs_.hasKey(ProfileKeys::AdControl)) prefs_.setInt(ProfileKeys::AdControl, 0);
    if (!prefs_.hasKey(ProfileKeys::Sound)) prefs_.setInt(ProfileKeys::Sound, 1);
}

// The first-run string serves twice: as the value when the key is missing, and as the length to
// enforce. For Bikes, a stored "201" reads as "20100" and "2010011" is cut to "20100". The stored
// text itself is not changed, so the error is logged again on each read until a setter rewrites
// the key.
std::string PlayerProfile::fixedLength(std::string_view key, std::string_view firstRun,
                                       char fill) const {
    if (!prefs_.hasKey(key)) return std::string(firstRun);
    std::string stored = prefs_.getString(key);
    if (stored.size() == firstRun.size()) return stored;
    Log::error("profile key '{}' has {} characters instead of {}; reading it padded or cut", key,
               stored.size(), firstRun.size());
    stored.resize(firstRun.size(), fill);
    return stored;
}

std::string PlayerProfile::levels() const {
    return fixedLength(ProfileKeys::Levels, kFirstRunLevels, kNotReachable);
}
std::string PlayerProfile::cups() const {
    return fixedLength(ProfileKeys::Cups, kFirstRunCups, kNoCup);
}
std::string PlayerProfile::bikes() const {
    return fixedLength(ProfileKeys::Bikes, kFirstRunBikes, '0');
}
std::string PlayerProfile::upgrades(std::string_view key) const {
    return fixedLength(key, kFirstRunUpgrades, kNoUpgrade);
}

char PlayerProfile::levelState(int levelIndex) const {
    // Checked before indexing; a position outside the tour reads as a level that cannot be
    // reached, which awards then counts as 0.
    if (levelIndex < 0 || levelIndex >= kLevelCount) return kNotReachable;
    return levels()[static_cast<std::size_t>(levelIndex)];
}

int PlayerProfile::awards(int levelIndex) const {
    char c = levelState(levelIndex);
    return (c >= '0' && c <= '3') ? c - '0' : 0;
}

// An index outside the text matches no position and returns the text unchanged: "0XX" with index 1
// and '0' gives "00X", with index 3 it stays "0XX".
std::string PlayerProfile::withCharAt(std::string_view text, int index, char c) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += static_cast<int>(i) == index ? c : text[i];
    }
    return out;
}

void PlayerProfile::setLevelState(int levelIndex, char state) {
    if (levelIndex < 0 || levelIndex >= kLevelCount) return;
    // Because levels() supplies every position, changing one level also stores the string at its
    // full length.
    prefs_.setString(ProfileKeys::Levels, withCharAt(levels(), levelIndex, state));
}

void PlayerProfile::setCup(int levelIndex) {
    if (levelIndex < 0 || levelIndex >= kLevelCount) return;
    prefs_.setString(ProfileKeys::Cups, withCharAt(cups(), levelIndex, kCup));
}

int PlayerProfile::equippedBike() const {
    std::string b = bikes();
    // Searching from the end settles duplicates: "21002" has '2' at positions 0 and 4, so the
    // result is bike 5.
    std::size_t pos = b.rfind(kEquipped);
    return pos == std::string::npos ? 1 : static_cast<int>(pos) + 1;
}

int PlayerProfile::upgradeLevel(std::string_view key, int bike) const {
    if (bike < 1 || bike > kBikeCount) return 0;
    char c = upgrades(key)[static_cast<std::size_t>(bike - 1)];
    int level = c - '0';
    // A digit above the maximum reads as 0, not as the maximum: '7' gives 0. Writing differs,
    // since upgradeDigit clamps 7 to '5'.
    return (level >= 0 && level <= kMaxUpgrade) ? level : 0;
}

char PlayerProfile::upgradeDigit(int level) {
    // The clamp keeps the result a single digit, which the one-character-per-bike layout depends
    // on.
    return static_cast<char>('0' + std::clamp(level, 0, kMaxUpgrade));
}

// Setting bike 1 to level 2 in a stored "03900" writes "23000": the '9' is out of range, so it is
// read and stored as 0.
void PlayerProfile::setUpgradeLevel(std::string_view key, int bike, int level) {
    if (bike < 1 || bike > kBikeCount) return;
    // Rebuilt from the safe reading of every position, so a stray digit is never copied.
    std::string out;
    for (int b = 1; b <= kBikeCount; ++b) {
        out += upgradeDigit(b == bike ? level : upgradeLevel(key, b));
    }
    prefs_.setString(key, out);
}

int PlayerProfile::gold() const {
    return prefs_.getInt(ProfileKeys::Gold);
}
void PlayerProfile::setGold(int tokens) {
    prefs_.setInt(ProfileKeys::Gold, std::max(0, tokens));
}

bool PlayerProfile::spendGold(int price) {
    int balance = gold();
    // A negative price is refused because subtracting it would raise the balance. With 50 tokens a
    // price of 50 leaves 0, and 51 is refused with nothing written.
    if (price < 0 || balance < price) return false;
    // The result of the write is passed on, so a caller should grant the purchase only on true.
    return prefs_.setInt(ProfileKeys::Gold, balance - price);
}

// Near the int limit, 2147483640 plus 100 gives 2147483647; at the other end, 30 plus -50 gives 0.
int PlayerProfile::tokenSum(long long balance, long long tokens) {
    constexpr long long kMost = std::numeric_limits<int>::max();
    // Each side is capped first, so the sum itself cannot overflow.
    const long long sum = std::clamp(balance, -kMost, kMost) + std::clamp(tokens, -kMost, kMost);
    return static_cast<int>(std::clamp<long long>(sum, 0, kMost));
}

void PlayerProfile::addGold(long long tokens) {
    // Unlike spendGold, this accepts a negative amount, which lowers the balance no further than
    // 0.
    prefs_.setInt(ProfileKeys::Gold, tokenSum(gold(), tokens));
}

std::string_view PlayerProfile::firstRunColor(std::string_view key) const {
    // Must agree with the colours initialiseFirstRun writes; a key other than these two gets the
    // light colour.
    return (key == ProfileKeys::M1 || key == ProfileKeys::C1) ? kDarkColor : kLightColor;
}

glm::u8vec4 PlayerProfile::color(std::string_view key) const {
    std::string stored = prefs_.getString(key, firstRunColor(key));
    if (auto c = ColorString::parse(stored)) return *c;
    Log::error("{}", ColorString::errorText(stored));
    // Dereferenced without a test because both first-run colours are six hex digits; a malformed
    // constant would make this undefined behaviour.
    return *ColorString::parse(firstRunColor(key));
}

}  // namespace velorun
