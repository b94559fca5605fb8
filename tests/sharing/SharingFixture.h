#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Texture.h"
#include "platform/share/RecordingShareService.h"
#include "platform/ui/UiText.h"
#include "race/GameController.h"
#include "sharing/CertificateBuilder.h"
#include "sharing/SaveTextureToDesktop.h"
#include "sharing/SharingContext.h"

namespace velorun::test {

// A race scene reduced to what a certificate needs: the race controller with
// its title and clock, the certificate from CertificateBuilder, a data folder
// of its own and a share service that records. Frames are stepped by hand;
// without a renderer the camera's picture is whatever the test paints into
// its render texture.
class SharingFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kCaptureFrameLimit = 10;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir_ = std::filesystem::path(::testing::TempDir()) /
                   ("velorun-sharing-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(dataDir_);
        recorder_ = std::make_shared<RecordingShareService>();
        SharingContext::install(engine_.resources(), dataDir_, recorder_);
        GameObject& main = world().createObject(GameController::kObjectName);
        race_ = &main.addComponent<GameController>();
        race_->hud.levelText = &world().createObject("LevelText").addComponent<UiText>();
        race_->hud.levelText->setText("STAGE 5");
        race_->session().stageTitle = "STAGE 5";
        race_->session().timer = 12.34f;
    }
    void TearDown() override { std::filesystem::remove_all(dataDir_); }

    World& world() { return engine_.world(); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.step(kFrame);
    }

    SaveTextureToDesktop& buildCertificate() {
        capture_ = &CertificateBuilder::build(world(), engine_.resources(), race_);
        return *capture_;
    }
    Camera& camera() { return *capture_->_cameraWithRendTexture; }
    Texture& picture() { return *camera().targetTexture; }

    // Starts a capture and steps frames until it is over.
    void captureNow() {
        capture_->SaveCertificate();
        for (int i = 0; i < kCaptureFrameLimit && capture_->capturing(); ++i) step();
        ASSERT_FALSE(capture_->capturing()) << "the capture never finished";
    }

    std::filesystem::path shotPath() const { return dataDir_ / "Shot.jpg"; }
    std::optional<Texture> readShot() const {
        std::string error;
        auto image = ImageFile::read(shotPath(), error);
        EXPECT_TRUE(image) << error;
        return image;
    }

    Engine engine_;
    std::filesystem::path dataDir_;
    std::shared_ptr<RecordingShareService> recorder_;
    GameController* race_ = nullptr;
    SaveTextureToDesktop* capture_ = nullptr;
};

// JPEG keeps colours within a few steps on flat areas.
inline ::testing::AssertionResult closeColor(glm::u8vec4 actual, glm::u8vec4 expected,
                                             int tolerance = 6) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(int(actual[i]) - int(expected[i])) > tolerance) {
            return ::testing::AssertionFailure()
                   << "(" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                   << ") is not (" << int(expected.r) << "," << int(expected.g) << ","
                   << int(expected.b) << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace velorun::test
