#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/animation/VertexClip.h"

namespace velorun {

class Mesh;

// Plays baked vertex clips into a mesh. The first clip added is the current one, and with
// playAutomatically (the default) it plays from when the component is enabled. Without a mesh set,
// it animates its own copy of the mesh of the MeshRenderer on its object (so copies of a template
// move independently). Clip data is shared between copies. With shared poses the mesh is left
// alone: the renderer is told which frame to draw and draws it from one copy of the clip shared
// by every rider playing it (stepped frames only; interpolation, or a run without a render
// backend, writes the mesh as before).
class VertexAnimation : public ComponentOf<VertexAnimation> {
  public:
    VertexAnimation() = default;
    VertexAnimation(const VertexAnimation& other);

    void addClip(std::shared_ptr<const VertexClip> clip);
    bool hasClip(std::string_view name) const { return find(name) != nullptr; }
    // The mesh written in place.
    void setMesh(std::shared_ptr<Mesh> mesh);
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }

    // Starts a clip from its first frame. The clip already playing goes on undisturbed; an
    // unknown name changes nothing. False for an unknown name.
    bool play(std::string_view name);
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // Empty before the first play.
    const std::string& clipName() const;

    bool playAutomatically() const { return playAutomatically_; }
    void setPlayAutomatically(bool play) { playAutomatically_ = play; }
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    // Blend between neighbouring frames instead of stepping.
    bool interpolate() const { return interpolate_; }
    void setInterpolate(bool interpolate) { interpolate_ = interpolate; }
    bool sharedPoses() const { return sharedPoses_; }
    void setSharedPoses(bool shared);

    int currentFrame() const;
    void setCurrentFrame(int frame);
    int frameCount() const { return clip_ ? clip_->frameCount() : 0; }

    void awake() override;
    void onEnable() override;
    void start() override;
    void lateUpdate() override;

  private:
    const std::shared_ptr<const VertexClip>* find(std::string_view name) const;
    void playIfAutomatic();
    void adoptRendererMesh();
    void write();
    bool posesShared() const;
    bool showPose(int frame);

    std::vector<std::shared_ptr<const VertexClip>> clips_;
    std::shared_ptr<const VertexClip> clip_;
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Mesh> adoptedFrom_;  // the renderer's mesh before this copied it
    bool meshSetByHand_ = false;
    float time_ = 0.0f;  // seconds into the clip
    float speed_ = 1.0f;
    bool playing_ = false;
    bool playAutomatically_ = true;
    bool interpolate_ = false;
    bool sharedPoses_ = false;
    bool mismatchReported_ = false;
    int writtenFrame_ = -1;
};

}  // namespace velorun
