#pragma once

#include <string_view>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "sharing/Notification.h"

namespace velorun {

struct ShareRequest;

// Hands the saved certificate, with a line about the game, to the platform's
// share service (SharingContext). The file goes along only when it exists;
// otherwise the request carries text only.
class GeneralSharing : public ComponentOf<GeneralSharing> {
  public:
    static constexpr std::string_view kSubjectWithImage = "Playing Velorun  ";
    static constexpr std::string_view kSubject = "Playing Velorun ";
    static constexpr std::string_view kTitle = "Playing Velorun ";
    static constexpr std::string_view kText = "I'm playing Velorun from @Brintoq";

    GeneralSharing() = default;
    // A copy subscribes on its own when it is enabled.
    GeneralSharing(const GeneralSharing& other) : ComponentOf<GeneralSharing>(other) {}

    void onEnable() override;
    void onDisable() override;
    bool runOperation(std::string_view op) override;

    // The certificate with text (called by the capture when it is done).
    void OnShareTextWithImage();
    // The same request with the shorter subject, for a button.
    void OnShareSimpleText();

  private:
    void shareWithSubject(std::string_view subject);

    Handle screenshots_;
    Notification<>::Id subscription_ = 0;
};

}  // namespace velorun
