#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/TourPlan.h"
#include "platform/Component.h"

namespace velorun {

class GameController;
class GameObject;
class MenuController;
class UiButton;
class World;

// Plays the whole tour as a player would, with the autopilot riding each stage: from the
// prologue on, a won stage goes on to the next one through the end panel's next button and
// its unlock offer (tokens, or the video when they are short); a lost stage is retried up to
// kMaxTries times. When the garage plan's next purchase is affordable, the runner goes back to
// the menu instead, buys in the garage, and opens and launches the next stage from the level
// map. Every step is a press of the control a player would press, through its handler.
//
// One JSON line per stage goes to the sink; the finished tour's profile goes into the run
// report, and the run ends.
class TourRunner : public ComponentOf<TourRunner> {
  public:
    static constexpr const char* kObjectName = "TourRunner";
    static constexpr int kMaxTries = 3;
    static constexpr int kFirstLevel = 1;
    static constexpr float kOnEndPanel = 0.5f;  // seconds the player looks at the result
    static constexpr float kMenuPause = 0.25f;  // seconds between two presses in the menu
    // A scene that makes no progress for this long (game seconds) stops the tour.
    static constexpr float kStuckSeconds = 900.0f;

    enum class Outcome { Running, Finished, Stopped };
    using LineSink = std::function<void(const std::string&)>;

    // Creates the runner's object, kept across scene loads; the tour ends after `lastLevel`.
    static TourRunner& install(World& world, int lastLevel, LineSink sink);

    void update() override;

    Outcome outcome() const { return outcome_; }
    int lastLevel = 22;
    LineSink sink;

  private:
    enum class Step { Race, Offer, Leaving, MenuGarage, MenuMap, MenuDialog, MenuLaunch };

    void newScene();
    void raceStep(GameController& race);
    void menuStep(MenuController& menu);
    void stageOver(GameController& race);
    void goOn(GameController& race);
    void answerOffer(GameController& race);
    bool shop(MenuController& menu);
    void selectBike(MenuController& menu, int bike);
    void openNextFromMap(MenuController& menu);
    void answerDialog(MenuController& menu);
    void launchFromMap();
    void stop(const std::string& why);
    void finish();
    void writeStageLine(const GameController& race);
    void writeProfile(std::string_view outcome);

    TourPlan::Garage garage();
    std::optional<int> nextPurchasePrice();
    // Presses a control as the pointer would: it becomes the pressed one and is clicked.
    bool press(GameObject* control);
    bool press(UiButton* button);
    GameObject* findControl(const std::string& name);
    static bool endPanelShown(const GameController& race);

    Outcome outcome_ = Outcome::Running;
    Step step_ = Step::Race;
    std::uint64_t scene_ = ~std::uint64_t{0};
    int level_ = kFirstLevel;  // the stage being played
    int tries_ = 0;
    int won_ = 0;
    bool scored_ = false;  // this scene's result is written
    float wait_ = 0.0f;
    float inScene_ = 0.0f;
    std::string unlockedBy_ = "start";
    std::vector<std::string> bought_;
    std::vector<int> bikePrices_;  // learnt from the garage
    int pendingUnlock_ = 0;        // level index the map dialog opens
};

}  // namespace velorun
