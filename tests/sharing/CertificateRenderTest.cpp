#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/GlRenderer.h"
#include "platform/render/GlTestContext.h"
#include "platform/render/Light.h"
#include "platform/render/PixelReadback.h"
#include "platform/ui/FontAtlas.h"
#include "sharing/CertificateOverlay.h"
#include "sharing/SharingFixture.h"

namespace velorun {
namespace {

using test::SharingFixture;

struct Area {
    int fromTop, toTop;  // rows counted from the top of the saved image
    int fromX, toX;
};

// Pixels of an area that differ clearly from the paper (every second column).
int inkIn(const Texture& shot, const Area& a, glm::u8vec4 paper) {
    int ink = 0;
    for (int row = a.fromTop; row < a.toTop; ++row) {
        const int y = shot.height() - 1 - row;
        for (int x = a.fromX; x < a.toX; x += 2) {
            const glm::ivec3 d = glm::ivec3(shot.pixel(x, y)) - glm::ivec3(paper);
            ink += std::abs(d.r) + std::abs(d.g) + std::abs(d.b) > 90;
        }
    }
    return ink;
}

class CertificateRenderTest : public SharingFixture {
  protected:
    void SetUp() override {
        SharingFixture::SetUp();
        std::string why;
        if (!context_.open(why)) GTEST_SKIP() << "no OpenGL: " << why;
        std::string error;
        renderer_ = GlRenderer::create(error);
        ASSERT_TRUE(renderer_) << error;
        engine_.screen().width = 0;  // no window: only the certificate's texture is drawn
        engine_.screen().height = 0;
        engine_.setRenderer(renderer_.get());
        world().createObject("Sun").addComponent<Light>().transform().setEulerAngles(
            {50.0f, -30.0f, 0.0f});
    }
    void TearDown() override {
        engine_.setRenderer(nullptr);
        SharingFixture::TearDown();
    }

    test::GlTestContext context_;
    std::unique_ptr<GlRenderer> renderer_;
};

TEST_F(CertificateRenderTest, ShowsTheRiderTheTitlesAndTheTime) {
    buildCertificate();
    captureNow();
    auto shot = readShot();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->height(), SaveTextureToDesktop::kDefaultCertificateHeight);
    const glm::u8vec4 paper = PixelReadback::toBytes(camera().backgroundColor);
    // Beside the rider the sheet is paper: the camera's background fills the picture.
    EXPECT_TRUE(test::closeColor(shot->pixel(150, shot->height() - 700), paper, 10));
    // Inside the frame, between the ribbon and the plaque; then the name, then inside the plaque.
    const Area rider{480, 1050, 100, 980};
    const Area name{130, 230, 100, 980};
    const Area time{1260, 1330, 260, 820};
    EXPECT_GT(inkIn(*shot, rider, paper), 20000) << "the rider on the podium";
    if (!capture_->gameObject().getComponent<CertificateOverlay>()->fonts().available()) {
        GTEST_SKIP() << "no fonts for the texts";
    }
    EXPECT_GT(inkIn(*shot, name, paper), 5000) << "the game's name";
    EXPECT_GT(inkIn(*shot, time, paper), 3000) << "the time";
}

}  // namespace
}  // namespace velorun
