/*
 * Checks small scenery components on objects made in a fresh Engine: a switch that hides objects,
 * sign text picked from lists, text painted into a texture, the pause and scene changes. A test
 * adds the component, fills its public fields, runs engine.step where the work belongs to a frame,
 * and then reads the result. Some operations are called by name through runOperation, others
 * directly. The scene tests fill the catalogue with addScenes first, because the scenes they move
 * between have to be registered.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "scenery/Ocultar.h"
#include "scenery/Pintadator.h"
#include "scenery/ReloadEdificios.h"
#include "scenery/ReloadScene.h"
#include "scenery/SimpleNavigation.h"
#include "scenery/TextMesh.h"

namespace velorun {
namespace {

constexpr float kFrame = 0.02f;

TEST(OcultarTest, HidesTheTreesAndTheSecondCallShowsThemAgain) {
    Engine engine;
    GameObject& trees = engine.world().createObject("Arboles");
    auto& o = engine.world().createObject("Button").addComponent<Ocultar>();
    o.arboles = &trees;
    // Asked for by name here and called directly below: both routes must flip the same state, so
    // the second call undoes the first.
    EXPECT_TRUE(o.runOperation("OcultarArboles"));
    EXPECT_FALSE(trees.activeSelf());
    EXPECT_FALSE(o.activado);
    o.OcultarArboles();
    EXPECT_TRUE(trees.activeSelf());
    EXPECT_TRUE(o.activado);
}

TEST(PintadatorTest, WritesTheWordThenTheNameOnTwoLines) {
    Engine engine;
    GameObject& sign = engine.world().createObject("Sign");
    auto& text = sign.addComponent<TextMesh>();
    auto& p = sign.addComponent<Pintadator>();
    p.words = {"ALLEZ"};
    p.names = {"ANA"};
    // The lists are filled after addComponent but before the first step, and the text is read only
    // once that step has run. One entry in each list leaves the random pick a single outcome.
    engine.step(kFrame);
    // The test does not set p.text, so Pintadator has to find the TextMesh on its own object.
    EXPECT_EQ(p.text, &text);
    EXPECT_EQ(text.text(), "ALLEZ \nANA !");
}

TEST(PintadatorTest, PicksAmongTheListsAndWithoutThemLeavesTheTextAlone) {
    Engine engine;
    // A fixed seed repeats the same picks from run to run, though the checks below accept any
    // listed word with any listed name.
    engine.random().seed(5);
    GameObject& sign = engine.world().createObject("Sign");
    auto& text = sign.addComponent<TextMesh>();
    text.setText("VAMOS");
    auto& p = sign.addComponent<Pintadator>();
    engine.step(kFrame);
    EXPECT_EQ(text.text(), "VAMOS");

    GameObject& other = engine.world().createObject("Other");
    auto& t2 = other.addComponent<TextMesh>();
    auto& p2 = other.addComponent<Pintadator>();
    p2.words = {"AUPA", "HOPP", "FORZA"};
    p2.names = {"IKER", "LEA"};
    engine.step(kFrame);
    const std::string shown = t2.text();
    const auto cut = shown.find(" \n");
    ASSERT_NE(cut, std::string::npos);
    const std::string word = shown.substr(0, cut);
    // The 4 is the two characters of the separator plus the two of the ending. For "HOPP \nLEA !"
    // the size is 11 and cut is 4, so the name starts at 6 and is 11 - 4 - 4 = 3 long: "LEA".
    const std::string name = shown.substr(cut + 2, shown.size() - cut - 4);
    EXPECT_NE(std::find(p2.words.begin(), p2.words.end(), word), p2.words.end()) << shown;
    EXPECT_NE(std::find(p2.names.begin(), p2.names.end(), name), p2.names.end()) << shown;
    EXPECT_EQ(shown.substr(shown.size() - 2), " !");
    (void)p;
}

TEST(TextMeshTest, PaintsEachLineIntoItsOwnTexture) {
    Engine engine;
    GameObject& sign = engine.world().createObject("Sign");
    auto& text = sign.addComponent<TextMesh>();
    text.setText("GO");
    engine.step(kFrame);
    auto* renderer = sign.getComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const auto one = renderer->material(0)->mainTexture();
    ASSERT_NE(one, nullptr);
    const int oneLineHeight = one->height();
    text.setText("GO\nGO GO");
    engine.step(kFrame);
    const auto two = renderer->material(0)->mainTexture();
    EXPECT_GT(two->height(), oneLineHeight);
    // This also needs the repaint to have made a new texture: if the first one were resized in
    // place, both sides would be the same width and the check would fail.
    EXPECT_GT(two->width(), one->width());
    int inked = 0;
    for (const auto& px : two->pixels()) inked += px.a > 0 ? 1 : 0;
    EXPECT_GT(inked, 0);
    // A copy draws into a texture of its own.
    GameObject& copy = engine.world().instantiate(sign);
    engine.step(kFrame);
    EXPECT_NE(copy.getComponent<MeshRenderer>()->material(0)->mainTexture(), two);
    EXPECT_EQ(copy.getComponent<TextMesh>()->text(), "GO\nGO GO");
}

TEST(ReloadSceneTest, PauseStopsTheClock) {
    Engine engine;
    auto& r = engine.world().createObject("Pause").addComponent<ReloadScene>();
    EXPECT_TRUE(r.runOperation("Pause"));
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
}

// A catalogue of empty scenes 0..12, each with one object naming it.
void addScenes(Engine& engine, int last) {
    // The bound is inclusive, so a last of 3 registers four scenes.
    for (int i = 0; i <= last; ++i) {
        engine.scenes().add(i, "Scene-" + std::to_string(i),
                            [i](Engine& e) { e.world().createObject("In-" + std::to_string(i)); });
    }
}

TEST(ReloadEdificiosTest, GoesBackToTheMenuScene) {
    Engine engine;
    addScenes(engine, 3);
    engine.loadSceneNow(2);
    auto& r = engine.world().createObject("Back").addComponent<ReloadEdificios>();
    r.ReloadScene();
    // The index is read after a step, so a load that waits for the frame has been carried out by
    // then.
    engine.step(kFrame);
    EXPECT_EQ(engine.sceneIndex(), 0);
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores
// and must differ between cases.
struct NavigationCase {
    const char* name;
    int from;
    bool forward;
    int expected;
};

class SimpleNavigationTest : public ::testing::TestWithParam<NavigationCase> {};

TEST_P(SimpleNavigationTest, StepsWithinTheBuildIndices) {
    Engine engine;
    // Scene 12 is registered, so stopping at 11 must come from the component's own limit and not
    // from the catalogue running out.
    addScenes(engine, 12);
    engine.loadSceneNow(GetParam().from);
    GameObject& o = engine.world().createObject("Nav");
    auto& nav = o.addComponent<SimpleNavigation>();
    // The object has to be persistent before the scene change is asked for, and the first step is
    // what gives the component its chance to mark it.
    engine.step(kFrame);
    EXPECT_TRUE(o.persistent());
    nav.runOperation(GetParam().forward ? "GotoNextLevel" : "GotoPrevLevel");
    engine.step(kFrame);
    EXPECT_EQ(engine.sceneIndex(), GetParam().expected);
    EXPECT_EQ(engine.world().find("Nav"), &o);  // it survived the load
}

INSTANTIATE_TEST_SUITE_P(Cases, SimpleNavigationTest,
                         ::testing::Values(NavigationCase{"NextFromThree", 3, true, 4},
                                           NavigationCase{"NextStopsAtEleven", 11, true, 11},
                                           NavigationCase{"PrevFromThree", 3, false, 2},
                                           NavigationCase{"PrevStopsAtTheMenu", 0, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velorun
