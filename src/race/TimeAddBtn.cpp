/*
 * Routes the operation "TimeAdd" to a rewarded video request whose callback raises the stored
 * MaxTime by kAddedSeconds.
 */
#include "race/TimeAddBtn.h"

#include "platform/Prefs.h"
#include "race/RewardedVideo.h"
#include "shared/ProfileKeys.h"

namespace velorun {

bool TimeAddBtn::runOperation(std::string_view op) {
    return dispatch<TimeAddBtn>(op, {{"TimeAdd", &TimeAddBtn::TimeAdd}});
}

void TimeAddBtn::TimeAdd() {
    RewardedVideo::request<TimeAddBtn>(*this, [](TimeAddBtn& button) {
        // The callback captures nothing and works through the button it is handed.
        Prefs& prefs = button.prefs();
        prefs.setFloat(ProfileKeys::MaxTime, prefs.getFloat(ProfileKeys::MaxTime) + kAddedSeconds);
    });
}

}  // namespace velorun
