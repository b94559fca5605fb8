/*
 * Builds a hidden box with a caption and a gap text on the race panel, then hands the text, the
 * box and the ghost's track to a GhostGap, which does the rest each frame. Without a race panel
 * nothing is built.
 */
#include "replay/GhostHud.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "race/GameController.h"
#include "replay/GhostGap.h"
#include "replay/GhostRider.h"
#include "shared/UiTheme.h"

namespace velorun {

namespace {
using A = UiAlignment;
constexpr glm::vec4 kCaption{0.75f, 0.9f, 1.0f, 1.0f};  // the ghost's own tint
}  // namespace

void GhostHud::build(World& world, GameController& race, CyclistController& rider,
                     const GhostRider& ghost) {
    if (!race.hud.gamePanel) return;
    UiBuilder ui(world);
    // The holder stays on so its read-out can show the box once the race is under way.
    GameObject& holder = ui.node("GhostGap", *race.hud.gamePanel, UiPlacement::fill()).gameObject();
    GameObject& box =
        ui.panel("GhostBox", holder, UiPlacement::at(A::UpperLeft, {16, -208}, {200, 64}),
                 UiTheme::kReadout)
            .gameObject();
    ui.text("Caption", box, UiPlacement::at(A::UpperCenter, {0, -2}, {190, 20}), "GHOST",
            kCaptionSize, A::MiddleCenter, kCaption);
    UiText& gap =
        ui.text("Gap", box, UiPlacement::at(A::LowerCenter, {0, 4}, {190, 40}), "", kGapSize);
    box.setActive(false);
    // The read-out sits on the holder, not on the box it switches on and off.
    GhostGap& readout = holder.addComponent<GhostGap>();
    readout.race = &race;
    readout.rider = &rider;
    // Only addresses are kept, so the race, the rider and the ghost must outlive the read-out, and
    // the ghost has to be spawned before this is built.
    readout.track = &ghost.track();
    readout.text = &gap;
    readout.box = &box;
}

}  // namespace velorun
