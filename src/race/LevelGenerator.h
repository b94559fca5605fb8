#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "race/LevelEntry.h"
#include "race/LevelReader.h"
#include "race/RaceGrid.h"
#include "shared/RouteLayout.h"
#include "shared/StageType.h"

namespace velorun {

class GameController;
class GameObject;
class LevelControl;
class LevelFile;
class Material;
class Transform;

// Turns the level number handed over from the menu into a race: selects the level's route,
// reads the level's entry of the level file and places start, finish, distance marker, zones,
// the rival grid, the peloton and the cars, and switches the spawners on by stage type. It
// works once, when its object is created, before any component of the scene starts; the
// other race components read its route (RouteLayout) and fields when they start.
class LevelGenerator : public ComponentOf<LevelGenerator, RouteLayout> {
  public:
    // Route slots used by Endless and Survival: the forward loop and its reversed twin.
    static constexpr int kOpenEndedRoute = 0;
    static constexpr int kReversedRoute = 11;
    static constexpr int kEnergyLevel = 21;  // Specs/EscapedMount here also drain energy
    static constexpr int kMountainStage = 2;
    static constexpr float kMountainRivalSpeed = 14.0f;
    static constexpr float kRivalSpeedMin = 1.3f;
    static constexpr float kRivalSpeedMax = 10.8f;
    static constexpr int kRivalsWithSetSpeed = 9;
    static constexpr int kRidersAbreast = 4;
    static constexpr float kRowSpacing = 2.0f;
    static constexpr int kRowsPerWaypoint = 2;
    static constexpr float kJitterMin = -0.11f;
    static constexpr float kJitterMax = 0.12f;
    static constexpr int kCarSpacing = 4;  // waypoints between cars
    static constexpr int kStartTemplates = 4;
    static constexpr int kStartCandidates = 2;  // per direction
    static constexpr const char* kRivalPrefix = "Corredor-";
    static constexpr const char* kPelotonRider = "Pelotonero";
    static constexpr const char* kCarPrefix = "Car-";

    void awake() override;

    // Lane of the i-th rider of a grid (1-based): -1.5, -0.5, +0.5, +1.5 across the road.
    static float laneOffset(int i);
    // The scenery set (block) a level's race shows; the scene's other blocks stay hidden.
    static int scenerySlot(int level);

    // Set-up and reading, run by awake; exposed so a test can drive them with its own file.
    void setUp();
    void readLevel(const LevelFile& file);

    // What the last read did: whether the entry existed and was read to its end.
    bool entryFound() const { return entryFound_; }
    const LevelReader::Result& readResult() const { return readResult_; }
    StageType stageType() const { return stageType_; }

    // Fields, as the other race components know them.
    int currentLevel = 0;
    std::shared_ptr<const LevelFile> XMLRead;
    std::optional<LevelEntry> level;
    LevelControl* lvlControl = nullptr;
    std::vector<GameObject*> enemyCyclist;  // scene: three rival rider templates
    GameObject* startTemplate = nullptr;    // scene: start templates for StartType 0..3
    GameObject* startTemplate2 = nullptr;
    GameObject* startTemplate3 = nullptr;
    GameObject* startTemplate4 = nullptr;
    GameObject* endTemplate = nullptr;  // scene: the finish, with its trigger
    GameObject* enemyCar = nullptr;     // scene: the car; child 0 / child 0 has the body
    GameObject* oneKm = nullptr;        // scene: the distance marker
    int startingPoint = 0;
    int endingPoint = 0;
    int pelotonStart = 0;
    GameObject* waypointObject = nullptr;
    std::vector<GameObject*> wayPointGroups;  // scene: route objects by level number
    std::vector<GameObject*> blockZones;      // scene: scenery sets by level number
    std::vector<GameObject*> zones;           // scene: switched on by ActiveZone
    std::string d1, d2, d3;
    float time1 = 0.0f;
    float time2 = 0.0f;
    float time3 = 0.0f;
    float enemyMaxSpeed = 0.0f;
    std::string type;
    int cars = 0;
    // scene: the race controller, handed on to the finish, rivals and cars placed here
    GameController* gameControl = nullptr;
    GameObject* shitGenerator = nullptr;  // scene: obstacle spawner
    GameObject* powGenerator = nullptr;   // scene: power-up spawner
    int lang = 0;
    std::vector<std::shared_ptr<Material>> matCar;  // scene: four car paints
    std::vector<int> startingPoints;                // scene: Endless/Survival starts
    int reverse = 0;
    bool autoAccel = false;
    int mountain = 0;
    int startType = 0;
    int pursuitMode = 0;

  private:
    using Why = std::string;

    LevelReader makeReader();
    void addDescriptionHandlers(LevelReader& reader);
    bool selectRoute();

    GameObject* waypoint(int index) const;
    bool needWaypoint(int index, Why& why) const;
    GameObject* startTemplateFor(int kind) const;
    GameObject& place(const GameObject& original, const GameObject& at);

    bool onStartPlayer(const LevelElement& e, Why& why);
    bool onHalf(const LevelElement& e, Why& why);
    bool onActiveZone(const LevelElement& e, Why& why);
    bool onEndPlayer(const LevelElement& e, Why& why);
    bool onCyclists(const LevelElement& e, Why& why);
    bool onPeloton(const LevelElement& e, Why& why);
    bool onCars(const LevelElement& e, Why& why);

    bool switchOnSpawnersAndFinish(Why& why);
    bool placeFinish(Why& why);
    void giveEnergyRules();
    bool isOpenEnded() const;

    // Where the grid and the cars go, for RaceGrid.
    RaceGrid::Road road();

    bool entryFound_ = false;
    LevelReader::Result readResult_;
    StageType stageType_ = StageType::Plain;
};

}  // namespace velorun
