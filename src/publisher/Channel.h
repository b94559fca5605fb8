#pragma once

#include <string_view>

namespace velorun {

// The distribution channels the host layer reports through Constant::getChannel, and what
// the overlay changes for them. Any other name (the default "xiaomi" included) gets only the
// channel-independent buttons.
class Channel {
  public:
    // Also the test-mode answer: no privacy button, no health notice.
    static constexpr std::string_view None = "none";
    // English overlay and menu; no privacy button or age badge; no health notice.
    static constexpr std::string_view Overseas = "overseas";
    // More-games and customer-service buttons.
    static constexpr std::string_view Oppo = "oppo";
    // Customer service; the publisher's level flags open with the level map.
    static constexpr std::string_view Vivo = "vivo";
    // Customer service; no age badge; no health notice.
    static constexpr std::string_view HuaweiEducation = "hwedu";
    // Language switch, age button (unless rated 18) and data reset.
    static constexpr std::string_view Huawei = "hw";
    // Age button and data reset; the publisher's level flags open with the level map.
    static constexpr std::string_view HuaweiIaa = "hwiaa";
    // What the bridge reports before the host has answered.
    static constexpr std::string_view Default = "xiaomi";
};

}  // namespace velorun
