#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "menu/BikeCatalogue.h"
#include "menu/KitDesigner.h"
#include "menu/MenuController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "platform/ui/EventSystem.h"
#include "publisher/LocalizationManager.h"
#include "race/OpenEndedResults.h"
#include "race/StageResults.h"
#include "reliability/ProfileChecks.h"
#include "reliability/TempFolder.h"
#include "scenes/MenuSceneBuilder.h"
#include "shared/GameDataManager.h"
#include "shared/PlayerProfile.h"
#include "shared/ProfileKeys.h"

namespace velorun {
namespace {

using test::ProfileChecks;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kShopGold = 1000000;
constexpr int kLevels = PlayerProfile::kLevelCount;
constexpr int kBikes = PlayerProfile::kBikeCount;
constexpr int kFramesBetweenSteps = 8;  // writes per frame of the menu
constexpr int kResetOdds = 20;          // one profile reset in this many career writes
constexpr int kKillsPerWriter = 60;
constexpr int kMaxKillDelayMicros = 30000;
constexpr int kWriterSetUpFailed = 3;
constexpr std::array<std::string_view, 3> kStats = {ProfileKeys::Speed, ProfileKeys::Accel,
                                                    ProfileKeys::Turn};

enum class Writer { Shop, Career };

struct Prices {
    std::vector<int> bikes;   // by bike number - 1
    std::vector<int> levels;  // unlock price by level index
};

// The menu scene's real prices, read from a menu built on a store in memory.
Prices menuPrices() {
    GameDataManager::resetForTests();
    LocalizationManager::resetForTests();
    Engine engine;
    engine.scenes().add(0, "Menu", [](Engine& e) { MenuSceneBuilder::build(e); });
    engine.loadSceneNow(0);
    engine.step(kFrame);
    const MenuController* menu = MenuController::instance();
    Prices prices;
    if (menu) prices = {menu->widgets.priceArray, menu->widgets.unlockPriceArray};
    engine.loadSceneNow(0);  // the controller goes with its scene
    GameDataManager::resetForTests();
    LocalizationManager::resetForTests();
    return prices;
}

// The game's menu on the profile file, driven through the handlers its buttons call, plus
// the race's result writers; it never stops by itself.
class ProfileWriter {
  public:
    ProfileWriter(const std::filesystem::path& file, std::uint32_t seed) : random_(seed) {
        std::string error;
        auto prefs = Prefs::open(file, error);
        if (!prefs) _exit(kWriterSetUpFailed);
        engine_.setPrefs(std::move(prefs));
        engine_.scenes().add(0, "Menu", [](Engine& e) { MenuSceneBuilder::build(e); });
        openMenu();
    }

    [[noreturn]] void run(Writer kind, int readyFd) {
        const char ready = 1;
        if (write(readyFd, &ready, 1) != 1) _exit(kWriterSetUpFailed);
        for (std::uint64_t n = 1;; ++n) {
            kind == Writer::Shop ? shopStep() : careerStep();
            if (n % kFramesBetweenSteps == 0) engine_.step(kFrame);
        }
    }

  private:
    void openMenu() {
        engine_.loadSceneNow(0);
        engine_.step(kFrame);
        menu_ = MenuController::instance();
        if (!menu_) _exit(kWriterSetUpFailed);
        names_.clear();
    }

    // The handler then reads this name as the pressed control.
    void press(const std::string& name) {
        GameObject*& o = names_[name];
        if (!o) o = &engine_.world().createObject(name);
        EventSystem::find(engine_.world())->setSelectedGameObject(o);
    }

    int pick(int lo, int hiInclusive) { return random_.range(lo, hiInclusive + 1); }

    void shopStep() {
        const int bike = pick(1, kBikes);
        switch (pick(0, 3)) {
            case 0:
                press("Buy-" + std::to_string(bike));
                menu_->BuyBike();
                break;
            case 1: {
                const int stat = pick(0, 2);
                const char* names[] = {"ImproveSpeed-", "ImproveAccel-", "ImproveTurn-"};
                press(names[stat] + std::to_string(bike) + "-" +
                      std::to_string(BikeCatalogue::upgradePrice(bike)));
                if (stat == 0) menu_->IncreaseSpeed();
                if (stat == 1) menu_->IncreaseAccel();
                if (stat == 2) menu_->IncreaseTurn();
                break;
            }
            case 2:
                press("Pay-" + std::to_string(pick(1, kLevels - 1)));
                menu_->Pay();
                break;
            default:
                press("Use-" + std::to_string(bike));
                menu_->UseBike();
                break;
        }
    }

    void careerStep() {
        Prefs& prefs = engine_.prefs();
        switch (pick(0, 7)) {
            case 0:
            case 1:
                shopStep();
                break;
            case 2: {
                StageResults::Race race;
                race.maxTime = 100.0f;
                race.halfTime = 60.0f;
                race.goalTime = 30.0f;
                race.timer = static_cast<float>(pick(0, 100));
                race.control = pick(0, 1);
                race.levelID = pick(0, kLevels - 1);
                race.prize = pick(10, 300);
                StageResults().settle(prefs, race);
                break;
            }
            case 3:
                OpenEndedResults::scoreEndless(prefs, pick(0, 8), pick(0, 1),
                                               random_.range(0.0f, 5000.0f));
                OpenEndedResults::scoreSurvival(prefs, pick(0, 8), pick(0, 1),
                                                random_.range(0.0f, 600.0f), pick(0, 99));
                break;
            case 4:
                PlayerProfile(prefs).addGold(pick(1, 50));  // a coin or a video reward
                menu_->map().setAdLevel(pick(0, kLevels - 1));
                menu_->ShowRewardedAd();
                break;
            case 5: {
                KitDesigner::Kit kit;
                kit.maillot = pick(1, 10);
                kit.culote = pick(1, 7);
                kit.maillot1 = glm::vec4(random_.value(), random_.value(), random_.value(), 1.0f);
                kit.culote2 = glm::vec4(random_.value(), random_.value(), random_.value(), 1.0f);
                KitDesigner::payAndSave(prefs, kit);
                break;
            }
            case 6:
                prefs.setInt(ProfileKeys::Control, pick(0, 1));
                prefs.setInt(ProfileKeys::Sound, pick(0, 1));
                break;
            default:
                // The overlay's reset: every key goes, then the menu loads and starts again.
                if (pick(1, kResetOdds) == 1) {
                    prefs.deleteAll();
                    prefs.setString(ProfileKeys::OverlayLang, "zh");
                    openMenu();
                }
                break;
        }
    }

    Engine engine_;
    Random random_;
    MenuController* menu_ = nullptr;
    std::map<std::string, GameObject*> names_;
};

// Starts a writer on the file, lets it run for a random moment after it is ready and kills
// it. The result is the signal that ended it (SIGKILL) or, when it ended on its own, minus
// its exit status.
int killWriterAtRandom(const std::filesystem::path& file, Writer kind, std::mt19937& rng) {
    int fds[2];
    if (pipe(fds) != 0) return 0;
    const std::uint32_t seed = rng();
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        GameDataManager::resetForTests();
        LocalizationManager::resetForTests();
        ProfileWriter(file, seed).run(kind, fds[1]);
    }
    close(fds[1]);
    char ready = 0;
    const bool started = read(fds[0], &ready, 1) == 1;
    close(fds[0]);
    if (started) {
        std::uniform_int_distribution<int> delay(0, kMaxKillDelayMicros);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        kill(pid, SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) return WTERMSIG(status);
    return -WEXITSTATUS(status);
}

// A profile ready for shopping: first run, a large balance and every stage waiting to be
// paid for, written as one change.
void prepareShop(const std::filesystem::path& file) {
    std::filesystem::remove(file);
    std::string error;
    auto prefs = Prefs::open(file, error);
    ASSERT_TRUE(prefs) << error;
    Prefs::Transaction change(*prefs);
    PlayerProfile(*prefs).initialiseFirstRun();
    prefs->setInt(ProfileKeys::Gold, kShopGold);
    prefs->setString(ProfileKeys::Levels, "0" + std::string(kLevels - 1, 'L'));
    ASSERT_TRUE(change.commit());
}

// Tokens spent in the shop, as the profile shows it: bikes owned beyond the first, upgrade
// levels and stages opened.
long long valueBought(const ProfileChecks::Rows& rows, const Prices& prices) {
    const auto text = [&](std::string_view key) {
        const auto found = rows.find(key);
        return found == rows.end() ? std::string() : found->second.text;
    };
    long long value = 0;
    const std::string bikes = text(ProfileKeys::Bikes);
    for (int b = 2; b <= kBikes && b <= static_cast<int>(bikes.size()); ++b) {
        if (bikes[b - 1] != '0') value += prices.bikes.at(b - 1);
    }
    for (std::string_view stat : kStats) {
        const std::string levels = text(stat);
        for (int b = 1; b <= kBikes && b <= static_cast<int>(levels.size()); ++b) {
            value += static_cast<long long>(levels[b - 1] - '0') * BikeCatalogue::upgradePrice(b);
        }
    }
    const std::string states = text(ProfileKeys::Levels);
    for (int i = 1; i < kLevels && i < static_cast<int>(states.size()); ++i) {
        if (states[i] == '0') value += prices.levels.at(i);
    }
    return value;
}

// Kills writers on one profile file, checking the file after each kill.
void killAndCheck(Writer kind, std::uint32_t seed) {
    const Prices prices = menuPrices();
    ASSERT_EQ(prices.bikes.size(), static_cast<std::size_t>(kBikes));
    ASSERT_EQ(prices.levels.size(), static_cast<std::size_t>(kLevels));
    test::TempFolder folder;
    const auto file = folder.path() / Prefs::profileFileName;
    if (kind == Writer::Shop) prepareShop(file);
    std::mt19937 rng(seed);
    long long lastBought = 0;
    for (int kill = 1; kill <= kKillsPerWriter; ++kill) {
        const int ended = killWriterAtRandom(file, kind, rng);
        ASSERT_EQ(ended, SIGKILL) << "kill " << kill << ": the writer ended by itself ("
                                  << (ended < 0 ? "exit status " + std::to_string(-ended)
                                                : "signal " + std::to_string(ended))
                                  << ")";
        std::vector<std::string> problems;
        const auto rows = ProfileChecks::read(file, problems);
        ASSERT_TRUE(rows) << "kill " << kill << ": " << problems.front();
        problems = ProfileChecks::problemsOf(*rows);
        ASSERT_TRUE(problems.empty()) << "kill " << kill << ": " << problems.front();
        std::string error;
        ASSERT_TRUE(Prefs::open(file, error)) << "kill " << kill << ": " << error;
        ASSERT_TRUE(rows->contains(ProfileKeys::M1) || kind == Writer::Career)
            << "kill " << kill << ": the first-run marker is gone";
        if (kind != Writer::Shop) continue;
        // Every token that left the balance bought something that stayed, and back.
        const long long spent = kShopGold - rows->at(std::string(ProfileKeys::Gold)).number;
        lastBought = valueBought(*rows, prices);
        ASSERT_EQ(spent, lastBought) << "kill " << kill << ": tokens and goods disagree";
    }
    if (kind == Writer::Shop) {
        EXPECT_GT(lastBought, 0) << "the writers bought nothing";
    }
}

// A shopping spree killed at random moments: the balance always pays for exactly what the
// profile holds, so a purchase is never half kept.
TEST(ProfileCrash, AKilledShopperNeverPaysWithoutGettingTheGoods) {
    killAndCheck(Writer::Shop, 20260101u);
}

// Every writer of the career (shop, stage results, records, rewards, kit, settings and the
// profile reset with the first run after it) killed at random moments: the store opens,
// every key holds a whole value of its kind, and the first-run set is all there or not at all.
TEST(ProfileCrash, AKilledCareerLeavesEveryKeyWholeAndOfItsKind) {
    killAndCheck(Writer::Career, 20260102u);
}

}  // namespace
}  // namespace velorun
