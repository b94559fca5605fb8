// The profile as a store edited outside the game: any key of the profile may hold any value
// of any kind. The profile's readers and writers, the shop, the level map and the result
// writers must all read it safely, then the menu starts on it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "menu/BikeShop.h"
#include "menu/LevelMap.h"
#include "menu/MenuController.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "publisher/LocalizationManager.h"
#include "race/OpenEndedResults.h"
#include "race/StageResults.h"
#include "scenes/MenuSceneBuilder.h"
#include "shared/GameDataManager.h"
#include "shared/PlayerProfile.h"
#include "shared/ProfileKeys.h"

namespace {

using velorun::ProfileKeys;

// A record's first byte picks the key modulo the table's 31 entries, so byte 33 lands on index 2,
// Cups. Adding or reordering entries changes which key a saved input reaches.
constexpr std::string_view kKeys[] = {ProfileKeys::Gold,
                                      ProfileKeys::Levels,
                                      ProfileKeys::Cups,
                                      ProfileKeys::Bikes,
                                      ProfileKeys::Speed,
                                      ProfileKeys::Accel,
                                      ProfileKeys::Turn,
                                      ProfileKeys::Control,
                                      ProfileKeys::Sound,
                                      ProfileKeys::Lang,
                                      ProfileKeys::OverlayLang,
                                      ProfileKeys::Score,
                                      ProfileKeys::AdControl,
                                      ProfileKeys::MaxMeters,
                                      ProfileKeys::MaxAccelMeters,
                                      ProfileKeys::TotalMeters,
                                      ProfileKeys::MaxTime,
                                      ProfileKeys::MaxAccelTime,
                                      ProfileKeys::TotalTime,
                                      ProfileKeys::M1,
                                      ProfileKeys::M2,
                                      ProfileKeys::C1,
                                      ProfileKeys::C2,
                                      ProfileKeys::TipoMaillot,
                                      ProfileKeys::TipoCulote,
                                      ProfileKeys::Music,
                                      ProfileKeys::UnlockLevel,
                                      "levels0",
                                      "levels5",
                                      "BuyBtn0",
                                      "BuyBtn3"};
constexpr float kFrame = 1.0f / 60.0f;

// Reads records of (key, kind, value) from the input: an int or float takes four bytes, a
// text takes a length byte and that many bytes.
class Records {
  public:
    // The bytes are borrowed, not copied, so the input must outlive the reader.
    Records(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // Stores one record and moves past it. False means the input has run out: fewer than two bytes
    // for key and kind, or fewer than four for a number. Every true return has consumed at least
    // two bytes, so a loop on it must end.
    bool storeNext(velorun::Prefs& prefs) {
        if (left() < 2) return false;
        const std::string_view key = kKeys[data_[at_++] % std::size(kKeys)];
        // 0 is an int, 1 a float and 2 a text, whatever kind the game itself keeps under that key.
        const int kind = data_[at_++] % 3;
        if (kind == 2) {
            const std::size_t length = left() ? data_[at_++] : 0;
            // The length is cut to what remains instead of rejecting the record. The bytes 0, 2,
            // 3, 'a', 'b' select Gold as text with length 3, but two bytes are left, so "ab" is
            // stored.
            const std::size_t n = length < left() ? length : left();
            prefs.setString(key, std::string_view(reinterpret_cast<const char*>(data_ + at_), n));
            at_ += n;
            return true;
        }
        if (left() < 4) return false;
        std::uint32_t bits = 0;
        // Copied with memcpy because at_ can be at an unaligned offset after a text record.
        std::memcpy(&bits, data_ + at_, sizeof bits);
        at_ += sizeof bits;
        if (kind == 0) {
            prefs.setInt(key, static_cast<int>(bits));
        } else {
            // The same four bytes are reinterpreted, not converted, so NaN, infinities and
            // denormals can all reach the profile.
            float value = 0.0f;
            std::memcpy(&value, &bits, sizeof value);
            prefs.setFloat(key, value);
        }
        return true;
    }

  private:
    // The subtraction is unsigned; it cannot wrap because each advance of at_ is checked against
    // this value first.
    std::size_t left() const { return size_ - at_; }
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Calls the profile's getters and discards the results: the test is that no stored value makes a
// read crash. The level loop starts at -1 and includes kLevelCount itself, so the indexes go
// beyond the usual ones too.
void readEverything(velorun::Prefs& prefs) {
    velorun::PlayerProfile profile(prefs);
    for (int i = -1; i <= velorun::PlayerProfile::kLevelCount; ++i) {
        (void)profile.levelState(i);
        (void)profile.awards(i);
    }
    (void)profile.cups();
    (void)profile.equippedBike();
    for (std::string_view stat : {ProfileKeys::Speed, ProfileKeys::Accel, ProfileKeys::Turn}) {
        // Runs from 0 to one past kBikeCount, while the shop calls below use 1 to kBikeCount.
        for (int bike = 0; bike <= velorun::PlayerProfile::kBikeCount + 1; ++bike) {
            (void)profile.upgradeLevel(stat, bike);
        }
    }
    for (std::string_view colour :
         {ProfileKeys::M1, ProfileKeys::M2, ProfileKeys::C1, ProfileKeys::C2}) {
        (void)profile.color(colour);
    }
}

// Runs the code that changes the profile on top of whatever the input stored. No outcome is
// asserted, since whether a purchase or payment goes through depends on those stored values.
void writeEverything(velorun::Prefs& prefs) {
    velorun::PlayerProfile profile(prefs);
    velorun::BikeShop shop(prefs);
    for (int bike = 1; bike <= velorun::PlayerProfile::kBikeCount; ++bike) {
        shop.buy(bike, 1);
        shop.upgrade(ProfileKeys::Speed, bike, 1);
        shop.equip(bike);
    }
    velorun::LevelMap map(prefs);
    map.pay(3, 1);
    map.openByVideo(4);
    profile.setCup(2);
    profile.addGold(7);
    profile.spendGold(3);
    velorun::StageResults::Race race;
    race.levelID = 2;
    // Taken from the profile rather than fixed, so an arbitrary stored number travels on into the
    // result writers, as lang does below.
    race.control = prefs.getInt(ProfileKeys::Control);
    race.prize = 10;
    velorun::StageResults().settle(prefs, race);
    const int lang = prefs.getInt(ProfileKeys::Lang);
    velorun::OpenEndedResults::scoreEndless(prefs, lang, race.control, 123.0f);
    velorun::OpenEndedResults::scoreSurvival(prefs, lang, race.control, 45.5f, 3);
}

}  // namespace

// Each input goes through the same order: clear, store the records, read, start the menu, write,
// read again. The engine is kept between inputs, so everything else an input leaves behind has to
// be reset at the top.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    velorun::Log::setQuiet(true);
    // One engine for the whole run: the menu's art is made once and each input reloads the
    // scene, as a return to the menu does.
    static velorun::Engine& engine = *[] {
        // Runs on the first input only. The engine is never deleted, so no destructor runs for it
        // at exit.
        auto* e = new velorun::Engine;
        e->scenes().add(0, "Menu",
                        [](velorun::Engine& en) { velorun::MenuSceneBuilder::build(en); });
        return e;
    }();
    // The resets and deleteAll come before any record is stored, so a failure depends on its own
    // input and not on earlier ones.
    velorun::GameDataManager::resetForTests();
    velorun::LocalizationManager::resetForTests();
    velorun::Prefs& prefs = engine.prefs();
    prefs.deleteAll();
    Records records(data, size);
    while (records.storeNext(prefs)) {
    }
    readEverything(prefs);
    // The menu starts on what is stored (and fills in the first run when "M1" is missing).
    engine.loadSceneNow(0);
    engine.step(kFrame);
    engine.step(kFrame);
    writeEverything(prefs);
    // The second read meets what the writers made of the stored values, and the step after it lets
    // the running menu meet a profile changed underneath it.
    readEverything(prefs);
    engine.step(kFrame);
    return 0;
}
