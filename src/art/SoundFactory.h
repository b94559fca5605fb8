#pragma once

#include <memory>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace velorun {

class Resources;

// Every sound of the game, synthesised at start-up. Each is deterministic, so runs and tests
// hear the same thing.
class SoundFactory {
  public:
    static constexpr int kSampleRate = 22050;

    // Names under which registerAll files the clips in Resources.
    static constexpr std::string_view kRolling = "Rolling";
    static constexpr std::string_view kPedalling = "Pedalling";
    static constexpr std::string_view kFall = "Fall";
    static constexpr std::string_view kSplash = "Splash";
    static constexpr std::string_view kBeep = "Beep";
    static constexpr std::string_view kHorn = "Horn";
    static constexpr std::string_view kCheering = "Cheering";
    static constexpr std::string_view kClick = "Click";
    static constexpr std::string_view kCoin = "Coin";
    static constexpr std::string_view kPowerUp = "PowerUp";
    static constexpr std::string_view kMenuTheme = "MenuTheme";
    static constexpr std::string_view kRaceLoop = "RaceLoop";

    // Loops: tyre noise on the road with the hub's hum (pitch follows speed), the chain and
    // strokes of one crank turn, a cheering crowd.
    static std::shared_ptr<AudioClip> rolling();
    static std::shared_ptr<AudioClip> pedalling();
    static std::shared_ptr<AudioClip> cheering();
    // One-shots.
    static std::shared_ptr<AudioClip> fall();
    static std::shared_ptr<AudioClip> splash();
    static std::shared_ptr<AudioClip> beep();
    static std::shared_ptr<AudioClip> horn();
    static std::shared_ptr<AudioClip> click();
    static std::shared_ptr<AudioClip> coin();
    static std::shared_ptr<AudioClip> powerUp();
    // Music loops, mixed quieter than the effects: a calm theme for the menu (four bars at
    // 100 beats a minute) and a driving one for the race (four bars at 128).
    static std::shared_ptr<AudioClip> menuTheme();
    static std::shared_ptr<AudioClip> raceLoop();

    // The clip filed under `name`, made and filed on first use (scenes built without the
    // start-up registration, as in tests).
    static std::shared_ptr<const AudioClip> cached(Resources& resources, std::string_view name,
                                                   std::shared_ptr<AudioClip> (*make)());

    static void registerAll(Resources& resources);
};

}  // namespace velorun
