#pragma once

#include <functional>
#include <string>

#include "menu/MenuTexts.h"

namespace velorun {

class Component;
class Prefs;
class UiText;

// What the menu's views share: the component they act for (profile, world, engine), the
// language and the counters more than one view changes, and the steps every dialog takes.
class MenuContext {
  public:
    explicit MenuContext(Component& owner) : owner_(owner) {}
    MenuContext(const MenuContext&) = delete;
    MenuContext& operator=(const MenuContext&) = delete;

    Component& owner() const { return owner_; }
    Prefs& prefs() const;

    // The publisher channel, or none without a bridge.
    static std::string channel();
    // The name of the control being pressed: buttons that act on one item carry it there.
    std::string pressedName() const;
    // A rewarded video; `then` runs when it was watched, and only while the menu still lives
    // (the video may end after a scene switch). With no bridge it counts as watched at once.
    void afterVideo(std::function<void()> then) const;
    // The overlay's tip for a locked level or too few tokens.
    void tip(bool levelLocked) const;
    void setLabel(UiText* widget, MenuTexts::Label label) const;
    void setLabel(UiText* widget, int label) const;

    int lang = 0;       // the menu's own language, 0..kLanguageToggles-1
    int gold = 0;       // the balance as last read
    int adControl = 0;  // launches since the last video, as counted at start-up

  private:
    Component& owner_;
};

}  // namespace velorun
