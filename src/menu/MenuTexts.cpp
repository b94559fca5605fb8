#include "menu/MenuTexts.h"

#include <array>

#include "shared/Language.h"

namespace velorun {

namespace {

using Row = std::array<std::string_view, kLanguageCount>;
constexpr std::size_t kLabels = static_cast<std::size_t>(MenuTexts::Label::Count);

// One row per label, one column per language; an empty cell is a text still to come.
constexpr std::array<Row, kLabels> kLabelTable = {{
    {"SETTINGS", "", "", "", "", "", "", "", "设置"},
    {"SELECT YOUR BIKE", "", "", "", "", "", "", "", "选择你的自行车"},
    {"SPEED", "", "", "", "", "", "", "", "速度"},
    {"ACCELERATION", "", "", "", "", "", "", "", "加速度"},
    {"TURN RATIO", "", "", "", "", "", "", "", "圈数"},
    {"TOUR", "", "", "", "", "", "", "", "巡回赛"},
    {"SURVIVAL MODE", "", "", "", "", "", "", "", "生存模式"},
    {"ENDLESS MODE", "", "", "", "", "", "", "", "无限模式"},
    {"CONTROL", "", "", "", "", "", "", "", "控制"},
    {"LANGUAGE", "", "", "", "", "", "", "", "语言"},
    {"EQUIP", "", "", "", "", "", "", "", "装备"},
    {"EQUIPED", "", "", "", "", "", "", "", "装备"},
    {"SAVE CHANGES", "", "", "", "", "", "", "", "保存更改"},
    {"YOUR RECORDS", "", "", "", "", "", "", "", "你的记录"},
    {"ENDLESS:", "", "", "", "", "", "", "", "无止境:"},
    {"SURVIVAL:", "", "", "", "", "", "", "", "生存:"},
    {"TOTAL DISTANCE:", "", "", "", "", "", "", "", "路程:"},
    {"TOTAL TIME:", "", "", "", "", "", "", "", "总时间:"},
    {"MULTIPLAYER", "", "", "", "", "", "", "", "多人游戏"},
    {"WATCH AN AD AND EARN SOME TOKENS", "", "", "", "", "", "", "", "观看广告并赚取一些金币"},
    {"CUSTOMIZE YOUR MAILLOT & CYCLING SHORTS", "", "", "", "", "", "", "", "定制衣服和自行车短裤"},
    {"ENHANCE YOUR BIKE TO GET TO THE NEXT LEVELS", "", "", "", "", "", "", "",
     "提升你的自行车性能，达到更高水平"},
    {"REMEMBER SOMETIMES YOU WILL NEED TO BRAKE ON SOME TURNS", "", "", "", "", "", "", "",
     "记住，有时你需要在转弯时刹车"},
    {"D PAD -> SIMPLE CONTROL", "", "", "", "", "", "", "", "D PAD->简单控制"},
    {"ACCELEROMETER -> HIGHER DIFFICULTY, WIN THE CUP AND EARN MORE TOKENS", "", "", "", "", "", "",
     "", "加速度->难度更高，赢得奖杯并获得更多令牌"},
    {"WATCH OUR ADS TO GET FREE TOKENS AND ENHANCE YOUR BIKE", "", "", "", "", "", "", "",
     "观看免费视频，获取免费金币，提升您的自行车性能"},
    {"ADVICE", "", "", "", "", "", "", "", "建议"},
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
    {"STAGES", "", "", "", "", "", "", "", "关卡"},
    {"GARAGE", "", "", "", "", "", "", "", "车库"},
    {"KIT", "", "", "", "", "", "", "", "服装"},
    {"RECORDS", "", "", "", "", "", "", "", "记录"},
    {"BACK", "", "", "", "", "", "", "", "返回"},
    {"BUY", "", "", "", "", "", "", "", "购买"},
    {"WATCH", "", "", "", "", "", "", "", "观看"},
    {"CLOSE", "", "", "", "", "", "", "", "关闭"},
    {"SOUND", "", "", "", "", "", "", "", "声音"},
    {"LOADING...", "", "", "", "", "", "", "", "加载中..."},
}};

// Stage labels: the number before or after the word; Chinese differs between open and won.
struct StageWords {
    std::string_view before;
    std::string_view after;
    std::string_view openPrologue;
    std::string_view wonPrologue;
};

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
    std::string_view shortBefore;
    std::string_view shortAfter;
    std::string_view offerBefore;
    std::string_view offerAfter;
    std::string_view watch;
};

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

std::string around(std::string_view before, int number, std::string_view after) {
    std::string out(before);
    out += std::to_string(number);
    out += after;
    return out;
}

}  // namespace

std::optional<std::string_view> MenuTexts::label(Label id, int lang) {
    const auto row = static_cast<std::size_t>(id);
    if (row >= kLabels || !isLanguage(lang)) return std::nullopt;
    const std::string_view text = kLabelTable[row][static_cast<std::size_t>(lang)];
    if (text.empty()) return std::nullopt;
    return text;
}

std::optional<std::string> MenuTexts::lockCaption(int k, int lang) {
    if (lang == English) return around("First", k, "Level");
    if (lang == Chinese) return around("第", k, "关");
    return std::nullopt;
}

std::optional<std::string> MenuTexts::stageLabel(int lang, int index, bool won) {
    if (!isLanguage(lang)) return std::nullopt;
    if (lang == Chinese && won) return around("", index, " 场地");
    const StageWords& w = kStageWords[static_cast<std::size_t>(lang)];
    return around(w.before, index, w.after);
}

std::optional<std::string_view> MenuTexts::prologue(int lang, bool won) {
    if (!isLanguage(lang)) return std::nullopt;
    const StageWords& w = kStageWords[static_cast<std::size_t>(lang)];
    return won ? w.wonPrologue : w.openPrologue;
}

std::optional<std::string> MenuTexts::shortageText(int lang, int p) {
    if (!isLanguage(lang)) return std::nullopt;
    const UnlockWords& w = kUnlockWords[static_cast<std::size_t>(lang)];
    return around(w.shortBefore, p, w.shortAfter);
}

std::optional<std::string> MenuTexts::offerText(int lang, int p) {
    if (!isLanguage(lang)) return std::nullopt;
    const UnlockWords& w = kUnlockWords[static_cast<std::size_t>(lang)];
    return around(w.offerBefore, p, w.offerAfter);
}

std::optional<std::string_view> MenuTexts::watchText(int lang) {
    if (!isLanguage(lang)) return std::nullopt;
    return kUnlockWords[static_cast<std::size_t>(lang)].watch;
}

std::optional<MenuTexts::StatLabels> MenuTexts::statLabels(int lang) {
    if (!isLanguage(lang)) return std::nullopt;
    return kStatLabels[static_cast<std::size_t>(lang)];
}

std::optional<std::string_view> MenuTexts::notEnoughGoldTip(std::string_view overlayLang) {
    if (overlayLang == "zh") return "金币不足！";
    if (overlayLang == "en") return "Insufficient gold coins！";
    return std::nullopt;
}

std::optional<std::string_view> MenuTexts::levelLockedTip(std::string_view overlayLang) {
    if (overlayLang == "zh") return "该关卡尚未解锁！";
    if (overlayLang == "en") return "Unlocked！";
    return std::nullopt;
}

}  // namespace velorun
