/*
 * Holds the race's wording in constant tables and picks from them by language index. Each table is
 * one text with a column per language, and the labels form a table of such tables with a row per
 * label. The lookups go through pick, which sends an unknown index to the English column, so
 * callers need not check the language first. The returned views point at string literals and stay
 * valid for the whole run; only the texts built with a number are new strings.
 */
#include "race/RaceTexts.h"

#include <array>

#include "shared/Language.h"
#include "shared/LevelNumber.h"

namespace velorun {

namespace {

using Table = std::array<std::string_view, kLanguageCount>;

// The separating space is part of the word: it trails in most languages but leads in Basque, where
// the number comes first. Columns must follow the language indices. A column left out at the end
// would compile and read as empty text, so a new language needs an entry in each table.
constexpr Table kStageWord = {"STAGE ", "ETAPA ",  " ETAPA", "ÉTAPE ", "ETAPA ",
                              "TAPPA ", "ETAPPE ", "ETAPA ", ""};
// The last column is empty on purpose, as the caller supplies the Chinese prologue title itself.
constexpr Table kPrologue = {"PROLOGUE", "PRÓLOGO", "ATARIKOA", "PROLOGUE", "PRÒLEG",
                             "PROLOGO",  "VORWORT", "PRÓLOGO",  ""};
// Unlike the stage and prologue titles, the mode names do have a Chinese entry, so modeTitle
// serves all the languages.
constexpr Table kEndless = {"ENDLESS MODE",  "MODO ENDLESS", "MODU AMAIGABEA",
                            "MODE INFINITY", "MODE INFINIT", "MODALITÀ ENDLESS",
                            "ENDLESS-MODUS", "MODO ENDLESS", "无限模式"};
constexpr Table kSurvival = {"SURVIVAL MODE",  "MODO SURVIVAL",      "BIZIRAUPEN MODUA",
                             "MODE SURVIE",    "MODE SUPERVIVÈNCIA", "MODALITÀ SURVIVAL",
                             "SURVIVAL-MODUS", "MODO SURVIVAL",      "生存模式"};
constexpr Table kLost = {"YOU HAVE LOST!!",    "HAS PERDIDO!!", "GALDU DUZU!!",
                         "VOUS AVEZ PERDU!!",  "HAS PERDUT!!",  "HAI PERSO!!",
                         "DU HAST VERLOREN!!", "PERDESTE!!",    "你输了！！"};
constexpr Table kLostAdvice = {"TRY TO IMPROVE YOUR BIKE OR BUY A NEW ONE",
                               "INTENTA MEJORAR TU BICI O COMPRA UNA NUEVA",
                               "SAIATU ZURE BIZIKLETA HOBETZEN EDO BERRI BAT EROSI",
                               "ESSAYEZ D'AMÉLIORER VOTRE VÉLO OU ACHETEZ UN NEUF",
                               "INTENTA MILLORAR LA TEVA BICI O COMPRA’N UNA DE NOVA",
                               "CERCA DI MIGLIORARE LA TUA BICI O ACQUISTANE UNA NUOVA",
                               "VERSUCHE DEIN FAHRRAD AUFZUBESSERN ODER KAUFE EIN NEUES",
                               "TENTA MELHORAR A TUA BICI OU COMPRA UMA NOVA",
                               "试着改进你的自行车或买一辆新的"};
constexpr Table kWon = {"YOU HAVE WON!!",     "HAS GANADO!!",  "IRABAZI DUZU!!",
                        "VOUS AVEZ GAGNÉ!!",  "HAS GUANYAT!!", "HAI VINTO!!",
                        "DU HAST GEWONNEN!!", "VENCESTE!!",    "你赢了！！"};

// Count is the number of labels only while it stays last in the enum. The rows below must keep the
// enum's order, since a label's value is its row: Brake is 1 and reads the second row. A label
// added without a row at the matching place would shift or blank captions with no compile error.
constexpr std::size_t kLabels = static_cast<std::size_t>(RaceTexts::Label::Count);

// One row per label, one column per language.
constexpr std::array<Table, kLabels> kLabelTable = {{
    {"PEDAL", "PEDALEA", "PEDALEATU", "PÉDALER", "PEDALA", "PEDALA", "TRETEN", "PEDALA", "踩踏"},
    {"BRAKE", "FRENA", "BALAZTATU", "FREINER", "FRENA", "FRENA", "BREMSEN", "TRAVA", "刹车"},
    {"PAUSE", "PAUSA", "ETENA", "PAUSE", "PAUSA", "PAUSA", "PAUSE", "PAUSA", "暂停"},
    {"RESUME", "CONTINUAR", "JARRAITU", "REPRENDRE", "CONTINUAR", "RIPRENDI", "WEITER", "CONTINUAR",
     "继续"},
    {"RETRY", "REINTENTAR", "BERRIRO", "RÉESSAYER", "TORNA-HI", "RIPROVA", "NOCHMAL", "REPETIR",
     "重试"},
    {"MENU", "MENÚ", "MENUA", "MENU", "MENÚ", "MENU", "MENÜ", "MENU", "菜单"},
    {"AGAIN", "OTRA VEZ", "BERRIZ", "ENCORE", "UN ALTRE COP", "ANCORA", "NOCH MAL", "OUTRA VEZ",
     "再来一次"},
    {"SHARE", "COMPARTIR", "PARTEKATU", "PARTAGER", "COMPARTIR", "CONDIVIDI", "TEILEN", "PARTILHAR",
     "分享"},
    {"NEXT", "SIGUIENTE", "HURRENGOA", "SUIVANT", "SEGÜENT", "AVANTI", "WEITER", "SEGUINTE",
     "下一关"},
    {"GO!", "¡YA!", "AURRERA!", "PARTEZ!", "SOM-HI!", "VIA!", "LOS!", "JÁ!", "出发！"},
    {"WATCH", "VER", "IKUSI", "VOIR", "VEURE", "GUARDA", "ANSEHEN", "VER", "观看"},
    {"CERTIFICATE SAVED", "CERTIFICADO GUARDADO", "ZIURTAGIRIA GORDETA", "CERTIFICAT ENREGISTRÉ",
     "CERTIFICAT DESAT", "CERTIFICATO SALVATO", "URKUNDE GESPEICHERT", "CERTIFICADO GUARDADO",
     "证书已保存"},
    {"NOTHING TO SHARE YET", "NADA QUE COMPARTIR", "EZER EZ PARTEKATZEKO", "RIEN À PARTAGER",
     "RES A COMPARTIR", "NIENTE DA CONDIVIDERE", "NICHTS ZU TEILEN", "NADA PARA PARTILHAR",
     "还没有可分享的内容"},
    {"PLACE", "PUESTO", "POSTUA", "PLACE", "POSICIÓ", "POSTO", "PLATZ", "LUGAR", "名次"},
    {"GAP", "DISTANCIA", "ALDEA", "ÉCART", "DISTÀNCIA", "DISTACCO", "ABSTAND", "DISTÂNCIA", "差距"},
    {"km/h", "km/h", "km/h", "km/h", "km/h", "km/h", "km/h", "km/h", "km/h"},
    {"FREE BIKE", "BICI GRATIS", "DOAKO BIZIKLETA", "VÉLO GRATUIT", "BICI GRATIS", "BICI GRATIS",
     "GRATIS-RAD", "BICI GRÁTIS", "免费自行车"},
}};

// Unknown indices read as English.
std::string_view pick(const Table& table, int lang) {
    // The index is tested before the cast, so a negative or too large value gives column 0 instead
    // of reading past the table.
    return table[isLanguage(lang) ? static_cast<std::size_t>(lang) : 0];
}

}  // namespace

// Chooses the row by label and leaves the column to pick.
std::string_view RaceTexts::label(Label id, int lang) {
    const auto row = static_cast<std::size_t>(id);
    // Catches Count itself and any value cast from outside the enum; the result is an empty view.
    if (row >= kLabels) return {};
    return pick(kLabelTable[row], lang);
}

// Appends the amount to the translated caption, so Again in Spanish with 20 tokens gives "OTRA VEZ
// +20".
std::string RaceTexts::withBonus(Label id, int lang, int tokens) {
    std::string out(label(id, lang));
    out += " +";
    out += std::to_string(tokens);
    return out;
}

// Joins word and number without adding a space, as the table's word brings its own: stage 3 gives
// "ETAPA 3" in Spanish and "3 ETAPA" in Basque. An unknown language gives "STAGE 3".
std::string RaceTexts::stageTitle(int lang, int stage) {
    // Returns before the lookup, because the empty Chinese word would otherwise leave a bare
    // number as the title.
    if (lang == Chinese) return {};
    const std::string number = std::to_string(stage);
    const std::string_view word = pick(kStageWord, lang);
    // Basque puts the number first.
    return lang == Basque ? number + std::string(word) : std::string(word) + number;
}

std::string_view RaceTexts::prologue(int lang) {
    return pick(kPrologue, lang);
}

// The level decides the table and the language the column. Ordinary levels match neither test and
// get an empty view, which a caller can write to a label to clear it.
std::string_view RaceTexts::modeTitle(int lang, int level) {
    if (level == LevelNumber::kEndless) return pick(kEndless, lang);
    if (level == LevelNumber::kSurvival) return pick(kSurvival, lang);
    return {};
}

std::string_view RaceTexts::lost(int lang) {
    return pick(kLost, lang);
}

// The longest texts here; a label that shows them needs room for a full sentence in each language.
std::string_view RaceTexts::lostAdvice(int lang) {
    return pick(kLostAdvice, lang);
}

std::string_view RaceTexts::won(int lang) {
    return pick(kWon, lang);
}

}  // namespace velorun
