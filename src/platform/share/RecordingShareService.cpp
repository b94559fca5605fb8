/*
 * Copies each request to the end of a list, keeping call order.
 */
#include "platform/share/RecordingShareService.h"

namespace velorun {

void RecordingShareService::share(const ShareRequest& request) {
    requests_.push_back(request);
}

}  // namespace velorun
