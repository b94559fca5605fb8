#include "race/RaceTexts.h"

#include <array>

#include "shared/Language.h"
#include "shared/LevelNumber.h"

namespace velorun {

namespace {

using Table = std::array<std::string_view, kLanguageCount>;

constexpr Table kStageWord = {"STAGE ", "ETAPA ",  " ETAPA", "ÉTAPE ", "ETAPA ",
                              "TAPPA ", "ETAPPE ", "ETAPA ", ""};
constexpr Table kPrologue = {"PROLOGUE", "PRÓLOGO", "ATARIKOA", "PROLOGUE", "PRÒLEG",
                             "PROLOGO",  "VORWORT", "PRÓLOGO",  ""};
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

// Unknown indices read as English.
std::string_view pick(const Table& table, int lang) {
    return table[isLanguage(lang) ? static_cast<std::size_t>(lang) : 0];
}

}  // namespace

std::string RaceTexts::stageTitle(int lang, int stage) {
    if (lang == Chinese) return {};
    const std::string number = std::to_string(stage);
    const std::string_view word = pick(kStageWord, lang);
    // Basque puts the number first.
    return lang == Basque ? number + std::string(word) : std::string(word) + number;
}

std::string_view RaceTexts::prologue(int lang) {
    return pick(kPrologue, lang);
}

std::string_view RaceTexts::modeTitle(int lang, int level) {
    if (level == LevelNumber::kEndless) return pick(kEndless, lang);
    if (level == LevelNumber::kSurvival) return pick(kSurvival, lang);
    return {};
}

std::string_view RaceTexts::lost(int lang) {
    return pick(kLost, lang);
}

std::string_view RaceTexts::lostAdvice(int lang) {
    return pick(kLostAdvice, lang);
}

std::string_view RaceTexts::won(int lang) {
    return pick(kWon, lang);
}

}  // namespace velorun
