#pragma once

#include <string>
#include <string_view>

#include "shared/Language.h"

namespace velorun {

// The desktop player's system locale, read the way the C library picks the message
// language (LC_ALL, then LC_MESSAGES, then LANG), and what the desktop host makes of it:
// the menu's language index and the channel it reports.
class DesktopLocale {
  public:
    // The first of the three that is set and not empty; empty when none is.
    static std::string pick(const char* lcAll, const char* lcMessages, const char* lang);
    static std::string fromEnvironment();

    // "de_DE.UTF-8" -> German; a language the game has no texts for (or "C") -> English.
    static Language languageIndex(std::string_view locale);
    static bool isChinese(std::string_view locale);
    // "overseas" unless the locale is Chinese, then the host's default channel.
    static std::string_view channel(std::string_view locale);

  private:
    // The language part: lower case, up to the first '_', '-', '.' or '@'.
    static std::string languageCode(std::string_view locale);
};

}  // namespace velorun
