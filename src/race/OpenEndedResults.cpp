/*
 * Scores a finished Endless or Survival run against the stored profile and produces the end
 * panel's lines in the player's language. The check functions take the run's figures from the
 * player and session, call the matching score function and copy its texts to the widgets. The
 * score functions choose the record by control mode and write record and total inside one
 * transaction. The two modes differ on purpose-visible points: a tie is a new record in Endless
 * but not in Survival, and an unknown language stops Survival scoring before any write.
 */
#include "race/OpenEndedResults.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <cfenv>
#include <cmath>
#include <limits>
#include <string_view>

#include "platform/Prefs.h"
#include "platform/ui/UiText.h"
#include "race/RaceScreens.h"
#include "rider/CyclistController.h"
#include "shared/Language.h"
#include "shared/ProfileKeys.h"
#include "shared/RaceSession.h"
#include "shared/TextFormat.h"

namespace velorun {

namespace {

// The control value for buttons; the code below treats every other value as tilt.
constexpr int kButtons = 0;
constexpr int kCoinDigits = 4;

// A language whose sentence opens with the number leaves `before` empty. The pieces carry their
// own blanks, since joined adds none.
struct EndlessLine {
    std::string_view before;  // distance line around the metres
    std::string_view after;
    std::string_view record;
    std::string_view newRecord;
    std::string_view retry;
};
// Indexed directly by the language number, so the rows must stay in that order. A missing row
// would still compile and give empty texts.
const std::array<EndlessLine, kLanguageCount> kEndless = {{
    {"YOU HAVE RIDDEN ", " METERS", "YOUR RECORD WAS ", "NEW RECORD!!", "TRY AGAIN"},
    {"HAS RECORRIDO ", " METROS", "TU RECORD ERA ", "NUEVO RECORD!!", "VUELVE A INTENTARLO"},
    {"", " METRO EGIN DITUZU", "ZURE MARKA ", "MARKA BERRIA!!!!", "ZORTE HOBEA IZAN HURRENGOAN"},
    {"VOUS AVEZ PARCOURU ", " MÈTRES", "VOTRE RECORD ", "NOUVEAU RECORD!!!!", "RÉESSAYEZ"},
    {"HAS RECORREGUT ", " METRES", "EL TEU RÈCORD ", "NOU RÈCORD!!!!", "TORNA-HO A INTENTAR"},
    {"HAI PERCORSO ", "  METRI", "IL TUO RECORD ", "NUOVO RECORD!!!!", "RIPROVA"},
    {"DU BIST ", "  METER GEFAHREN", "DEINE REKORD ", "NEUER REKORD!!!!", "VERSUCHE ES ERNEUT"},
    {"PERCORRESTE ", "  METROS", "TEU RECORD ", "NOVO RECORDE!!!!", "VOLTA A TENTAR"},
    {"你已经骑行了 ", " 米", "你的记录是", "新记录!!", "再试一次"},
}};
// With tilt steering the Chinese line has no blank after its prefix.
constexpr std::string_view kChineseTiltBefore = "你已经骑行了";

struct SurvivalLine {
    std::string_view before;
    std::string_view after;
    std::string_view tokens;
};
const std::array<SurvivalLine, kLanguageCount> kSurvival = {{
    {"TIME SURVIVED : ", " s.", "TOKENS EARNED : "},
    {"HAS SOBREVIVIDO : ", " s.", "TOKENS GANADOS : "},
    {"", " SEGUNDO IRAUN DUZU", "LORTUTAKO TOKENAK : "},
    {"VOUS AVEZ SURVÉCU ", " SECONDES", "TOKENS GAGNÉS : "},
    {"HAS SOBREVISCUT ", " SEGONS", "TOKENS GUANYATS: "},
    {"HAI SOPRAVVISSUTO ", " SECONDI", "GETTONI GUADAGNATI: "},
    {"DU HAST ", " SEKUNDEN ÜBERLEBT", "VERDIENTE TOKEN: "},
    {"SOBREVIVESTE ", " SEGUNDOS", "TOKENS GANHADOS: "},
    {"生存时间 : ", " 秒.", "赚取的金币 : "},
}};
// Stands in for the whole Chinese row under tilt steering; its seconds suffix and token label
// differ from the row's.
constexpr SurvivalLine kChineseTiltSurvival = {"生存时间 : ", " s.", "赚取的金币: "};

// Buttons and tilt have separate records, so a run is compared with earlier ones under the same
// steering.
std::string_view meterRecordKey(int control) {
    return control == kButtons ? ProfileKeys::MaxMeters : ProfileKeys::MaxAccelMeters;
}

std::string_view timeRecordKey(int control) {
    return control == kButtons ? ProfileKeys::MaxTime : ProfileKeys::MaxAccelTime;
}

std::string joined(std::string_view before, std::string_view value, std::string_view after) {
    std::string s;
    s.reserve(before.size() + value.size() + after.size());
    s.append(before).append(value).append(after);
    return s;
}

// A screen without this widget is skipped.
void setText(UiText* widget, const std::string& value) {
    if (widget) widget->setText(value);
}

}  // namespace

// lrint follows the current rounding mode, which is why it is set here and put back afterwards.
// 2.5 gives 2, 3.5 gives 4 and 2.6 gives 3.
int OpenEndedResults::wholeMeters(float meters) {
    // Round half to even whatever rounding mode the process was left in.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long rounded = std::lrint(static_cast<double>(meters));
    std::fesetround(saved);
    return static_cast<int>(rounded);
}

std::string OpenEndedResults::paddedCoins(int coins) {
    // Zero padding counts the sign as a digit place, so -5 would come out as "-005"; negative
    // scores go out unpadded.
    if (coins < 0) return TextFormat::whole(coins);
    // The width is a minimum: 37 becomes "0037", while 12345 keeps its five digits.
    return fmt::format("{:0{}d}", coins, kCoinDigits);
}

std::optional<OpenEndedResults::EndlessTexts> OpenEndedResults::scoreEndless(Prefs& prefs, int lang,
                                                                             int control,
                                                                             float meters) {
    const int m = wholeMeters(meters);
    // Record and total are one change.
    Prefs::Transaction change(prefs);
    std::optional<EndlessTexts> texts;
    // Guards the table index. An unknown language skips the texts and the record, but the total
    // below is still updated.
    if (isLanguage(lang)) {
        const EndlessLine& line = kEndless[static_cast<std::size_t>(lang)];
        const std::string_view key = meterRecordKey(control);
        // Read before any write, so the record line shows the old mark even when this run beats
        // it. With 1200 stored, a run of 1200.4 m rounds to 1200, shows 1200 as the record and
        // gets the new-record verdict.
        const int record = prefs.getInt(key, 0);
        const std::string_view before =
            lang == Chinese && control != kButtons ? kChineseTiltBefore : line.before;
        texts = EndlessTexts{joined(before, TextFormat::whole(m), line.after),
                             joined(line.record, TextFormat::whole(record), ""), ""};
        // An equal distance counts as a new record too.
        if (record <= m) {
            texts->verdict = std::string(line.newRecord);
            prefs.setInt(key, m);
        } else {
            texts->verdict = std::string(line.retry);
        }
    }
    // A total edited up to the limit stays there instead of overflowing.
    const long long total = static_cast<long long>(prefs.getInt(ProfileKeys::TotalMeters, 0)) + m;
    prefs.setInt(ProfileKeys::TotalMeters,
                 static_cast<int>(std::clamp<long long>(total, std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max())));
    change.commit();
    return texts;
}

std::optional<OpenEndedResults::SurvivalTexts> OpenEndedResults::scoreSurvival(
    Prefs& prefs, int lang, int control, float raceTime, int coins) {
    // Returns before the transaction opens, so neither record nor total changes.
    if (!isLanguage(lang)) return std::nullopt;
    const SurvivalLine& line = lang == Chinese && control != kButtons
                                   ? kChineseTiltSurvival
                                   : kSurvival[static_cast<std::size_t>(lang)];
    const std::string_view key = timeRecordKey(control);
    Prefs::Transaction change(prefs);
    // Only a longer run is a record; an equal one changes nothing.
    if (raceTime > prefs.getFloat(key, 0.0f)) prefs.setFloat(key, raceTime);
    // Every scored run adds to the lifetime total, record or not, and both control modes share it.
    prefs.setFloat(ProfileKeys::TotalTime, prefs.getFloat(ProfileKeys::TotalTime, 0.0f) + raceTime);
    change.commit();
    // The coins go into the text alone; no gold is credited here.
    return SurvivalTexts{joined(line.before, TextFormat::oneDecimal(raceTime), line.after),
                         joined(line.tokens, paddedCoins(coins), "")};
}

void OpenEndedResults::checkEndless(Prefs& prefs, const RaceSession& session,
                                    const CyclistController* player, const RaceScreens& hud) {
    // Without a player the run is scored as 0 metres.
    const float meters = player ? player->meters : 0.0f;
    const auto texts = scoreEndless(prefs, session.lang, session.control, meters);
    // An unknown language leaves the panel's texts as they were, though the total has already been
    // saved.
    if (!texts) return;
    setText(hud.endMetersText, texts->distance);
    setText(hud.recordText, texts->record);
    setText(hud.newRecordText, texts->verdict);
}

void OpenEndedResults::checkSurvival(Prefs& prefs, const RaceSession& session,
                                     const CyclistController* player, const RaceScreens& hud) {
    const int coins = player ? player->collectedCoins : 0;
    // The time comes from the session, so a missing player affects just the coin line, which then
    // shows "0000".
    const auto texts = scoreSurvival(prefs, session.lang, session.control, session.raceTime, coins);
    if (!texts) return;
    setText(hud.endTimeText, texts->time);
    setText(hud.earnedText, texts->earned);
}

}  // namespace velorun
