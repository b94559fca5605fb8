#pragma once

#include <string>
#include <string_view>

namespace velorun {

// The race controller's screen texts by language index (0 English ... 8 Chinese). The
// Chinese titles depend on the publisher's overlay language and are chosen by the caller.
class RaceTexts {
  public:
    // Fixed captions of the race display and its panels.
    enum class Label {
        Pedal,
        Brake,
        Pause,
        Resume,
        Retry,
        Menu,
        Again,
        Share,
        Next,
        Go,
        Watch,
        Saved,         // the share toast once the certificate is written
        NothingSaved,  // the share toast when there was nothing to attach
        Place,         // caption over the place
        Gap,           // caption over the distance to the riders chased
        Speed,         // unit beside the speed
        FreeBike,      // opens the bike offer from the end panel
        Count
    };

    // Unknown indices read as English.
    static std::string_view label(Label id, int lang);
    // A button that pays tokens too: "RETRY +500".
    static std::string withBonus(Label id, int lang, int tokens);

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
