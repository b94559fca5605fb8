/*
 * Builds a sound in stages: tone, noise and wander fill new buffers sized through silence, the
 * shaping methods rewrite them in place, and mix adds one into another. Lengths given in seconds
 * go through samplesFor, which drops fractions of a sample. noise, wander and random all advance
 * state_, so adding or reordering such calls changes the random values that follow, while tone
 * leaves the state alone. Levels are not limited along the way, so normalize belongs after the
 * last mix.
 */
#include "art/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velorun {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Smooths the jump of a saw or square edge so it does not alias (phase and step in cycles).
float polyBlep(float phase, float step) {
    // Just after the wrap the correction runs from -1 up to 0, and just before it from 0 up to 1.
    // A saw subtracts it, so both sides of its jump meet at 0 instead of leaping from 1 to -1.
    if (phase < step) {
        const float x = phase / step;
        return x + x - x * x - 1.0f;
    }
    if (phase > 1.0f - step) {
        const float x = (phase - 1.0f) / step;
        return x * x + x + x + 1.0f;
    }
    return 0.0f;
}

float oscillator(SoundSynth::Wave wave, float phase, float step) {
    switch (wave) {
        case SoundSynth::Wave::Sine:
            return std::sin(kTwoPi * phase);
        case SoundSynth::Wave::Triangle:
            return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        case SoundSynth::Wave::Saw:
            return 2.0f * phase - 1.0f - polyBlep(phase, step);
        case SoundSynth::Wave::Square: {
            // The falling edge sits at phase 0.5, so the phase is shifted by half a cycle to bring
            // that edge to the wrap point polyBlep corrects.
            const float half = std::fmod(phase + 0.5f, 1.0f);
            return (phase < 0.5f ? 1.0f : -1.0f) + polyBlep(phase, step) - polyBlep(half, step);
        }
    }
    return 0.0f;
}

}  // namespace

// Xorshift can never leave a state of zero, so a zero seed is replaced by 1.
SoundSynth::SoundSynth(int sampleRate, std::uint32_t seed)
    : rate_(sampleRate), state_(seed == 0 ? 1u : seed) {}

std::size_t SoundSynth::samplesFor(float seconds) const {
    return static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(rate_));
}

SoundSynth::Buffer SoundSynth::silence(float seconds) const {
    return Buffer(samplesFor(seconds), 0.0f);
}

float SoundSynth::nextUnit() {
    // xorshift32: cheap and repeatable.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // A float holds 24 significant bits, so the top 24 bits convert exactly and the result stays
    // below 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

float SoundSynth::random(float low, float high) {
    return low + (high - low) * nextUnit();
}

SoundSynth::Buffer SoundSynth::tone(Wave wave, float fromHz, float toHz, float seconds,
                                    float vibratoHz, float vibratoDepth) const {
    Buffer b = silence(seconds);
    const float rate = static_cast<float>(rate_);
    const float n = static_cast<float>(std::max<std::size_t>(b.size(), 1));
    // The sweep multiplies by this ratio over the whole length: from 200 to 800 Hz it is 4, and
    // halfway the pitch is 200 * 4^0.5 = 400 Hz. fromHz must not be zero.
    const float ratio = toHz / fromHz;
    float phase = 0.0f;  // in cycles
    // Most notes hold their pitch without vibrato: the same samples without pow and sin.
    const bool sweeps = ratio != 1.0f;
    const bool wavers = vibratoDepth != 0.0f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float sweep = sweeps ? fromHz * std::pow(ratio, static_cast<float>(i) / n) : fromHz;
        const float hz =
            wavers ? sweep * (1.0f + vibratoDepth * std::sin(kTwoPi * vibratoHz * t)) : sweep;
        // The lower bound keeps polyBlep from dividing by zero; the upper one is half the sample
        // rate, and lets a single subtraction wrap the phase.
        const float step = std::clamp(hz / rate, 1e-6f, 0.5f);
        b[i] = oscillator(wave, phase, step);
        // Summing steps, rather than computing the phase from t, keeps the wave continuous while
        // the pitch changes.
        phase += step;
        if (phase >= 1.0f) phase -= 1.0f;
    }
    return b;
}

SoundSynth::Buffer SoundSynth::noise(float seconds) {
    Buffer b = silence(seconds);
    for (float& s : b) s = 2.0f * nextUnit() - 1.0f;
    return b;
}

SoundSynth::Buffer SoundSynth::wander(float seconds, float hz) {
    Buffer b = silence(seconds);
    // Samples between two random levels: at 22050 samples a second, 4 Hz gives 5512. The
    // smoothstep below is flat at both ends, so segments join without a corner.
    const std::size_t step = std::max<std::size_t>(1, samplesFor(1.0f / std::max(hz, 0.01f)));
    float from = nextUnit(), to = nextUnit();
    for (std::size_t i = 0; i < b.size(); ++i) {
        if (i % step == 0) {
            from = to;
            to = nextUnit();
        }
        const float x = static_cast<float>(i % step) / static_cast<float>(step);
        const float smooth = x * x * (3.0f - 2.0f * x);
        b[i] = from + (to - from) * smooth;
    }
    return b;
}

void SoundSynth::envelope(Buffer& b, float attack, float release) const {
    const float a = static_cast<float>(std::max<std::size_t>(samplesFor(attack), 1));
    const float r = static_cast<float>(std::max<std::size_t>(samplesFor(release), 1));
    const float n = static_cast<float>(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float fi = static_cast<float>(i);
        // The first and last samples become 0 even with zero attack and release. When the two
        // ramps overlap, the lower one wins and the peak stays below full level.
        b[i] *= std::min({1.0f, fi / a, (n - 1.0f - fi) / r});
    }
}

void SoundSynth::decay(Buffer& b, float halfLife) const {
    // Multiplying by this once per sample halves the level after halfLife * rate_ samples, 2205
    // for 0.1 s at 22050.
    const float perSample = std::exp2(-1.0f / (std::max(halfLife, 1e-4f) * rate_));
    float level = 1.0f;
    for (float& s : b) {
        s *= level;
        level *= perSample;
    }
}

void SoundSynth::filter(Buffer& b, Filter kind, float hz, float q, int passes) const {
    // Staying below half the sample rate keeps sin(w), and so alpha, positive, which the recursion
    // needs to remain stable.
    const float w = kTwoPi * std::clamp(hz, 10.0f, 0.45f * static_cast<float>(rate_)) /
                    static_cast<float>(rate_);
    const float alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
    const float c = std::cos(w);
    float b0 = 0, b1 = 0, b2 = 0;
    switch (kind) {
        case Filter::LowPass:
            b0 = b2 = (1.0f - c) * 0.5f;
            b1 = 1.0f - c;
            break;
        case Filter::HighPass:
            b0 = b2 = (1.0f + c) * 0.5f;
            b1 = -(1.0f + c);
            break;
        case Filter::BandPass:
            b0 = alpha;
            b2 = -alpha;
            break;
    }
    const float a0 = 1.0f + alpha, a1 = -2.0f * c, a2 = 1.0f - alpha;
    for (int p = 0; p < passes; ++p) {
        float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (float& s : b) {
            // Each pass filters the previous pass's output from a zero history. At the default q a
            // low-pass scales the cutoff frequency by about 0.707 per pass, so two passes halve
            // it.
            const float y = (b0 * s + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0;
            x2 = x1;
            x1 = s;
            y2 = y1;
            y1 = y;
            s = y;
        }
    }
}

void SoundSynth::multiply(Buffer& b, const Buffer& by) {
    for (std::size_t i = 0; i < b.size(); ++i) b[i] *= i < by.size() ? by[i] : 0.0f;
}

void SoundSynth::drive(Buffer& b, float amount) {
    // Dividing by this keeps an input of 1 at 1 while lifting quieter ones: with amount 3, 0.5
    // becomes about 0.91. amount must not be zero.
    const float norm = std::tanh(amount);
    for (float& s : b) s = std::tanh(amount * s) / norm;
}

void SoundSynth::mix(Buffer& dest, const Buffer& src, float atSeconds, float gain) const {
    const std::size_t at = samplesFor(atSeconds);
    // src must not be dest itself, as this resize would also change the length the loop below
    // reads.
    if (dest.size() < at + src.size()) dest.resize(at + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dest[at + i] += gain * src[i];
}

void SoundSynth::normalize(Buffer& b, float peak) {
    float highest = 0.0f;
    for (float s : b) highest = std::max(highest, std::fabs(s));
    // A silent or empty buffer has no peak to divide by.
    if (highest <= 0.0f) return;
    for (float& s : b) s *= peak / highest;
}

void SoundSynth::makeLoop(Buffer& b, float overlap) const {
    // Capping the overlap at half the buffer keeps head and tail apart, so no tail sample is
    // overwritten before it is read.
    const std::size_t n = std::min(samplesFor(overlap), b.size() / 2);
    if (n == 0) return;
    const std::size_t tail = b.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        // Equal-power crossfade: the tail fades out over the head fading in.
        const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        const float in = std::sin(0.5f * std::numbers::pi_v<float> * x);
        const float out = std::cos(0.5f * std::numbers::pi_v<float> * x);
        // The new start is nearly the old b[tail], which followed the last sample kept, so the
        // wrap continues the original signal.
        b[i] = b[i] * in + b[tail + i] * out;
    }
    b.resize(tail);
}

}  // namespace velorun
