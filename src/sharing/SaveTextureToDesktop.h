#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/render/JpegEncoder.h"
#include "platform/render/Texture.h"

namespace velorun {

class Camera;
class GeneralSharing;
class RaceControl;
class UiText;

// Makes the stage certificate: writes the stage title and the time left into
// the certificate's texts, lets the certificate camera render one frame into
// its render texture, cuts the top rows of that picture, fills what the camera
// left fully transparent with its background colour, writes the JPEG to
// <data folder>/Shot.jpg (SharingContext) and, on the next frame, shares it.
// A picture shorter than the certificate, a missing camera or texture, or a
// file that cannot be written ends the capture with one error line and
// nothing shared. One capture runs at a time.
class SaveTextureToDesktop : public ComponentOf<SaveTextureToDesktop> {
  public:
    static constexpr int kDefaultCertificateHeight = 1488;
    static constexpr std::string_view kCertificateCameraName = "CertificateCamera";
    static constexpr std::string_view kSecondsSuffix = " s.";
    static constexpr int kJpegQuality = JpegEncoder::kDefaultQuality;

    // The camera rendering the certificate; when unset, the one on "CertificateCamera".
    Camera* _cameraWithRendTexture = nullptr;
    // Rows cut from the top of the render texture.
    int _heightInPixelsOfCertificate = kDefaultCertificateHeight;
    std::shared_ptr<Texture> croppedTex;
    GeneralSharing* share = nullptr;
    Camera* thisCamera = nullptr;
    UiText* stageText = nullptr;
    UiText* timeText = nullptr;
    RaceControl* gameControl = nullptr;

    // "12.3 s." for 12.34 s left.
    static std::string timeLabel(float secondsLeft);

    // Starts a capture; it finishes over the next two frames.
    void SaveCertificate();
    bool runOperation(std::string_view op) override;
    void remap(const CloneMap& map) override;
    void onDisable() override;

    bool capturing() const { return capturing_; }
    // Certificates written by this component, and the reason the last capture failed.
    int savedCount() const { return saved_; }
    const std::string& lastError() const { return lastError_; }

  private:
    Routine capture();
    void showResult();
    void repaintOverlay();
    Camera* certificateCamera();
    bool saveCertificate();
    bool writeJpeg(const Texture& image);
    bool fail(std::string message);
    void finish();

    bool capturing_ = false;
    int saved_ = 0;
    std::string lastError_;
};

}  // namespace velorun
