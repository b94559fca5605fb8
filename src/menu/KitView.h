#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "menu/KitDesigner.h"
#include "platform/ui/UiRaycastHit.h"

namespace velorun {

class EventSystem;
class GameObject;
class Material;
class MenuContext;
class Texture;
class UiImage;
class UiText;

// The kit view: the jersey and shorts patterns and four colours on the menu's rider, the
// colour picker that follows the finger over its image, and the save dialog (tokens or a
// video).
class KitView {
  public:
    // The touchable colour image of the picker.
    static constexpr std::string_view kPickerTouch = "PickerTouch";
    // Which kit colour the picker is open for.
    static constexpr int kNoPicker = 0;
    static constexpr int kPickMaillot1 = 1;
    static constexpr int kPickMaillot2 = 2;
    static constexpr int kPickCulote1 = 3;
    static constexpr int kPickCulote2 = 4;
    // Texts of the label list that show the patterns' numbers between their arrows.
    static constexpr std::size_t kMaillotNumber = 3;
    static constexpr std::size_t kCuloteNumber = 4;

    // What the scene builder places for the kit view.
    struct Widgets {
        // Rider materials of the menu model: [1] jersey 1, [2] jersey 2 + pattern, [3] shorts
        // 1, [4] shorts 2 + pattern.
        std::vector<std::shared_ptr<Material>> materialArray;
        std::vector<std::shared_ptr<Texture>> maillotArray;
        std::vector<std::shared_ptr<Texture>> culoteArray;
        // Swatches of jersey colours 1, 2 and shorts colours 1, 2.
        UiImage* cm1 = nullptr;
        UiImage* cm2 = nullptr;
        UiImage* cc1 = nullptr;
        UiImage* cc2 = nullptr;
        std::shared_ptr<Texture> pickerTexture;
        GameObject* picker = nullptr;
        EventSystem* gr = nullptr;  // the scene's UI hit test
        // Save dialog: the question or shortage (child 0 is the pay button: image, then
        // text), the video offer and the balance.
        GameObject* colorAdPanel = nullptr;
        UiText* unlockColorGoldText = nullptr;
        UiText* unlockColorAdText = nullptr;
        UiText* equipationGoldText = nullptr;
    };

    KitView(MenuContext& context, const Widgets& widgets, const std::vector<UiText*>& texts)
        : menu_(context), w_(widgets), texts_(texts) {}

    void readProfile();
    void applyKit();
    // The picker's frame; false when the pointer cannot be placed on the colour image and
    // the frame's work ends.
    bool update();

    void MaillotLeft();
    void MaillotRight();
    void CuloteLeft();
    void CuloteRight();
    void CopyCulote();
    void CopyMaillot();
    void Maillot1Change();
    void Maillot2Change();
    void Culote1Change();
    void Culote2Change();
    void closePicker();
    void Save();
    // True when the kit was paid for and saved: the menu goes back to its main view.
    bool PayColor();
    // The video was watched: the kit is saved for free.
    void saveAfterVideo();
    void DontPayColor();
    void SaveColors();

    // The kit as edited, before it is saved.
    KitDesigner::Kit& edited() { return kit_; }
    const KitDesigner::Kit& edited() const { return kit_; }
    bool picking() const { return picking_; }
    bool fingerUP() const { return fingerUP_; }
    int currentPicker() const { return currentPicker_; }

  private:
    void openPicker(int which);
    void showPatternNumbers();

    MenuContext& menu_;
    const Widgets& w_;
    const std::vector<UiText*>& texts_;
    KitDesigner::Kit kit_;
    int currentPicker_ = kNoPicker;
    bool picking_ = false;
    bool fingerUP_ = false;  // the pointer has touched the colour image since the picker opened
    std::vector<UiRaycastHit> hits_;
};

}  // namespace velorun
