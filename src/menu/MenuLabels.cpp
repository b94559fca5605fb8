/*
 * Writes the menu's fixed texts into their widgets in the context's current language. One call
 * goes through the named labels, the numbered text list, the lock captions and the extra button
 * captions in turn, so it can be repeated after each language change. It keeps no text of its own:
 * MenuTexts supplies the words.
 */
#include "menu/MenuLabels.h"

#include "menu/MenuContext.h"
#include "menu/MenuTexts.h"
#include "menu/MenuUi.h"

namespace velorun {

void MenuLabels::UpdateLabels() {
    using L = MenuTexts::Label;
    // Holds pointers to members, not widgets, so each widget is looked up in w_ at the time of the
    // call. Two labels may share a text, as endlessModeLabel and endlessModeLabel2 do.
    const std::pair<UiText * Widgets::*, L> table[] = {
        {&Widgets::settingsLabel, L::Settings},
        {&Widgets::selectBikeLabel, L::SelectBike},
        {&Widgets::speedLabel, L::Speed},
        {&Widgets::accelerationLabel, L::Acceleration},
        {&Widgets::turnLabel, L::Turn},
        {&Widgets::storylabel, L::Story},
        {&Widgets::survivalLabel, L::Survival},
        {&Widgets::endlessLabel, L::Endless},
        {&Widgets::controlLabel, L::Control},
        {&Widgets::languageLabel, L::Language},
        {&Widgets::equipLabel, L::Equip},
        {&Widgets::equippedLabel, L::Equipped},
        {&Widgets::saveLabel, L::Save},
        {&Widgets::scoresLabel, L::Scores},
        {&Widgets::endlessModeLabel, L::EndlessMode},
        {&Widgets::survivalModeLabel, L::SurvivalMode},
        {&Widgets::endlessModeLabel2, L::EndlessMode},
        {&Widgets::survivalModeLabel2, L::SurvivalMode},
        {&Widgets::totalMetersLabel, L::TotalMeters},
        {&Widgets::totalTimeLabel, L::TotalTime},
        {&Widgets::multiplayerlabel, L::Multiplayer},
        {&Widgets::freeCoinsLabel, L::FreeCoins},
        {&Widgets::hint1Label, L::Hint1},
        {&Widgets::hint2Label, L::Hint2},
        {&Widgets::hint3Label, L::Hint3},
        {&Widgets::hint4LabelA, L::Hint4A},
        {&Widgets::hint4LabelB, L::Hint4B},
        {&Widgets::hint5Label, L::Hint5},
        {&Widgets::hintMain, L::HintMain},
        {&Widgets::GETMORETOKENS, L::GetMoreTokens},
    };
    for (const auto& [field, label] : table) menu_.setLabel(w_.*field, label);
    // Positions in the text list are fixed; 3 and 4 are skipped, so their texts stay untouched.
    const std::pair<std::size_t, L> entries[] = {
        {0, L::Description}, {1, L::DescriptionBody}, {2, L::Yes},
        {5, L::Maillot},     {6, L::Culote},          {7, L::Maillot1},
        {8, L::Maillot2},    {9, L::Culote1},         {10, L::Culote2}};
    for (const auto& [entry, label] : entries) {
        // A shorter list is allowed: with 6 entries, positions 0, 1, 2 and 5 are set and 6 to 10
        // are passed over.
        if (entry < w_.texts.size()) menu_.setLabel(w_.texts[entry], label);
    }
    for (std::size_t k = 0; k < w_.Unlocklevels.size(); ++k) {
        // Languages without a lock caption give no value, and the widget then keeps its present
        // text.
        if (auto caption = MenuTexts::lockCaption(static_cast<int>(k), menu_.lang)) {
            MenuUi::setText(w_.Unlocklevels[k], *caption);
        }
    }
    for (const auto& [widget, label] : w_.captions) menu_.setLabel(widget, label);
}

}  // namespace velorun
