#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace velorun {

class AssetsAhead;
class RaceControl;
class GameObject;
class Resources;
class SaveTextureToDesktop;
class World;

// The stage certificate as scene content, for a race scene to add once:
//
//   Certificate                    far below the course, out of every other view
//     CertificateCamera            Camera (off until a capture; 1080x1600 render
//                                  texture; sees only kLayer), SaveTextureToDesktop,
//                                  ScreenshotHandler, GeneralSharing, CertificateOverlay
//     Podium, Cyclist              the player's rider on his bike (kLayer)
//     CertificateCanvas            the texts, painted into the camera's picture:
//       Sheet                      the top 1488 rows, the part that is saved
//         Frame..., GameName "VELORUN", Ribbon/StageText, Plaque/TimeText
//
// The race controller's Shot operation calls SaveCertificate on the returned
// component; the end panel binds a share button to GeneralSharing's
// OnShareSimpleText. Other cameras should leave kLayer out of their culling mask.
class CertificateBuilder {
  public:
    static constexpr int kTextureWidth = 1080;
    static constexpr int kTextureHeight = 1600;
    static constexpr int kLayer = 30;
    static constexpr glm::vec3 kStagePosition{0.0f, -600.0f, 0.0f};
    static constexpr std::string_view kRootName = "Certificate";
    static constexpr std::string_view kCanvasName = "CertificateCanvas";
    static constexpr std::string_view kGameName = "VELORUN";

    struct Look {
        int bikeNumber = 1;             // 1-5, the equipped bike
        std::string kitSet = "Player";  // rider materials set (the player's kit)
    };

    // Builds the tree (a root when parent is null) and returns the capture
    // component, wired to its camera, texts, sharing and `gameControl` (the race
    // whose session it prints; without one it leaves its texts as they are).
    static SaveTextureToDesktop& build(World& world, Resources& resources, RaceControl* gameControl,
                                       const Look& look, GameObject* parent = nullptr);
    static SaveTextureToDesktop& build(World& world, Resources& resources,
                                       RaceControl* gameControl = nullptr) {
        return build(world, resources, gameControl, Look{});
    }
    // Asks for the textures the build's full art set needs (beyond the rivals' and riders') to
    // be made ahead.
    static void makeAhead(const Resources& resources, AssetsAhead& ahead);
};

}  // namespace velorun
