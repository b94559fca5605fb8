/*
 * Writes the outcome of a race onto the stage's end panel and, for a win, carries the scoring into
 * the session. showLoss and showWin only touch widgets, while scoreWin gathers the race's figures,
 * lets StageResults settle them and copies the new tokens and level states back. The retry
 * buttons, and the word that replaces the place, are switched for English and Chinese alone; other
 * languages keep those widgets as they were.
 */
#include "race/RaceResultPanels.h"

#include <string_view>

#include "race/RaceScreens.h"
#include "race/RaceStartPanels.h"
#include "race/RaceTexts.h"
#include "race/RaceWidgets.h"
#include "race/StageResults.h"
#include "shared/Language.h"
#include "shared/RaceSession.h"

namespace velorun {

namespace {

using W = RaceWidgets;

constexpr std::string_view kWinner = "WINNER";
constexpr std::string_view kLoser = "LOSER";
constexpr std::string_view kChineseLoser = "失败";

}  // namespace

void RaceResultPanels::showLoss(const RaceSession& session, const RaceScreens& hud) {
    const int lang = session.lang;
    W::setText(hud.winLoseText, RaceTexts::lost(lang));
    W::setText(hud.buyText, RaceTexts::lostAdvice(lang));
    if (lang == English || lang == Chinese) {
        W::show(hud.Replay, true);
        W::show(hud.Replay2, false);
    }
    if (lang == English) W::setText(hud.posText, kLoser);
    if (lang == Chinese) W::setText(hud.posText, kChineseLoser);
    // The field size belongs beside a number, so it goes only in the languages where the place has
    // just become a word.
    if ((lang == English || lang == Chinese) && hud.fieldText) {
        W::show(&hud.fieldText->gameObject(), false);
    }
}

void RaceResultPanels::showWin(const RaceSession& session, const RaceScreens& hud) {
    W::setText(hud.winLoseText, RaceTexts::won(session.lang));
    if (session.lang == English || session.lang == Chinese) {
        W::show(hud.Replay, false);
        W::show(hud.Replay2, true);
    }
}

void RaceResultPanels::scoreWin(Prefs& prefs, RaceSession& session, StageResults& results,
                                const RaceScreens& hud) {
    // The prize starts at 0 and stays there when the level has no entry in the session's prize
    // list.
    StageResults::Race race{session.timer,
                            session.maxTime,
                            session.halfTime,
                            session.goalTime,
                            session.control,
                            session.levelID,
                            0};
    if (session.levelID >= 0 && session.levelID < static_cast<int>(session.levelPrizes.size())) {
        race.prize = session.levelPrizes[static_cast<std::size_t>(session.levelID)];
    }
    // When nothing is settled, the card and the session both stay untouched, so a repeated call
    // cannot light marks or copy tokens again.
    if (!results.settle(prefs, race)) return;
    if (hud.distanceText) W::show(&hud.distanceText->gameObject(), false);
    if (results.cup()) W::light(W::childOf(hud.endStars, RaceStartPanels::kCupMark));
    // The session's tokens are refreshed only when a prize was paid; the level states below follow
    // in either case.
    if (results.paid()) {
        W::setFormatted(hud.prizeText, "+{}", results.prizePaid());
        session.gold = results.gold();
        W::show(hud.moneyImage, true);
    }
    // Awards light the row from the left: two awards light children 0 and 1. The cup is a separate
    // child, lit above.
    for (int k = 0; k < results.awards(); ++k) W::light(W::childOf(hud.endStars, k));
    session.levels = results.levels();
}

}  // namespace velorun
