/*
 * Replaces a null session with a new one, because the accessors dereference session_ without a
 * test.
 */
#include "shared/RaceControl.h"

#include <utility>

namespace velorun {

RaceControl::RaceControl(std::shared_ptr<RaceSession> session)
    : session_(session ? std::move(session) : std::make_shared<RaceSession>()) {}

}  // namespace velorun
