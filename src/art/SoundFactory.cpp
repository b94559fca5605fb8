#include "art/SoundFactory.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "art/SoundSynth.h"
#include "platform/Resources.h"

namespace velorun {

namespace {

using Wave = SoundSynth::Wave;
using Filter = SoundSynth::Filter;
using Buffer = SoundSynth::Buffer;

constexpr float kLoopOverlap = 0.1f;
constexpr float kEffectPeak = 0.8f;
constexpr float kBedPeak = 0.6f;
constexpr float kMusicPeak = 0.5f;
constexpr float kMusicTail = 0.3f;  // ringing past the last bar, folded onto the start

// Equal temperament from the MIDI note number (69 is A at 440 Hz).
float noteHz(int note) {
    return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

// A plucked or struck note: quick attack, short release, decaying.
Buffer pluck(SoundSynth& s, Wave wave, int note, float seconds, float halfLife) {
    const float hz = noteHz(note);
    Buffer b = s.tone(wave, hz, hz, seconds);
    s.envelope(b, 0.005f, std::min(0.05f, seconds / 2.0f));
    s.decay(b, halfLife);
    return b;
}

// Four chords of three notes (roots in the middle octave): A minor, F, C, G.
constexpr int kChords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};

// Cuts the buffer to the loop plus its tail and folds the tail onto the start.
void closeLoop(SoundSynth& s, Buffer& b, float loopSeconds) {
    b.resize(s.samplesFor(loopSeconds + kMusicTail), 0.0f);
    s.makeLoop(b, kMusicTail);
}

std::shared_ptr<AudioClip> finish(std::string_view name, Buffer samples, float peak) {
    SoundSynth::normalize(samples, peak);
    return std::make_shared<AudioClip>(std::string(name), SoundFactory::kSampleRate,
                                       std::move(samples));
}

// A struck piece of metal: the partials of a free bar, decaying.
Buffer metalHit(SoundSynth& s, float baseHz, float seconds, float halfLife) {
    constexpr float kBarModes[] = {1.0f, 2.76f, 5.40f, 8.93f};
    constexpr float kModeGains[] = {1.0f, 0.6f, 0.35f, 0.2f};
    Buffer hit = s.silence(seconds);
    for (int m = 0; m < 4; ++m) {
        const float hz = baseHz * kBarModes[m];
        s.mix(hit, s.tone(Wave::Sine, hz, hz * 0.995f, seconds), 0.0f, kModeGains[m]);
    }
    Buffer click = s.noise(0.004f);
    s.filter(click, Filter::HighPass, 3000.0f);
    s.mix(hit, click, 0.0f, 0.8f);
    s.decay(hit, halfLife);
    return hit;
}

}  // namespace

std::shared_ptr<AudioClip> SoundFactory::rolling() {
    constexpr float kSeconds = 2.0f;  // the hum and its wobble fit a whole number of cycles
    SoundSynth s(kSampleRate, 11);
    // Tyre on asphalt: a low rumble with a little tread hiss.
    Buffer road = s.noise(kSeconds + kLoopOverlap);
    s.filter(road, Filter::LowPass, 500.0f, 0.707f, 2);
    Buffer hiss = s.noise(kSeconds + kLoopOverlap);
    s.filter(hiss, Filter::BandPass, 2500.0f, 0.8f);
    s.mix(road, hiss, 0.0f, 0.08f);
    Buffer grain = s.wander(kSeconds + kLoopOverlap, 12.0f);
    for (float& g : grain) g = 0.75f + 0.25f * g;
    SoundSynth::multiply(road, grain);
    s.makeLoop(road, kLoopOverlap);
    SoundSynth::normalize(road, 1.0f);
    // The hub's hum, pulsing with each wheel turn.
    Buffer hum = s.tone(Wave::Triangle, 110.0f, 110.0f, kSeconds);
    s.mix(hum, s.tone(Wave::Sine, 220.0f, 220.0f, kSeconds), 0.0f, 0.3f);
    const Buffer turn = s.tone(Wave::Sine, 4.0f, 4.0f, kSeconds);
    for (std::size_t i = 0; i < hum.size(); ++i) hum[i] *= 0.8f + 0.2f * turn[i];
    s.mix(road, hum, 0.0f, 0.25f);
    return finish(kRolling, std::move(road), kBedPeak);
}

std::shared_ptr<AudioClip> SoundFactory::pedalling() {
    constexpr float kSeconds = 1.0f;  // one crank turn, two strokes
    SoundSynth s(kSampleRate, 23);
    Buffer out = s.noise(kSeconds + kLoopOverlap);
    s.filter(out, Filter::LowPass, 300.0f, 0.707f, 2);
    s.makeLoop(out, kLoopOverlap);
    SoundSynth::normalize(out, 0.15f);
    for (float stroke : {0.0f, 0.5f}) {
        // The push: a soft swish of the leg and the chain taking the load.
        Buffer swish = s.noise(0.3f);
        s.filter(swish, Filter::BandPass, 700.0f, 0.7f);
        s.envelope(swish, 0.12f, 0.17f);
        s.mix(out, swish, stroke + 0.1f, 0.5f);
        // Chain links clicking over the ring.
        for (int link = 0; link < 3; ++link) {
            const float at = stroke + 0.12f + 0.06f * static_cast<float>(link);
            s.mix(out, metalHit(s, s.random(2600.0f, 3200.0f), 0.03f, 0.004f), at, 0.35f);
        }
    }
    return finish(kPedalling, std::move(out), kBedPeak);
}

std::shared_ptr<AudioClip> SoundFactory::cheering() {
    constexpr float kSeconds = 3.0f;
    constexpr int kVoices = 36;
    constexpr int kClaps = 70;
    SoundSynth s(kSampleRate, 37);
    const float total = kSeconds + kLoopOverlap;
    // The crowd's murmur: noise through two vowel formants, swelling and ebbing.
    Buffer bed = s.noise(total);
    Buffer bright = bed;
    s.filter(bed, Filter::BandPass, 500.0f, 1.0f);
    s.filter(bright, Filter::BandPass, 1500.0f, 1.2f);
    s.mix(bed, bright, 0.0f, 0.6f);
    Buffer swell = s.wander(total, 3.0f);
    for (float& g : swell) g = 0.6f + 0.4f * g;
    SoundSynth::multiply(bed, swell);
    SoundSynth::normalize(bed, 0.35f);
    // Single voices shouting "hey" and "woo": rising, wavering, through a vowel.
    for (int v = 0; v < kVoices; ++v) {
        const float hz = s.random(180.0f, 420.0f);
        const float length = s.random(0.35f, 0.9f);
        Buffer voice =
            s.tone(Wave::Saw, hz, hz * s.random(1.1f, 1.4f), length, s.random(4.5f, 6.5f), 0.03f);
        s.filter(voice, Filter::BandPass, s.random(700.0f, 1100.0f), 1.5f);
        s.envelope(voice, 0.06f, 0.25f);
        s.mix(bed, voice, s.random(0.0f, total - length), s.random(0.1f, 0.25f));
    }
    // Hand claps.
    for (int c = 0; c < kClaps; ++c) {
        Buffer clap = s.noise(0.03f);
        s.filter(clap, Filter::BandPass, s.random(1000.0f, 2000.0f), 0.9f);
        s.decay(clap, 0.006f);
        s.mix(bed, clap, s.random(0.0f, total - 0.03f), s.random(0.2f, 0.5f));
    }
    bed.resize(s.samplesFor(total));
    s.makeLoop(bed, kLoopOverlap);
    return finish(kCheering, std::move(bed), kBedPeak);
}

std::shared_ptr<AudioClip> SoundFactory::fall() {
    constexpr int kClatters = 7;
    SoundSynth s(kSampleRate, 41);
    Buffer out = s.silence(1.4f);
    // Body on the road: a dull thump and a burst of grit.
    Buffer thump = s.tone(Wave::Sine, 90.0f, 40.0f, 0.35f);
    s.decay(thump, 0.07f);
    s.mix(out, thump, 0.0f, 1.0f);
    Buffer grit = s.noise(0.12f);
    s.filter(grit, Filter::LowPass, 1800.0f);
    s.decay(grit, 0.025f);
    s.mix(out, grit, 0.0f, 0.8f);
    // The bike's frame and parts clattering.
    for (int c = 0; c < kClatters; ++c) {
        const float at = 0.02f + 0.65f * static_cast<float>(c) / kClatters + s.random(0.0f, 0.05f);
        s.mix(out, metalHit(s, s.random(500.0f, 1100.0f), 0.35f, s.random(0.03f, 0.07f)), at,
              s.random(0.25f, 0.5f) * (1.0f - 0.08f * static_cast<float>(c)));
    }
    // Sliding to a stop.
    Buffer scrape = s.noise(1.2f);
    s.filter(scrape, Filter::BandPass, 1800.0f, 1.5f);
    SoundSynth::multiply(scrape, s.wander(1.2f, 25.0f));
    s.envelope(scrape, 0.05f, 0.6f);
    s.mix(out, scrape, 0.12f, 0.5f);
    s.envelope(out, 0.002f, 0.05f);
    return finish(kFall, std::move(out), kEffectPeak);
}

std::shared_ptr<AudioClip> SoundFactory::splash() {
    constexpr int kBubbles = 28;
    SoundSynth s(kSampleRate, 53);
    Buffer out = s.silence(1.2f);
    // The plunge: a low whump and the spray falling back.
    Buffer plunge = s.noise(0.5f);
    s.filter(plunge, Filter::LowPass, 400.0f, 0.707f, 2);
    s.decay(plunge, 0.09f);
    s.mix(out, plunge, 0.0f, 1.0f);
    Buffer spray = s.noise(1.0f);
    s.filter(spray, Filter::BandPass, 1500.0f, 0.7f);
    s.envelope(spray, 0.01f, 0.2f);
    s.decay(spray, 0.18f);
    s.mix(out, spray, 0.0f, 0.7f);
    // Bubbles: short chirps that rise as they pop, thinning out.
    for (int b = 0; b < kBubbles; ++b) {
        const float hz = s.random(500.0f, 1200.0f);
        Buffer bubble = s.tone(Wave::Sine, hz, hz * s.random(1.6f, 2.4f), 0.04f);
        s.envelope(bubble, 0.003f, 0.02f);
        const float x = static_cast<float>(b) / kBubbles;
        s.mix(out, bubble, 0.05f + 0.9f * x * x + s.random(0.0f, 0.04f),
              s.random(0.15f, 0.35f) * (1.0f - 0.6f * x));
    }
    out.resize(s.samplesFor(1.2f));
    s.envelope(out, 0.002f, 0.1f);
    return finish(kSplash, std::move(out), kEffectPeak);
}

std::shared_ptr<AudioClip> SoundFactory::beep() {
    SoundSynth s(kSampleRate, 61);
    Buffer out = s.tone(Wave::Sine, 880.0f, 880.0f, 0.22f);
    s.mix(out, s.tone(Wave::Sine, 1760.0f, 1760.0f, 0.22f), 0.0f, 0.15f);
    s.envelope(out, 0.005f, 0.04f);
    return finish(kBeep, std::move(out), kEffectPeak);
}

std::shared_ptr<AudioClip> SoundFactory::horn() {
    SoundSynth s(kSampleRate, 67);
    // An air horn: two reedy tones a third apart that bend up to pitch as the air arrives.
    constexpr float kSeconds = 1.2f;
    Buffer out = s.silence(kSeconds);
    for (float hz : {349.0f, 440.0f}) {
        Buffer reed = s.tone(Wave::Saw, hz * 0.94f, hz, 0.06f);
        s.mix(reed, s.tone(Wave::Saw, hz, hz, kSeconds - 0.06f), 0.06f, 1.0f);
        s.mix(out, reed, 0.0f, 0.5f);
    }
    s.filter(out, Filter::LowPass, 2800.0f);
    SoundSynth::drive(out, 1.8f);
    s.envelope(out, 0.03f, 0.15f);
    return finish(kHorn, std::move(out), kEffectPeak);
}

std::shared_ptr<AudioClip> SoundFactory::click() {
    SoundSynth s(kSampleRate, 71);
    Buffer out = s.tone(Wave::Sine, 1800.0f, 1500.0f, 0.05f);
    Buffer snap = s.noise(0.05f);
    s.filter(snap, Filter::HighPass, 2500.0f);
    s.mix(out, snap, 0.0f, 0.6f);
    s.decay(out, 0.006f);
    s.envelope(out, 0.0005f, 0.01f);
    return finish(kClick, std::move(out), kEffectPeak);
}

std::shared_ptr<AudioClip> SoundFactory::coin() {
    SoundSynth s(kSampleRate, 73);
    // The two-note chime of a pickup: B5 then a ringing E6.
    constexpr float kFirst = 0.07f;
    Buffer first = s.tone(Wave::Square, 987.8f, 987.8f, kFirst);
    s.envelope(first, 0.002f, 0.005f);
    Buffer second = s.tone(Wave::Square, 1318.5f, 1318.5f, 0.45f);
    s.decay(second, 0.1f);
    s.envelope(second, 0.002f, 0.05f);
    Buffer out = first;
    s.mix(out, second, kFirst, 1.0f);
    s.filter(out, Filter::LowPass, 6000.0f);
    return finish(kCoin, std::move(out), kEffectPeak * 0.8f);
}

std::shared_ptr<AudioClip> SoundFactory::powerUp() {
    SoundSynth s(kSampleRate, 79);
    // A rising sweep with a fast warble under a climbing arpeggio.
    constexpr float kSeconds = 0.75f;
    Buffer out = s.tone(Wave::Triangle, 300.0f, 1400.0f, kSeconds, 14.0f, 0.04f);
    s.envelope(out, 0.01f, 0.2f);
    SoundSynth::normalize(out, 0.5f);
    constexpr float kArpeggio[] = {523.3f, 659.3f, 784.0f, 1046.5f, 1318.5f};
    constexpr float kStep = 0.09f;
    for (int n = 0; n < 5; ++n) {
        Buffer note = s.tone(Wave::Square, kArpeggio[n], kArpeggio[n], 0.16f);
        s.envelope(note, 0.003f, 0.1f);
        s.mix(out, note, kStep * static_cast<float>(n), 0.35f);
    }
    out.resize(s.samplesFor(kSeconds));
    s.envelope(out, 0.002f, 0.05f);
    return finish(kPowerUp, std::move(out), kEffectPeak);
}

std::shared_ptr<AudioClip> SoundFactory::menuTheme() {
    constexpr float kBeat = 0.6f;  // 100 beats a minute
    constexpr int kBeatsPerBar = 4;
    constexpr float kBar = kBeat * kBeatsPerBar;
    SoundSynth s(kSampleRate, 41);
    Buffer out = s.silence(4 * kBar + kMusicTail);
    for (int bar = 0; bar < 4; ++bar) {
        const float at = static_cast<float>(bar) * kBar;
        const int* chord = kChords[bar];
        // A soft pad holding the chord through the bar.
        for (int k = 0; k < 3; ++k) {
            const float hz = noteHz(chord[k]);
            Buffer pad = s.tone(Wave::Triangle, hz, hz, kBar + 0.2f, 4.0f, 0.003f);
            s.envelope(pad, 0.35f, 0.4f);
            s.mix(out, pad, at, 0.12f);
        }
        // The bass on beats one and three.
        for (int beat : {0, 2}) {
            s.mix(out, pluck(s, Wave::Sine, chord[0] - 12, 1.1f, 0.35f),
                  at + static_cast<float>(beat) * kBeat, 0.45f);
        }
        // An arpeggio an octave up, in eighths, up and back down the chord.
        constexpr int kPattern[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int e = 0; e < 8; ++e) {
            const int note = chord[kPattern[e]] + 12 + (e == 2 ? 12 : 0);
            Buffer bell = pluck(s, Wave::Triangle, note, 0.6f, 0.12f);
            s.mix(bell, pluck(s, Wave::Sine, note + 12, 0.3f, 0.05f), 0.0f, 0.25f);
            s.mix(out, bell, at + static_cast<float>(e) * kBeat / 2.0f, 0.22f);
        }
    }
    s.filter(out, Filter::LowPass, 5000.0f);
    closeLoop(s, out, 4 * kBar);
    return finish(kMenuTheme, std::move(out), kMusicPeak);
}

std::shared_ptr<AudioClip> SoundFactory::raceLoop() {
    constexpr float kBeat = 60.0f / 128.0f;
    constexpr int kBeatsPerBar = 4;
    constexpr float kBar = kBeat * kBeatsPerBar;
    SoundSynth s(kSampleRate, 43);
    Buffer out = s.silence(4 * kBar + kMusicTail);
    Buffer kick = s.tone(Wave::Sine, 130.0f, 45.0f, 0.25f);
    s.decay(kick, 0.07f);
    Buffer snare = s.noise(0.2f);
    s.filter(snare, Filter::BandPass, 1800.0f, 0.8f);
    s.mix(snare, s.tone(Wave::Triangle, 190.0f, 160.0f, 0.2f), 0.0f, 0.5f);
    s.decay(snare, 0.05f);
    Buffer hat = s.noise(0.05f);
    s.filter(hat, Filter::HighPass, 7000.0f);
    s.decay(hat, 0.012f);
    for (int bar = 0; bar < 4; ++bar) {
        const float at = static_cast<float>(bar) * kBar;
        const int* chord = kChords[bar];
        for (int beat = 0; beat < kBeatsPerBar; ++beat) {
            const float t = at + static_cast<float>(beat) * kBeat;
            s.mix(out, kick, t, 0.9f);
            if (beat % 2 == 1) s.mix(out, snare, t, 0.35f);
            s.mix(out, hat, t + kBeat / 2.0f, 0.2f);
        }
        // A rolling bass in eighths, the root with a jump to the octave.
        for (int e = 0; e < 8; ++e) {
            const int note = chord[0] - 24 + (e % 4 == 3 ? 12 : 0);
            Buffer bass = pluck(s, Wave::Saw, note, kBeat / 2.0f, 0.12f);
            s.filter(bass, Filter::LowPass, 700.0f);
            s.mix(out, bass, at + static_cast<float>(e) * kBeat / 2.0f, 0.4f);
        }
        // Off-beat chord stabs.
        for (int beat = 0; beat < kBeatsPerBar; ++beat) {
            Buffer stab = s.silence(0.2f);
            for (int k = 0; k < 3; ++k) {
                s.mix(stab, pluck(s, Wave::Square, chord[k] + 12, 0.2f, 0.05f), 0.0f, 0.3f);
            }
            s.filter(stab, Filter::LowPass, 2500.0f);
            s.mix(out, stab, at + (static_cast<float>(beat) + 0.5f) * kBeat, 0.2f);
        }
    }
    closeLoop(s, out, 4 * kBar);
    return finish(kRaceLoop, std::move(out), kMusicPeak);
}

std::shared_ptr<const AudioClip> SoundFactory::cached(Resources& resources, std::string_view name,
                                                      std::shared_ptr<AudioClip> (*make)()) {
    if (auto known = resources.get<AudioClip>(name)) return known;
    std::shared_ptr<AudioClip> made = make();
    resources.add<AudioClip>(std::string(name), made);
    return made;
}

void SoundFactory::registerAll(Resources& resources) {
    const std::pair<std::string_view, std::shared_ptr<AudioClip> (*)()> makers[] = {
        {kRolling, &rolling}, {kPedalling, &pedalling}, {kCheering, &cheering},
        {kFall, &fall},       {kSplash, &splash},       {kBeep, &beep},
        {kHorn, &horn},       {kClick, &click},         {kCoin, &coin},
        {kPowerUp, &powerUp}, {kMenuTheme, &menuTheme}, {kRaceLoop, &raceLoop}};
    for (const auto& [name, make] : makers) resources.add<AudioClip>(std::string(name), make());
}

}  // namespace velorun
