/*
 * Builds the certificate scene and checks that its parts are wired together and kept apart from
 * the game's own picture. The objects sit on a layer of their own, seen by a camera that draws
 * into a texture and is enabled only for a capture; the texts reach that texture through the
 * camera's overlay, not through the screen's UI list. The last test repeats a whole capture on a
 * copy, to show that the copy refers to its own parts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Screen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiPainter.h"
#include "sharing/CertificateOverlay.h"
#include "sharing/GeneralSharing.h"
#include "sharing/ScreenshotHandler.h"
#include "sharing/SharingFixture.h"

namespace velorun {
namespace {

using test::SharingFixture;

class CertificateBuilderTest : public SharingFixture {};

// Walks the tree depth first, the starting object included, and goes on below objects that have no
// renderer. The collected pointers stay owned by their objects and are good only while those
// exist.
void collectRenderers(GameObject& o, std::vector<const MeshRenderer*>& out) {
    if (auto* r = o.getComponent<MeshRenderer>()) out.push_back(r);
    for (Transform* child : o.transform().children()) collectRenderers(child->gameObject(), out);
}

// SaveTextureToDesktop, the camera, the sharing and the screenshot handler sit on one object, so
// the references are compared with the components found there.
TEST_F(CertificateBuilderTest, WiresTheCaptureToItsCameraTextsAndSharing) {
    SaveTextureToDesktop& capture = buildCertificate();
    GameObject& cameraObject = capture.gameObject();
    EXPECT_EQ(cameraObject.name(), "CertificateCamera");
    EXPECT_EQ(capture._cameraWithRendTexture, cameraObject.getComponent<Camera>());
    EXPECT_EQ(capture.share, cameraObject.getComponent<GeneralSharing>());
    EXPECT_NE(cameraObject.getComponent<ScreenshotHandler>(), nullptr);
    ASSERT_NE(capture.stageText, nullptr);
    ASSERT_NE(capture.timeText, nullptr);
    EXPECT_EQ(capture.gameControl, race_);
    EXPECT_EQ(capture._heightInPixelsOfCertificate, 1488);
}

TEST_F(CertificateBuilderTest, TheCameraSeesOnlyTheCertificateAndOnlyWhileCapturing) {
    SaveTextureToDesktop& capture = buildCertificate();
    Camera& cam = camera();
    EXPECT_FALSE(cam.enabled());
    ASSERT_TRUE(cam.targetTexture);
    // The rows to save are cut from this texture, so it must be at least as tall as the cut.
    EXPECT_GE(cam.targetTexture->height(), capture._heightInPixelsOfCertificate);
    // The mask has a single bit set, which leaves every other layer out of the picture.
    EXPECT_EQ(cam.cullingMask, 1u << CertificateBuilder::kLayer);

    std::vector<const MeshRenderer*> renderers;
    collectRenderers(*world().find(CertificateBuilder::kRootName), renderers);
    ASSERT_GT(renderers.size(), 10u) << "a rider on a bike on a podium";
    // A renderer left on another layer would be missing from the certificate, because the camera's
    // mask would skip it.
    for (const MeshRenderer* r : renderers) {
        EXPECT_EQ(r->gameObject().layer(), CertificateBuilder::kLayer) << r->gameObject().name();
    }
    // Far out of the course's views.
    EXPECT_LT(cam.transform().position().y, -100.0f);
}

TEST_F(CertificateBuilderTest, ItsTextsStayOffTheScreen) {
    buildCertificate();
    UiPainter painter;
    UiDrawList screenList;
    // Builds the UI list for the whole world. As the certificate is in that world, an empty list
    // means that none of its texts went to the screen.
    painter.build(world(), engine_.screen(), screenList);
    EXPECT_TRUE(screenList.vertices().empty());
}

TEST_F(CertificateBuilderTest, TheTextsArePaintedIntoTheCamerasPicture) {
    SaveTextureToDesktop& capture = buildCertificate();
    // No frame is stepped here: the overlay must be filled by the time this call returns.
    capture.SaveCertificate();
    ASSERT_TRUE(camera().overlay);
    const UiDrawList& overlay = *camera().overlay;
    ASSERT_FALSE(overlay.vertices().empty());
    // Laid out in the texture's pixels: the frame reaches near its edges, and
    // nothing lies outside it.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const auto& v : overlay.vertices()) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    EXPECT_GE(lo.x, 0.0f);
    EXPECT_GE(lo.y, 0.0f);
    EXPECT_LE(hi.x, float(CertificateBuilder::kTextureWidth));
    EXPECT_LE(hi.y, float(CertificateBuilder::kTextureHeight));
    EXPECT_GT(hi.x - lo.x, 0.9f * CertificateBuilder::kTextureWidth);
    // The saved part is the top: nothing is drawn in the rows that are cut.
    EXPECT_GE(lo.y, float(CertificateBuilder::kTextureHeight -
                          SaveTextureToDesktop::kDefaultCertificateHeight));

    auto& overlayPainter = *capture.gameObject().getComponent<CertificateOverlay>();
    // Without fonts there are no glyphs to look for. The layout checks above have already run by
    // then, so only the glyph check is skipped.
    if (!overlayPainter.fonts().available()) GTEST_SKIP() << "no fonts for the glyphs";
    bool glyphs = false;
    // A batch with a texture is taken as the sign of glyphs.
    for (const auto& b : overlay.batches()) glyphs = glyphs || b.texture != nullptr;
    EXPECT_TRUE(glyphs) << "the texts were drawn";
}

TEST_F(CertificateBuilderTest, ACopyOfTheCertificateCapturesOnItsOwn) {
    buildCertificate();
    GameObject& copy = world().instantiate(*world().find(CertificateBuilder::kRootName));
    // With the original gone, the copy cannot pass by borrowing the original's camera or texts.
    world().destroy(*world().find(CertificateBuilder::kRootName));
    step();
    auto* capture = copy.transform()
                        .find("CertificateCamera")
                        ->gameObject()
                        .getComponent<SaveTextureToDesktop>();
    ASSERT_NE(capture, nullptr);
    // The references inside the copy must lead to the copy's own objects: the camera on the same
    // object as the capture, and the time text under the copied root.
    EXPECT_EQ(&capture->_cameraWithRendTexture->gameObject(), &capture->gameObject());
    EXPECT_EQ(capture->timeText->gameObject().transform().root(), &copy.transform());
    // The fixture's helpers work through capture_, so it has to be moved from the destroyed
    // original to the copy before captureNow.
    capture_ = capture;
    captureNow();
    EXPECT_EQ(capture->timeText->text(), "12.3 s.");
    EXPECT_TRUE(std::filesystem::exists(shotPath()));
    EXPECT_EQ(recorder_->requests().size(), 1u);
}

}  // namespace
}  // namespace velorun
