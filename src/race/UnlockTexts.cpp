/*
 * Supplies the unlock offer's three kinds of line from constant tables indexed by language. The
 * two lines with a price are stored as halves and joined around the number by withPrice, while the
 * video line is returned as a view of a constant. Each public function yields nothing for an
 * invalid language, which lets the caller leave its widget untouched.
 */
#include "race/UnlockTexts.h"

#include <array>

#include "shared/Language.h"

namespace velorun {

namespace {

// Each line is the text before the price and the text after it.
struct Line {
    std::string_view before;
    std::string_view after;
};
using Lines = std::array<Line, kLanguageCount>;

// Rows must follow the language indices. A row left out would still compile: the array fills its
// end with empty halves, and that language would show the bare price. An empty first half is valid
// where the number opens the sentence, as in row 2.
constexpr Lines kShortage = {{
    {"YOU NEED ", " TOKEN TO UNLOCK THIS LEVEL."},
    {"NECESITAS ", " TOKENS PARA DESBLOQUEAR EL NIVEL."},
    {"", " TOKEN BEHAR DUZU MAILA DESBLOKEATZEKO."},
    {"IL VOUS FAUT ", " TOKENS POUR DÉBLOQUER CE NIVEAU."},
    {"ET CALEN ", " TOKENS PER DESBLOQUEJAR AQUEST NIVELL."},
    {"HAI BISOGNO DI ", " GETTONI PER SBLOCCARE QUESTO LIVELLO."},
    {"DU BRAUCHST ", " TOKEN, UM DIESE EBENE FREIZUSCHALTEN."},
    {"NECESSITAS ", " TOKENS PARA DESBLOQUEAR ESTE NÍVEL"},
    {"你需要 ", " 解锁此关卡 "},
}};

// Spaces around the number belong to the halves, as withPrice adds none; the last row has none, so
// the number stands directly between its characters.
constexpr Lines kOffer = {{
    {"UNLOCK NEXT LEVEL FOR ", " TOKENS?"},
    {"DESBLOQUEAR EL SIGUIENTE NIVEL POR ", " TOKENS?"},
    {"HURRENGO MAILA DESBLOKEATU ", " TOKENEN TRUKE?"},
    {"DÉBLOQUER CE NIVEAU POUR ", " TOKENS?"},
    {"DESBLOQUEJAR AQUEST NIVELL PER ", " TOKENS?"},
    {"SBLOCCARE QUESTO LIVELLO PER  ", " GETTONI?"},
    {"DIESE EBENE FÜR ", " TOKEN FREISCHALTEN?"},
    {"DESBLOQUEAR ESTE NÍVEL POR ", " TOKENS?"},
    {"解锁下一个关卡", "金币"},
}};

// Same row order as above. Here a missing row would become an empty line, not an absent one, and
// would blank the widget.
constexpr std::array<std::string_view, kLanguageCount> kVideo = {
    "OR WATCH AN AD AND UNLOCK IT FOR FREE",
    "O PUEDES VER UN ANUNCIO Y DESBLOQUEARLO GRATIS",
    "EDO IKUSI ANUNTZIO BAT ETA DOHAINIK DESBLOKEATU",
    "OU VOUS POUVEZ VOIR UNE PUB ET LE DÉBLOQUER GRATUITEMENT",
    "O POTS VEURE UN ANUNCI I DESBLOQUEJAR-LO GRATIS",
    "O PUOI VEDERE UNA PUBBLICITÀ E GUADAGNARLO GRATIS",
    "ODER DU KANNST EINE REKLAMEANZEIGE ANSEHEN UND SIE KOSTENLOS FREISCHALTEN",
    "OU PODES VER UM ANÚNCIO E DESBLOQUEÄ-LO GRÁTIS",
    "免费观看视频领取免费金币",
};
constexpr std::string_view kChineseVideoAfterReward = "免费观看视频进行解锁";

std::optional<std::string> withPrice(const Lines& lines, int lang, int price) {
    // Tested before the cast and the lookup, since a negative index cast to size_t would become a
    // huge one.
    if (!isLanguage(lang)) return std::nullopt;
    const Line& line = lines[static_cast<std::size_t>(lang)];
    // Row 0 of kOffer with price 300 grows from "UNLOCK NEXT LEVEL FOR " to the full question in
    // two appends.
    std::string out(line.before);
    out += std::to_string(price);
    out += line.after;
    return out;
}

}  // namespace

std::optional<std::string> UnlockTexts::shortage(int lang, int price) {
    return withPrice(kShortage, lang, price);
}

std::optional<std::string> UnlockTexts::offer(int lang, int price) {
    return withPrice(kOffer, lang, price);
}

std::optional<std::string_view> UnlockTexts::video(int lang, Opener opener) {
    if (!isLanguage(lang)) return std::nullopt;
    // The one case where the opener counts; all other combinations fall through to the table. Both
    // results view string literals, so they stay valid after the call.
    if (lang == Chinese && opener == Opener::NextLevels) return kChineseVideoAfterReward;
    return kVideo[static_cast<std::size_t>(lang)];
}

}  // namespace velorun
