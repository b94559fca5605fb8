#pragma once

#include <cstdint>
#include <vector>

namespace velorun {

// The building blocks of the game's procedural sounds: oscillators and noise that make
// buffers, envelopes and filters that shape them in place, and a mixer. Deterministic for a
// given seed.
class SoundSynth {
  public:
    using Buffer = std::vector<float>;

    enum class Wave { Sine, Triangle, Square, Saw };
    enum class Filter { LowPass, HighPass, BandPass };

    SoundSynth(int sampleRate, std::uint32_t seed);

    int sampleRate() const { return rate_; }
    std::size_t samplesFor(float seconds) const;
    Buffer silence(float seconds) const;

    // A tone (saw and square edges smoothed against aliasing) sweeping exponentially from fromHz to
    // toHz, with optional vibrato (depth as a fraction of the frequency).
    Buffer tone(Wave wave, float fromHz, float toHz, float seconds, float vibratoHz = 0.0f,
                float vibratoDepth = 0.0f) const;
    Buffer noise(float seconds);
    // Noise smoothed to wander at about `hz`, in [0, 1]: for slow swells and flutter.
    Buffer wander(float seconds, float hz);

    // Linear rise over `attack`, flat, linear fall over `release` at the end.
    void envelope(Buffer& b, float attack, float release) const;
    // Exponential decay from the start: the level halves every halfLife seconds.
    void decay(Buffer& b, float halfLife) const;
    // Biquad filter (the usual audio cookbook forms), applied `passes` times.
    void filter(Buffer& b, Filter kind, float hz, float q = 0.707f, int passes = 1) const;
    static void multiply(Buffer& b, const Buffer& by);
    // Soft saturation, for a brassy or overdriven colour.
    static void drive(Buffer& b, float amount);

    // Adds src x gain into dest starting at `atSeconds`; dest grows when needed.
    void mix(Buffer& dest, const Buffer& src, float atSeconds, float gain) const;
    static void normalize(Buffer& b, float peak);
    // Crossfades the last `overlap` seconds onto the start and drops them, so the buffer
    // loops without a click.
    void makeLoop(Buffer& b, float overlap) const;

    float random(float low, float high);

  private:
    float nextUnit();  // [0, 1)

    int rate_;
    std::uint32_t state_;
};

}  // namespace velorun
