#pragma once

#include <vector>

#include "platform/share/ShareService.h"

namespace velorun {

// Keeps every request it is given, for tests.
class RecordingShareService : public ShareService {
  public:
    void share(const ShareRequest& request) override;

    const std::vector<ShareRequest>& requests() const { return requests_; }
    // The latest request; only valid when there is one.
    const ShareRequest& last() const { return requests_.back(); }
    bool empty() const { return requests_.empty(); }
    void clear() { requests_.clear(); }

  private:
    std::vector<ShareRequest> requests_;
};

}  // namespace velorun
