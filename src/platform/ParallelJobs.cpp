/*
 * Shares job indexes among threads through one atomic counter: each thread takes the next index
 * until the count is used up, and run returns only after the helpers have joined.
 */
#include "platform/ParallelJobs.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace velorun {

void ParallelJobs::run(std::size_t count, std::size_t maxThreads,
                       const std::function<void(std::size_t)>& job) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t threads = std::min({count, cores, std::max<std::size_t>(maxThreads, 1)});
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) job(i);
    };
    std::vector<std::thread> helpers;
    helpers.reserve(threads > 0 ? threads - 1 : 0);
    // Starts at 1 because the caller works too: 4 threads need 3 helpers.
    for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();
}

}  // namespace velorun
