/*
 * Plays clips through OpenAL by pairing each slot of a VoicePool with the AL source of the same
 * index. The pool decides which slot a sound gets and whether an id is still valid, while the AL
 * source holds the real playing state and position. play finds or uploads the clip's buffer,
 * claims a slot and starts its source. silence is the one way a slot is given up, so source and
 * slot stay in step. update has to run regularly, because a sound that ends by itself keeps its
 * slot until then.
 */
#include "platform/audio/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/Log.h"
#include "platform/audio/AudioClip.h"

namespace velorun {

namespace {

constexpr std::size_t kExpectedClips = 64;
constexpr float kPcm16Peak = 32767.0f;

// While a device is probed, the sound libraries report every driver and card they could not
// use on stderr. The outcome is what the player needs, and the caller logs it in one line.
class QuietStderr {
  public:
    QuietStderr() {
        // Text buffered earlier goes out to the real stderr before the switch.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int devNull = ::open("/dev/null", O_WRONLY);
        // Switched at descriptor level, so writes that bypass this program's streams are caught
        // too. If dup failed there would be no way back, so stderr is left alone.
        if (saved_ >= 0 && devNull >= 0) dup2(devNull, STDERR_FILENO);
        if (devNull >= 0) close(devNull);
    }
    ~QuietStderr() {
        // What was buffered during the probe must go to /dev/null before the real stderr returns.
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

std::vector<std::int16_t> toPcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        // The clamp keeps the result within 32767 either way, so the cast cannot overflow. 0.5
        // gives 16383.5, which lround takes to 16384.
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * kPcm16Peak));
    });
    return pcm;
}

}  // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::open(std::string& whyNot) {
    ALCdevice* device = nullptr;
    {
        // The inner scope restores stderr as soon as the device call returns, before anything is
        // logged.
        QuietStderr quiet;
        device = alcOpenDevice(nullptr);
    }
    if (!device) {
        whyNot = "no sound device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        whyNot = "the sound device refused a context";
        return nullptr;
    }
    // Take as many sources as the device gives, up to the voice limit.
    std::vector<unsigned int> sources;
    sources.reserve(kMaxVoices);
    // Clears any earlier error, so that the check in the loop speaks for alGenSources alone.
    alGetError();
    for (int i = 0; i < kMaxVoices; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        // Running out is not a failure: a device that gives 20 sources yields a pool of 20 voices.
        if (alGetError() != AL_NO_ERROR) break;
        sources.push_back(source);
    }
    if (sources.empty()) {
        // The context is detached before it is destroyed, and the device is closed last because
        // the context belongs to it.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
        whyNot = "the sound device has no voices";
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioBackend>(
        new OpenAlAudioBackend(device, context, std::move(sources)));
}

// voices_ is sized from the member sources_, declared before it, because the parameter is already
// moved from. Equal sizes let one index serve both.
OpenAlAudioBackend::OpenAlAudioBackend(ALCdevice* device, ALCcontext* context,
                                       std::vector<unsigned int> sources)
    : device_(device),
      context_(context),
      sources_(std::move(sources)),
      voices_(static_cast<int>(sources_.size())) {
    const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    deviceName_ = name ? name : "";
    buffers_.reserve(kExpectedClips);
    // The game's sounds are not placed in space: every source sits on the listener.
    for (ALuint source : sources_) {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
    alListenerf(AL_GAIN, volume_);
}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    // OpenAL refuses to delete a buffer that is attached to a source, so the sources are emptied
    // and deleted before the buffers, all while the context is current.
    for (int i = 0; i < voices_.capacity(); ++i) silence(i);
    alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    for (const auto& [clip, cached] : buffers_) {
        if (cached.buffer != 0) alDeleteBuffers(1, &cached.buffer);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void OpenAlAudioBackend::setMasterVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    gainsChanged();
}

void OpenAlAudioBackend::gainsChanged() {
    // Listener gain scales all sources at once, so playing voices follow without being touched. A
    // volume of 0.5 with a gain product of 0.4 gives 0.2.
    alListenerf(AL_GAIN, masterVolume());
}

unsigned int OpenAlAudioBackend::bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto found = buffers_.find(clip.get());
    if (found != buffers_.end()) {
        // The same address may belong to a new clip once the old one is gone.
        if (found->second.clip.lock() == clip) return found->second.buffer;
        if (found->second.buffer != 0) alDeleteBuffers(1, &found->second.buffer);
        buffers_.erase(found);
    }
    const std::vector<std::int16_t> pcm = toPcm16(clip->samples());
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        Log::error("sound '{}' could not be handed to the sound device", clip->name());
        alDeleteBuffers(1, &buffer);
        buffer = 0;
    }
    // A failed upload is stored as 0 too, so the clip is not uploaded and logged again at each
    // play. The weak pointer lets the clip die while cached.
    buffers_[clip.get()] = CachedBuffer{clip, buffer};
    return buffer;
}

// A voice holds its clip until silence has detached the buffer. An expired clip therefore has no
// voice, and its buffer is free to delete.
void OpenAlAudioBackend::releaseExpiredBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (!it->second.clip.expired()) {
            ++it;
            continue;
        }
        if (it->second.buffer != 0) alDeleteBuffers(1, &it->second.buffer);
        it = buffers_.erase(it);
    }
}

void OpenAlAudioBackend::apply(int index) {
    const VoicePool::Voice& v = voices_.voice(index);
    const ALuint source = sources_[static_cast<std::size_t>(index)];
    alSourcef(source, AL_PITCH, std::max(v.settings.pitch, 0.0f));
    // Mute only sets the gain to 0, so the sound runs on and unmuting joins it at its current
    // position.
    alSourcef(source, AL_GAIN, v.settings.mute ? 0.0f : v.settings.volume);
    alSourcei(source, AL_LOOPING, v.settings.loop ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioBackend::silence(int index) {
    const ALuint source = sources_[static_cast<std::size_t>(index)];
    // The stop comes first because AL_BUFFER cannot be changed on a playing or paused source.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    voices_.release(index);
}

int OpenAlAudioBackend::sourceState(int index) const {
    // If the query fails the voice counts as stopped, and update frees its slot.
    ALint state = AL_STOPPED;
    alGetSourcei(sources_[static_cast<std::size_t>(index)], AL_SOURCE_STATE, &state);
    return state;
}

VoiceId OpenAlAudioBackend::play(std::shared_ptr<const AudioClip> clip,
                                 const VoiceSettings& settings, VoiceKind kind, std::uint64_t owner,
                                 float offsetSeconds) {
    if (!clip || clip->empty()) return kNoVoice;
    // The buffer comes before the slot, so a clip that cannot be uploaded does not cost a running
    // one-shot its voice.
    const ALuint buffer = bufferFor(clip);
    if (buffer == 0) return kNoVoice;
    const VoicePool::Slot slot = voices_.acquire();
    if (slot.index < 0) return kNoVoice;
    // acquire may hand out a busy one-shot's slot, whose source must be emptied before it takes a
    // new buffer.
    if (voices_.voice(slot.index).active) silence(slot.index);
    const VoiceId id =
        voices_.start(slot.index, std::move(clip), settings, kind, owner, offsetSeconds);
    const ALuint source = sources_[static_cast<std::size_t>(slot.index)];
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    apply(slot.index);
    // Taken from the pool, which has clamped the offset to the clip's length.
    alSourcef(source, AL_SEC_OFFSET, voices_.voice(slot.index).time);
    alSourcePlay(source);
    return id;
}

void OpenAlAudioBackend::configure(VoiceId voice, const VoiceSettings& settings) {
    const int i = voices_.find(voice);
    if (i < 0) return;
    voices_.voice(i).settings = VoicePool::sanitized(settings);
    apply(i);
}

void OpenAlAudioBackend::setPaused(VoiceId voice, bool paused) {
    const int i = voices_.find(voice);
    // The equality test matters: alSourcePlay on a source that is already playing would restart it
    // from the beginning.
    if (i < 0 || voices_.voice(i).paused == paused) return;
    voices_.voice(i).paused = paused;
    const ALuint source = sources_[static_cast<std::size_t>(i)];
    if (paused) {
        alSourcePause(source);
    } else {
        alSourcePlay(source);
    }
}

void OpenAlAudioBackend::stop(VoiceId voice) {
    if (const int i = voices_.find(voice); i >= 0) silence(i);
}

void OpenAlAudioBackend::stopOwner(std::uint64_t owner) {
    for (int i = 0; i < voices_.capacity(); ++i) {
        if (voices_.voice(i).active && voices_.voice(i).owner == owner) silence(i);
    }
}

bool OpenAlAudioBackend::isPlaying(VoiceId voice) const {
    const int i = voices_.find(voice);
    // False for a paused voice, and for a finished one even before update has freed its slot.
    return i >= 0 && sourceState(i) == AL_PLAYING;
}

bool OpenAlAudioBackend::isPaused(VoiceId voice) const {
    const int i = voices_.find(voice);
    return i >= 0 && voices_.voice(i).paused;
}

float OpenAlAudioBackend::playbackTime(VoiceId voice) const {
    const int i = voices_.find(voice);
    if (i < 0) return 0.0f;
    ALfloat seconds = 0.0f;
    alGetSourcef(sources_[static_cast<std::size_t>(i)], AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlAudioBackend::update(float) {
    for (int i = 0; i < voices_.capacity(); ++i) {
        // Paused sources report AL_PAUSED and keep their slots.
        if (voices_.voice(i).active && sourceState(i) == AL_STOPPED) silence(i);
    }
    // Runs after the loop, so a clip whose last reference was a finished voice loses its buffer in
    // the same call.
    releaseExpiredBuffers();
}

}  // namespace velorun
