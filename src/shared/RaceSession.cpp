/*
 * Guards changes of the race status and keeps the stage's text and its parsed type in step by
 * setting both together.
 */
#include "shared/RaceSession.h"

#include "shared/StageTypes.h"

namespace velorun {

bool RaceSession::setStatus(RaceStatus s) {
    // Once the race is over even the same status is refused; restart() gets past this by assigning
    // status_ directly.
    if (over()) return false;
    status_ = s;
    return true;
}

void RaceSession::setStage(std::string_view typeText) {
    stageText_ = typeText;
    stage_ = StageTypes::fromText(typeText);
}

bool RaceSession::catchUp() const {
    return stage_ == StageType::Peloton || stage_ == StageType::EscapedMount ||
           stage_ == StageType::EscapedMountCars;
}

}  // namespace velorun
