/*
 * Each frame lateUpdate moves time_ on in seconds and write turns it into a frame, shown in one of
 * two ways: showPose gives the renderer the clip and a frame number, or the positions are written
 * into mesh_. That mesh was either set by hand or is a copy taken by adoptRendererMesh.
 * writtenFrame_ remembers the frame last shown so that a stepped clip is not written twice; -1
 * forces the next write.
 */
#include "platform/animation/VertexAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace velorun {

namespace {
const std::string kNoClip;
}

// A mesh set by hand stays shared with the copy, but an adopted one is left out: both components
// would otherwise write into the same vertices. The copy adopts its own later. writtenFrame_ is
// left at -1 too, so the copy shows its frame at its first write.
VertexAnimation::VertexAnimation(const VertexAnimation& other)
    : ComponentOf<VertexAnimation>(other),
      clips_(other.clips_),
      clip_(other.clip_),
      mesh_(other.meshSetByHand_ ? other.mesh_ : nullptr),
      meshSetByHand_(other.meshSetByHand_),
      time_(other.time_),
      speed_(other.speed_),
      playing_(other.playing_),
      playAutomatically_(other.playAutomatically_),
      interpolate_(other.interpolate_),
      sharedPoses_(other.sharedPoses_) {}

void VertexAnimation::addClip(std::shared_ptr<const VertexClip> clip) {
    if (!clip) return;
    // The negated comparison also turns away a NaN rate. Later code relies on both tests:
    // currentFrame clamps to the last frame's index and setCurrentFrame divides by the rate.
    if (clip->frameCount() == 0 || !(clip->framesPerSecond > 0.0f)) {
        Log::error("vertex clip '{}' has no frames or no frame rate; left out", clip->name);
        return;
    }
    if (!clip_) clip_ = clip;
    clips_.push_back(std::move(clip));
}

// A null mesh counts as not set by hand, so write may go back to posing or copying the renderer's
// mesh.
void VertexAnimation::setMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    meshSetByHand_ = mesh_ != nullptr;
    mismatchReported_ = false;
    writtenFrame_ = -1;
}

// The pointer leads into clips_ and may dangle once another clip is added, so use it at once, as
// play does.
const std::shared_ptr<const VertexClip>* VertexAnimation::find(std::string_view name) const {
    for (const auto& c : clips_) {
        if (c->name == name) return &c;
    }
    return nullptr;
}

bool VertexAnimation::play(std::string_view name) {
    const auto* found = find(name);
    if (!found) return false;
    // Only a clip still playing is left alone; one that was stopped or has ended starts again from
    // 0.
    if (playing_ && clip_ == *found) return true;
    clip_ = *found;
    time_ = 0.0f;
    playing_ = true;
    writtenFrame_ = -1;
    return true;
}

const std::string& VertexAnimation::clipName() const {
    return clip_ ? clip_->name : kNoClip;
}

// At 10 frames a second, 0.25 s gives frame 2. The clamp matters when a clip that does not loop
// rests at its full length.
int VertexAnimation::currentFrame() const {
    if (!clip_) return 0;
    const int frame = static_cast<int>(std::floor(time_ * clip_->framesPerSecond));
    return std::clamp(frame, 0, clip_->frameCount() - 1);
}

void VertexAnimation::setCurrentFrame(int frame) {
    if (!clip_) return;
    const int clamped = std::clamp(frame, 0, clip_->frameCount() - 1);
    time_ = static_cast<float>(clamped) / clip_->framesPerSecond;
    writtenFrame_ = -1;
}

void VertexAnimation::setSharedPoses(bool shared) {
    sharedPoses_ = shared;
    writtenFrame_ = -1;
    // Asked for after awake made a copy of the renderer's mesh: back to the shared one.
    if (shared && !meshSetByHand_ && adoptedFrom_ && engine().renderer()) {
        if (auto* renderer = gameObject().getComponent<MeshRenderer>()) {
            // The original goes back only if the renderer still shows this component's copy; a
            // mesh given to it since then is kept.
            if (renderer->mesh() == mesh_) renderer->setMesh(adoptedFrom_);
        }
        mesh_.reset();
        adoptedFrom_.reset();
    }
}

void VertexAnimation::awake() {
    if (!mesh_ && !posesShared()) adoptRendererMesh();
}

void VertexAnimation::onEnable() {
    playIfAutomatic();
}

// Also at start: clips are often added after the component was enabled.
void VertexAnimation::start() {
    playIfAutomatic();
}

void VertexAnimation::playIfAutomatic() {
    if (playAutomatically_ && clip_ && !playing_) playing_ = true;
}

void VertexAnimation::adoptRendererMesh() {
    MeshRenderer* renderer = gameObject().getComponent<MeshRenderer>();
    if (!renderer || !renderer->mesh()) return;
    // Kept so that setSharedPoses can hand the original back after the renderer has been switched
    // to the copy.
    adoptedFrom_ = renderer->mesh();
    mesh_ = std::make_shared<Mesh>(*renderer->mesh());
    renderer->setMesh(mesh_);
}

void VertexAnimation::lateUpdate() {
    if (!clip_) return;
    if (playing_) {
        const float length = clip_->length();
        time_ += time().deltaTime() * speed_;
        if (clip_->loop) {
            // The remainder carries the overshoot into the next round: in a 2 s clip, 2.3 becomes
            // 0.3. Playing backwards, -0.3 stays negative after fmod and becomes 1.7.
            time_ = std::fmod(time_, length);
            if (time_ < 0.0f) time_ += length;
        } else if (time_ >= length || time_ < 0.0f) {
            time_ = std::clamp(time_, 0.0f, length);
            playing_ = false;
        }
    }
    // Time moves on even when nothing is drawn; only the work on vertices is skipped.
    if (!engine().drawsNothing()) write();
}

// Only where something draws: a run without a render backend keeps writing its own copy.
bool VertexAnimation::posesShared() const {
    // Interpolation rules this out because the renderer is given a whole frame number, with no
    // share of the next frame.
    return sharedPoses_ && !interpolate_ && !meshSetByHand_ && engine().renderer() != nullptr;
}

// The renderer's mesh posed by the renderer itself; false when it cannot be (no renderer, or a
// clip that does not fit its mesh), and the frame is written into the mesh instead.
bool VertexAnimation::showPose(int frame) {
    MeshRenderer* renderer = gameObject().getComponent<MeshRenderer>();
    if (!renderer || !renderer->mesh()) return false;
    if (clip_->vertexCount(static_cast<std::size_t>(frame)) != renderer->mesh()->vertexCount()) {
        return false;
    }
    renderer->setPose(clip_, frame);
    writtenFrame_ = frame;
    return true;
}

void VertexAnimation::write() {
    const int frame = currentFrame();
    // With interpolation the positions change within a frame too, so an equal frame number is no
    // reason to skip.
    if (!interpolate_ && frame == writtenFrame_) return;
    if (posesShared() && showPose(frame)) return;
    if (!mesh_) adoptRendererMesh();
    if (!mesh_) return;
    if (sharedPoses_) {
        // Written into the mesh after all: the renderer draws the mesh again.
        if (auto* renderer = gameObject().getComponent<MeshRenderer>()) renderer->setPose({}, 0);
    }
    const auto at = static_cast<std::size_t>(frame);
    const std::size_t count = clip_->vertexCount(at);
    if (count != mesh_->positions.size()) {
        // Reported once until setMesh is called. writtenFrame_ is not updated on this path, so the
        // sizes are compared again at the next write.
        if (!mismatchReported_) {
            Log::error("vertex clip '{}' has {} vertices, its mesh {}", clip_->name, count,
                       mesh_->positions.size());
            mismatchReported_ = true;
        }
        return;
    }
    const bool last = frame + 1 >= clip_->frameCount();
    // The last frame of a loop blends toward frame 0; without a loop it blends with itself and so
    // holds still.
    const int nextFrame = last ? (clip_->loop ? 0 : frame) : frame + 1;
    // The share of the next frame: 0.25 s at 10 frames a second is 2.5, so frame 2 is mixed half
    // with frame 3.
    const float t =
        interpolate_ ? time_ * clip_->framesPerSecond - static_cast<float>(frame) : 0.0f;
    const auto next = static_cast<std::size_t>(nextFrame);
    // A next frame of another size could be read past its end, so the current frame is then held
    // instead.
    const bool nextFits = clip_->vertexCount(next) == count;
    if (clip_->packed()) {
        for (std::size_t i = 0; i < count; ++i) {
            const glm::vec3 from = clip_->position(at, i);
            mesh_->positions[i] = glm::mix(from, nextFits ? clip_->position(next, i) : from, t);
        }
    } else {
        const auto& from = clip_->frames[at];
        const auto& to = clip_->frames[next];
        for (std::size_t i = 0; i < count; ++i) {
            mesh_->positions[i] = glm::mix(from[i], nextFits ? to[i] : from[i], t);
        }
    }
    // Normals step with the frame even when positions are interpolated. Their number must match
    // the mesh's, as copyNormals writes into the vector without resizing it; otherwise the mesh
    // keeps the normals it has.
    if (clip_->hasNormals(static_cast<std::size_t>(frame), mesh_->normals.size())) {
        clip_->copyNormals(static_cast<std::size_t>(frame), mesh_->normals);
    }
    mesh_->markChanged();
    writtenFrame_ = frame;
}

}  // namespace velorun
