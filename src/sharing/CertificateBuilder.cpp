/*
 * Assembles the certificate as a small scene: a podium with a posed cyclist, a disabled canvas
 * holding the sheet, and a disabled camera with its own render texture. build makes the root
 * first, then the stage and the canvas, and the camera object last, because the components on it
 * are given pointers to the canvas and texts made before. The podium and cyclist share one layer
 * with the camera's culling mask, so the two must change together. The stage and time texts start
 * empty, and the returned component receives pointers to them.
 */
#include "sharing/CertificateBuilder.h"

#include <cstdint>
#include <memory>

#include "art/ArtAssets.h"
#include "art/ArtLibrary.h"
#include "art/BikeModel.h"
#include "art/DistanceMarkerModel.h"
#include "art/RiderModel.h"
#include "art/WaterModel.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "sharing/CertificateOverlay.h"
#include "sharing/GeneralSharing.h"
#include "sharing/SaveTextureToDesktop.h"
#include "sharing/ScreenshotHandler.h"

namespace velorun {

namespace {

// Colours of the sheet.
constexpr glm::vec4 kPaper{0.96f, 0.93f, 0.84f, 1.0f};
constexpr glm::vec4 kGreen{0.09f, 0.30f, 0.21f, 1.0f};
constexpr glm::vec4 kGold{0.86f, 0.68f, 0.22f, 1.0f};
constexpr glm::vec4 kRibbon{0.72f, 0.11f, 0.14f, 1.0f};
constexpr glm::vec4 kRibbonTail{0.50f, 0.07f, 0.10f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Layout of the sheet, in pixels of the render texture (the canvas maps 1:1).
constexpr float kOuterInset = 30.0f;
constexpr float kOuterThickness = 22.0f;
// The outer frame ends at 30 + 22 = 52, so the thin line leaves a gap of 16 inside it.
constexpr float kInnerInset = 68.0f;
constexpr float kInnerThickness = 5.0f;
constexpr glm::vec2 kNamePosition{0.0f, -100.0f};
constexpr glm::vec2 kNameSize{900.0f, 160.0f};
constexpr int kNameFontSize = 130;
constexpr glm::vec2 kRibbonPosition{0.0f, -290.0f};
constexpr glm::vec2 kRibbonSize{860.0f, 128.0f};
// Added to the ribbon's position and mirrored in x. A tail spans 360 to 460 from the middle and
// the ribbon ends at 430, so 30 of the tail shows and 70 lies under the ribbon.
constexpr glm::vec2 kTailOffset{410.0f, -22.0f};
constexpr glm::vec2 kTailSize{100.0f, 100.0f};
constexpr float kRibbonMargin = 28.0f;
constexpr int kStageMinSize = 32;
constexpr int kStageMaxSize = 72;
constexpr glm::vec2 kPlaquePosition{0.0f, 110.0f};
constexpr glm::vec2 kPlaqueSize{620.0f, 190.0f};
constexpr float kPlaqueBorder = 10.0f;
constexpr float kPlaqueMargin = 24.0f;
constexpr int kTimeMinSize = 48;
constexpr int kTimeMaxSize = 120;
constexpr glm::vec2 kMedalOffset{410.0f, 205.0f};
constexpr float kMedalSize = 124.0f;
constexpr float kMedalCore = 0.62f;

// The stage in front of the camera (metres, relative to the certificate's root).
constexpr glm::vec3 kCameraPosition{5.4f, 2.5f, 6.3f};
constexpr glm::vec3 kLookAt{0.0f, 0.9f, 0.0f};
constexpr float kFieldOfView = 28.0f;
constexpr float kNearClip = 0.3f;
constexpr float kFarClip = 40.0f;
constexpr glm::vec3 kPodiumBase{1.2f, 0.14f, 2.05f};
constexpr glm::vec3 kPodiumTop{1.0f, 0.09f, 1.85f};
constexpr int kDiscTextureSize = 128;
constexpr float kCrankDegrees = 35.0f;

// Reaches only the objects that exist at the call, so it has to run after the subtree is complete;
// a child added later keeps its own layer.
void setLayerInTree(GameObject& object, int layer) {
    object.setLayer(layer);
    for (Transform* child : object.transform().children())
        setLayerInTree(child->gameObject(), layer);
}

// Places one strip of a frame along a side of its parent. The anchors span the whole side and
// sizeDelta takes the inset off both ends: on a sheet 1080 wide, an inset of 30 gives a top strip
// 1080 - 60 = 1020 long. The pivot lies on the same side, so the inset is measured to the strip's
// outer edge and the thickness grows inwards.
UiPlacement edge(UiAlignment side, float inset, float thickness) {
    UiPlacement p;
    const bool horizontal = side == UiAlignment::UpperCenter || side == UiAlignment::LowerCenter;
    const glm::vec2 point = alignmentPoint(side);
    p.pivot = point;
    if (horizontal) {
        p.anchorMin = {0.0f, point.y};
        p.anchorMax = {1.0f, point.y};
        // The offset has to point into the sheet: down from the top edge, up from the bottom one.
        // The vertical strips do the same in x.
        p.anchoredPosition = {0.0f, point.y > 0.5f ? -inset : inset};
        p.sizeDelta = {-2.0f * inset, thickness};
    } else {
        p.anchorMin = {point.x, 0.0f};
        p.anchorMax = {point.x, 1.0f};
        p.anchoredPosition = {point.x > 0.5f ? -inset : inset, 0.0f};
        p.sizeDelta = {thickness, -2.0f * inset};
    }
    return p;
}

// The strips overlap in the corners, since each runs the full length between the insets. Opaque
// colours hide that; a translucent one would show a denser square in each corner.
void addFrame(UiBuilder& ui, GameObject& sheet, const char* name, float inset, float thickness,
              const glm::vec4& color) {
    const UiAlignment sides[] = {UiAlignment::UpperCenter, UiAlignment::LowerCenter,
                                 UiAlignment::MiddleLeft, UiAlignment::MiddleRight};
    for (UiAlignment side : sides) ui.panel(name, sheet, edge(side, inset, thickness), color);
}

// A white disc with a soft one-texel edge, tinted by the image colour.
std::shared_ptr<Texture> makeDisc() {
    auto texture = std::make_shared<Texture>(kDiscTextureSize, kDiscTextureSize,
                                             glm::u8vec4(255, 255, 255, 0));
    texture->setName("Certificate-Disc");
    texture->setWrap(Texture::Wrap::Clamp);
    // For 128 texels this is 63, one short of the border, so the outermost texels stay fully
    // transparent and clamped sampling does not smear the disc outwards.
    const float radius = 0.5f * float(kDiscTextureSize) - 1.0f;
    const glm::vec2 centre(0.5f * float(kDiscTextureSize));
    for (int y = 0; y < kDiscTextureSize; ++y) {
        for (int x = 0; x < kDiscTextureSize; ++x) {
            const float d = glm::length(glm::vec2(float(x) + 0.5f, float(y) + 0.5f) - centre);
            // Distances are taken from texel centres. Coverage falls from 1 at d = 62.5 through
            // 0.5 at d = 63, stored as 128, to 0 at d = 63.5.
            const float coverage = glm::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            // The colour stays white even where alpha is 0, so filtering across the edge does not
            // mix in a dark fringe.
            texture->setPixel(x, y, {255, 255, 255, std::uint8_t(coverage * 255.0f + 0.5f)});
        }
    }
    return texture;
}

UiImage& disc(UiBuilder& ui, Resources& resources, const char* name, GameObject& parent,
              const UiPlacement& place, const glm::vec4& color) {
    auto texture = ArtAssets::texture(resources, "Certificate-Disc", makeDisc);
    return ui.image(name, parent, place, UiSprite{texture}, color);
}

void addMedals(UiBuilder& ui, Resources& resources, GameObject& sheet) {
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec2 at{side * kMedalOffset.x, kMedalOffset.y};
        UiImage& medal =
            disc(ui, resources, "Medal", sheet,
                 UiPlacement::at(UiAlignment::LowerCenter, at, glm::vec2(kMedalSize)), kGold);
        // A child of the medal, so it stays centred on it wherever the medal is placed. Its size
        // is 124 * 0.62, about 77, which leaves a gold ring some 23 wide.
        disc(ui, resources, "MedalCore", medal.gameObject(),
             UiPlacement::centered({0.0f, 0.0f}, glm::vec2(kMedalSize * kMedalCore)), kRibbon);
    }
}

// The tails are made before the ribbon so that it is painted over their inner ends.
UiText& addRibbon(UiBuilder& ui, GameObject& sheet) {
    for (float side : {-1.0f, 1.0f}) {
        ui.panel("RibbonTail", sheet,
                 UiPlacement::at(UiAlignment::UpperCenter,
                                 kRibbonPosition + glm::vec2(side * kTailOffset.x, kTailOffset.y),
                                 kTailSize),
                 kRibbonTail);
    }
    UiImage& ribbon =
        ui.panel("Ribbon", sheet,
                 UiPlacement::at(UiAlignment::UpperCenter, kRibbonPosition, kRibbonSize), kRibbon);
    UiText& stage = ui.text("StageText", ribbon.gameObject(),
                            UiPlacement::stretch(kRibbonMargin, 0.0f, kRibbonMargin, 0.0f), "",
                            kStageMaxSize, UiAlignment::MiddleCenter, kWhite);
    stage.setFontStyle(UiText::Style::Bold);
    stage.setWrap(false);
    // With wrapping off the stage name keeps to one line, and best fit picks a size from 72 down
    // to 32 for the 860 - 2 * 28 = 804 units between the margins.
    stage.setBestFit(true, kStageMinSize, kStageMaxSize);
    return stage;
}

UiText& addPlaque(UiBuilder& ui, GameObject& sheet) {
    UiImage& plaque =
        ui.panel("Plaque", sheet,
                 UiPlacement::at(UiAlignment::LowerCenter, kPlaquePosition, kPlaqueSize), kGold);
    // Covers all but a 10 unit rim of the gold panel, which thus becomes the border. The face is
    // 600 x 170, and the margins leave the time 552 units of width.
    UiImage& face = ui.panel(
        "PlaqueFace", plaque.gameObject(),
        UiPlacement::stretch(kPlaqueBorder, kPlaqueBorder, kPlaqueBorder, kPlaqueBorder), kPaper);
    UiText& time = ui.text("TimeText", face.gameObject(),
                           UiPlacement::stretch(kPlaqueMargin, 0.0f, kPlaqueMargin, 0.0f), "",
                           kTimeMaxSize, UiAlignment::MiddleCenter, kGreen);
    time.setFontStyle(UiText::Style::Bold);
    time.setWrap(false);
    time.setBestFit(true, kTimeMinSize, kTimeMaxSize);
    return time;
}

// stage and time are outputs: both pointers are overwritten with texts that live in the tree under
// root.
Canvas& addCanvas(World& world, Resources& resources, GameObject& root, UiText*& stage,
                  UiText*& time) {
    UiBuilder ui(world);
    Canvas& canvas = ui.canvas(std::string(CertificateBuilder::kCanvasName), 0, &root);
    // The overlay lays this canvas out on the camera's texture. Both take their size from the same
    // constants, which keeps one layout unit equal to one pixel.
    canvas.setReferenceResolution(
        {float(CertificateBuilder::kTextureWidth), float(CertificateBuilder::kTextureHeight)});
    // Painted into the certificate camera's picture only, never onto the screen.
    canvas.setEnabled(false);
    // Hangs from the top and is shorter than the texture, so the plaque, the medals and the lower
    // frame strips are measured from the end of the saved part and not from the texture's last
    // row.
    GameObject& sheet =
        ui.node("Sheet", canvas.gameObject(),
                UiPlacement::at(UiAlignment::UpperCenter, {0.0f, 0.0f},
                                {float(CertificateBuilder::kTextureWidth),
                                 float(SaveTextureToDesktop::kDefaultCertificateHeight)}))
            .gameObject();
    addFrame(ui, sheet, "Frame", kOuterInset, kOuterThickness, kGreen);
    addFrame(ui, sheet, "FrameLine", kInnerInset, kInnerThickness, kGold);
    UiText& name = ui.text(
        "GameName", sheet, UiPlacement::at(UiAlignment::UpperCenter, kNamePosition, kNameSize),
        CertificateBuilder::kGameName, kNameFontSize, UiAlignment::MiddleCenter, kGreen);
    name.setFontStyle(UiText::Style::Bold);
    name.setWrap(false);
    stage = &addRibbon(ui, sheet);
    addMedals(ui, resources, sheet);
    time = &addPlaque(ui, sheet);
    return canvas;
}

Camera& addCamera(GameObject& object) {
    object.transform().setLocalPosition(kCameraPosition);
    // Comes after the position, because the direction depends on where the camera stands. kLookAt
    // is relative to the root and is converted to world space first, so the object must have a
    // parent.
    object.transform().lookAt(object.transform().parent()->transformPoint(kLookAt));
    Camera& camera = object.addComponent<Camera>();
    camera.fieldOfView = kFieldOfView;
    camera.nearClip = kNearClip;
    camera.farClip = kFarClip;
    // Shows wherever the stage covers nothing, so the sheet needs no background panel, which would
    // hide the cyclist.
    camera.backgroundColor = kPaper;
    // One bit per layer: only objects on kLayer are drawn, so anything added to the stage needs
    // setLayerInTree too.
    camera.cullingMask = 1u << CertificateBuilder::kLayer;
    camera.targetTexture =
        std::make_shared<Texture>(CertificateBuilder::kTextureWidth,
                                  CertificateBuilder::kTextureHeight, glm::u8vec4(0, 0, 0, 0));
    camera.targetTexture->setName("CertificateTexture");
    // Drawn only while a capture runs.
    camera.setEnabled(false);
    return camera;
}

void addStage(World& world, Resources& resources, GameObject& root,
              const CertificateBuilder::Look& look) {
    auto base = ArtAssets::material(resources, "Certificate-Podium", kGreen);
    auto top = ArtAssets::material(resources, "Certificate-Podium-Top", kGold);
    GameObject& podium = ArtAssets::empty(world, "Podium", &root);
    // Each box is raised by half its height to stand on what is below: the base fills 0 to 0.14,
    // the top 0.14 to 0.23, and the cyclist is placed at 0.23.
    ArtAssets::part(world, "Base", &podium, MeshPrimitives::box(kPodiumBase), {base},
                    {0.0f, kPodiumBase.y * 0.5f, 0.0f});
    ArtAssets::part(world, "Top", &podium, MeshPrimitives::box(kPodiumTop), {top},
                    {0.0f, kPodiumBase.y + kPodiumTop.y * 0.5f, 0.0f});
    setLayerInTree(podium, CertificateBuilder::kLayer);

    ArtLibrary art(resources);
    art.registerAll();
    GameObject& cyclist = art.spawnCyclist(world, look.kitSet, look.bikeNumber, &root);
    cyclist.transform().setLocalPosition({0.0f, kPodiumBase.y + kPodiumTop.y, 0.0f});
    // A missing rider, an incomplete set of parts or a missing bike only skips that pose; the
    // certificate is still built.
    if (Transform* rider = cyclist.transform().find("Rider")) {
        const RiderModel::Parts parts = RiderModel::findParts(rider->gameObject());
        if (parts.complete()) {
            RiderModel::poseLegs(parts, kCrankDegrees);
            RiderModel::poseArms(parts);
        }
    }
    if (Transform* bike = cyclist.transform().find("Bike")) {
        // The same angle as the legs; with different ones the feet would not meet the pedals.
        BikeModel::setCrank(bike->gameObject(), kCrankDegrees);
    }
    setLayerInTree(cyclist, CertificateBuilder::kLayer);
}

}  // namespace

void CertificateBuilder::makeAhead(const Resources& resources, AssetsAhead& ahead) {
    ArtLibrary::makeSurfacesAhead(resources, ahead);
    WaterModel::makeAhead(resources, ahead);
    DistanceMarkerModel::makeAhead(resources, ahead);
}

SaveTextureToDesktop& CertificateBuilder::build(World& world, Resources& resources,
                                                RaceControl* gameControl, const Look& look,
                                                GameObject* parent) {
    GameObject& root = world.createObject(std::string(kRootName), parent);
    // Set in world space, so the stage ends up at the same depth wherever the parent stands.
    root.transform().setPosition(kStagePosition);
    addStage(world, resources, root, look);
    UiText* stage = nullptr;
    UiText* time = nullptr;
    Canvas& canvas = addCanvas(world, resources, root, stage, time);

    GameObject& cameraObject =
        world.createObject(std::string(SaveTextureToDesktop::kCertificateCameraName), &root);
    Camera& camera = addCamera(cameraObject);
    // Added before GeneralSharing, which looks for a handler on its own object when it is enabled
    // and otherwise searches the whole world.
    cameraObject.addComponent<ScreenshotHandler>();
    GeneralSharing& share = cameraObject.addComponent<GeneralSharing>();
    cameraObject.addComponent<CertificateOverlay>().canvas = &canvas;
    SaveTextureToDesktop& capture = cameraObject.addComponent<SaveTextureToDesktop>();
    capture._cameraWithRendTexture = &camera;
    capture.thisCamera = &camera;
    capture.share = &share;
    capture.stageText = stage;
    capture.timeText = time;
    capture.gameControl = gameControl;
    return capture;
}

}  // namespace velorun
