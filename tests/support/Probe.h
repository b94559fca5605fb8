/*
 * Lets a test follow the order of component hooks, across several objects if they share one
 * journal. Hooks and operations append "label:event" entries, while the per-frame hooks mainly
 * count, which keeps the journal short.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace velorun::test {

// Records every hook it receives into a shared journal, tagged with its label.
class Probe : public ComponentOf<Probe> {
  public:
    Probe() = default;
    Probe(std::vector<std::string>* journal, std::string label)
        : journal_(journal), label_(std::move(label)) {}

    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void start() override { note("start"); }
    void update() override {
        ++updates;
        // Journalled on request only; fixed and late updates are just counted.
        if (logUpdates) note("update");
    }
    void fixedUpdate() override { ++fixedUpdates; }
    void lateUpdate() override { ++lateUpdates; }
    void onDestroy() override { note("destroy"); }

    // Maps operation names to the methods below, so a call by name leaves the same count and entry
    // as a direct one.
    bool runOperation(std::string_view op) override {
        return dispatch<Probe>(op, {{"Tick", &Probe::Tick}, {"Once", &Probe::Once}});
    }
    void Tick() {
        ++ticks;
        note("Tick");
    }
    void Once() {
        ++onces;
        note("Once");
    }

    int updates = 0;
    int fixedUpdates = 0;
    int lateUpdates = 0;
    int ticks = 0;
    int onces = 0;
    bool logUpdates = false;
    int tuning = 0;  // stands for a value set on the scene object

  private:
    // A default-built probe has no journal and only counts. A given journal isn't owned and must
    // outlive the probe, because destruction is noted too.
    void note(const char* what) {
        if (journal_) journal_->push_back(label_ + ":" + what);
    }
    std::vector<std::string>* journal_ = nullptr;
    std::string label_;
};

}  // namespace velorun::test
