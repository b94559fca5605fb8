#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/ParallelJobs.h"

namespace velorun::test {
namespace {

// Every job runs exactly once, whatever the number of jobs and threads asked for.
TEST(ParallelJobs, EveryJobRunsOnce) {
    for (std::size_t count : {0u, 1u, 3u, 100u}) {
        for (std::size_t threads : {0u, 1u, 4u, 64u}) {
            std::vector<std::atomic<int>> runs(count);
            ParallelJobs::run(count, threads, [&](std::size_t i) { ++runs[i]; });
            for (std::size_t i = 0; i < count; ++i) {
                EXPECT_EQ(runs[i].load(), 1) << i << " of " << count << ", " << threads;
            }
        }
    }
}

}  // namespace
}  // namespace velorun::test
