#include "scenes/RouteGrounds.h"

#include <algorithm>

#include "scenery/TerrainGround.h"

namespace velorun {

namespace {
constexpr std::size_t kHelpers = 2;
constexpr std::size_t kMeshThreads = 4;  // a shown road's meshes are split again
constexpr std::size_t kAhead = 2;        // roads' heights worked out before they are asked for
}  // namespace

RouteGrounds::RouteGrounds(std::vector<RouteScenery::Road> roads, const RouteScenery::Style& style)
    : roads_(std::move(roads)), style_(style), grounds_(roads_.size()), pending_(roads_.size()) {
    // A shown road's meshes take longest: they start first, beside the heights in road order.
    for (std::size_t i = 0; i < roads_.size(); ++i) {
        grounds_[i].shown = roads_[i].shown;
        if (roads_[i].shown) jobs_.push_back({i, true});
    }
    for (std::size_t i = 0; i < roads_.size(); ++i) jobs_.push_back({i, false});
    for (const Job& j : jobs_) ++pending_[j.road];
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t helpers = std::min({kHelpers, cores - 1, jobs_.size()});
    helpers_.reserve(helpers);
    for (std::size_t t = 0; t < helpers; ++t) {
        helpers_.emplace_back([this] {
            while (runNext(true)) {
            }
        });
    }
}

RouteGrounds::~RouteGrounds() {
    // Jobs nobody started are dropped; each helper finishes the one it holds.
    {
        const std::lock_guard lock(mutex_);
        closing_ = true;
    }
    next_ = jobs_.size();
    finished_.notify_all();
    for (std::thread& t : helpers_) t.join();
}

bool RouteGrounds::runNext(bool helper) {
    if (helper) {
        // Not too far ahead of the roads asked for: the next job's road must be near.
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [&] {
            const std::size_t i = next_.load();
            return closing_ || i >= jobs_.size() || jobs_[i].meshes ||
                   jobs_[i].road < taken_ + kAhead;
        });
    }
    const std::size_t i = next_++;
    if (i >= jobs_.size()) return false;
    runJob(jobs_[i]);
    return true;
}

void RouteGrounds::runJob(const Job& job) {
    const RouteScenery::Road& road = roads_[job.road];
    RouteScenery::Ground& out = grounds_[job.road];
    if (job.meshes) {
        out.meshes = RouteScenery::meshesOf(road, style_, kMeshThreads);
    } else {
        out.heights = RouteScenery::heightsOf(road, style_);
    }
    {
        const std::lock_guard lock(mutex_);
        --pending_[job.road];
    }
    finished_.notify_all();
}

RouteScenery::Ground RouteGrounds::take(std::size_t road) {
    {
        const std::lock_guard lock(mutex_);
        taken_ = std::max(taken_, road + 1);
    }
    finished_.notify_all();
    while (true) {
        {
            const std::lock_guard lock(mutex_);
            if (pending_[road] == 0) break;
        }
        if (runNext(false)) continue;
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [&] { return pending_[road] == 0; });
        break;
    }
    return std::move(grounds_[road]);
}

}  // namespace velorun
