#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"

namespace velorun {

// One button of the publisher's overlay. Whether it shows is decided once, when it is
// created, from the channel and age rating the host reports; its handlers forward to the
// bridge or write the few profile keys the overlay owns.
class ButtonMgr : public ComponentOf<ButtonMgr> {
  public:
    enum class BTN : int {
        REWARD = 0,
        MOREGAME = 2,
        YINSI = 3,
        KEFU = 4,
        EXIT = 5,
        AGE = 6,
        LANG = 7,
        NATIVEICON = 8,
        AgeBt = 9,
        Clean = 10,
    };

    // Ratings above this show the badge's text instead of its picture.
    static constexpr int kPictureAgeLimit = 17;
    // The age button is hidden for exactly this rating.
    static constexpr int kAdultRating = 18;
    static constexpr const char* kPicturePath = "My/Textrues/";
    static constexpr const char* kBadgeImage = "img";
    static constexpr const char* kBadgeText = "Text";

    // What the overlay knows when a button decides whether to show.
    struct Facts {
        std::string channel;
        int age = 0;
        bool reward = false;
        bool nativeIcon = false;
    };

    BTN name = BTN::EXIT;  // set on the scene object

    static bool shownFor(BTN kind, const Facts& facts);
    static std::string picturePath(int age) { return kPicturePath + std::to_string(age); }

    void awake() override;
    bool runOperation(std::string_view op) override;

    void clickReward();
    void more();
    void clickYS();
    void exit();
    void ClickAge();
    void changeLangen();
    void changeLangzh();
    void Clean();

  private:
    Facts gatherFacts() const;
    void showAgeBadge(int age);
    void showAgePicture(int age);
    void setOverlayLanguage(std::string_view code);
};

}  // namespace velorun
