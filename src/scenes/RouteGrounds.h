#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "scenes/RouteScenery.h"

namespace velorun {

// Every road's ground (its terrain heights, and a shown road's meshes) worked out on two
// helper threads while the caller places the scenery of the roads before it, a couple of
// roads ahead at most so that few grounds wait in memory. Each is a pure function of its
// road, so what take() hands over is the same on any number of cores. take() never waits on
// a helper: what no helper has started it works out itself, and what a helper is still busy
// with (on a loaded machine a helper may not run for a while) it works out again.
class RouteGrounds {
  public:
    RouteGrounds(std::vector<RouteScenery::Road> roads, const RouteScenery::Style& style);
    ~RouteGrounds();
    RouteGrounds(const RouteGrounds&) = delete;
    RouteGrounds& operator=(const RouteGrounds&) = delete;

    std::size_t size() const { return roads_.size(); }
    // Road `road`'s ground, once.
    RouteScenery::Ground take(std::size_t road);

  private:
    struct Job {
        std::size_t road;
        bool meshes;  // else the heights
    };
    enum State : int { kFree, kBusy, kDone };

    void help();
    bool claimNext(std::size_t& job);
    void runJob(const Job& job, RouteScenery::Ground& out) const;
    std::size_t jobOf(std::size_t road, bool meshes) const;

    std::vector<RouteScenery::Road> roads_;
    RouteScenery::Style style_;
    std::vector<Job> jobs_;
    std::vector<RouteScenery::Ground> grounds_;   // what the jobs leave, by road
    std::unique_ptr<std::atomic<int>[]> states_;  // by job
    std::atomic<std::size_t> taken_{0};           // roads up to here have been asked for
    std::mutex mutex_;
    std::condition_variable asked_;
    bool closing_ = false;  // (under mutex_)
    std::vector<std::thread> helpers_;
};

}  // namespace velorun
