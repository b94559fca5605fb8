#pragma once

#include <string>

#include "platform/Component.h"

namespace velorun {

// Keeps a text widget on its overlay entry in the overlay's current language; "@@" in an
// entry is a line break. A key the language file lacks shows an empty text and logs the key once.
class LocalizationText : public ComponentOf<LocalizationText> {
  public:
    static constexpr std::string_view kLineBreak = "@@";

    static std::string withLineBreaks(std::string_view text);

    void start() override;
    void update() override;

    std::string key = " ";

  private:
    void refresh();
    void showMissing();

    std::string source_;  // the entry shown, before line breaks were put in
    bool shown_ = false;
    bool missingReported_ = false;
};

}  // namespace velorun
