#include "scenes/RouteGrounds.h"

#include <algorithm>

#include "scenery/TerrainGround.h"

namespace velorun {

namespace {
constexpr std::size_t kHelpers = 2;
constexpr std::size_t kMeshThreads = 4;  // a shown road's meshes are split again
constexpr std::size_t kAhead = 2;        // roads' heights worked out before they are asked for
constexpr std::size_t kNoJob = static_cast<std::size_t>(-1);
}  // namespace

RouteGrounds::RouteGrounds(std::vector<RouteScenery::Road> roads, const RouteScenery::Style& style)
    : roads_(std::move(roads)), style_(style), grounds_(roads_.size()) {
    // A shown road's meshes take longest: they start first, then the heights in road order.
    for (std::size_t i = 0; i < roads_.size(); ++i) {
        grounds_[i].shown = roads_[i].shown;
        if (roads_[i].shown) jobs_.push_back({i, true});
    }
    for (std::size_t i = 0; i < roads_.size(); ++i) jobs_.push_back({i, false});
    states_ = std::make_unique<std::atomic<int>[]>(jobs_.size());
    for (std::size_t j = 0; j < jobs_.size(); ++j) states_[j] = kFree;
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t helpers = std::min({kHelpers, cores - 1, jobs_.size()});
    helpers_.reserve(helpers);
    for (std::size_t t = 0; t < helpers; ++t) helpers_.emplace_back([this] { help(); });
}

RouteGrounds::~RouteGrounds() {
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
    }
    asked_.notify_all();
    for (std::thread& t : helpers_) t.join();
}

std::size_t RouteGrounds::jobOf(std::size_t road, bool meshes) const {
    for (std::size_t j = 0; j < jobs_.size(); ++j) {
        if (jobs_[j].road == road && jobs_[j].meshes == meshes) return j;
    }
    return kNoJob;
}

// The first free job near enough to the roads asked for; jobs are in the order they are needed.
bool RouteGrounds::claimNext(std::size_t& job) {
    for (std::size_t j = 0; j < jobs_.size(); ++j) {
        if (!jobs_[j].meshes && jobs_[j].road >= taken_.load() + kAhead) return false;
        int expected = kFree;
        if (states_[j].compare_exchange_strong(expected, kBusy)) {
            job = j;
            return true;
        }
    }
    return false;
}

void RouteGrounds::help() {
    while (true) {
        const std::size_t seen = taken_.load();
        std::size_t job = 0;
        if (claimNext(job)) {
            runJob(jobs_[job], grounds_[jobs_[job].road]);
            states_[job].store(kDone, std::memory_order_release);
            continue;
        }
        // Nothing near enough: wait for the next road to be asked for.
        std::unique_lock lock(mutex_);
        asked_.wait(lock, [&] { return closing_ || taken_.load() != seen; });
        if (closing_) return;
    }
}

void RouteGrounds::runJob(const Job& job, RouteScenery::Ground& out) const {
    const RouteScenery::Road& road = roads_[job.road];
    if (job.meshes) {
        out.meshes = RouteScenery::meshesOf(road, style_, kMeshThreads);
    } else {
        out.heights = RouteScenery::heightsOf(road, style_);
    }
}

RouteScenery::Ground RouteGrounds::take(std::size_t road) {
    {
        const std::lock_guard lock(mutex_);
        if (road + 1 > taken_.load()) taken_.store(road + 1);
    }
    asked_.notify_all();
    RouteScenery::Ground out;
    out.shown = roads_[road].shown;
    for (const bool meshes : {true, false}) {
        const std::size_t j = jobOf(road, meshes);
        if (j == kNoJob) continue;
        int state = kFree;
        if (states_[j].compare_exchange_strong(state, kBusy)) {
            runJob(jobs_[j], out);  // nobody had started it
            states_[j].store(kDone, std::memory_order_release);
        } else if (states_[j].load(std::memory_order_acquire) == kDone) {
            // A helper's result: only its own part of the road's ground is read.
            if (meshes) {
                out.meshes = std::move(grounds_[road].meshes);
            } else {
                out.heights = std::move(grounds_[road].heights);
            }
        } else {
            runJob(jobs_[j], out);  // still busy on a helper: the same again, here
        }
    }
    return out;
}

}  // namespace velorun
