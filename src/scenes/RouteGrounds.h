#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include "scenes/RouteScenery.h"

namespace velorun {

// Every road's ground (its terrain heights, and a shown road's meshes) worked out on two
// helper threads while the caller places the scenery of the roads before it, a couple of
// roads ahead at most so that few grounds wait in memory. Each is a pure function of its
// road, so what take() hands over is the same on any number of cores; with no core to spare,
// take() works it out on the caller's thread.
class RouteGrounds {
  public:
    RouteGrounds(std::vector<RouteScenery::Road> roads, const RouteScenery::Style& style);
    ~RouteGrounds();
    RouteGrounds(const RouteGrounds&) = delete;
    RouteGrounds& operator=(const RouteGrounds&) = delete;

    std::size_t size() const { return roads_.size(); }
    // Road `road`'s ground, once; waits for it (lending a hand) if it is not ready yet.
    RouteScenery::Ground take(std::size_t road);

  private:
    struct Job {
        std::size_t road;
        bool meshes;  // else the heights
    };

    bool runNext(bool helper);
    void runJob(const Job& job);

    std::vector<RouteScenery::Road> roads_;
    RouteScenery::Style style_;
    std::vector<Job> jobs_;
    std::vector<RouteScenery::Ground> grounds_;
    std::vector<int> pending_;  // jobs not finished, by road (under mutex_)
    std::size_t taken_ = 0;     // roads up to here have been asked for (under mutex_)
    bool closing_ = false;      // (under mutex_)
    std::atomic<std::size_t> next_{0};
    std::mutex mutex_;
    std::condition_variable finished_;
    std::vector<std::thread> helpers_;
};

}  // namespace velorun
