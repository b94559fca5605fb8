#pragma once

#include <glm/glm.hpp>
#include <string>

namespace velorun {

class Canvas;
class GameObject;
class UiBuilder;

// The one look of every screen the game paints: menu, race display, dialogs and the
// publisher's overlay. Lengths are canvas reference units (1280x720).
class UiTheme {
  public:
    // Text and plain white (a white tint leaves a picture as it is).
    static constexpr glm::vec4 kText{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 kAccent{1.0f, 0.82f, 0.2f, 1.0f};  // titles, prices, tokens
    static constexpr glm::vec4 kCaption{0.75f, 0.8f, 0.9f, 1.0f};
    static constexpr glm::vec4 kMuted{0.7f, 0.7f, 0.7f, 1.0f};
    static constexpr glm::vec4 kDimMark{0.45f, 0.45f, 0.45f, 1.0f};  // an award not yet won
    static constexpr glm::vec4 kDarkText{0.1f, 0.1f, 0.1f, 1.0f};    // on light buttons

    // Behind a panel the player moves through (map, settings, pause, results).
    static constexpr glm::vec4 kScrim{0.0f, 0.0f, 0.0f, 0.55f};
    // Behind a pop-up over other screens: darker, so the pop-up stands out.
    static constexpr glm::vec4 kModalScrim{0.0f, 0.0f, 0.0f, 0.72f};
    // Opaque: neither the 3D view nor a panel below shows through a card's text.
    static constexpr glm::vec4 kCard{0.07f, 0.09f, 0.15f, 1.0f};
    // Small read-outs straight on the 3D view.
    static constexpr glm::vec4 kReadout{0.06f, 0.07f, 0.11f, 0.9f};
    // Dark glass of the held touch zones: readable over sunlit ground and snow alike.
    static constexpr glm::vec4 kTouchZone{0.0f, 0.0f, 0.0f, 0.38f};
    static constexpr glm::vec4 kCover{0.05f, 0.07f, 0.12f, 1.0f};  // loading screens
    // The sponsor card stands in for a video: the game behind it all but hidden.
    static constexpr glm::vec4 kVideoCover{0.02f, 0.03f, 0.06f, 0.92f};
    static constexpr glm::vec4 kOutline{0.0f, 0.0f, 0.0f, 0.85f};  // text on the 3D view
    static constexpr glm::vec4 kFrame{0.92f, 0.92f, 0.92f, 1.0f};

    // Buttons by what they do.
    static constexpr glm::vec4 kGo{0.25f, 0.75f, 0.35f, 1.0f};  // start, pay, claim, next
    static constexpr glm::vec4 kPrimary{0.93f, 0.3f, 0.18f, 1.0f};
    static constexpr glm::vec4 kSecondary{0.16f, 0.42f, 0.78f, 1.0f};
    static constexpr glm::vec4 kVideo{0.95f, 0.62f, 0.1f, 1.0f};  // a rewarded video
    static constexpr glm::vec4 kDanger{0.75f, 0.25f, 0.25f, 1.0f};
    static constexpr glm::vec4 kDark{0.1f, 0.1f, 0.12f, 1.0f};
    static constexpr glm::vec4 kLight{0.95f, 0.95f, 0.95f, 1.0f};
    static constexpr glm::vec4 kGlass{0.12f, 0.14f, 0.2f, 0.8f};  // the overlay's buttons
    static constexpr glm::vec4 kBadge{0.2f, 0.2f, 0.2f, 0.85f};
    static constexpr glm::vec4 kSlot{0.14f, 0.3f, 0.55f, 0.95f};
    static constexpr glm::vec4 kLock{0.1f, 0.1f, 0.12f, 0.92f};
    static constexpr glm::vec4 kEnergy{0.2f, 0.65f, 0.95f, 1.0f};

    // The publisher's reward windows and the health notice are paper-light.
    static constexpr glm::vec4 kPaper{0.98f, 0.93f, 0.8f, 1.0f};
    static constexpr glm::vec4 kPaperInk{0.25f, 0.16f, 0.08f, 1.0f};
    static constexpr glm::vec4 kRibbon{0.85f, 0.22f, 0.18f, 1.0f};
    static constexpr glm::vec4 kNoticeBackground{0.96f, 0.97f, 0.95f, 1.0f};
    static constexpr glm::vec4 kNoticeCard{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 kNoticeTitle{0.1f, 0.45f, 0.25f, 1.0f};
    static constexpr glm::vec4 kNoticeBody{0.15f, 0.15f, 0.15f, 1.0f};
    static constexpr glm::vec4 kNoticeNote{0.45f, 0.45f, 0.45f, 1.0f};

    // Font sizes, largest first.
    static constexpr int kLogoSize = 88;
    static constexpr int kPrizeSize = 64;
    static constexpr int kTitleSize = 56;
    static constexpr int kHeadSize = 40;
    static constexpr int kReadoutSize = 34;
    static constexpr int kButtonSize = 30;
    static constexpr int kLineSize = 26;
    static constexpr int kSmallSize = 22;
    static constexpr int kCaptionSize = 16;
    static constexpr int kFitFloor = 12;  // the least a shrunk-to-fit label goes to

    // Spacing.
    static constexpr float kEdge = 16.0f;       // from the screen's edge (safe area)
    static constexpr float kPanelEdge = 30.0f;  // a panel's cards from the edge
    static constexpr float kPadding = 24.0f;    // inside a card
    static constexpr float kGap = 8.0f;         // between neighbours
    // The least side of anything touched: 7 mm on a 6.4" 2340x1080 phone (400 dpi, 110 px)
    // is 74 units at the 1.5 pixels per unit that screen draws at; 76 leaves room for insets.
    static constexpr float kTouchMin = 76.0f;

    // A canvas of the game: the whole 1280x720 reference rectangle shows on every screen
    // shape (the longer side gains room), inside the screen's safe area.
    static Canvas& canvas(UiBuilder& ui, std::string name, int sortOrder = 0,
                          GameObject* parent = nullptr);
};

}  // namespace velorun
