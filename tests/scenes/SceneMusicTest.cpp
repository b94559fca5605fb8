/*
 * Loads the menu and one race, each in its own engine, and checks the audio source on the music
 * object: the right clip, looping, already playing after one frame and below full volume.
 */
#include <gtest/gtest.h>

#include "art/SoundFactory.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/audio/AudioSource.h"
#include "race/LevelControl.h"
#include "scenes/RaceSceneBuilder.h"
#include "scenes/SceneMusic.h"
#include "scenes/SceneRegistry.h"

namespace velorun {
namespace {

// The menu plays its theme and a race its loop, both looping from the scene's start.
TEST(SceneMusic, EachSceneLoopsItsOwnMusic) {
    struct Case {
        int level;  // 0: the menu
        std::string_view clip;
    };
    // Level 0 stands for the menu at scene index 0, and level 2 goes through the scene rule.
    for (const Case c : {Case{0, SoundFactory::kMenuTheme}, Case{2, SoundFactory::kRaceLoop}}) {
        Engine engine;
        SceneRegistry::registerAll(engine.scenes());
        // The race reads its level while loading, so it is set first; the menu needs none.
        if (c.level > 0) LevelControl::ensure(engine.world()).level = c.level;
        ASSERT_TRUE(engine.loadSceneNow(c.level > 0 ? RaceSceneBuilder::sceneFor(c.level) : 0));
        engine.step(1.0f / 60.0f);
        GameObject* holder = engine.world().find(SceneMusic::kObjectName);
        ASSERT_TRUE(holder) << c.clip;
        const AudioSource* music = holder->getComponent<AudioSource>();
        ASSERT_TRUE(music && music->clip()) << c.clip;
        EXPECT_EQ(music->clip()->name(), c.clip);
        EXPECT_TRUE(music->loop());
        EXPECT_TRUE(music->isPlaying()) << c.clip;
        EXPECT_LT(music->volume(), 1.0f);
    }
}

}  // namespace
}  // namespace velorun
