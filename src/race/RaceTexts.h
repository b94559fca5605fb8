#pragma once

#include <string>
#include <string_view>

namespace velorun {

// The race controller's screen texts by language index (0 English ... 8 Chinese). The
// Chinese titles depend on the publisher's overlay language and are chosen by the caller.
class RaceTexts {
  public:
    // "STAGE 3" and its translations; empty for language 8.
    static std::string stageTitle(int lang, int stage);
    // The prologue's title; empty for language 8.
    static std::string_view prologue(int lang);
    // Title of Endless (level 100) or Survival (level 101); empty for other levels.
    static std::string_view modeTitle(int lang, int level);
    static std::string_view lost(int lang);
    static std::string_view lostAdvice(int lang);
    static std::string_view won(int lang);
};

}  // namespace velorun
