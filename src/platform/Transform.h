#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace velorun {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of an object relative to its parent.
// World axes: +X right, +Y up, +Z forward (left-handed, as the game's data
// is authored); the renderer converts to GL's right-handed clip space.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        changed();
    }
    void setLocalRotation(const glm::quat& r) {
        localRotation_ = glm::normalize(r);
        changed();
    }
    void setLocalScale(const glm::vec3& s) {
        localScale_ = s;
        changed();
    }

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& worldPosition);
    void setRotation(const glm::quat& worldRotation);
    void setPositionAndRotation(const glm::vec3& p, const glm::quat& r);

    // Euler angles in degrees, applied Z, then X, then Y.
    glm::vec3 eulerAngles() const;
    glm::vec3 localEulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    void setLocalEulerAngles(const glm::vec3& degrees);
    static glm::quat fromEuler(const glm::vec3& degrees);
    static glm::vec3 toEuler(const glm::quat& q);

    glm::vec3 right() const;
    glm::vec3 up() const;
    glm::vec3 forward() const;
    void setForward(const glm::vec3& direction);

    void lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});
    void lookAt(const Transform& target, const glm::vec3& worldUp = {0, 1, 0});
    void translate(const glm::vec3& delta, Space space = Space::Self);
    void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);

    // Position, rotation and scale against the parent; localToWorldMatrix is the parents'
    // local matrices times this one, outermost first.
    glm::mat4 localMatrix() const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const;
    glm::vec3 inverseTransformDirection(const glm::vec3& world) const;

    Transform* parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays, like re-parenting in an editor.
    void setParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root();
    std::size_t childCount() const { return children_.size(); }
    Transform& child(std::size_t index) const { return *children_.at(index); }
    const std::vector<Transform*>& children() const { return children_; }
    Transform* find(std::string_view childName) const;
    bool isChildOf(const Transform& other) const;
    std::size_t siblingIndex() const;

    // Whether this transform or one above it was written after the world's pose stamp
    // `stamp` (World::poseStamp), so a world pose read then may be out of date.
    bool changedSince(std::uint64_t stamp) const;

  private:
    // Takes a new stamp from the world: every write of a local value or the parent does.
    void changed();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    std::uint64_t changedAt_ = 0;
};

}  // namespace velorun
