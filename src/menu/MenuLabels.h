#pragma once

#include <utility>
#include <vector>

namespace velorun {

class MenuContext;
class UiText;

// The menu's fixed texts in its own language: titles, button captions, the loading hints and
// the map's lock captions, all set again when the language changes.
class MenuLabels {
  public:
    // What the scene builder places: the labels, the text list (description, kit captions,
    // pattern numbers) and the lock captions.
    struct Widgets {
        UiText* settingsLabel = nullptr;
        UiText* selectBikeLabel = nullptr;
        UiText* speedLabel = nullptr;
        UiText* accelerationLabel = nullptr;
        UiText* turnLabel = nullptr;
        UiText* storylabel = nullptr;
        UiText* survivalLabel = nullptr;
        UiText* endlessLabel = nullptr;
        UiText* controlLabel = nullptr;
        UiText* languageLabel = nullptr;
        UiText* equipLabel = nullptr;
        UiText* saveLabel = nullptr;
        UiText* equippedLabel = nullptr;
        UiText* scoresLabel = nullptr;
        UiText* endlessModeLabel = nullptr;
        UiText* survivalModeLabel = nullptr;
        UiText* endlessModeLabel2 = nullptr;
        UiText* survivalModeLabel2 = nullptr;
        UiText* totalMetersLabel = nullptr;
        UiText* totalTimeLabel = nullptr;
        UiText* multiplayerlabel = nullptr;
        UiText* freeCoinsLabel = nullptr;
        UiText* hint1Label = nullptr;
        UiText* hint2Label = nullptr;
        UiText* hint3Label = nullptr;
        UiText* hint4LabelA = nullptr;
        UiText* hint4LabelB = nullptr;
        UiText* hint5Label = nullptr;
        UiText* hintMain = nullptr;
        UiText* GETMORETOKENS = nullptr;
        std::vector<UiText*> texts;
        std::vector<UiText*> Unlocklevels;
        // Captions of this menu's own buttons, relabelled with the others.
        std::vector<std::pair<UiText*, int>> captions;  // widget, MenuTexts::Label
    };

    MenuLabels(const MenuContext& context, const Widgets& widgets) : menu_(context), w_(widgets) {}

    void UpdateLabels();

  private:
    const MenuContext& menu_;
    const Widgets& w_;
};

}  // namespace velorun
