/*
 * Turns a locale name into a language index and a channel. languageCode() cuts the name down to
 * its language part, languageIndex() looks that up in a table, and isChinese() and channel() build
 * on the result.
 */
#include "publisher/DesktopLocale.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "publisher/Channel.h"

namespace velorun {

namespace {

// English has no entry because it is what a failed lookup returns.
constexpr std::array<std::pair<std::string_view, Language>, 8> kLanguageCodes = {{
    {"es", Spanish},
    {"eu", Basque},
    {"fr", French},
    {"ca", Catalan},
    {"it", Italian},
    {"de", German},
    {"pt", Portuguese},
    {"zh", Chinese},
}};

}  // namespace

std::string DesktopLocale::pick(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        // getenv() gives null for an unset variable; null and empty both fall through to the next
        // one.
        if (value && *value) return value;
    }
    return {};
}

std::string DesktopLocale::fromEnvironment() {
    return pick(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::string DesktopLocale::languageCode(std::string_view locale) {
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        // The cast matters: std::tolower() is undefined for negative values other than EOF, which
        // a plain char can hold.
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return code;
}

Language DesktopLocale::languageIndex(std::string_view locale) {
    const std::string code = languageCode(locale);
    for (const auto& [name, language] : kLanguageCodes) {
        if (code == name) return language;
    }
    return English;
}

bool DesktopLocale::isChinese(std::string_view locale) {
    return languageIndex(locale) == Chinese;
}

std::string_view DesktopLocale::channel(std::string_view locale) {
    return isChinese(locale) ? Channel::Default : Channel::Overseas;
}

}  // namespace velorun
