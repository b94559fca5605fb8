#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/World.h"

namespace velorun {
namespace {

constexpr float kFrame = 0.02f;  // one fixed step a frame
using Journal = std::vector<std::string>;

class Quiet : public ComponentOf<Quiet> {};

class Logger : public ComponentOf<Logger> {
  public:
    Logger() = default;
    Logger(Journal* j, std::string n) : journal(j), name(std::move(n)) {}
    void fixedUpdate() override { log("fixed"); }
    void update() override { log("update"); }
    void lateUpdate() override { log("late"); }
    void log(const char* hook) const {
        if (journal) journal->push_back(name + ":" + hook);
    }
    Journal* journal = nullptr;
    std::string name;
};

class Counter : public ComponentOf<Counter> {
  public:
    Counter() = default;
    explicit Counter(int* c) : count(c) {}
    void update() override { ++*count; }
    int* count = nullptr;
};

class OnlyLate : public ComponentOf<OnlyLate> {
  public:
    void lateUpdate() override {}
};

// A base between Component and the class declares the hook.
class Ticking : public Component {
  public:
    void update() override { ++ticks; }
    int ticks = 0;
};
class TickingChild : public ComponentOf<TickingChild, Ticking> {};

// Derived from a whole component class without a ComponentOf of its own.
class LateLogger : public Quiet {
  public:
    void lateUpdate() override { ++lates; }
    std::unique_ptr<Component> clone() const override { return std::make_unique<LateLogger>(); }
    int lates = 0;
};

TEST(FrameWalk, AClassIsWalkedForTheHooksItDeclares) {
    struct Case {
        const char* what;
        std::uint8_t phases;
        std::uint8_t expected;
    };
    const Case cases[] = {
        {"no hooks", Quiet().framePhases(), 0},
        {"every hook", Logger().framePhases(), Component::kAllPhases},
        {"late only", OnlyLate().framePhases(), Component::kLateUpdate},
        {"hook on a base between", TickingChild().framePhases(), Component::kUpdate},
        {"subclass of a component class", LateLogger().framePhases(), Component::kAllPhases},
    };
    for (const Case& c : cases) EXPECT_EQ(c.phases, c.expected) << c.what;
}

TEST(FrameWalk, HooksOfSubclassesAndBasesRun) {
    Engine engine;
    auto& o = engine.world().createObject("O");
    auto& late = o.addComponent<LateLogger>();
    auto& ticking = o.addComponent<TickingChild>();
    engine.step(kFrame);
    engine.step(kFrame);
    EXPECT_EQ(late.lates, 2);
    EXPECT_EQ(ticking.ticks, 2);
}

TEST(FrameWalk, OrderHoldsAcrossReleasesAndCompaction) {
    Journal j;  // outlives the engine
    Engine engine;
    World& world = engine.world();
    std::vector<GameObject*> doomed;
    auto& first = world.createObject("First");
    first.addComponent<Logger>(&j, "a");
    // Enough released objects between the survivors for the world to compact its lists.
    for (int i = 0; i < 300; ++i) {
        auto& o = world.createObject("Doomed");
        o.addComponent<Quiet>();
        o.addComponent<Logger>();
        doomed.push_back(&o);
    }
    auto& second = world.createObject("Second");
    second.addComponent<Logger>(&j, "b");
    // As many after the second, so a stale position of its would fall on one of these.
    int counted = 0;
    for (int i = 0; i < 300; ++i) world.createObject("Tail").addComponent<Counter>(&counted);
    engine.step(kFrame);
    for (GameObject* o : doomed) world.destroy(*o);
    engine.step(kFrame);  // released at the end of this frame
    j.clear();
    auto& third = world.createObject("Third");
    third.addComponent<Logger>(&j, "c");
    engine.step(kFrame);  // c starts: it joins the walks from this frame on
    // A release after the compaction takes out its own entry only.
    world.destroy(second);
    engine.step(kFrame);
    counted = 0;
    engine.step(kFrame);
    EXPECT_EQ(counted, 300);
    Journal expected;
    for (const auto& names : {Journal{"a", "b", "c"}, Journal{"a", "c"}, Journal{"a", "c"}}) {
        for (const char* hook : {":fixed", ":update", ":late"}) {
            for (const std::string& n : names) expected.push_back(n + hook);
        }
    }
    EXPECT_EQ(j, expected);
}

}  // namespace
}  // namespace velorun
