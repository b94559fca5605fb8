#include "population/RivalBody.h"

#include <algorithm>
#include <cstring>
#include <glm/glm.hpp>
#include <string_view>
#include <utility>

#include "art/BikeModel.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/VertexAnimation.h"
#include "platform/animation/VertexClip.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshSimplifier.h"
#include "population/MoveWaypoints.h"
#include "rider/RiderAnimator.h"

namespace velorun {

namespace {

constexpr const char* kModelName = "Model";
constexpr const char* kScratchName = "RivalBake";
constexpr float kFramesPerSecond = 24.0f;
// Beyond this distance a rival is drawn with its vertices joined where they lie closer than
// kLowDetailJoin along an edge: there a pixel of a 720-line picture at 60 degrees spans
// about 4 cm, so the joins are smaller than a pixel.
constexpr float kLowDetailBeyond = 25.0f;
constexpr float kLowDetailJoin = 0.03f;

// A clip baked from one of the rider's poses; `settleFrom` first poses another state, and the
// clip's frames blend from it into the pose (the mounting move).
struct ClipRecipe {
    const char* name;
    const char* pose;
    const char* settleFrom;
    int frames;
    bool loop;
};

// Normal pedals one crank turn a second, Sprint one in 0.6 s (the rider's cadences).
constexpr ClipRecipe kRecipes[] = {
    {MoveWaypoints::kMountClip, "Normal", "Downhill", 18, false},
    {MoveWaypoints::kNormalClip, "Normal", nullptr, 24, true},
    {MoveWaypoints::kSprintClip, "Sprint", nullptr, 14, true},
    {MoveWaypoints::kWinClip, "Win", nullptr, 1, true},
    {MoveWaypoints::kLoseClip, "DownHill2", nullptr, 1, true},
};

using Part = RivalBody::Posed::Part;

// Switched on up to the scratch root (the root itself sits under a switched-off holder).
bool shownUnder(const GameObject& part, const GameObject& root) {
    for (const Transform* t = &part.transform(); t && &t->gameObject() != &root; t = t->parent()) {
        if (!t->gameObject().activeSelf()) return false;
    }
    return true;
}

// Transform::localToWorldMatrix of the parts of one pose, each parent's worked out once: the
// same products in the same order.
class WorldMatrices {
  public:
    glm::mat4 of(const Transform& t) {
        for (const auto& [known, matrix] : known_) {
            if (known == &t) return matrix;
        }
        const glm::mat4 local = t.localMatrix();
        const glm::mat4 world = t.parent() ? of(*t.parent()) * local : local;
        known_.emplace_back(&t, world);
        return world;
    }
    void clear() { known_.clear(); }

  private:
    std::vector<std::pair<const Transform*, glm::mat4>> known_;
};

// Every shown part renderer of the scratch tree with its matrix into the tree's root.
void collect(GameObject& root, std::vector<MeshRenderer*>& renderers, WorldMatrices& matrices,
             std::vector<Part>& parts) {
    renderers.clear();
    root.getComponentsInChildren(renderers, true);
    matrices.clear();
    const glm::mat4 rootFromWorld = glm::inverse(matrices.of(root.transform()));
    parts.clear();
    for (const MeshRenderer* r : renderers) {
        if (!r->mesh() || !r->enabled() || !shownUnder(r->gameObject(), root)) continue;
        parts.push_back({r->mesh(), rootFromWorld * matrices.of(r->gameObject().transform()), r});
    }
}

// The posed parts merged in a fixed order (the order of `parts`), vertices only.
Mesh merged(const std::vector<Part>& parts) {
    Mesh m;
    for (const Part& p : parts) m.appendVertices(*p.mesh, p.toRoot);
    return m;
}

// A previous frame of the bake, its parts as they were posed then.
struct LastFrame {
    const std::vector<Part>* parts = nullptr;
    const std::vector<glm::vec3>* positions = nullptr;
    const std::vector<glm::vec3>* normals = nullptr;
};

bool unmoved(const Part& part, const Part& before) {
    return part.id == before.id &&
           std::memcmp(&part.toRoot, &before.toRoot, sizeof(glm::mat4)) == 0;
}

// The posed parts' positions and normals only, in the order of `merged` (a clip's frame keeps no
// more); the same sums as Mesh::appendVertices. A part standing where it stood in the last
// frame is copied from it: the same sums on the same numbers.
void posedFrame(const std::vector<Part>& parts, const LastFrame& last,
                std::vector<glm::vec3>& positions, std::vector<glm::vec3>& normals) {
    std::size_t total = 0;
    for (const Part& p : parts) total += p.mesh->positions.size();
    positions.resize(total);
    normals.resize(total);
    const bool comparable = last.parts && last.parts->size() == parts.size() &&
                            last.positions->size() == total && last.normals->size() == total;
    std::size_t at = 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const Part& p = parts[k];
        const Mesh& mesh = *p.mesh;
        const std::size_t count = mesh.positions.size();
        if (comparable && unmoved(p, (*last.parts)[k])) {
            std::copy_n(last.positions->begin() + static_cast<std::ptrdiff_t>(at), count,
                        positions.begin() + static_cast<std::ptrdiff_t>(at));
            std::copy_n(last.normals->begin() + static_cast<std::ptrdiff_t>(at), count,
                        normals.begin() + static_cast<std::ptrdiff_t>(at));
            at += count;
            continue;
        }
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(p.toRoot)));
        for (std::size_t i = 0; i < count; ++i, ++at) {
            positions[at] = glm::vec3(p.toRoot * glm::vec4(mesh.positions[i], 1.0f));
            const glm::vec3 n =
                normalMatrix * (i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0));
            const float length = glm::length(n);
            normals[at] = length > 0.0f ? n / length : glm::vec3(0, 1, 0);
        }
    }
}

// One sub-mesh per distinct material and overlay: the group of every part's sub-mesh, in order.
void groupMaterials(const std::vector<MeshRenderer*>& renderers, const std::vector<Part>& parts,
                    std::vector<std::size_t>& groups, RivalBody::Bake& bake) {
    groups.clear();
    std::size_t next = 0;
    for (const Part& p : parts) {
        while (renderers[next] != p.id) ++next;  // the parts keep the renderers' order
        const MeshRenderer& renderer = *renderers[next];
        const auto& list = renderer.materials();
        const auto& overlays = renderer.overlays();
        for (std::size_t s = 0; s < p.mesh->submeshes.size(); ++s) {
            std::shared_ptr<Material> material = s < list.size() ? list[s] : nullptr;
            std::shared_ptr<Material> overlay = s < overlays.size() ? overlays[s] : nullptr;
            std::size_t group = 0;
            while (group < bake.materials.size() &&
                   (bake.materials[group] != material || bake.overlays[group] != overlay)) {
                ++group;
            }
            if (group == bake.materials.size()) {
                bake.materials.push_back(material);
                bake.overlays.push_back(overlay);
            }
            groups.push_back(group);
        }
    }
}

// Triangles of every part into the sub-meshes `groups` names.
void mergeTriangles(const std::vector<Part>& parts, const std::vector<std::size_t>& groups,
                    std::size_t groupCount, Mesh& into) {
    into.submeshes.assign(groupCount, {});
    std::uint32_t base = 0;
    std::size_t next = 0;
    for (const Part& p : parts) {
        const Mesh& mesh = *p.mesh;
        const bool mirrored = glm::determinant(glm::mat3(p.toRoot)) < 0.0f;
        for (const auto& triangles : mesh.submeshes) {
            into.appendTriangles(triangles, base, mirrored, groups[next++]);
        }
        base += static_cast<std::uint32_t>(mesh.positions.size());
    }
}

void applyPose(const AnimatorController& c, std::string_view state, GameObject& root, float phase,
               float weight) {
    const int index = c.stateIndex(state);
    if (index >= 0 && c.state(index).pose) c.state(index).pose(root, phase, weight);
}

}  // namespace

RivalBody::Bake RivalBody::bake(World& world, Resources& resources, int bike,
                                const RiderModel::Materials& materials, GameObject& scratchParent) {
    Posed posed = pose(world, resources, bike, materials, scratchParent);
    posed.fill();
    return std::move(posed.bake);
}

RivalBody::Posed RivalBody::pose(World& world, Resources& resources, int bike,
                                 const RiderModel::Materials& materials,
                                 GameObject& scratchParent) {
    GameObject& scratch = world.createObject(kScratchName, &scratchParent);
    BikeModel::spawn(world, resources, bike, &scratch);
    RiderModel::spawn(world, resources, materials, &scratch);
    const AnimatorController& c = *RiderAnimator::controller();
    std::vector<MeshRenderer*> renderers;
    WorldMatrices matrices;
    Posed out;
    out.mesh_ = std::make_shared<Mesh>();
    out.bake.mesh = out.mesh_;
    // Where a renderer draws, only it reads the frames: each is kept packed.
    out.packFrames_ = world.engine().renderer() != nullptr;
    for (const ClipRecipe& recipe : kRecipes) {
        for (int f = 0; f < recipe.frames; ++f) {
            const float t = static_cast<float>(f) / static_cast<float>(recipe.frames);
            if (recipe.settleFrom) {
                const float last = static_cast<float>(recipe.frames - 1);
                applyPose(c, recipe.settleFrom, scratch, 0.0f, 1.0f);
                applyPose(c, recipe.pose, scratch, 0.0f,
                          last > 0.0f ? static_cast<float>(f) / last : 1.0f);
            } else {
                applyPose(c, recipe.pose, scratch, t, 1.0f);
            }
            collect(scratch, renderers, matrices, out.frames_.emplace_back());
            if (out.frames_.size() == 1) {
                groupMaterials(renderers, out.frames_.front(), out.groups_, out.bake);
            }
        }
    }
    world.destroy(scratch);
    return out;
}

void RivalBody::Posed::fill() {
    if (frames_.empty()) return;
    *mesh_ = merged(frames_.front());
    mesh_->setName("RivalBody");
    mergeTriangles(frames_.front(), groups_, bake.materials.size(), *mesh_);
    mesh_->lowDetail = MeshSimplifier::joinAlongEdges(*mesh_, kLowDetailJoin);
    mesh_->lowDetailBeyond = kLowDetailBeyond;
    mesh_->markChanged();
    // Packed clips keep the last two frames as baked, for the next frame to copy from.
    std::vector<glm::vec3> unpackedPositions[2];
    std::vector<glm::vec3> unpackedNormals[2];
    LastFrame last;
    std::size_t frame = 0;
    for (const ClipRecipe& recipe : kRecipes) {
        auto clip = std::make_shared<VertexClip>();
        clip->name = recipe.name;
        clip->framesPerSecond = kFramesPerSecond;
        clip->loop = recipe.loop;
        for (int f = 0; f < recipe.frames && frame < frames_.size(); ++f, ++frame) {
            const std::vector<Part>& parts = frames_[frame];
            const std::size_t slot = frame % 2;
            std::vector<glm::vec3>& positions =
                packFrames_ ? unpackedPositions[slot] : clip->frames.emplace_back();
            std::vector<glm::vec3>& normals =
                packFrames_ ? unpackedNormals[slot] : clip->normals.emplace_back();
            if (!packFrames_ && clip->frames.size() >= 2) {
                last.positions = &clip->frames[clip->frames.size() - 2];
                last.normals = &clip->normals[clip->normals.size() - 2];
            }
            posedFrame(parts, last, positions, normals);
            if (packFrames_) clip->addPackedFrame(positions, normals);
            last = {&parts, &positions, &normals};
        }
        bake.clips.push_back(std::move(clip));
    }
}

GameObject& RivalBody::spawn(World& world, const Bake& bake, GameObject& parent) {
    GameObject& model = world.createObject(kModelName, &parent);
    auto& renderer = model.addComponent<MeshRenderer>();
    renderer.setMesh(bake.mesh);
    renderer.setMaterials(bake.materials);
    renderer.setOverlays(bake.overlays);
    auto& animation = model.addComponent<VertexAnimation>();
    animation.setPlayAutomatically(false);
    // Every rival of a bake draws its poses from one copy on the GPU.
    animation.setSharedPoses(true);
    addClips(model, bake);
    return model;
}

void RivalBody::addClips(GameObject& model, const Bake& bake) {
    auto* animation = model.getComponent<VertexAnimation>();
    if (!animation) return;
    for (const auto& clip : bake.clips) animation->addClip(clip);
}

}  // namespace velorun
