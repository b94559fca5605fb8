#include "scenes/MenuSceneBuilder.h"

#include "scenes/LevelOffers.h"
#include "scenes/RaceSceneData.h"

#include <array>
#include <string>

#include "art/ArtAssets.h"
#include "art/ArtLibrary.h"
#include "art/BikeModel.h"
#include "art/ColorPickerTexture.h"
#include "art/IconImages.h"
#include "art/IconTexture.h"
#include "art/KitTexture.h"
#include "art/Palette.h"
#include "art/RiderModel.h"
#include "art/SoundFactory.h"
#include "menu/BikeCatalogue.h"
#include "menu/MenuController.h"
#include "menu/MenuTexts.h"
#include "menu/Tweener.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiBackKey.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiToggle.h"
#include "platform/ui/UiToggleGroup.h"
#include "population/RivalBody.h"
#include "publisher/CustomPanel.h"
#include "publisher/GetTokenPanel.h"
#include "publisher/InfoPanel.h"
#include "publisher/LocalizationText.h"
#include "publisher/MainPanel.h"
#include "publisher/OverlayBuilder.h"
#include "publisher/PublisherServices.h"
#include "publisher/RecordPanel.h"
#include "publisher/SettingsPanel.h"
#include "publisher/UnlockLevelFinal.h"
#include "publisher/closeBtn.h"
#include "publisher/shuomPanel.h"
#include "race/LevelControl.h"
#include "replay/GhostSwitch.h"
#include "rider/BikeFour.h"
#include "rider/BikeFree.h"
#include "rider/BikeOne.h"
#include "rider/BikeThree.h"
#include "rider/BikeTwo.h"
#include "rider/SimplifiedController.h"
#include "scenery/StargazerDelta.h"
#include "scenery/Waves.h"
#include "scenes/SceneMusic.h"
#include "shared/Route.h"
#include "shared/UiTheme.h"

namespace velorun {

namespace {

using A = UiAlignment;
using L = MenuTexts::Label;
using Icon = IconTexture::Icon;

constexpr glm::vec4 kSky{0.52f, 0.74f, 0.95f, 1.0f};
constexpr glm::vec4 kGrass{0.38f, 0.62f, 0.3f, 1.0f};
constexpr glm::vec4 kAsphalt{0.32f, 0.32f, 0.35f, 1.0f};
constexpr glm::vec4 kGarageFloor{0.55f, 0.55f, 0.6f, 1.0f};
constexpr glm::vec4 kGarageWall{0.86f, 0.84f, 0.8f, 1.0f};
constexpr float kPlayIcon = 34.0f;
constexpr glm::vec2 kMenuButton{340.0f, 52.0f};
constexpr int kSlotColumns = 8;
constexpr glm::vec2 kSlotSize{124.0f, 150.0f};
constexpr float kSlotGap = 10.0f;
constexpr float kSlotMark = 24.0f;
constexpr float kSlotMarkGap = 4.0f;
constexpr float kMarkInset = 7.0f;
constexpr int kMapSlots = 22;
constexpr int kMainButtons = 8;
constexpr glm::vec4 kStageFloor{0.2f, 0.22f, 0.28f, 1.0f};
constexpr glm::vec4 kBackdrop{0.16f, 0.3f, 0.5f, 1.0f};
// Entries of the controller's text list: the description, the pattern numbers and the kit.
constexpr std::size_t kDescriptionTitle = 0;
constexpr std::size_t kDescriptionBody = 1;
constexpr std::size_t kDescriptionYes = 2;
constexpr std::size_t kMaillotNumber = 3;
constexpr std::size_t kCuloteNumber = 4;
constexpr std::size_t kMaillotTitle = 5;
constexpr std::size_t kCuloteTitle = 6;
constexpr std::size_t kMaillot1Caption = 7;
constexpr std::size_t kCulote1Caption = 9;
constexpr std::size_t kTextEntries = 11;

// Prices are the menu's tuning: levels grow dearer along the tour, bikes by class.
constexpr std::array<int, 5> kBikePrices = {0, 600, 1500, 3000, 5000};
constexpr std::array<const char*, kMapSlots> kStageLengths = {
    "8",   "152", "168", "141", "187", "176", "203", "165", "132", "179", "158",
    "196", "121", "183", "210", "147", "162", "174", "139", "188", "156", "121"};
// Stage-type icon per level: 0 flat, 1 hills, 2 mountain, 3 time trial.
constexpr float kCoinPulse = 1.15f;
constexpr int kVillageRiders = 4;
constexpr glm::vec3 kPondAt{11.0f, 0.2f, 4.0f};
constexpr glm::vec2 kPondSize{9.0f, 14.0f};
constexpr int kPondCells = 18;
constexpr float kPondSwell = 0.22f;
constexpr float kPondSpeed = 1.8f;
constexpr float kPondNoise = 0.1f;
constexpr float kLoopLane = 3.2f;  // clear of the menu's own rider, whatever lane they drift to
constexpr float kLoopFrom = -40.0f;
constexpr float kLoopTo = 90.0f;
constexpr float kLoopSpacing = 10.0f;
constexpr std::array<int, kMapSlots> kStageTypes = {3, 0, 0, 1, 0, 1, 2, 2, 0, 1, 0,
                                                    2, 2, 0, 2, 1, 0, 3, 1, 2, 0, 0};
constexpr std::array<const char*, 9> kLanguageNames = {"English",  "Español",   "Euskara",
                                                       "Français", "Català",    "Italiano",
                                                       "Deutsch",  "Português", "中文"};

UiPlacement at(A anchor, glm::vec2 position, glm::vec2 size) {
    return UiPlacement::at(anchor, position, size);
}

void addShape(World& world, const char* name, std::shared_ptr<Mesh> mesh, glm::vec3 position,
              glm::vec4 color, GameObject* parent) {
    GameObject& o = world.createObject(name, parent);
    o.transform().setPosition(position);
    auto& r = o.addComponent<MeshRenderer>();
    r.setMesh(std::move(mesh));
    r.setMaterial(0, std::make_shared<Material>(name, color));
}

// A button that shows or hides a panel without the controller.
void showOnClick(UiButton& button, World& world, GameObject& panel, bool on) {
    const Handle target = panel.handle();
    World* w = &world;
    button.onClick().addListener([w, target, on] {
        if (GameObject* o = w->resolve(target)) o->setActive(on);
    });
}

}  // namespace

struct MenuSceneBuilder::Context {
    Engine& engine;
    UiBuilder ui;
    MenuController& controller;  // the buttons' operations
    MenuWidgets& menu;
    GameObject& canvas;
    UiButton* help = nullptr;  // opens the game description

    // A button that plays the click and calls the controller.
    UiButton& button(const std::string& name, GameObject& parent, const UiPlacement& place,
                     std::string_view label, const char* op, const glm::vec4& color,
                     L caption = L::Count) {
        UiButton& b = ui.button(name, parent, place, label, color);
        b.onClick().addBinding(controller, "ButtonSound");
        if (op) b.onClick().addBinding(controller, op);
        if (UiText* text = b.gameObject().getComponentInChildren<UiText>()) {
            text->setFontSize(UiTheme::kButtonSize);
            text->setColor(UiTheme::kText);
            text->setFontStyle(UiText::Style::Bold);
            if (caption != L::Count) menu.captions.emplace_back(text, static_cast<int>(caption));
        }
        return b;
    }
    UiText& text(const std::string& name, GameObject& parent, const UiPlacement& place,
                 std::string_view value, int size, A align = A::MiddleCenter,
                 const glm::vec4& color = UiTheme::kText) {
        return ui.text(name, parent, place, value, size, align, color);
    }
    UiText* label(UiButton& b) { return b.gameObject().getComponentInChildren<UiText>(); }
    void caption(UiText& t, L id) { menu.captions.emplace_back(&t, static_cast<int>(id)); }
    GameObject& back(GameObject& parent, const char* op) {
        return backKey(button("Back", parent, at(A::LowerLeft, {40, 30}, {220, 64}), "BACK", op,
                              UiTheme::kDark, L::Back),
                       UiBackKey::kPanel)
            .gameObject();
    }
    // The phone's back button presses this one while it shows.
    static UiButton& backKey(UiButton& b, int layer) {
        b.gameObject().addComponent<UiBackKey>().layer = layer;
        return b;
    }
};

void MenuSceneBuilder::build(Engine& engine) {
    World& world = engine.world();
    PublisherServices::addBridge(world);
    IconTexture::registerStageTypes(engine.resources());
    GameObject& holder = world.createObject("MenuController");
    // Components wired before the tree wakes up.
    world.beginBuild();
    MenuController& controller = holder.addComponent<MenuController>();
    MenuWidgets& menu = controller.widgets;
    fillSceneData(menu, engine.resources());
    menu.refusedLevels = LevelOffers::refused(engine.resources());
    GameObject& templates = world.createObject("Templates");
    templates.setActive(false);
    GameObject& handOff = world.createObject("LevelControlTemplate", &templates);
    handOff.addComponent<LevelControl>();
    menu.persistentControl = &handOff;
    auto clip = SoundFactory::click();
    menu.audioControl = &holder.addComponent<AudioSource>(clip, false);
    menu.buttonClip = clip;
    SceneMusic::add(world, SoundFactory::cached(engine.resources(), SoundFactory::kMenuTheme,
                                                &SoundFactory::menuTheme));
    buildWorld(engine, menu);
    buildGarage(engine, menu);
    buildKitStage(engine, menu);
    buildViewpoints(engine, menu);

    UiBuilder ui(world);
    GameObject& canvas = ui.canvas("MenuCanvas").gameObject();
    Context ctx{engine, ui, controller, menu, canvas};
    menu.gr = &ctx.ui.eventSystem();
    menu.texts.assign(kTextEntries, nullptr);
    buildMainPanel(ctx);
    buildLevelMap(ctx);
    buildExpoPanel(ctx);
    buildCustomPanel(ctx);
    buildSettings(ctx);
    buildRecords(ctx);
    buildTokens(ctx);
    buildDescription(ctx);
    buildUnlockDialog(ctx);
    buildSaveDialog(ctx);
    buildFreeTokens(ctx);
    buildReward(ctx);
    buildLoading(ctx);
    OverlayBuilder::build(world);
    world.endBuild();
}

void MenuSceneBuilder::fillSceneData(MenuWidgets& menu, const Resources& resources) {
    menu.priceArray.assign(kBikePrices.begin(), kBikePrices.end());
    menu.stageType.clear();
    menu.stageLength.clear();
    for (int i = 0; i < kMapSlots; ++i) {
        menu.stageType.push_back(kStageTypes[static_cast<std::size_t>(i)]);
        menu.stageLength.emplace_back(kStageLengths[static_cast<std::size_t>(i)]);
    }
    // The same list the race scenes' unlock offer charges. Without it nothing can be paid
    // for (a missing price refuses the payment); videos still unlock.
    menu.unlockPriceArray.clear();
    RaceSceneData tour;
    const auto text = resources.loadText(RaceSceneData::kTourResource);
    if (text && tour.parseTour(*text, resources.textSource(RaceSceneData::kTourResource))) {
        menu.unlockPriceArray = tour.unlockPrices;
    } else {
        Log::error(
            "menu: the unlock prices could not be read; levels can only be unlocked by "
            "video");
    }
}

GameObject& MenuSceneBuilder::playerCyclist(Engine& engine, MenuWidgets& menu, GameObject* parent) {
    World& world = engine.world();
    Resources& resources = engine.resources();
    ArtLibrary art(resources);
    GameObject& cyclist = ArtAssets::empty(world, "Cyclist", parent);
    RiderModel::spawn(world, resources, art.riderMaterials(std::string(ArtLibrary::playerKitSet)),
                      &cyclist);
    // All five bikes, so equipping another in the garage shows at once; the menu's start-up
    // switches on the equipped one.
    std::vector<GameObject*>& bikes = menu.riderBikes.emplace_back();
    for (int n = 1; n <= BikeCatalogue::kBikes; ++n) {
        bikes.push_back(&BikeModel::spawn(world, resources, n, &cyclist));
    }
    return cyclist;
}

void MenuSceneBuilder::buildWorld(Engine& engine, MenuWidgets& menu) {
    World& world = engine.world();
    ArtLibrary art(engine.resources());
    art.registerAll();
    GameObject& sun = world.createObject("Sun");
    sun.addComponent<Light>();
    sun.transform().setEulerAngles({45.0f, -35.0f, 0.0f});

    GameObject& zone = world.createObject("MainZone");
    menu.mainZone = &zone;
    addShape(world, "Ground", MeshPrimitives::plane({400.0f, 400.0f}), {0, -0.01f, 0}, kGrass,
             nullptr);
    addShape(world, "Road", MeshPrimitives::plane({7.0f, 400.0f}), {0, 0.0f, 0}, kAsphalt, &zone);
    addShape(world, "Line", MeshPrimitives::plane({0.15f, 400.0f}), {0, 0.01f, 0},
             {0.95f, 0.95f, 0.9f, 1.0f}, &zone);
    GameObject& cyclist = playerCyclist(engine, menu, &zone);
    cyclist.transform().setPosition({0.4f, 0.0f, 2.0f});
    cyclist.transform().setEulerAngles({0.0f, -140.0f, 0.0f});
    menu.materialArray = art.riderMaterials(std::string(ArtLibrary::playerKitSet)).materialArray();
    // A roadside to ride through: trees both sides, a house and a flag by the road.
    for (int k = 0; k < 14; ++k) {
        const float side = k % 2 == 0 ? -1.0f : 1.0f;
        GameObject& tree = art.spawn(world, ArtLibrary::Kind::Tree, k, &zone);
        tree.transform().setPosition(
            {side * (6.5f + static_cast<float>(k % 3)), 0.0f, 6.0f + 5.5f * static_cast<float>(k)});
    }
    GameObject& house = art.spawn(world, ArtLibrary::Kind::House, 2, &zone);
    house.transform().setPosition({-12.0f, 0.0f, 22.0f});
    house.transform().setEulerAngles({0.0f, 30.0f, 0.0f});
    GameObject& flag = art.spawn(world, ArtLibrary::Kind::Flag, 0, &zone);
    flag.transform().setPosition({4.2f, 0.0f, 6.0f});
    GameObject& arch = art.spawn(world, ArtLibrary::Kind::StartArch, 0, &zone);
    arch.transform().setPosition({0.0f, 0.0f, 14.0f});
    buildVillageRiders(engine, zone);
    buildPond(engine, zone);
}

// A pond beside the road whose surface heaves.
void MenuSceneBuilder::buildPond(Engine& engine, GameObject& zone) {
    GameObject& pond = engine.world().createObject("Pond", &zone);
    pond.transform().setPosition(kPondAt);
    auto& r = pond.addComponent<MeshRenderer>();
    r.setMesh(MeshPrimitives::plane(kPondSize, kPondCells));
    r.setMaterial(0, ArtAssets::material(engine.resources(), "Pond", Palette::water,
                                         Material::Shading::Transparent));
    auto& waves = pond.addComponent<Waves>();
    waves.scale = kPondSwell;
    waves.speed = kPondSpeed;
    waves.noiseStrength = kPondNoise;
}

// Riders out on a training loop pass behind the menu: up the road on the right, back on the
// left.
void MenuSceneBuilder::buildVillageRiders(Engine& engine, GameObject& zone) {
    World& world = engine.world();
    ArtLibrary art(engine.resources());
    GameObject& loop = world.createObject("RiderLoop", &zone);
    for (int leg = 0; leg < 2; ++leg) {
        const float x = leg == 0 ? kLoopLane : -kLoopLane;
        for (float z = kLoopFrom; z <= kLoopTo; z += kLoopSpacing) {
            GameObject& w = world.createObject("Waypoint", &loop);
            w.transform().setPosition({x, 0.0f, leg == 0 ? z : kLoopTo + kLoopFrom - z});
            w.transform().setEulerAngles({0.0f, leg == 0 ? 0.0f : 180.0f, 0.0f});
        }
    }
    const int points = static_cast<int>(loop.transform().childCount());
    for (int k = 0; k < kVillageRiders; ++k) {
        GameObject& rider = world.createObject("VillageRider-" + std::to_string(k + 1), &zone);
        const int first = (k * points) / kVillageRiders;
        const Transform& at = loop.transform().child(static_cast<std::size_t>(first));
        rider.transform().setPositionAndRotation(at.position(), at.rotation());
        const auto bake = RivalBody::bake(world, engine.resources(), k % BikeCatalogue::kBikes + 1,
                                          art.riderMaterials(ArtLibrary::teamKitSet(k + 1)), zone);
        RivalBody::spawn(world, bake, rider);
        auto& ride = rider.addComponent<SimplifiedController>();
        ride.waypointObject = &loop.transform();
        ride.current = Route::advance(first, points);
    }
}

// Each exhibited bike carries the marker of its number.
void MenuSceneBuilder::markBike(GameObject& bike, int number) {
    switch (number) {
        case 1:
            bike.addComponent<BikeOne>();
            break;
        case 2:
            bike.addComponent<BikeTwo>();
            break;
        case 3:
            bike.addComponent<BikeThree>();
            break;
        case 4:
            bike.addComponent<BikeFour>();
            break;
        default:
            bike.addComponent<BikeFree>();
            break;
    }
}

void MenuSceneBuilder::buildGarage(Engine& engine, MenuWidgets& menu) {
    World& world = engine.world();
    ArtLibrary art(engine.resources());
    GameObject& zone = world.createObject("ExpoZone");
    menu.expoZone = &zone;
    addShape(world, "GarageFloor", MeshPrimitives::box({16.0f, 0.2f, 10.0f}),
             {kGarageX, -0.1f, 0.0f}, kGarageFloor, &zone);
    addShape(world, "GarageWall", MeshPrimitives::box({16.0f, 6.0f, 0.3f}), {kGarageX, 3.0f, 3.0f},
             kGarageWall, &zone);
    for (int n = 1; n <= BikeCatalogue::kBikes; ++n) {
        GameObject& bike = art.spawn(world, ArtLibrary::Kind::Bike, n, &zone);
        bike.setName("Bike-" + std::to_string(n));
        const float x = kGarageX + (static_cast<float>(n) - 3.0f) * kBikeSpacing;
        bike.transform().setPosition({x, 0.0f, 0.0f});
        bike.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
        auto& box = bike.addComponent<BoxCollider>(glm::vec3(0.5f, 1.2f, 1.8f));
        box.setCenter({0.0f, 0.6f, 0.0f});
        addShape(world, "Plinth", MeshPrimitives::box({2.2f, 0.1f, 0.9f}), {x, 0.05f, 0.0f},
                 UiTheme::kDark, &zone);
        markBike(bike, n);
        menu.expoBikeArray.push_back(&bike.transform());
        menu.BliksCollider.push_back(&bike);
    }
    // The player's rider waits in front of the bikes, in his own kit.
    GameObject& rider = playerCyclist(engine, menu, &zone);
    rider.setName("GarageRider");
    rider.transform().setPosition({kGarageX + 3.4f, 0.0f, -4.0f});
    rider.transform().setEulerAngles({0.0f, -120.0f, 0.0f});
    GameObject& arrow = art.spawn(world, ArtLibrary::Kind::ArrowMarker, 0, &zone);
    arrow.setName("EquippedArrow");
    menu.arrow = &arrow.transform();
    zone.setActive(false);
}

void MenuSceneBuilder::buildKitStage(Engine& engine, MenuWidgets& menu) {
    World& world = engine.world();
    Resources& resources = engine.resources();
    ArtLibrary art(resources);
    GameObject& zone = world.createObject("CustomZone");
    menu.customZone = &zone;
    addShape(world, "StageFloor", MeshPrimitives::box({40.0f, 0.2f, 14.0f}), {kKitX, -0.08f, 1.0f},
             kStageFloor, &zone);
    addShape(world, "Backdrop", MeshPrimitives::box({40.0f, 9.0f, 0.3f}), {kKitX, 4.5f, 3.2f},
             kBackdrop, &zone);
    // The player's own rider: its materials are the menu's, so every edit shows on it at once.
    GameObject& rider = playerCyclist(engine, menu, &zone);
    rider.setName("KitRider");
    rider.transform().setPosition({kKitX, 0.02f, 0.0f});
    rider.transform().setEulerAngles({0.0f, -140.0f, 0.0f});
    zone.setActive(false);

    using Garment = KitTexture::Garment;
    menu.maillotArray.clear();
    menu.culoteArray.clear();
    for (int p = 1; p <= KitTexture::patternCount(Garment::Jersey); ++p) {
        menu.maillotArray.push_back(
            resources.get<Texture>(KitTexture::textureName(Garment::Jersey, p)));
    }
    for (int p = 1; p <= KitTexture::patternCount(Garment::Shorts); ++p) {
        menu.culoteArray.push_back(
            resources.get<Texture>(KitTexture::textureName(Garment::Shorts, p)));
    }
    menu.pickerTexture = ColorPickerTexture::create();
}

void MenuSceneBuilder::buildViewpoints(Engine& engine, MenuWidgets& menu) {
    World& world = engine.world();
    GameObject& camera = world.createObject("Main Camera");
    camera.setTag("MainCamera");
    auto& cam = camera.addComponent<Camera>();
    cam.backgroundColor = kSky;
    menu.Camera3D = &camera.transform();

    const auto viewpoint = [&world](const char* name, GameObject& parent, glm::vec3 from,
                                    glm::vec3 to) {
        GameObject& v = world.createObject(name, &parent);
        v.transform().setPosition(from);
        v.transform().lookAt(to);
    };
    GameObject& start = world.createObject("StartCams");
    viewpoint("Main", start, {-2.2f, 1.6f, -2.6f}, {1.3f, 1.1f, 3.0f});
    menu.startCams = &start.transform();
    GameObject& expo = world.createObject("ExpoCams");
    viewpoint("Overview", expo, {kGarageX, 2.8f, -8.5f}, {kGarageX, 2.1f, 0.0f});
    for (int n = 1; n <= BikeCatalogue::kBikes; ++n) {
        const float x = kGarageX + (static_cast<float>(n) - 3.0f) * kBikeSpacing;
        viewpoint(("Bike" + std::to_string(n)).c_str(), expo, {x - 1.9f, 1.3f, -3.6f},
                  {x - 1.5f, 0.7f, 0.0f});
    }
    menu.expoCams = &expo.transform();
    GameObject& custom = world.createObject("CustomCams");
    // The rider stands right of the middle, clear of the kit card and the colour picker.
    viewpoint("KitView", custom, {kKitX - 2.15f, 1.45f, -3.0f}, {kKitX - 2.15f, 1.3f, 0.0f});
    menu.customCams = &custom.transform();
}

void MenuSceneBuilder::buildTokens(Context& c) {
    GameObject& box =
        c.ui.panel("Tokens", c.canvas, at(A::UpperRight, {-30, -24}, {250, 70}), UiTheme::kCard)
            .gameObject();
    // The balance's coin breathes, so the eye finds the tokens.
    IconImages::image(c.ui, "Coin", box, Icon::Coin, at(A::MiddleLeft, {14, 0}, {42, 42}),
                      UiTheme::kAccent)
        .gameObject()
        .addComponent<StargazerDelta>()
        .Scale = kCoinPulse;
    c.menu.moneyText = &c.text("Money", box, at(A::MiddleRight, {-18, 0}, {170, 60}), "0",
                               UiTheme::kHeadSize, A::MiddleRight, UiTheme::kAccent);
}

void MenuSceneBuilder::buildMainPanel(Context& c) {
    GameObject& main = c.ui.node("MainPanel", c.canvas, UiPlacement::fill()).gameObject();
    main.addComponent<MainPanel>();
    c.menu.mainPanel = &main;
    // As solid as the other cards: the start arch stands behind it.
    c.ui.panel("TitleBand", main, at(A::UpperLeft, {30, -22}, {560, 150}), UiTheme::kCard);
    UiText& title = c.text("Title", main, at(A::UpperLeft, {50, -30}, {700, 90}), "VELORUN",
                           UiTheme::kLogoSize, A::MiddleLeft, UiTheme::kText);
    title.setFontStyle(UiText::Style::Bold);
    c.caption(c.text("Subtitle", main, at(A::UpperLeft, {54, -118}, {700, 40}), "ROAD CYCLING TOUR",
                     UiTheme::kSmallSize + 4, A::MiddleLeft, UiTheme::kAccent),
              L::Subtitle);
    constexpr float kStep = kMenuButton.y + 8.0f;
    GameObject& column =
        c.ui.node("Buttons", main,
                  at(A::MiddleLeft, {50, -70}, {kMenuButton.x, kMainButtons * kStep}))
            .gameObject();
    struct Entry {
        const char* name;
        const char* op;
        glm::vec4 color;
        UiText* MenuWidgets::*label;  // or the caption when the menu names no field
        L caption;
        const char* text;
    };
    const Entry entries[] = {
        {"Tour", "LoadLevelPanel", UiTheme::kPrimary, &MenuWidgets::storylabel, L::Count, "TOUR"},
        {"Endless", "Endless", UiTheme::kSecondary, &MenuWidgets::endlessLabel, L::Count,
         "ENDLESS MODE"},
        {"Survival", "Survival", UiTheme::kSecondary, &MenuWidgets::survivalLabel, L::Count,
         "SURVIVAL MODE"},
        // No rivals online yet: the mode is shown, but cannot be chosen.
        {"Multiplayer", nullptr, UiTheme::kSecondary, &MenuWidgets::multiplayerlabel, L::Count,
         "MULTIPLAYER"},
        {"Garage", "Taller", UiTheme::kGo, nullptr, L::Garage, "GARAGE"},
        {"Kit", "Clothes", UiTheme::kGo, nullptr, L::Kit, "KIT"},
        {"Records", "Records", UiTheme::kDark, nullptr, L::Records, "RECORDS"},
        {"SettingsButton", "Settings", UiTheme::kDark, nullptr, L::Settings, "SETTINGS"},
    };
    float y = 0.0f;
    for (const Entry& e : entries) {
        UiButton& b = c.button(e.name, column, at(A::UpperLeft, {0, y}, kMenuButton), e.text, e.op,
                               e.color, e.caption);
        if (e.label) c.menu.*e.label = c.label(b);
        if (!e.op) b.setInteractable(false);
        y -= kStep;
    }
    UiButton& free = c.button("FreeTokens", main, at(A::LowerRight, {-30, 150}, {300, 60}),
                              "GET MORE TOKENS", "FreeCoins", UiTheme::kGo);
    c.menu.GETMORETOKENS = c.label(free);
    c.menu.GETMORETOKENS->setBestFit(true, 12, UiTheme::kSmallSize);
    c.help = &c.button("Help", main, at(A::UpperLeft, {604, -40}, {70, 70}), "?", nullptr,
                       UiTheme::kSecondary);
    GameObject& hint =
        c.ui.panel("Hint", main, at(A::LowerRight, {-30, 30}, {560, 110}), UiTheme::kCard)
            .gameObject();
    c.menu.hintMain = &c.text("HintTitle", hint, at(A::UpperLeft, {16, -8}, {520, 34}), "ADVICE",
                              UiTheme::kSmallSize + 2, A::MiddleLeft, UiTheme::kAccent);
    c.menu.hint3Label = &c.text("HintText", hint, at(A::LowerLeft, {16, 8}, {530, 62}), "",
                                UiTheme::kSmallSize, A::UpperLeft);
}

void MenuSceneBuilder::buildLevelMap(Context& c) {
    GameObject& panel =
        c.ui.panel("Panel21", c.canvas, UiPlacement::fill(), UiTheme::kScrim).gameObject();
    c.menu.Panel21 = &panel;
    UiText& mapTitle = c.text("MapTitle", panel, at(A::UpperLeft, {50, -30}, {700, 70}), "TOUR",
                              UiTheme::kPrizeSize, A::MiddleLeft);
    mapTitle.setFontStyle(UiText::Style::Bold);
    // The map is the tour itself: its title is the tour button's word.
    c.caption(mapTitle, L::Story);
    const float width = kSlotColumns * (kSlotSize.x + kSlotGap) - kSlotGap;
    GameObject& map =
        c.ui.node("MapPanel", panel, at(A::MiddleLeft, {50, 0}, {width, 480})).gameObject();
    c.menu.mapPanel = &map;
    for (int i = 0; i < kMapSlots; ++i) buildSlot(c, map, i);
    buildPublisherLevels(c, panel);
    c.back(panel, "BackMenu");
    panel.setActive(false);
}

void MenuSceneBuilder::buildSlot(Context& c, GameObject& map, int i) {
    const int row = i / kSlotColumns;
    const int column = i % kSlotColumns;
    const glm::vec2 pos{static_cast<float>(column) * (kSlotSize.x + kSlotGap),
                        -static_cast<float>(row) * (kSlotSize.y + kSlotGap)};
    UiButton& slot = c.button("L-" + std::to_string(i + 1), map, at(A::UpperLeft, pos, kSlotSize),
                              "", "LaunchLevel", UiTheme::kSlot);
    auto& tween = slot.gameObject().addComponent<Tweener>();
    tween.minSize = 0.95f;
    tween.maxSize = 1.03f;
    tween.tweenSpeed = 0.15f;
    GameObject& open = c.ui.node("Open", slot.gameObject(), UiPlacement::fill()).gameObject();
    // Three award stars from the left, the cup at the right, none touching.
    for (int s = 0; s < 3; ++s) {
        const float x = kMarkInset + static_cast<float>(s) * (kSlotMark + kSlotMarkGap);
        IconImages::image(c.ui, "Star-" + std::to_string(s + 1), open, Icon::Star,
                          at(A::UpperLeft, {x, -kMarkInset}, {kSlotMark, kSlotMark}),
                          UiTheme::kDimMark);
    }
    IconImages::image(c.ui, "Cup", open, Icon::Cup,
                      at(A::UpperRight, {-kMarkInset, -kMarkInset}, {kSlotMark, kSlotMark}),
                      UiTheme::kDimMark);
    UiText& label = c.text("Stage", open, at(A::MiddleCenter, {0, 4}, {118, 40}), "",
                           UiTheme::kSmallSize, A::MiddleCenter);
    label.setBestFit(true, 12, UiTheme::kSmallSize);
    label.setFontStyle(UiText::Style::Bold);
    UiText& length = c.text("Length", label.gameObject(), at(A::LowerCenter, {10, -46}, {90, 30}),
                            "", UiTheme::kSmallSize - 2, A::MiddleLeft, UiTheme::kAccent);
    c.ui.image("Type", length.gameObject(), at(A::MiddleLeft, {-28, 0}, {24, 24}), UiSprite{})
        .setPreserveAspect(true);
    GameObject& cover =
        c.ui.panel("Lock", slot.gameObject(), UiPlacement::fill(), UiTheme::kLock).gameObject();
    IconImages::image(c.ui, "Padlock", cover, Icon::Padlock, at(A::MiddleCenter, {0, 10}, {60, 60}),
                      UiTheme::kAccent);
    c.text("Number", cover, at(A::LowerCenter, {0, 8}, {120, 30}), i == 0 ? "0" : std::to_string(i),
           UiTheme::kSmallSize, A::MiddleCenter, UiTheme::kMuted);
}

void MenuSceneBuilder::buildPublisherLevels(Context& c, GameObject& parent) {
    // The publisher's level-select layer: its own open markers, lock covers and buttons,
    // gated by "levels" + i. Hidden on the desktop; the flags still follow the profile.
    GameObject& layer =
        c.ui.node("PublisherLevels", parent, at(A::LowerCenter, {0, 10}, {1100, 60})).gameObject();
    for (int i = 0; i < kMapSlots; ++i) {
        const glm::vec2 pos{static_cast<float>(i) * 50.0f - 525.0f, 0.0f};
        UiButton& b = c.button("LS-" + std::to_string(i + 1), layer,
                               at(A::MiddleCenter, pos, {46, 46}), "", nullptr, UiTheme::kSlot);
        GameObject& open = c.ui.node("Open", b.gameObject(), UiPlacement::fill()).gameObject();
        GameObject& locked =
            c.ui.panel("Locked", b.gameObject(), UiPlacement::fill(), UiTheme::kLock).gameObject();
        c.menu.Unlocklevels.push_back(
            &c.text("Caption", locked, UiPlacement::fill(), "", 10, A::MiddleCenter));
        c.menu.Open.push_back(&open);
        c.menu.Locked.push_back(&locked);
        c.menu.levelBtns.push_back(&b);
    }
    layer.setActive(false);
}

void MenuSceneBuilder::buildUnlockDialog(Context& c) {
    GameObject& panel =
        c.ui.panel("UnlockPanel", c.canvas, UiPlacement::fill(), UiTheme::kModalScrim).gameObject();
    panel.addComponent<UnlockLevelFinal>();
    c.menu.unlockPanel = &panel;
    GameObject& card =
        c.ui.panel("Card", panel, at(A::MiddleCenter, {0, 0}, {760, 460}), UiTheme::kCard)
            .gameObject();
    // Children of the card: 0 the offer with the pay button, 1 the video offer with its
    // button, 2 the close button, 3 the balance.
    UiText& offer = c.text("UnlockGold", card, at(A::UpperCenter, {0, -40}, {680, 90}), "",
                           UiTheme::kButtonSize, A::MiddleCenter);
    c.menu.unlockGoldText = &offer;
    UiButton& pay = c.button("Pay-0", offer.gameObject(), at(A::LowerCenter, {0, -80}, {260, 70}),
                             "", "Pay", UiTheme::kGo);
    IconImages::image(c.ui, "Coin", pay.gameObject(), Icon::Coin,
                      at(A::MiddleLeft, {24, 0}, {36, 36}), UiTheme::kAccent);
    c.text("Price", pay.gameObject(), at(A::MiddleRight, {-24, 0}, {160, 60}), "",
           UiTheme::kButtonSize, A::MiddleRight);
    UiText& watch = c.text("UnlockAd", card, at(A::UpperCenter, {0, -250}, {680, 60}), "",
                           UiTheme::kSmallSize + 2, A::MiddleCenter);
    c.menu.unlockAdText = &watch;
    IconImages::onButton(
        c.ui,
        c.button("Watch-0", watch.gameObject(), at(A::LowerCenter, {0, -80}, {260, 70}), "WATCH",
                 "Watch", UiTheme::kSecondary, L::Watch),
        Icon::Play, kPlayIcon);
    Context::backKey(c.button("Close", card, at(A::UpperRight, {-12, -12}, {60, 60}), "X",
                              "DontPay", UiTheme::kDark),
                     UiBackKey::kDialog);
    GameObject& balance =
        c.ui.node("Balance", card, at(A::LowerRight, {-24, 18}, {200, 40})).gameObject();
    c.text("Gold", balance, UiPlacement::fill(), "0", UiTheme::kButtonSize, A::MiddleRight,
           UiTheme::kAccent);
    panel.setActive(false);
}

void MenuSceneBuilder::buildExpoPanel(Context& c) {
    GameObject& expo = c.ui.node("ExpoPanel", c.canvas, UiPlacement::fill()).gameObject();
    c.menu.expoPanel = &expo;
    GameObject& overview = c.ui.node("Overview", expo, UiPlacement::fill()).gameObject();
    c.menu.selectBikeLabel = &c.text("SelectBike", overview, at(A::UpperLeft, {50, -30}, {800, 70}),
                                     "SELECT YOUR BIKE", UiTheme::kTitleSize, A::MiddleLeft);
    c.menu.selectBikeLabel->setFontStyle(UiText::Style::Bold);
    c.back(overview, "BackExpo");
    buildBikeControls(c, expo);
    expo.setActive(false);
}

void MenuSceneBuilder::buildBikeControls(Context& c, GameObject& expo) {
    GameObject& controls = c.ui.node("BikeControls", expo, UiPlacement::fill()).gameObject();
    GameObject& card =
        c.ui.panel("Card", controls, at(A::MiddleLeft, {30, -10}, {540, 500}), UiTheme::kCard)
            .gameObject();
    c.menu.bikeName = &c.text("BikeName", card, at(A::UpperLeft, {24, -16}, {380, 60}), "",
                              UiTheme::kHeadSize + 4, A::MiddleLeft);
    c.menu.bikeName->setFontStyle(UiText::Style::Bold);
    c.menu.bikePrice = &c.text("BikePrice", card, at(A::UpperRight, {-24, -16}, {140, 60}), "",
                               UiTheme::kHeadSize, A::MiddleRight, UiTheme::kAccent);
    c.menu.ability1 = &buildStat(c, card, -90.0f, 0);
    c.menu.ability2 = &buildStat(c, card, -190.0f, 1);
    c.menu.ability3 = &buildStat(c, card, -290.0f, 2);
    c.menu.buyButton = &c.button("Buy-1", card, at(A::LowerLeft, {24, 24}, {250, 72}), "BUY",
                                 "BuyBike", UiTheme::kGo, L::Buy)
                            .gameObject();
    UiButton& use = c.button("Use-1", card, at(A::LowerLeft, {24, 24}, {250, 72}), "EQUIP",
                             "UseBike", UiTheme::kPrimary);
    c.menu.useButton = &use.gameObject();
    c.menu.equipLabel = use.gameObject().getComponentInChildren<UiText>();
    c.menu.equippedLabel =
        &c.text("Equipped", card, at(A::LowerLeft, {24, 24}, {250, 72}), "EQUIPED",
                UiTheme::kHeadSize, A::MiddleCenter, UiTheme::kAccent);
    UiButton& videoUnlock = c.button("VideoUnlock", card, at(A::LowerRight, {-24, 24}, {230, 72}),
                                     "WATCH", "BuyBikes", UiTheme::kSecondary, L::Watch);
    IconImages::onButton(c.ui, videoUnlock, Icon::Play, kPlayIcon);
    c.menu.buysBtn = &videoUnlock.gameObject();
    c.menu.buysBtn->setActive(false);
    Context::backKey(c.button("Back", controls, at(A::LowerRight, {-40, 30}, {220, 64}), "BACK",
                              "BackExpo", UiTheme::kDark, L::Back),
                     UiBackKey::kPanel);
    controls.setActive(false);
}

GameObject& MenuSceneBuilder::buildStat(Context& c, GameObject& card, float y, int stat) {
    UiText* MenuWidgets::*heading[] = {&MenuWidgets::speedLabel, &MenuWidgets::accelerationLabel,
                                       &MenuWidgets::turnLabel};
    UiText* MenuWidgets::*line[] = {&MenuWidgets::maxSpeedText, &MenuWidgets::maxAccelText,
                                    &MenuWidgets::maxTurnText};
    const char* names[] = {"SPEED", "ACCELERATION", "TURN RATIO"};
    c.menu.*heading[stat] =
        &c.text(std::string(names[stat]) + "Label", card, at(A::UpperLeft, {24, y}, {260, 34}),
                names[stat], UiTheme::kSmallSize, A::MiddleLeft, UiTheme::kAccent);
    c.menu.*line[stat] =
        &c.text(std::string(names[stat]) + "Line", card, at(A::UpperRight, {-24, y}, {260, 34}), "",
                UiTheme::kSmallSize, A::MiddleRight);
    GameObject& group = c.ui.node(std::string("Ability") + std::to_string(stat + 1), card,
                                  at(A::UpperLeft, {24, y - 40}, {512, 50}))
                            .gameObject();
    for (int s = 0; s < MenuController::kStatSegments; ++s) {
        c.ui.panel("Segment-" + std::to_string(s + 1), group,
                   at(A::MiddleLeft, {static_cast<float>(s) * 66.0f, 0}, {58, 30}), c.menu.bar1);
    }
    const char* ops[] = {"IncreaseSpeed", "IncreaseAccel", "IncreaseTurn"};
    c.button("Improve", group, at(A::MiddleRight, {0, 0}, {150, 50}), "100", ops[stat],
             UiTheme::kGo);
    return group;
}

void MenuSceneBuilder::buildCustomPanel(Context& c) {
    GameObject& panel = c.ui.node("CustomPanel", c.canvas, UiPlacement::fill()).gameObject();
    panel.addComponent<CustomPanel>();
    c.menu.customPanel = &panel;
    UiText& title = c.text("KitTitle", panel, at(A::UpperLeft, {50, -30}, {700, 70}), "KIT",
                           UiTheme::kTitleSize, A::MiddleLeft);
    title.setFontStyle(UiText::Style::Bold);
    c.caption(title, L::Kit);
    GameObject& card =
        c.ui.panel("Card", panel, at(A::UpperLeft, {30, -110}, {520, 470}), UiTheme::kCard)
            .gameObject();
    buildGarment(c, card, -16.0f, true);
    // Copying: each button names where the colours go.
    const struct {
        const char* name;
        const char* text;
        L caption;
        float x;
    } copies[] = {{"CopyMaillot", "MAILLOT > CULOTE", L::CopyToCulote, 24.0f},
                  {"CopyCulote", "CULOTE > MAILLOT", L::CopyToMaillot, 266.0f}};
    for (const auto& copy : copies) {
        UiButton& b = c.button(copy.name, card, at(A::UpperLeft, {copy.x, -170}, {230, 50}),
                               copy.text, copy.name, UiTheme::kSecondary, copy.caption);
        c.label(b)->setBestFit(true, 12, UiTheme::kSmallSize);
    }
    buildGarment(c, card, -236.0f, false);
    UiButton& save = c.button("Save", card, at(A::LowerLeft, {24, 20}, {472, 64}), "SAVE CHANGES",
                              "Save", UiTheme::kGo);
    c.menu.saveLabel = c.label(save);
    c.back(panel, "BackMenu");
    buildPicker(c, panel);
    panel.setActive(false);
}

void MenuSceneBuilder::buildGarment(Context& c, GameObject& card, float y, bool jersey) {
    const std::string garment = jersey ? "Maillot" : "Culote";
    UiText& title = c.text(garment + "Title", card, at(A::UpperLeft, {24, y}, {220, 48}),
                           jersey ? "MAILLOT" : "CULOTE", UiTheme::kHeadSize - 4, A::MiddleLeft,
                           UiTheme::kAccent);
    title.setFontStyle(UiText::Style::Bold);
    c.menu.texts[jersey ? kMaillotTitle : kCuloteTitle] = &title;
    c.button(garment + "Left", card, at(A::UpperLeft, {256, y}, {60, 48}), "<",
             (garment + "Left").c_str(), UiTheme::kDark);
    c.menu.texts[jersey ? kMaillotNumber : kCuloteNumber] = &c.text(
        garment + "Number", card, at(A::UpperLeft, {320, y}, {112, 48}), "", UiTheme::kButtonSize);
    c.button(garment + "Right", card, at(A::UpperLeft, {436, y}, {60, 48}), ">",
             (garment + "Right").c_str(), UiTheme::kDark);
    UiImage* MenuWidgets::*swatches[2][2] = {{&MenuWidgets::cm1, &MenuWidgets::cm2},
                                             {&MenuWidgets::cc1, &MenuWidgets::cc2}};
    const std::size_t firstCaption = jersey ? kMaillot1Caption : kCulote1Caption;
    for (int k = 0; k < 2; ++k) {
        const std::string n = std::to_string(k + 1);
        const std::string op = garment + n + "Change";
        UiButton& b =
            c.button(garment + n, card,
                     at(A::UpperLeft, {24.0f + 242.0f * static_cast<float>(k), y - 60}, {230, 76}),
                     "", op.c_str(), UiTheme::kDark);
        GameObject& frame = c.ui.panel("Frame", b.gameObject(),
                                       at(A::MiddleLeft, {10, 0}, {70, 58}), UiTheme::kFrame)
                                .gameObject();
        c.menu.*swatches[jersey ? 0 : 1][k] =
            &c.ui.panel("Swatch", frame, at(A::MiddleCenter, {0, 0}, {64, 52}), UiTheme::kText);
        UiText& caption = c.text("Caption", b.gameObject(), at(A::MiddleRight, {-8, 0}, {136, 60}),
                                 garment + " " + n, UiTheme::kSmallSize);
        caption.setBestFit(true, 12, UiTheme::kSmallSize);
        c.menu.texts[firstCaption + static_cast<std::size_t>(k)] = &caption;
    }
}

void MenuSceneBuilder::buildPicker(Context& c, GameObject& parent) {
    GameObject& picker =
        c.ui.panel("Picker", parent, at(A::UpperLeft, {566, -110}, {352, 352}), UiTheme::kCard)
            .gameObject();
    c.menu.picker = &picker;
    c.ui.panel("Border", picker, at(A::MiddleCenter, {0, 0}, {328, 328}), UiTheme::kFrame)
        .setRaycastTarget(false);
    c.ui.image(std::string(MenuController::kPickerTouch), picker,
               at(A::MiddleCenter, {0, 0}, {320, 320}), UiSprite{c.menu.pickerTexture});
    picker.setActive(false);
}

void MenuSceneBuilder::buildSaveDialog(Context& c) {
    GameObject& panel =
        c.ui.panel("ColorAdPanel", c.canvas, UiPlacement::fill(), UiTheme::kModalScrim)
            .gameObject();
    c.menu.colorAdPanel = &panel;
    GameObject& card =
        c.ui.panel("Card", panel, at(A::MiddleCenter, {0, 0}, {760, 460}), UiTheme::kCard)
            .gameObject();
    UiText& question = c.text("UnlockColorGold", card, at(A::UpperCenter, {0, -40}, {680, 90}), "",
                              UiTheme::kButtonSize);
    c.menu.unlockColorGoldText = &question;
    // The pay button: child 0 its coin, child 1 its price.
    UiButton& pay = c.button("PayColor", question.gameObject(),
                             at(A::LowerCenter, {0, -80}, {260, 70}), "", "PayColor", UiTheme::kGo);
    IconImages::image(c.ui, "Coin", pay.gameObject(), Icon::Coin,
                      at(A::MiddleLeft, {24, 0}, {36, 36}), UiTheme::kAccent);
    c.text("Price", pay.gameObject(), at(A::MiddleRight, {-24, 0}, {160, 60}), "",
           UiTheme::kButtonSize, A::MiddleRight);
    UiText& offer = c.text("UnlockColorAd", card, at(A::UpperCenter, {0, -250}, {680, 60}), "",
                           UiTheme::kSmallSize + 2);
    c.menu.unlockColorAdText = &offer;
    IconImages::onButton(
        c.ui,
        c.button("WatchColor", offer.gameObject(), at(A::LowerCenter, {0, -80}, {260, 70}), "WATCH",
                 "ShowRewardedAd3", UiTheme::kSecondary, L::Watch),
        Icon::Play, kPlayIcon);
    Context::backKey(c.button("CloseColor", card, at(A::UpperRight, {-12, -12}, {60, 60}), "X",
                              "DontPayColor", UiTheme::kDark),
                     UiBackKey::kDialog);
    GameObject& balance =
        c.ui.node("Balance", card, at(A::LowerRight, {-24, 18}, {240, 40})).gameObject();
    IconImages::image(c.ui, "Coin", balance, Icon::Coin, at(A::MiddleLeft, {0, 0}, {30, 30}),
                      UiTheme::kAccent);
    c.menu.equipationGoldText = &c.text("Gold", balance, UiPlacement::fill(), "0",
                                        UiTheme::kButtonSize, A::MiddleRight, UiTheme::kAccent);
    panel.setActive(false);
}

void MenuSceneBuilder::buildFreeTokens(Context& c) {
    GameObject& panel =
        c.ui.panel("AdPanel", c.canvas, UiPlacement::fill(), UiTheme::kModalScrim).gameObject();
    panel.addComponent<GetTokenPanel>();
    c.menu.adPanel = &panel;
    GameObject& card =
        c.ui.panel("Card", panel, at(A::MiddleCenter, {0, 0}, {720, 400}), UiTheme::kCard)
            .gameObject();
    IconImages::image(c.ui, "Coin", card, Icon::Coin, at(A::UpperCenter, {0, -24}, {56, 56}),
                      UiTheme::kAccent);
    c.menu.noMoneyText = &c.text("NoMoney", card, at(A::UpperCenter, {0, -96}, {660, 60}), "",
                                 UiTheme::kHeadSize, A::MiddleCenter, UiTheme::kAccent);
    c.menu.getMoneyText = &c.text("GetMoney", card, at(A::UpperCenter, {0, -170}, {660, 70}), "",
                                  UiTheme::kButtonSize);
    // Shown instead of the two above when the player asked for tokens himself.
    c.menu.freeCoinsLabel =
        &c.text("FreeCoinsLabel", card, at(A::UpperCenter, {0, -110}, {660, 120}), "",
                UiTheme::kHeadSize - 4);
    c.menu.freeCoinsLabel->gameObject().setActive(false);
    IconImages::onButton(c.ui,
                         c.button("AdYes", card, at(A::LowerCenter, {-150, 36}, {260, 70}), "WATCH",
                                  "AdYes", UiTheme::kGo, L::Watch),
                         Icon::Play, kPlayIcon);
    Context::backKey(c.button("AdNo", card, at(A::LowerCenter, {150, 36}, {260, 70}), "CLOSE",
                              "AdNo", UiTheme::kDark, L::Close),
                     UiBackKey::kDialog);
    panel.setActive(false);
}

void MenuSceneBuilder::buildReward(Context& c) {
    GameObject& panel =
        c.ui.panel("RewardPanel", c.canvas, UiPlacement::fill(), UiTheme::kModalScrim).gameObject();
    // The notice of tokens granted is the information panel the host hears about.
    panel.addComponent<InfoPanel>();
    c.menu.rewardPanel = &panel;
    GameObject& card =
        c.ui.panel("Card", panel, at(A::MiddleCenter, {0, 0}, {600, 360}), UiTheme::kCard)
            .gameObject();
    c.menu.rewardText = &c.text("RewardTitle", card, at(A::UpperCenter, {0, -30}, {540, 60}), "",
                                UiTheme::kHeadSize + 4);
    c.menu.rewardText->setFontStyle(UiText::Style::Bold);
    IconImages::image(c.ui, "Coin", card, Icon::Coin, at(A::MiddleCenter, {-90, 10}, {64, 64}),
                      UiTheme::kAccent);
    c.menu.prizeText = &c.text("Prize", card, at(A::MiddleCenter, {50, 10}, {200, 90}), "",
                               UiTheme::kPrizeSize, A::MiddleLeft, UiTheme::kAccent);
    Context::backKey(c.button("CloseReward", card, at(A::LowerCenter, {0, 30}, {240, 64}), "CLOSE",
                              "CloseReward", UiTheme::kGo, L::Close),
                     UiBackKey::kDialog);
    panel.setActive(false);
}

void MenuSceneBuilder::buildDescription(Context& c) {
    GameObject& panel =
        c.ui.panel("ShuomPanel", c.canvas, UiPlacement::fill(), UiTheme::kModalScrim).gameObject();
    panel.addComponent<shuomPanel>();
    c.menu.shuomPanel = &panel;
    GameObject& card =
        c.ui.panel("Card", panel, at(A::MiddleCenter, {0, 0}, {820, 420}), UiTheme::kCard)
            .gameObject();
    UiText& title = c.text("Title", card, at(A::UpperCenter, {0, -24}, {760, 64}),
                           "Game Description", UiTheme::kHeadSize + 4);
    title.setFontStyle(UiText::Style::Bold);
    c.menu.texts[kDescriptionTitle] = &title;
    c.menu.texts[kDescriptionBody] =
        &c.text("Body", card, at(A::MiddleCenter, {0, 10}, {720, 180}),
                "Ride your road bike, defeat all your opponents and reach the finish line!",
                UiTheme::kButtonSize);
    UiButton& yes =
        c.button("Yes", card, at(A::LowerCenter, {0, 30}, {240, 64}), "YES", nullptr, UiTheme::kGo);
    c.menu.texts[kDescriptionYes] = c.label(yes);
    Context::backKey(yes, UiBackKey::kDialog);
    // Opened from the main view: closing it is back there, which the host hears again.
    closeBtn& close = yes.gameObject().addComponent<closeBtn>();
    close.target = &panel;
    yes.onClick().addBinding(close, "Close");
    if (c.help) showOnClick(*c.help, c.engine.world(), panel, true);
    panel.setActive(false);
}

void MenuSceneBuilder::buildSettings(Context& c) {
    GameObject& panel =
        c.ui.panel("SettingsPanel", c.canvas, UiPlacement::fill(), UiTheme::kScrim).gameObject();
    panel.addComponent<SettingsPanel>();
    c.menu.settingsPanel = &panel;
    GameObject& card =
        c.ui.panel("Card", panel, at(A::MiddleCenter, {0, -6}, {960, 520}), UiTheme::kCard)
            .gameObject();
    c.menu.settingsLabel = &c.text("Title", card, at(A::UpperCenter, {0, -16}, {880, 64}),
                                   "SETTINGS", UiTheme::kHeadSize + 8);
    c.menu.settingsLabel->setFontStyle(UiText::Style::Bold);
    c.menu.controlLabel = &c.text("ControlLabel", card, at(A::UpperLeft, {40, -100}, {300, 40}),
                                  "CONTROL", UiTheme::kButtonSize, A::MiddleLeft, UiTheme::kAccent);
    GameObject& controls =
        c.ui.node("ToggleControl", card, at(A::UpperLeft, {40, -150}, {600, 50})).gameObject();
    auto& controlGroup = controls.addComponent<UiToggleGroup>();
    const char* controlNames[] = {"D PAD", "TILT"};
    for (int k = 0; k < 2; ++k) {
        GameObject& holder =
            c.ui.node(std::string("Mode") + std::to_string(k), controls,
                      at(A::MiddleLeft, {static_cast<float>(k) * 260.0f, 0}, {240, 50}))
                .gameObject();
        UiToggle& t = c.ui.toggle("Toggle", holder, at(A::MiddleLeft, {0, 0}, {240, 50}),
                                  controlNames[k], k == 0);
        if (UiText* name = t.gameObject().getComponentInChildren<UiText>()) {
            c.caption(*name, k == 0 ? L::DPad : L::Tilt);
        }
        t.setGroup(&controlGroup);
        t.onValueChanged().addBinding(c.controller, "CheckControl");
    }
    c.menu.toggleControl = &controls.transform();
    GhostSwitch::bind(
        c.ui.toggle("Ghosts", card, at(A::UpperRight, {-40, -168}, {240, 50}), "GHOSTS", true));
    c.caption(c.text("SoundLabel", card, at(A::UpperRight, {-200, -100}, {200, 40}), "SOUND",
                     UiTheme::kButtonSize, A::MiddleRight, UiTheme::kAccent),
              L::Sound);
    UiButton& sound = c.button("Sound", card, at(A::UpperRight, {-40, -96}, {140, 60}), "",
                               "ChangeMute", UiTheme::kDark);
    UiText& off =
        c.text("Off", sound.gameObject(), UiPlacement::fill(), "OFF", UiTheme::kButtonSize);
    UiText& on = c.text("On", sound.gameObject(), UiPlacement::fill(), "ON", UiTheme::kButtonSize,
                        A::MiddleCenter, UiTheme::kGo);
    c.caption(off, L::SoundOff);
    c.caption(on, L::SoundOn);
    c.menu.sound0 = &off.gameObject();
    c.menu.sound1 = &on.gameObject();
    c.menu.languageLabel =
        &c.text("LanguageLabel", card, at(A::UpperLeft, {40, -230}, {300, 40}), "LANGUAGE",
                UiTheme::kButtonSize, A::MiddleLeft, UiTheme::kAccent);
    GameObject& languages =
        c.ui.node("ToggleLanguage", card, at(A::UpperLeft, {40, -280}, {880, 150})).gameObject();
    auto& languageGroup = languages.addComponent<UiToggleGroup>();
    for (int k = 0; k < 9; ++k) {
        const glm::vec2 pos{static_cast<float>(k % 5) * 176.0f, -static_cast<float>(k / 5) * 60.0f};
        UiToggle& t = c.ui.toggle(kLanguageNames[static_cast<std::size_t>(k)], languages,
                                  at(A::UpperLeft, pos, {168, 50}),
                                  kLanguageNames[static_cast<std::size_t>(k)], k == 0);
        // A language's own name on one line, smaller when it is long.
        if (UiText* name = t.gameObject().getComponentInChildren<UiText>()) {
            name->setWrap(false);
            name->setBestFit(true, 14, UiTheme::kButtonSize - 4);
        }
        t.setGroup(&languageGroup);
        t.onValueChanged().addBinding(c.controller, "ChangeLanguage");
    }
    c.menu.toggleLanguage = &languages.transform();
    // The overlay's own two languages.
    UiButton& en = c.button("OverlayEnglish", card, at(A::LowerRight, {-200, 30}, {140, 56}), "EN",
                            "ChangeEnglish", UiTheme::kSecondary);
    UiButton& zh = c.button("OverlayChinese", card, at(A::LowerRight, {-40, 30}, {140, 56}), "中文",
                            "ChangeChinese", UiTheme::kSecondary);
    (void)en;
    (void)zh;
    c.text("QualityLabel", card, at(A::LowerLeft, {40, 38}, {230, 40}), "GRAPHICS",
           UiTheme::kButtonSize, A::MiddleLeft, UiTheme::kAccent);
    UiButton& quality = c.button("Quality", card, at(A::LowerLeft, {270, 30}, {260, 56}), "",
                                 "ChangeQuality", UiTheme::kDark);
    c.menu.qualityText =
        &c.text("Level", quality.gameObject(), UiPlacement::fill(), "AUTO", UiTheme::kButtonSize);
    c.back(panel, "BackMenu");
    panel.setActive(false);
}

void MenuSceneBuilder::buildRecords(Context& c) {
    GameObject& panel =
        c.ui.panel("RecordPanel", c.canvas, UiPlacement::fill(), UiTheme::kScrim).gameObject();
    panel.addComponent<RecordPanel>();
    c.menu.recordPanel = &panel;
    GameObject& card =
        c.ui.panel("Card", panel, at(A::MiddleCenter, {0, 30}, {900, 420}), UiTheme::kCard)
            .gameObject();
    c.menu.scoresLabel = &c.text("Title", card, at(A::UpperCenter, {0, -16}, {800, 64}),
                                 "YOUR RECORDS", UiTheme::kHeadSize + 8);
    // One block per control mode, each with its Endless and Survival best; the totals below.
    struct Block {
        L heading;
        const char* name;
        UiText* MenuWidgets::*endless;
        UiText* MenuWidgets::*survival;
        UiText* MenuWidgets::*meters;
        UiText* MenuWidgets::*time;
    };
    const Block blocks[] = {
        {L::DPad, "D PAD", &MenuWidgets::endlessModeLabel, &MenuWidgets::survivalModeLabel,
         &MenuWidgets::metersText, &MenuWidgets::timeText},
        {L::Tilt, "TILT", &MenuWidgets::endlessModeLabel2, &MenuWidgets::survivalModeLabel2,
         &MenuWidgets::metersAccelText, &MenuWidgets::timeAccelText}};
    const auto row = [&c, &card](const std::string& name, float x, float y, const char* label,
                                 const char* value) {
        UiText& l = c.text(name + "Label", card, at(A::UpperLeft, {x, y}, {230, 40}), label,
                           UiTheme::kButtonSize, A::MiddleLeft, UiTheme::kAccent);
        l.setBestFit(true, 14, UiTheme::kButtonSize);
        UiText& v = c.text(name, card, at(A::UpperLeft, {x + 236, y}, {170, 40}), value,
                           UiTheme::kButtonSize, A::MiddleLeft);
        return std::pair<UiText*, UiText*>{&l, &v};
    };
    for (std::size_t b = 0; b < 2; ++b) {
        const Block& block = blocks[b];
        const float x = 40.0f + 430.0f * static_cast<float>(b);
        UiText& heading =
            c.text(std::string(block.name) + "Heading", card, at(A::UpperLeft, {x, -96}, {400, 40}),
                   block.name, UiTheme::kButtonSize, A::MiddleLeft);
        heading.setFontStyle(UiText::Style::Bold);
        c.caption(heading, block.heading);
        c.ui.panel("Rule", card, at(A::UpperLeft, {x, -138}, {400, 2}), UiTheme::kAccent);
        const auto [endlessLabel, meters] =
            row(std::string(block.name) + " Endless", x, -152, "ENDLESS:", "");
        const auto [survivalLabel, time] =
            row(std::string(block.name) + " Survival", x, -202, "SURVIVAL:", "");
        c.menu.*block.endless = endlessLabel;
        c.menu.*block.meters = meters;
        c.menu.*block.survival = survivalLabel;
        c.menu.*block.time = time;
    }
    const auto [metersLabel, totalMeters] = row("TotalMeters", 40, -300, "TOTAL DISTANCE:", "");
    const auto [timeLabel, totalTime] = row("TotalTime", 470, -300, "TOTAL TIME:", "");
    c.menu.totalMetersLabel = metersLabel;
    c.menu.maxMetersText = totalMeters;
    c.menu.totalTimeLabel = timeLabel;
    c.menu.maxTimeText = totalTime;
    c.back(panel, "BackMenu");
    panel.setActive(false);
}

void MenuSceneBuilder::buildLoading(Context& c) {
    GameObject& panel =
        c.ui.panel("LoadingPanel", c.canvas, UiPlacement::fill(), UiTheme::kCover).gameObject();
    c.menu.loadingPanel = &panel;
    // Children 0-4: the five pictures, each a tip on its own colour.
    UiText* MenuWidgets::*hints[] = {&MenuWidgets::hint1Label, &MenuWidgets::hint2Label,
                                     &MenuWidgets::hint4LabelA, &MenuWidgets::hint4LabelB,
                                     &MenuWidgets::hint5Label};
    const glm::vec4 colors[] = {UiTheme::kPrimary,
                                UiTheme::kSecondary,
                                UiTheme::kGo,
                                {0.55f, 0.3f, 0.7f, 1},
                                UiTheme::kAccent};
    for (int k = 0; k < MenuController::kLoadingPictures; ++k) {
        GameObject& picture = c.ui.panel("Picture-" + std::to_string(k + 1), panel,
                                         at(A::MiddleCenter, {0, 40}, {900, 300}), colors[k] * 0.8f)
                                  .gameObject();
        UiText& hint = c.text("Hint", picture, UiPlacement::stretch(40, 20, 40, 20), "",
                              UiTheme::kHeadSize, A::MiddleCenter);
        c.menu.*hints[k] = &hint;
        picture.setActive(false);
    }
    c.text("Loading", panel, at(A::LowerCenter, {0, 80}, {600, 60}), "LOADING...",
           UiTheme::kHeadSize, A::MiddleCenter, UiTheme::kAccent);
    c.menu.captions.emplace_back(panel.transform().child(5).gameObject().getComponent<UiText>(),
                                 static_cast<int>(L::Loading));
    panel.setActive(false);
}

}  // namespace velorun
