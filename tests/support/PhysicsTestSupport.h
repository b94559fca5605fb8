/*
 * Builds small physics scenes and records what happens in them. A test places a road and boxes in
 * an engine's world, adds a ContactRecorder to an object, and advances time with stepFor. The
 * recorder copies each contact into its lists before it reacts, so the counts by tag stay usable
 * after objects have been destroyed.
 */
#pragma once

#include <cmath>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/Collision.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"

namespace velorun::physics_test {

constexpr float kStep = 0.02f;

// Rounds to the nearest whole frame: 1 s at 0.02 s gives 50 steps. Truncating could lose a frame
// when the float quotient falls just below a whole number.
inline void stepFor(Engine& engine, float seconds, float frame = kStep) {
    const int frames = static_cast<int>(std::lround(seconds / frame));
    for (int i = 0; i < frames; ++i) engine.step(frame);
}

// The slope pivots at z = 0, where the height is 0: at 10 degrees, z = 100 gives about 17.6 and z
// = -100 about -17.6.
inline float roadHeightAt(float z, float slopeDegrees) {
    return z * std::tan(glm::radians(slopeDegrees));
}

// A ribbon along +Z from z = -length/2 to +length/2, rising by `slopeDegrees`, as the
// route generator would lay it: many quads, triangles of mixed winding.
inline std::shared_ptr<Mesh> makeRoadMesh(float width, float length, float slopeDegrees,
                                          int segments = 40) {
    auto mesh = std::make_shared<Mesh>();
    mesh->setName("road");
    for (int i = 0; i <= segments; ++i) {
        // With length 400 and 40 segments the rows run from -200 to 200 in steps of 10. The loop
        // includes the last index, since n quads need n + 1 rows.
        const float z = -length * 0.5f + length * static_cast<float>(i) / segments;
        const float y = roadHeightAt(z, slopeDegrees);
        mesh->addVertex({-width * 0.5f, y, z});
        mesh->addVertex({width * 0.5f, y, z});
    }
    for (int i = 0; i < segments; ++i) {
        // Each row adds a left and then a right vertex, so quad i uses a and a + 1 on its near
        // edge and a + 2 and a + 3 on its far edge; quad 3 uses 6 to 9.
        const auto a = static_cast<std::uint32_t>(2 * i);
        // Even quads are wound to face up and odd ones to face down, so a collider that accepts
        // just one side would leave every second quad open.
        if (i % 2 == 0) {
            mesh->addTriangle(a, a + 2, a + 1);
            mesh->addTriangle(a + 1, a + 2, a + 3);
        } else {
            mesh->addTriangle(a, a + 1, a + 2);
            mesh->addTriangle(a + 1, a + 3, a + 2);
        }
    }
    mesh->markChanged();
    return mesh;
}

// The road is 8 wide and centred on the origin; with the default slope its surface lies at y = 0.
inline GameObject& makeRoad(World& world, float slopeDegrees = 0.0f, float length = 400.0f) {
    GameObject& road = world.createObject("Road");
    road.setTag("Road");
    road.addComponent<MeshCollider>(makeRoadMesh(8.0f, length, slopeDegrees));
    return road;
}

// Has a collider but no Rigidbody; makeFallingBox adds one to the same box.
inline GameObject& makeBox(World& world, const std::string& name, const std::string& tag,
                           const glm::vec3& position, const glm::vec3& size = glm::vec3(1.0f)) {
    GameObject& o = world.createObject(name);
    o.setTag(tag);
    o.transform().setPosition(position);
    o.addComponent<BoxCollider>(size);
    return o;
}

inline GameObject& makeFallingBox(World& world, const std::string& name, const std::string& tag,
                                  const glm::vec3& position) {
    GameObject& o = makeBox(world, name, tag, position);
    o.addComponent<Rigidbody>();
    return o;
}

// Remembers what its object was told, and can react the way game handlers do.
class ContactRecorder : public ComponentOf<ContactRecorder> {
  public:
    enum class Reaction { None, DestroySelf, DestroyOther, DisableOwnCollider };
    struct Entry {
        std::string otherTag;
        Collider* other = nullptr;
        glm::vec3 normal{0.0f};
        glm::vec3 relativeVelocity{0.0f};
    };

    void onCollisionEnter(const Collision& c) override {
        // The tag is copied as text, but the collider pointer isn't owned and must not be followed
        // once that object is destroyed.
        collisions.push_back({c.gameObject->tag(), c.collider, c.normal, c.relativeVelocity});
        react(*c.collider);
    }
    void onTriggerEnter(Collider& other) override {
        // A trigger brings no contact data, so normal and velocity are left at zero.
        triggers.push_back({other.gameObject().tag(), &other, {}, {}});
        react(other);
    }
    int triggerCount(const std::string& tag) const { return count(triggers, tag); }
    int collisionCount(const std::string& tag) const { return count(collisions, tag); }

    Reaction reaction = Reaction::None;
    std::vector<Entry> collisions;
    std::vector<Entry> triggers;

  private:
    static int count(const std::vector<Entry>& entries, const std::string& tag) {
        int n = 0;
        for (const Entry& e : entries) n += e.otherTag == tag ? 1 : 0;
        return n;
    }
    // Runs inside the contact callback, so the world changes while contacts are still being
    // reported, which is the situation these reactions put to the test.
    void react(Collider& other) {
        switch (reaction) {
            case Reaction::DestroySelf:
                world().destroy(gameObject());
                break;
            case Reaction::DestroyOther:
                world().destroy(other.gameObject());
                break;
            case Reaction::DisableOwnCollider:
                if (auto* c = gameObject().getComponent<Collider>()) c->setEnabled(false);
                break;
            case Reaction::None:
                break;
        }
    }
};

}  // namespace velorun::physics_test
