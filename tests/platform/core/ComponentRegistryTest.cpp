#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/World.h"

namespace velorun {
namespace {

class Lamp : public ComponentOf<Lamp> {};
class Torch : public ComponentOf<Torch, Lamp> {};
class Crate : public ComponentOf<Crate> {};
// Found through getComponent by a type that is not a component.
class Glowing {
  public:
    virtual ~Glowing() = default;
};
class Ember : public ComponentOf<Ember>, public Glowing {};

std::vector<Component*> listed(World& world) {
    return world.componentsOfType<Lamp>();
}

TEST(ComponentRegistry, ListsWhatAWalkOverObjectsAndComponentsWouldMeet) {
    Engine engine;
    World& world = engine.world();
    GameObject& a = world.createObject("A");
    GameObject& b = world.createObject("B");
    Lamp& onB = b.addComponent<Lamp>();
    b.addComponent<Crate>();
    EXPECT_EQ(listed(world), (std::vector<Component*>{&onB}));  // filled when first asked
    Torch& onA = a.addComponent<Torch>();  // added later, but its object comes first
    Lamp& secondOnB = b.addComponent<Lamp>();
    GameObject& c = world.createObject("C", &a);  // a child made later walks after B
    Lamp& onC = c.addComponent<Lamp>();
    EXPECT_EQ(listed(world), (std::vector<Component*>{&onA, &onB, &secondOnB, &onC}));

    // Disabled and inactive ones stay listed (the reader asks); destroyed ones go when released.
    onB.setEnabled(false);
    a.setActive(false);
    EXPECT_EQ(listed(world).size(), 4u);
    world.destroy(secondOnB);
    world.destroy(c);
    EXPECT_EQ(listed(world).size(), 4u);
    world.flushDestroyed();
    EXPECT_EQ(listed(world), (std::vector<Component*>{&onA, &onB}));
    EXPECT_TRUE(world.componentsOfType<Crate>().size() == 1u);
}

TEST(ComponentRegistry, OrderHoldsAfterTheWorldRenumbersItsLists) {
    Engine engine;
    World& world = engine.world();
    // Enough objects come and go that the world compacts its creation order.
    for (int i = 0; i < 600; ++i) world.destroy(world.createObject("Gone"));
    world.flushDestroyed();
    GameObject& first = world.createObject("First");
    GameObject& second = world.createObject("Second");
    Lamp& late = second.addComponent<Lamp>();
    listed(world);
    for (int i = 0; i < 600; ++i) world.destroy(world.createObject("Gone"));
    world.flushDestroyed();
    Lamp& early = first.addComponent<Lamp>();
    EXPECT_EQ(listed(world), (std::vector<Component*>{&early, &late}));
}

TEST(ComponentRegistry, GetComponentFollowsAddsDestroysAndReleases) {
    Engine engine;
    World& world = engine.world();
    GameObject& o = world.createObject("O");
    EXPECT_EQ(o.getComponent<Lamp>(), nullptr);
    Crate& crate = o.addComponent<Crate>();
    Torch& torch = o.addComponent<Torch>();
    EXPECT_EQ(o.getComponent<Lamp>(), &torch);  // a derived one answers for its base
    EXPECT_EQ(o.getComponent<Crate>(), &crate);
    Lamp& lamp = o.addComponent<Lamp>();
    EXPECT_EQ(o.getComponent<Lamp>(), &torch);  // still the first in attach order
    world.destroy(torch);
    EXPECT_EQ(o.getComponent<Lamp>(), &lamp);  // destroyed but not yet released
    EXPECT_EQ(o.getComponent<Torch>(), nullptr);
    world.flushDestroyed();
    EXPECT_EQ(o.getComponent<Lamp>(), &lamp);
    Ember& ember = o.addComponent<Ember>();
    EXPECT_EQ(o.getComponent<Glowing>(), static_cast<Glowing*>(&ember));
    EXPECT_EQ(o.getComponent<const Crate>(), &crate);
    world.destroy(o);
    EXPECT_EQ(o.getComponent<Crate>(), nullptr);
}

}  // namespace
}  // namespace velorun
