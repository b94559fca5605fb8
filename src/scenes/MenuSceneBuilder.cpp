/*
 * Assembles the whole menu scene in one pass. It creates the controller, fills its widget struct
 * with prices and stage data, builds the 3D world and then runs the panel builders over one shared
 * context. Two slow jobs overlap with this: the picker texture is painted on another thread and
 * collected just before the kit panel needs it, and the rider bakes are finished after the last
 * panel. Everything from the controller on is added between beginBuild and endBuild, so references
 * are in place before any component wakes.
 */
#include "scenes/MenuSceneBuilder.h"

#include <array>
#include <future>
#include <memory>
#include <string>

#include "art/ColorPickerTexture.h"
#include "art/IconTexture.h"
#include "art/SoundFactory.h"
#include "menu/MenuController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiBuilder.h"
#include "publisher/OverlayBuilder.h"
#include "publisher/PublisherServices.h"
#include "race/LevelControl.h"
#include "scenes/LevelOffers.h"
#include "scenes/MenuDialogsBuilder.h"
#include "scenes/MenuGarageBuilder.h"
#include "scenes/MenuKitBuilder.h"
#include "scenes/MenuMainBuilder.h"
#include "scenes/MenuMapBuilder.h"
#include "scenes/MenuSettingsBuilder.h"
#include "scenes/MenuUiContext.h"
#include "scenes/MenuWorldBuilder.h"
#include "scenes/RaceSceneData.h"
#include "scenes/SceneMusic.h"
#include "shared/UiTheme.h"

namespace velorun {

namespace {

constexpr int kMapSlots = MenuUiContext::kMapSlots;
// Prices are the menu's tuning: levels grow dearer along the tour, bikes by class.
constexpr std::array<int, 5> kBikePrices = {0, 600, 1500, 3000, 5000};
// One entry per map slot, starting with slot 0. Too many would not compile, but too few would
// leave null pointers at the end, from which fillSceneData cannot make strings.
constexpr std::array<const char*, kMapSlots> kStageLengths = {
    "8",   "152", "168", "141", "187", "176", "203", "165", "132", "179", "158",
    "196", "121", "183", "210", "147", "162", "174", "139", "188", "156", "121"};
// Stage-type icon per level: 0 flat, 1 hills, 2 mountain, 3 time trial.
constexpr std::array<int, kMapSlots> kStageTypes = {3, 0, 0, 1, 0, 1, 2, 2, 0, 1, 0,
                                                    2, 2, 0, 2, 1, 0, 3, 1, 2, 0, 0};

}  // namespace

void MenuSceneBuilder::build(Engine& engine) {
    // The colour picker's texture takes a while to paint and needs nothing of the scene.
    std::future<std::shared_ptr<Texture>> picker =
        std::async(std::launch::async, &ColorPickerTexture::create);
    World& world = engine.world();
    PublisherServices::addBridge(world);
    IconTexture::registerStageTypes(engine.resources());
    GameObject& holder = world.createObject("MenuController");
    // Components wired before the tree wakes up.
    world.beginBuild();
    MenuController& controller = holder.addComponent<MenuController>();
    MenuWidgets& menu = controller.widgets;
    // Fills the tables before the builders run, so the stage and price data are in place for all
    // of them.
    fillSceneData(menu, engine.resources());
    menu.refusedLevels = LevelOffers::refused(engine.resources());
    // The hand-off object sits under an inactive parent, which keeps it a template and not a
    // running part of the menu.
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
    // The world builder hands back work that may still be open; it has to be kept until finish is
    // called below.
    RivalBakes riderBakes = MenuWorldBuilder::buildWorld(engine, menu);
    MenuWorldBuilder::buildGarage(engine, menu);
    MenuWorldBuilder::buildKitStage(engine, menu);
    MenuWorldBuilder::buildViewpoints(engine, menu);

    UiBuilder ui(world);
    GameObject& canvas = UiTheme::canvas(ui, "MenuCanvas").gameObject();
    // Every panel builder gets this same context, so what one stores in it, such as the help
    // button, is there for those called after it.
    MenuUiContext ctx{engine, ui, controller, menu, canvas};
    menu.gr = &ctx.ui.eventSystem();
    // The table gets its full size first because builders write to it by index. Entries that none
    // of them sets stay null.
    menu.texts.assign(MenuUiContext::kTextEntries, nullptr);
    MenuMainBuilder::buildMainPanel(ctx);
    MenuMapBuilder::buildLevelMap(ctx);
    MenuGarageBuilder::buildExpoPanel(ctx);
    // Waits here if the painting is not done yet, and rethrows if it failed. It has to come before
    // the kit panel, whose picker image reads the texture while it is built.
    menu.pickerTexture = picker.get();
    MenuKitBuilder::buildCustomPanel(ctx);
    MenuSettingsBuilder::buildSettings(ctx);
    MenuSettingsBuilder::buildRecords(ctx);
    // Later children of the canvas lie over earlier ones, so the balance comes after the
    // full-screen panels and before the dialogs.
    MenuMainBuilder::buildTokens(ctx);
    MenuDialogsBuilder::buildDescription(ctx);
    MenuMapBuilder::buildUnlockDialog(ctx);
    MenuKitBuilder::buildSaveDialog(ctx);
    MenuDialogsBuilder::buildFreeTokens(ctx);
    MenuDialogsBuilder::buildReward(ctx);
    MenuDialogsBuilder::buildLoading(ctx);
    OverlayBuilder::build(world);
    // Must come before endBuild, so that no rider wakes with its bake still open.
    riderBakes.finish();
    world.endBuild();
}

// Clears or replaces each list before filling it, so a second call would not pile up entries.
void MenuSceneBuilder::fillSceneData(MenuWidgets& menu, const Resources& resources) {
    menu.priceArray.assign(kBikePrices.begin(), kBikePrices.end());
    menu.stageType.clear();
    menu.stageLength.clear();
    for (int i = 0; i < kMapSlots; ++i) {
        // Both lists are indexed by slot: slot 0 gets type 3, a time trial, and length "8".
        menu.stageType.push_back(kStageTypes[static_cast<std::size_t>(i)]);
        menu.stageLength.emplace_back(kStageLengths[static_cast<std::size_t>(i)]);
    }
    // The same list the race scenes' unlock offer charges. Without it nothing can be paid
    // for (a missing price refuses the payment); videos still unlock.
    menu.unlockPriceArray.clear();
    RaceSceneData tour;
    const auto text = resources.loadText(RaceSceneData::kTourResource);
    // The text is tested first, so a missing resource never reaches the parser. Prices are copied
    // only after a full parse; otherwise the list stays empty.
    if (text && tour.parseTour(*text, resources.textSource(RaceSceneData::kTourResource))) {
        menu.unlockPriceArray = tour.unlockPrices;
    } else {
        Log::error(
            "menu: the unlock prices could not be read; levels can only be unlocked by "
            "video");
    }
}

}  // namespace velorun
