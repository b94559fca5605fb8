/*
 * Supplies the menu's words for a language number, from tables fixed at compile time. Each lookup
 * checks the language, picks the row or column and returns either the stored text or a sentence
 * built around a number; a missing translation or unknown language gives no value, which leaves
 * the choice of fallback to the caller. Fixed texts come back as views of string literals, so they
 * stay valid for the whole run, while sentences with a number are new strings. The two tips at the
 * end are chosen by a language code instead of a number.
 */
#include "menu/MenuTexts.h"

#include <array>

#include "shared/Language.h"

namespace velorun {

namespace {

using Row = std::array<std::string_view, kLanguageCount>;
// Count stands for the number of labels, so it must stay the last entry of the enum. The table is
// indexed by the enum's value: a new label needs its row at the same position, or the labels after
// it show their neighbours' texts. Too many rows fail to compile, but missing ones at the end
// become empty cells, which label() reports as no text.
constexpr std::size_t kLabels = static_cast<std::size_t>(MenuTexts::Label::Count);

// One row per label, one column per language; an empty cell keeps the scene's text.
constexpr std::array<Row, kLabels> kLabelTable = {{
    {"SETTINGS", "CONFIGURACIÓN", "EZARPENAK", "CONFIGURATION", "CONFIGURACIÓ", "CONFIGURAZIONE",
     "KONFIGURATION", "CONFIGURAÇÃO", "设置"},
    {"SELECT YOUR BIKE", "SELECCIONA TU BICICLETA", "AUKERATU ZURE BIZIKLETA",
     "CHOISISSEZ VOTRE VÉLO", "SELECCIONA LA TEVA BICICLETA", "SELEZIONA LA TUA BICICLETTA",
     "WÄHLE DEIN FAHRRAD", "SELECIONA A TUA BICICLETA", "选择你的自行车"},
    {"SPEED", "VELOCIDAD", "ABIADURA", "VITESSE", "VELOCITAT", "VELOCITÀ", "GESCHWINDGKEIT",
     "VELOCIDADE", "速度"},
    {"ACCELERATION", "ACELERACIÓN", "AZELERAZIOA", "ACCÉLÉRATION", "ACCELERACIÓ", "ACCELERAZIONE",
     "BESCHLEUNIGUNG", "ACELERAÇÃO", "加速度"},
    {"TURN RATIO", "RATIO DE GIRO", "BIRA RATIOA", "RAYON DE COURBURE", "RÁTIO DE GIR",
     "RAGGIO DI CURVATURA", "WENDERADIUS", "RÁCIO DE GIRO\n", "圈数"},
    {"TOUR", "VUELTA", "ITZULIA", "TOUR", "VOLTA", "GIRO", "TOUR", "VOLTA", "巡回赛"},
    {"SURVIVAL MODE", "MODO SURVIVAL", "BIZIRAUPEN MODUA", "SURVIE", "SUPERVIVÈNCIA", "SURVIVAL",
     "SURVIVAL-MODUS", "MODO SURVIVAL", "生存模式"},
    {"ENDLESS MODE", "MODO ENDLESS", "MODU AMAIGABEA", "INFINITY", "INFINIT", "ENDLESS",
     "ENDLESS-MODUS", "MODO ENDLESS", "无限模式"},
    {"CONTROL", "CONTROL", "KONTROLA", "COMMANDE", "CONTROL", "COMANDI", "STEUERUNG", "CONTROLO",
     "控制"},
    {"LANGUAGE", "LENGUAJE", "HIZKUNTZA", "LANGAGE", "LLENGUATGE", "LINGUAGGIO", "SPRACHE",
     "LINGUAGEM", "语言"},
    {"EQUIP", "EQUIPAR", "ERABILI", "ÉQUIPER", "EQUIPAR", "DOTARE", "AUSSTATTEN", "EQUIPAR",
     "装备"},
    {"EQUIPED", "EQUIPADA", "ERABILTZEN", "ÉQUIPÉE", "EQUIPADA", "DOTATA", "AUSGESTATTET",
     "EQUIPADA", "装备"},
    {"SAVE CHANGES", "GUARDAR CAMBIOS", "ALDAKETAK GORDE", "MÉMORISER CHANGEMENTS",
     "GUARDAR CANVIS", "SALVA MODIFICHE", "ÄNDERUNGEN SPEICHERN", "GUARDAR ALTERAÇÕES", "保存更改"},
    {"YOUR RECORDS", "TUS RECORDS", "ZURE MARKAK", "VOS RECORDS", "ELS TEUS RÈCORDS",
     "I TUOI RECORD", "DEINE BESTENLISTE", "TEUS RECORDES", "你的记录"},
    {"ENDLESS:", "ENDLESS:", "AMAIGABEA:", "INFINITY:", "INFINIT:", "ENDLESS:", "ENDLESS:",
     "ENDLESS:", "无止境:"},
    {"SURVIVAL:", "SURVIVAL:", "BIZIRAUPENA:", "SURVIE:", "SUPERVIVÈNCIA:", "SURVIVAL:",
     "SURVIVAL:", "SURVIVAL:", "生存:"},
    {"TOTAL DISTANCE:", "DISTANCIA TOTAL:", "DISTANTZIA GUZTIRA:", "DISTANCE TOTALE:",
     "DISTÀNCIA TOTAL:", "DISTANZA TOTALE:", "GESAMTSTRECKE:", "DISTÄNCIA TOTAL:", "路程:"},
    {"TOTAL TIME:", "TIEMPO TOTAL:", "DENBORA GUZTIRA:", "TEMPS TOTAL:", "TEMPS TOTAL:",
     "TEMPO TOTALE:", "GESAMTZEIT:", "TEMPO TOTAL:", "总时间:"},
    {"MULTIPLAYER", "MULTIJUGADOR", "ONLINE", "MULTIJOUEUR", "MULTIJUGADOR", "MULTIPLAYER",
     "MEHRSPIELER", "MULTI-JUGADOR", "多人游戏"},
    {"WATCH AN AD AND EARN SOME TOKENS", "PUEDES VER UN ANUNCIO Y GANAR TOKENS",
     "IKUSI IRAGARKI BAT ETA TOKENAK IRABAZI", "VOUS POUVEZ VOIR UNE PUB ET GAGNER DES TOKENS",
     "POTS VEURE UN ANUNCI I GUANYAR TOKENS", "PUOI VEDERE UNA PUBBLICITÀ E GUADAGNARE GETTONI",
     "DU KANNST EINE REKLAMEANZEIGE ANSEHEN UND TOKEN VERDIENEN",
     "PODES VER UM ANÚNCIO E GANHARES TOKENS", "观看广告并赚取一些金币"},
    {"CUSTOMIZE YOUR MAILLOT & CYCLING SHORTS", "PERSONALIZA EL MAILLOT Y EL CULOTE",
     "MAILLOTA ETA KULOTEA PERTSONALIZATU", "PERSONNALISEZ LE MAILLOT ET LE CUISSARD",
     "PERSONALITZA EL MALLOT I EL CULOT", "PERSONALIZZA LA MAGLIA E I PANTALONCINI",
     "GESTALTE DEIN TRIKOT UND DEINE RADLERHOSE GANZ NACH DEINEM GESCHMACK",
     "PERSONALIZA A CAMISOLA E AS CALÇAS", "定制衣服和自行车短裤"},
    {"ENHANCE YOUR BIKE TO GET TO THE NEXT LEVELS",
     "MEJORA TU BICI PARA PASAR DE NIVEL Y MEJORAR RESULTADOS",
     "HOBETU ZURE BIZIKLETA HURRENGO MAILARA PASA ETA EMAITZAK HOBETZEKO",
     "AMÉLIOREZ VOTRE VÉLO POUR PASSER AU NIVEAU SUPÉRIEUR ET OBTENIR DE MEILLEURS SCORES",
     "MILLORA LA TEVA BICI PER PASSAR DE NIVELL I MILLORAR RESULTATS",
     "MIGLIORA LA TUA BICI PER SALIRE DI LIVELLO E MIGLIORARE I RISULTATI",
     "BESSERE DEIN FAHRRAD AUF, UM DIE NÄCHSTE EBENE ZU ERREICHEN UND DEINE ERGEBNISSE ZU "
     "VERBESSERN",
     "MELHORA A TUA BICI PARA PASSARES DE NÍVEL E MELHORARES RESULTADOS",
     "提升你的自行车性能，达到更高水平"},
    {"REMEMBER SOMETIMES YOU WILL NEED TO BRAKE ON SOME TURNS",
     "RECUERDA FRENAR PARA TOMAR LAS CURVAS", "GOGORATU BIHURGUNETAN BALAZTATZEA",
     "N’OUBLIEZ PAS DE FREINER EN PRENANT LES VIRAGES", "RECORDA FRENAR PER PRENDRE ELS REVOLTS",
     "RICORDA DI FRENARE QUANDO AFFRONTI LE CURVE",
     "DENK DARAN ZU BREMSEN, UM DIE KURVEN ZU NEHMEN", "RECORDA TRAVARES PARA APANHAR AS CURVAS",
     "记住，有时你需要在转弯时刹车"},
    {"D PAD -> SIMPLE CONTROL", "D PAD -> CONTROL SENCILLO", "D PAD -> KONTROL ERRAZA",
     "D PAD -> COMMANDE FACILE", "D PAD -> CONTROL SENZILL", "D PAD -> CONTROLLO SEMPLICE",
     "D PAD -> EINFACHE STEUERUNG", "D PAD -> CONTROLO SIMPLES", "D PAD->简单控制"},
    {"ACCELEROMETER -> HIGHER DIFFICULTY, WIN THE CUP AND EARN MORE TOKENS",
     "ACELERÓMETRO -> AUMENTA LA DIFICULTAD, CONSIGUE LA COPA Y GANA MÁS TOKENS",
     "AZELEROMETROA -> ZAILTASUNA IGO, KOPA IRABAZI ETA TOKEN GEHIAGO LORTU",
     "ACCÉLÉROMÈTRE -> AUGMENTEZ LA DIFFICULTÉ, REMPORTEZ LA COUPE ET GAGNEZ PLUS DE TOKENS",
     "ACCELERÒMETRE -> AUGMENTA LA DIFICULTAT, ACONSEGUEIX LA COPA I GUANYA MÉS TOKENS",
     "ACCELEROMETRO -> AUMENTA LA DIFFICOLTÀ, VINCI LA COPPA E OTTIENI PIÙ GETTONI",
     "BESCHLEUNIGUNGSMESSER -> ERHÖHE DIE SCHWIERIGKEIT, HOLE DIR DEN POKAL UND GEWINNE MEHR TOKEN",
     "ACELERÓMETRO -> AUMENTA A DIFICULDADE, CONSEGUE A TAÇA E GANHA MAIS TOKENS",
     "加速度->难度更高，赢得奖杯并获得更多令牌"},
    {"WATCH OUR ADS TO GET FREE TOKENS AND ENHANCE YOUR BIKE",
     "PUEDES VER VÍDEOS PARA OBTENER TOKENS Y MEJORAR LA BICI",
     "IKUSI BIDEOAK TOKENAK LORTU ETA BIZIKLETA HOBETZEKO",
     "VOUS POUVEZ VOIR DES VIDÉOS POUR OBTENIR DES TOKENS ET AMÉLIORER VOTRE VÉLO",
     "POTS VEURE VÍDEOS PER OBTENIR TOKENS I MILLORAR LA BICI",
     "PUOI VISUALIZZARE DEI VIDEO PER OTTENERE GETTONI E MIGLIORARE LA BICI",
     "DU KANNST DIR VIDEOS ANSEHEN, UM TOKEN ZU ERHALTEN UND DAS FAHRRAD AUFZUBESSERN",
     "PODES VER VÍDEOS PARA OBTERES TOKENS E MELHORARES A BICI",
     "观看免费视频，获取免费金币，提升您的自行车性能"},
    {"ADVICE", "CONSEJO", "AHOLKUA", "RECOMMANDATIONS", "CONSELLS", "CONSIGLI", "RATSCHLÄGE",
     "CONSELHOS", "建议"},
    {"GET MORE TOKENS", "", "", "", "", "", "", "", "免费领取更多金币"},
    {"Game Description", "", "", "", "", "", "", "", "游戏说明"},
    {"Ride your road bike, defeat all your opponents and reach the finish line!", "", "", "", "",
     "", "", "", "骑上你的公路自行车，战胜所有对手，抵达终点吧！"},
    {"YES", "", "", "", "", "", "", "", "确定"},
    {"MAILLOT", "", "", "", "", "", "", "", "衣服"},
    {"CULOTE", "", "", "", "", "", "", "", "裤子"},
    {"MAILLOT 1", "", "", "", "", "", "", "", "衣服 1"},
    {"MAILLOT 2", "", "", "", "", "", "", "", "衣服 2"},
    {"CULOTE 1", "", "", "", "", "", "", "", "裤子 1"},
    {"CULOTE 2", "", "", "", "", "", "", "", "裤子 2"},
    {"STAGES", "ETAPAS", "ETAPAK", "ÉTAPES", "ETAPES", "TAPPE", "ETAPPEN", "ETAPAS", "关卡"},
    {"GARAGE", "GARAJE", "GARAJEA", "GARAGE", "GARATGE", "GARAGE", "GARAGE", "GARAGEM", "车库"},
    {"KIT", "EQUIPACIÓN", "EKIPAZIOA", "TENUE", "EQUIPAMENT", "COMPLETO", "AUSSTATTUNG",
     "EQUIPAMENTO", "服装"},
    {"RECORDS", "RÉCORDS", "MARKAK", "RECORDS", "RÈCORDS", "RECORD", "BESTENLISTE", "RECORDES",
     "记录"},
    {"BACK", "VOLVER", "ITZULI", "RETOUR", "TORNAR", "INDIETRO", "ZURÜCK", "VOLTAR", "返回"},
    {"BUY", "COMPRAR", "EROSI", "ACHETER", "COMPRAR", "ACQUISTA", "KAUFEN", "COMPRAR", "购买"},
    {"WATCH", "VER", "IKUSI", "VOIR", "VEURE", "GUARDA", "ANSEHEN", "VER", "观看"},
    {"CLOSE", "CERRAR", "ITXI", "FERMER", "TANCAR", "CHIUDI", "SCHLIESSEN", "FECHAR", "关闭"},
    {"SOUND", "SONIDO", "SOINUA", "SON", "SO", "SUONO", "TON", "SOM", "声音"},
    {"LOADING...", "CARGANDO...", "KARGATZEN...", "CHARGEMENT...", "CARREGANT...", "CARICAMENTO...",
     "LADEN...", "A CARREGAR...", "加载中..."},
    {"MAILLOT > CULOTE", "MAILLOT > CULOTE", "MAILLOTA > KULOTEA", "MAILLOT > CUISSARD",
     "MALLOT > CULOT", "MAGLIA > PANTALONCINI", "TRIKOT > RADLERHOSE", "CAMISOLA > CALÇAS",
     "衣服 > 裤子"},
    {"CULOTE > MAILLOT", "CULOTE > MAILLOT", "KULOTEA > MAILLOTA", "CUISSARD > MAILLOT",
     "CULOT > MALLOT", "PANTALONCINI > MAGLIA", "RADLERHOSE > TRIKOT", "CALÇAS > CAMISOLA",
     "裤子 > 衣服"},
    {"D PAD", "D PAD", "D PAD", "D PAD", "D PAD", "D PAD", "D PAD", "D PAD", "方向键"},
    {"TILT", "INCLINACIÓN", "MAKURDURA", "INCLINAISON", "INCLINACIÓ", "INCLINAZIONE", "NEIGEN",
     "INCLINAÇÃO", "重力感应"},
    {"ON", "SÍ", "BAI", "OUI", "SÍ", "SÌ", "AN", "SIM", "开"},
    {"OFF", "NO", "EZ", "NON", "NO", "NO", "AUS", "NÃO", "关"},
    {"ROAD CYCLING TOUR", "VUELTA CICLISTA EN RUTA", "ERREPIDEKO TXIRRINDULARI ITZULIA",
     "TOUR CYCLISTE SUR ROUTE", "VOLTA CICLISTA EN CARRETERA", "GIRO CICLISTICO SU STRADA",
     "RADRENNEN AUF DER STRASSE", "VOLTA DE CICLISMO DE ESTRADA", "公路自行车巡回赛"},
    {"GRAPHICS", "GRÁFICOS", "GRAFIKOAK", "GRAPHISMES", "GRÀFICS", "GRAFICA", "GRAFIK", "GRÁFICOS",
     "画质"},
    {"GHOSTS", "FANTASMAS", "MAMUAK", "FANTÔMES", "FANTASMES", "FANTASMI", "GEISTER", "FANTASMAS",
     "幽灵"},
    {"AUTO", "AUTO", "AUTOMATIKOA", "AUTO", "AUTO", "AUTO", "AUTO", "AUTO", "自动"},
    {"LOW", "BAJA", "BAXUA", "BASSE", "BAIXA", "BASSA", "NIEDRIG", "BAIXA", "低"},
    {"MEDIUM", "MEDIA", "ERTAINA", "MOYENNE", "MITJANA", "MEDIA", "MITTEL", "MÉDIA", "中"},
    {"HIGH", "ALTA", "ALTUA", "HAUTE", "ALTA", "ALTA", "HOCH", "ALTA", "高"},
}};

// Stage labels: the number before or after the word; Chinese differs between open and won.
struct StageWords {
    // Text put ahead of the stage number, with its own trailing space where one is wanted; empty
    // in languages that start with the number.
    std::string_view before;
    // Text put behind the number, with its own leading space; empty when the word comes first.
    std::string_view after;
    // Complete text for a prologue not yet won; no number is added to it.
    std::string_view openPrologue;
    // Complete text for a prologue already won.
    std::string_view wonPrologue;
};

// Indexed by language number, so the rows must keep the column order of the label table. The
// spaces belong to the strings because around() adds none: for stage 4 the first row gives "4
// STAGE" and the second "ETAPA 4".
constexpr std::array<StageWords, kLanguageCount> kStageWords = {{
    {"", " STAGE", "PROLOGUE", "PROLOGUE"},
    {"ETAPA ", "", "PRÓLOGO", "PRÓLOGO"},
    {"", " ETAPA", "ATARIKOA", "ATARIKOA"},
    {"", " ÉTAPE", "PROLOGUE", "PROLOGO"},
    {"", " ETAPA", "PRÒLEG", "PRÒLEG"},
    {"", " TAPPA", "PROLOGO", "PROLOGO"},
    {"", " ETAPPE", "VORWORT", "VORWORT"},
    {"", " ETAPA", "PRÓLOGO", "PRÓLOGO"},
    {"第", " 关", "序章", "序章"},
}};

// Unlock dialog texts as the parts around the price.
struct UnlockWords {
    // Start of the message for a player with too few tokens, up to the number.
    std::string_view shortBefore;
    // Rest of that message, from just behind the number.
    std::string_view shortAfter;
    // Start of the question that offers the level for a price.
    std::string_view offerBefore;
    // Rest of the question, usually with the currency's name and the question mark.
    std::string_view offerAfter;
    // The alternative of watching an ad; it holds no number and is used whole.
    std::string_view watch;
};

// Splitting each sentence at the price lets the languages place it freely. With 300, the first row
// reads "YOU NEED 300 TOKENS TO UNLOCK THIS LEVEL.", while the third has an empty start and so
// opens with the number: "300 TOKEN BEHAR DUZU MAILA DESBLOKEATZEKO." The rows follow the same
// language order as the other tables.
constexpr std::array<UnlockWords, kLanguageCount> kUnlockWords = {{
    {"YOU NEED ", " TOKENS TO UNLOCK THIS LEVEL.", "UNLOCK THIS LEVEL FOR ", " TOKENS?",
     "OR WATCH AN AD AND UNLOCK IT FOR FREE"},
    {"NECESITAS ", " TOKENS PARA DESBLOQUEAR EL NIVEL.", "DESBLOQUEAR ESTE NIVEL POR ", " TOKENS?",
     "O PUEDES VER UN ANUNCIO Y DESBLOQUEARLO GRATIS"},
    {"", " TOKEN BEHAR DUZU MAILA DESBLOKEATZEKO.", "MAILA HAU DESBLOKEATU ", " TOKENEN TRUKE?",
     "EDO IKUSI IRAGARKI BAT ETA DOHAINIK DESBLOKEATU"},
    {"IL VOUS FAUT ", " POUR DÉBLOQUER CE NIVEAU.", "DÉBLOQUER CE NIVEAU POUR ", " TOKENS?",
     "OU VOUS POUVEZ VOIR UNE PUB ET LE DÉBLOQUER GRATUITEMENT"},
    {"ET CALEN ", " TOKENS PER DESBLOQUEJAR AQUEST NIVELL.", "DESBLOQUEJAR AQUEST NIVELL PER ",
     " TOKENS?", "O POTS VEURE UN ANUNCI I DESBLOQUEJAR-LO GRATIS"},
    {"HAI BISOGNO DI GETTONI ", " PER SBLOCCARE QUESTO LIVELLO.", "SBLOCCARE QUESTO LIVELLO PER ",
     " GETTONI?", "O PUOI VEDERE UNA PUBBLICITÀ E GUADAGNARLO GRATIS"},
    {"DU BRAUCHST ", " TOKEN, UM DIESE EBENE FREIZUSCHALTEN.", "DIESE EBENE FÜR ",
     " TOKEN FREISCHALTEN?",
     "ODER DU KANNST EINE REKLAMEANZEIGE ANSEHEN UND SIE KOSTENLOS FREISCHALTEN"},
    {"NECESSITAS ", " TOKENS PARA DESBLOQUEAR ESTE NÍVEL.", "DESBLOQUEAR ESTE NÍVEL POR ",
     " TOKENS?", "OU PODES VER ANÚNCIO DESBLOQUEÁ-LO GRÁTIS"},
    {"你需要 ", " 解锁此关卡。", "将此关卡解锁需要 ", " 金币", "或者观看免费视频进行免费解锁"},
}};

// Prefixes for the bike's values, in the order speed, acceleration, turning. Each ends in " : ",
// so a value can follow directly without another separator.
constexpr std::array<MenuTexts::StatLabels, kLanguageCount> kStatLabels = {{
    {"Speed : ", "Acceleration : ", "Turn ratio : "},
    {"Velocidad : ", "Aceleración : ", "Ratio de giro : "},
    {"Abiadura : ", "Azelerazioa : ", "Bira ratioa : "},
    {"Vitesse : ", "Accélération : ", "Rayon de courbure : "},
    {"Velocitat : ", "Acceleració : ", "Ràtio de gir : "},
    {"Velocità : ", "Accelerazione : ", "Raggio di curvatura : "},
    {"GESCHWINDGKEIT : ", "BESCHLEUNIGUNG : ", "WENDERADIUS : "},
    {"VELOCIDADE : ", "ACELERAÇÃO : ", "RÁCIO DE GIRO : "},
    {"速度 : ", "加快 : ", "圈数 : "},
}};

// Each row holds the offer to save, the message for too few tokens and the ad alternative. Unlike
// the unlock texts, the price of 500 is written into the sentences themselves, so a change of
// price means editing the first two texts of every row as well as the code that charges it.
constexpr std::array<MenuTexts::KitSaveTexts, kLanguageCount> kKitSaveTexts = {{
    {"SAVE EQUIPMENT FOR 500 TOKENS?", "YOU NEED 500 TOKEN TO SAVE COLORS.",
     "OR WATCH AN AD AND SAVE COLORS FOR FREE"},
    {"GUARDAR EQUIPACIÓN POR 500 TOKENS?", "NECESITAS 500 TOKENS PARA GUARDAR LA EQUIPACIÓN.",
     "O PUEDES VER UN ANUNCIO Y GUARDARLA GRATIS"},
    {"EKIPAMENDUA GORDE 500 TOKENEN TRUKE?", "500 TOKEN BEHAR DUZU EKIPAZIOA GORDETZEKO.",
     "EDO IKUSI IRAGARKI BAT ETA DOHAINIK GORDE"},
    {"GARDER LA TENUE POUR 500 TOKENS?", "IL VOUS FAUT 500 TOKENS POUR GARDER LA TENUE.",
     "OU VOUS POUVEZ VOIR UNE PUB ET LE DÉBLOQUER GRATUITEMENT"},
    {"GUARDAR EQUIPAMENT PER 500 TOKENS?", "ET CALEN 500 TOKENS PER GUARDAR L’EQUIPAMENT.",
     "O POTS VEURE UN ANUNCI I DESBLOQUEJAR-LO GRATIS"},
    {"SALVA IL COMPLETO PER 500 GETTONI?", "HAI BISOGNO DI 500 GETTONI PER SALVARE IL COMPLETO.",
     "O PUOI VEDERE UNA PUBBLICITÀ E GUADAGNARLO GRATIS"},
    {"AUSSTATTUNG FÜR 500 TOKEN SPEICHERN?",
     "DU BRAUCHST 500 TOKEN, UM DIE AUSSTATTUNG ZU SPEICHERN.",
     "ODER DU KANNST EINE REKLAMEANZEIGE ANSEHEN UND SIE KOSTENLOS FREISCHALTEN"},
    {"GUARDAR EQUIPAMENTO POR 500 TOKENS?", "NECESSITAS 500 TOKENS PARA GUARDAR O EQUIPAMENTO.",
     "OU PODES VER UM ANÚNCIO E DESBLOQUEÁ-LO GRÁTIS"},
    {"节省500个金币的设备", "你需要500个金币来保存颜色.", "观看免费视频并免费保存颜色"},
}};

// Each row holds the message for too few tokens, the offer of an ad and the words that announce a
// win. No amount is part of the last one; whoever shows a prize has to add the number.
constexpr std::array<MenuTexts::TokenOfferTexts, kLanguageCount> kTokenOfferTexts = {{
    {"YOU DONT HAVE ENOUGH TOKENS", "WATCH AN AD AND EARN SOME TOKENS", "YOU HAVE WON"},
    {"NO TIENES TOKENS SUFICIENTES", "PUEDES VER UN ANUNCIO Y GANAR TOKENS", "HAS GANADO"},
    {"EZ DUZU TOKEN NAHIKORIK", "IKUSI IRAGARKI BAT ETA TOKENAK IRABAZI", "IRABAZI DUZU"},
    {"VOUS N'AVEZ PAS ASSEZ DE TOKENS", "VOUS POUVEZ VOIR UNE PUB ET GAGNER DES TOKENS",
     "VOUS AVEZ GAGNÉ"},
    {"NO TENS PROU TOKENS", "POTS VEURE UN ANUNCI I GUANYAR TOKENS", "HAS GUANYAT"},
    {"NON HAI ABBASTANZA GETTONI", "PUOI VEDERE UNA PUBBLICITÀ E GUADAGNARE GETTONI", "HAI VINTO"},
    {"DU HAST NICHT GENUG TOKEN", "DU KANNST EINE REKLAMEANZEIGE ANSEHEN UND TOKEN VERDIENEN",
     "DU HAST GEWONNEN"},
    {"NÃO TENS TOKENS SUFICIENTES", "PODES VER UM ANÚNCIO E GANHARES TOKENS", "Você ganhou"},
    {"你没有足够的金币", "你可以免费观看视频，获得金币", "获得了"},
}};

// Joins the three parts exactly as they are, so spacing is up to the tables. The number is written
// in plain digits with no grouping: 1500 becomes "1500" and not "1,500", and a negative number
// keeps its minus sign.
std::string around(std::string_view before, int number, std::string_view after) {
    std::string out(before);
    out += std::to_string(number);
    out += after;
    return out;
}

}  // namespace

std::optional<std::string_view> MenuTexts::label(Label id, int lang) {
    // The cast to an unsigned type lets the one comparison below turn away negative values too,
    // since they become very large.
    const auto row = static_cast<std::size_t>(id);
    // Both indexes are checked before the table is touched, as the table access itself checks
    // nothing.
    if (row >= kLabels || !isLanguage(lang)) return std::nullopt;
    const std::string_view text = kLabelTable[row][static_cast<std::size_t>(lang)];
    // An empty cell counts as no translation, not as an empty text, so a caller can leave the
    // widget alone instead of blanking it. The "GET MORE TOKENS" row, for example, has text only
    // in its first and last columns and gives no value for the languages between them.
    if (text.empty()) return std::nullopt;
    return text;
}

// Built from words written here, not from the tables, and only for two languages; for others the
// caller gets no value. k goes into the text unchanged, so 3 in Chinese gives "第3关" and the first
// entry of a list counted from 0 shows 0.
std::optional<std::string> MenuTexts::lockCaption(int k, int lang) {
    if (lang == English) return around("First", k, "Level");
    if (lang == Chinese) return around("第", k, "关");
    return std::nullopt;
}

std::optional<std::string> MenuTexts::stageLabel(int lang, int index, bool won) {
    if (!isLanguage(lang)) return std::nullopt;
    // Chinese has a separate form for a won stage: stage 5 reads "5 场地" once won and "第5 关"
    // before. It is handled ahead of the table, which has just one pair of words for each
    // language.
    if (lang == Chinese && won) return around("", index, " 场地");
    const StageWords& w = kStageWords[static_cast<std::size_t>(lang)];
    // From here on won makes no difference. The index is printed as given, with no special case
    // for 0; a caller that wants the prologue's name has to ask prologue() for it.
    return around(w.before, index, w.after);
}

std::optional<std::string_view> MenuTexts::prologue(int lang, bool won) {
    if (!isLanguage(lang)) return std::nullopt;
    const StageWords& w = kStageWords[static_cast<std::size_t>(lang)];
    // Returns a view of a literal, so the result may be kept after the call.
    return won ? w.wonPrologue : w.openPrologue;
}

// Says how many tokens are needed. p is printed as passed, and no balance is subtracted here, so
// the caller decides which number the player sees.
std::optional<std::string> MenuTexts::shortageText(int lang, int p) {
    if (!isLanguage(lang)) return std::nullopt;
    const UnlockWords& w = kUnlockWords[static_cast<std::size_t>(lang)];
    return around(w.shortBefore, p, w.shortAfter);
}

// Same method as shortageText(), with the other pair of parts: 300 in German gives "DIESE EBENE
// FÜR 300 TOKEN FREISCHALTEN?". Whether the player can pay is not looked at here; the caller picks
// between the two texts.
std::optional<std::string> MenuTexts::offerText(int lang, int p) {
    if (!isLanguage(lang)) return std::nullopt;
    const UnlockWords& w = kUnlockWords[static_cast<std::size_t>(lang)];
    return around(w.offerBefore, p, w.offerAfter);
}

// The companion line to the two texts above, taken from the same row so that the dialog stays in
// one language. With no number to insert, no string has to be built.
std::optional<std::string_view> MenuTexts::watchText(int lang) {
    if (!isLanguage(lang)) return std::nullopt;
    return kUnlockWords[static_cast<std::size_t>(lang)].watch;
}

// Hands out the three prefixes together, so one language check covers them all. The result is a
// copy of the row.
std::optional<MenuTexts::StatLabels> MenuTexts::statLabels(int lang) {
    if (!isLanguage(lang)) return std::nullopt;
    return kStatLabels[static_cast<std::size_t>(lang)];
}

// Gives the three texts of the save dialog in one piece; the caller selects the offer or the
// shortage message by the player's balance.
std::optional<MenuTexts::KitSaveTexts> MenuTexts::kitSaveTexts(int lang) {
    if (!isLanguage(lang)) return std::nullopt;
    return kKitSaveTexts[static_cast<std::size_t>(lang)];
}

// Gives the texts for both the offer and the win, so one lookup serves the dialog before and after
// the ad.
std::optional<MenuTexts::TokenOfferTexts> MenuTexts::tokenOfferTexts(int lang) {
    if (!isLanguage(lang)) return std::nullopt;
    return kTokenOfferTexts[static_cast<std::size_t>(lang)];
}

// Takes a language code, not the menu's language number, so the tip can differ in language from
// the menu. The comparison is exact: "zh" and "en" match, while "EN" or "zh-CN" gives no value.
std::optional<std::string_view> MenuTexts::notEnoughGoldTip(std::string_view overlayLang) {
    if (overlayLang == "zh") return "金币不足！";
    if (overlayLang == "en") return "Insufficient gold coins！";
    return std::nullopt;
}

// Uses the same two codes as notEnoughGoldTip(), so a language added to one of them needs adding
// to the other. The caller must be ready for no value with other codes.
std::optional<std::string_view> MenuTexts::levelLockedTip(std::string_view overlayLang) {
    if (overlayLang == "zh") return "该关卡尚未解锁！";
    if (overlayLang == "en") return "Unlocked！";
    return std::nullopt;
}

}  // namespace velorun
