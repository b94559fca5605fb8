/*
 * Follows a certificate capture from the request to the shared file. SaveCertificate writes the
 * texts and switches the camera on; at the end of that frame the picture is read, cut to its top
 * rows and saved as a JPEG; in the next frame the camera goes off and the file is shared. The
 * tests paint the texture by hand where they need known pixels, run the frames with step or
 * captureNow, and then look at the file, the recorded share requests and the log. Failed and
 * interrupted captures must leave the camera off and share nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/render/PixelReadback.h"
#include "sharing/SharingFixture.h"

namespace velorun {
namespace {

using test::closeColor;
using test::SharingFixture;

// The drawn colours differ widely in their strongest channel, so the small changes made by JPEG
// compression cannot turn one into another.
const glm::u8vec4 kRed{220, 30, 30, 255};
const glm::u8vec4 kBlue{30, 30, 220, 255};
const glm::u8vec4 kGreen{30, 200, 60, 255};
const glm::u8vec4 kTransparent{0, 0, 0, 0};

// Counts log entries, not occurrences: each error that mentions "certificate" adds 1 through the
// bool, and unrelated errors add 0.
std::size_t certificateErrors(const Log::Capture& log) {
    std::size_t n = 0;
    for (const std::string& e : log.errors()) n += e.find("certificate") != std::string::npos;
    return n;
}

TEST(CertificateTimeLabel, ShowsTheTimeLeftWithOneDecimalAndSeconds) {
    struct Case {
        float secondsLeft;
        const char* shown;
    };
    // The value is rounded, not cut, so 59.96 shows as 60.0. A clock slightly below zero shows as
    // 0.0 without a minus sign.
    const Case cases[] = {
        {12.34f, "12.3 s."},  {0.0f, "0.0 s."},   {59.96f, "60.0 s."},
        {100.0f, "100.0 s."}, {-0.01f, "0.0 s."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveTextureToDesktop::timeLabel(c.secondsLeft), c.shown) << c.secondsLeft;
    }
}

class CertificateCaptureTest : public SharingFixture {};

TEST_F(CertificateCaptureTest, WritesTheStageTitleAndTimeLeftOnTheCertificate) {
    SaveTextureToDesktop& capture = buildCertificate();
    // The texts are set within this call, so no frame has to pass before they are checked.
    capture.SaveCertificate();
    EXPECT_EQ(capture.stageText->text(), "STAGE 5");
    EXPECT_EQ(capture.timeText->text(), "12.3 s.");
}

TEST_F(CertificateCaptureTest, ReadsTheClockOfTheRaceItWasGivenAtCaptureTime) {
    SaveTextureToDesktop& capture = buildCertificate();
    // Changed after the certificate was built, so a time copied while building would show 12.3
    // instead of 3.0.
    race_->session().timer = 3.0f;
    capture.SaveCertificate();
    EXPECT_EQ(capture.gameControl, race_);
    EXPECT_EQ(capture.timeText->text(), "3.0 s.");
}

TEST_F(CertificateCaptureTest, RendersSavesThenSharesOverTwoFrames) {
    SaveTextureToDesktop& capture = buildCertificate();
    // A frame without a request comes first, to show that the camera stays off by itself.
    step();
    ASSERT_FALSE(camera().enabled()) << "the certificate camera draws only during a capture";

    capture.SaveCertificate();
    EXPECT_TRUE(camera().enabled());
    EXPECT_FALSE(std::filesystem::exists(shotPath())) << "saved before the frame was drawn";

    step();  // drawn, read, cut and saved at the end of this frame
    EXPECT_TRUE(std::filesystem::exists(shotPath()));
    // The save and the share fall in different frames, so after the first step the file exists but
    // no request has been recorded.
    EXPECT_TRUE(recorder_->empty()) << "shared in the frame of the save";
    EXPECT_TRUE(camera().enabled());

    step();  // the next frame: camera off, shared
    EXPECT_FALSE(camera().enabled());
    ASSERT_EQ(recorder_->requests().size(), 1u);
    ASSERT_TRUE(recorder_->last().stream.has_value());
    EXPECT_EQ(*recorder_->last().stream, shotPath());
    EXPECT_FALSE(capture.capturing());
    EXPECT_EQ(capture.savedCount(), 1);
}

TEST_F(CertificateCaptureTest, SavesTheTopRowsAsAJpegOfTheTextureWidth) {
    buildCertificate();
    const int height = picture().height();
    const int width = picture().width();
    // The top 1488 rows red, the rows below (cut off) blue.
    for (int y = 0; y < height; ++y) {
        // Row 0 is at the bottom. With 1600 rows and 1488 kept, rows 112 to 1599 become red and
        // rows 0 to 111 blue.
        const bool kept = y >= height - SaveTextureToDesktop::kDefaultCertificateHeight;
        for (int x = 0; x < width; ++x) picture().setPixel(x, y, kept ? kRed : kBlue);
    }
    captureNow();
    auto shot = readShot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), width);
    EXPECT_EQ(shot->height(), SaveTextureToDesktop::kDefaultCertificateHeight);
    // The first and last rows matter most: a cut that began too low would bring blue into one edge
    // of the saved picture.
    for (int y : {0, shot->height() / 2, shot->height() - 1}) {
        EXPECT_TRUE(closeColor(shot->pixel(width / 2, y), kRed)) << "row " << y;
    }
    EXPECT_EQ(capture_->croppedTex->height(), SaveTextureToDesktop::kDefaultCertificateHeight);
}

TEST_F(CertificateCaptureTest, CutsAsManyRowsAsTheHeightSetOnTheScene) {
    // One row is the smallest cut, and the full texture height is the largest that still fits.
    for (int rows : {1, 700, CertificateBuilder::kTextureHeight}) {
        SCOPED_TRACE(rows);
        SaveTextureToDesktop& capture = buildCertificate();
        capture._heightInPixelsOfCertificate = rows;
        captureNow();
        auto shot = readShot();
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->height(), rows);
        EXPECT_EQ(shot->width(), CertificateBuilder::kTextureWidth);
        // Clears the certificate and lets a frame pass, so that the next round's lookups by name
        // do not meet the old one.
        world().destroy(*world().find(CertificateBuilder::kRootName));
        step();
    }
}

TEST_F(CertificateCaptureTest, ASecondCaptureReplacesTheFile) {
    buildCertificate();
    picture().fill(kRed);
    captureNow();
    picture().fill(kGreen);
    captureNow();

    auto shot = readShot();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(closeColor(shot->pixel(10, 10), kGreen));
    EXPECT_EQ(capture_->savedCount(), 2);
    EXPECT_EQ(recorder_->requests().size(), 2u);
    // Listing the whole directory also catches temporary files, which a check of the one path
    // would miss.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir_)) {
        files.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(files, std::vector<std::string>{"Shot.jpg"}) << "nothing but the certificate is left";
}

TEST_F(CertificateCaptureTest, FullyTransparentPixelsTakeTheBackgroundColour) {
    buildCertificate();
    picture().fill(kTransparent);
    // A drawn block in the saved part, and a nearly transparent pixel that is kept as drawn.
    const int top = picture().height() - 1;
    for (int y = top - 200; y <= top - 100; ++y) {
        for (int x = 100; x < 300; ++x) picture().setPixel(x, y, kRed);
    }
    captureNow();
    auto shot = readShot();
    ASSERT_TRUE(shot);
    // The camera keeps its background as a float colour; the saved pixels are bytes, so it is
    // converted before comparing.
    const glm::u8vec4 background = PixelReadback::toBytes(camera().backgroundColor);
    EXPECT_TRUE(closeColor(shot->pixel(800, 700), background));
    // The saved picture starts at texture row 112. Its row 1488 - 150 = 1338 is texture row 1450,
    // which lies inside the red block.
    EXPECT_TRUE(closeColor(shot->pixel(200, shot->height() - 150), kRed));
}

TEST_F(CertificateCaptureTest, ACertificateTallerThanThePictureIsAClearErrorAndNothingIsShared) {
    // One row too many, none and a negative number are all refused. The message must name both the
    // picture's size and the height asked for.
    for (int rows : {CertificateBuilder::kTextureHeight + 1, 0, -3}) {
        SCOPED_TRACE(rows);
        SaveTextureToDesktop& capture = buildCertificate();
        capture._heightInPixelsOfCertificate = rows;
        // Created anew in each round, so the count of 1 belongs to this height alone.
        Log::Capture log;
        captureNow();
        EXPECT_EQ(certificateErrors(log), 1u);
        EXPECT_NE(capture.lastError().find("1080x1600"), std::string::npos) << capture.lastError();
        EXPECT_NE(capture.lastError().find(std::to_string(rows)), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(shotPath()));
        EXPECT_TRUE(recorder_->empty());
        // A failed capture must switch the camera off as well, or it would go on drawing every
        // frame.
        EXPECT_FALSE(camera().enabled());
        EXPECT_EQ(capture.savedCount(), 0);
        world().destroy(*world().find(CertificateBuilder::kRootName));
        step();
    }
}

TEST_F(CertificateCaptureTest, AFailedCaptureKeepsThePreviousCertificate) {
    SaveTextureToDesktop& capture = buildCertificate();
    picture().fill(kRed);
    captureNow();
    // Twice the texture's height cannot be cut, so this capture fails. The file from the first one
    // must remain, and the request count stays at 1.
    capture._heightInPixelsOfCertificate = CertificateBuilder::kTextureHeight * 2;
    captureNow();
    auto shot = readShot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->height(), SaveTextureToDesktop::kDefaultCertificateHeight);
    EXPECT_EQ(recorder_->requests().size(), 1u);
}

TEST_F(CertificateCaptureTest, WithoutACameraOrPictureTheCaptureEndsWithAnError) {
    struct Case {
        const char* name;
        bool removeCamera;
        bool removeTexture;
    };
    const Case cases[] = {{"no camera", true, false}, {"no render texture", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveTextureToDesktop& capture = buildCertificate();
        if (c.removeCamera) {
            capture._cameraWithRendTexture = nullptr;
            // Clearing the pointer is not enough, because the capture then looks for the camera by
            // its name; renaming the object makes that search fail too.
            world().find(SaveTextureToDesktop::kCertificateCameraName)->setName("SomethingElse");
        }
        if (c.removeTexture) camera().targetTexture.reset();
        Log::Capture log;
        captureNow();
        EXPECT_EQ(certificateErrors(log), 1u);
        EXPECT_FALSE(capture.lastError().empty());
        EXPECT_FALSE(std::filesystem::exists(shotPath()));
        EXPECT_TRUE(recorder_->empty());
        world().destroy(*world().find(CertificateBuilder::kRootName));
        step();
    }
}

TEST_F(CertificateCaptureTest, FindsTheCertificateCameraByNameWhenNotSet) {
    SaveTextureToDesktop& capture = buildCertificate();
    Camera* expected = capture._cameraWithRendTexture;
    capture._cameraWithRendTexture = nullptr;
    captureNow();
    // The camera found by name is stored in the field, where it can be compared with the one wired
    // at the start.
    EXPECT_EQ(capture._cameraWithRendTexture, expected);
    EXPECT_TRUE(std::filesystem::exists(shotPath()));
}

TEST_F(CertificateCaptureTest, ATapDuringACaptureDoesNotStartAnother) {
    SaveTextureToDesktop& capture = buildCertificate();
    capture.SaveCertificate();
    // Ignored, as the first capture is still running. Three frames are more than the two a capture
    // needs, so the later call starts a new one: three calls, two saves.
    capture.SaveCertificate();
    step(3);
    capture.SaveCertificate();
    step(3);
    EXPECT_EQ(capture.savedCount(), 2);
    EXPECT_EQ(recorder_->requests().size(), 2u);
}

TEST_F(CertificateCaptureTest, SwitchingTheCaptureOffMidwayEndsIt) {
    SaveTextureToDesktop& capture = buildCertificate();
    capture.SaveCertificate();
    // Disabling takes effect at once: capturing ends and the camera goes off before any frame is
    // stepped. The three frames afterwards show that no save or share was left waiting.
    capture.setEnabled(false);
    EXPECT_FALSE(capture.capturing());
    EXPECT_FALSE(camera().enabled());
    step(3);
    EXPECT_FALSE(std::filesystem::exists(shotPath()));
    EXPECT_TRUE(recorder_->empty());
}

TEST_F(CertificateCaptureTest, IsBindableByOperationName) {
    SaveTextureToDesktop& capture = buildCertificate();
    // Starts the capture by its name in text form. A name that is not an operation returns false.
    EXPECT_TRUE(capture.runOperation("SaveCertificate"));
    EXPECT_TRUE(capture.capturing());
    EXPECT_FALSE(capture.runOperation("Shot"));
}

}  // namespace
}  // namespace velorun
