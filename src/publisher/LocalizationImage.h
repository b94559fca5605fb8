#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/ui/UiSprite.h"

namespace velorun {

// Shows the picture of the overlay's current language on an image widget; a language code
// other than "zh" or "en" keeps the picture it has.
class LocalizationImage : public ComponentOf<LocalizationImage> {
  public:
    void start() override;
    void update() override;

    std::string key;  // the language code applied last
    UiSprite zh;
    UiSprite en;

  private:
    void apply();
};

}  // namespace velorun
