#pragma once

#include <cstddef>
#include <functional>

namespace velorun {

// Runs job(0) .. job(count - 1) on the calling thread and up to maxThreads - 1 helpers (never
// more threads than cores or jobs). Jobs run in any order, so each must write only its own
// result; whatever the core count, the results are the same.
class ParallelJobs {
  public:
    static void run(std::size_t count, std::size_t maxThreads,
                    const std::function<void(std::size_t)>& job);
};

}  // namespace velorun
