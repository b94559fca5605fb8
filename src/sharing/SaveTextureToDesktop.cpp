/*
 * Runs a certificate capture as a routine spread over frames. SaveCertificate() starts capture(),
 * which sets the texts, waits for the frame to be drawn, has saveCertificate() cut and write the
 * picture, and then hands over to GeneralSharing. capturing_ ties the entry points together: it
 * turns away a second request, and it tells onDisable() whether there is a capture to abort. A
 * failed step returns through fail(), which keeps the reason in lastError_ and gives back false,
 * so capture() ends before sharing.
 */
#include "sharing/SaveTextureToDesktop.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/CloneMap.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/PixelReadback.h"
#include "platform/ui/UiText.h"
#include "shared/RaceControl.h"
#include "shared/TextFormat.h"
#include "sharing/CertificateOverlay.h"
#include "sharing/GeneralSharing.h"
#include "sharing/SharingContext.h"

namespace velorun {

namespace {
constexpr const char* kPartialSuffix = ".part";
}

// kSecondsSuffix is a string_view, so it is turned into a std::string before being appended.
std::string SaveTextureToDesktop::timeLabel(float secondsLeft) {
    return TextFormat::oneDecimal(secondsLeft) + std::string(kSecondsSuffix);
}

bool SaveTextureToDesktop::runOperation(std::string_view op) {
    return dispatch<SaveTextureToDesktop>(
        op, {{"SaveCertificate", &SaveTextureToDesktop::SaveCertificate}});
}

// Each component pointer of the class has to be listed here; one left out would not go through the
// map and would keep its old target.
void SaveTextureToDesktop::remap(const CloneMap& map) {
    _cameraWithRendTexture = map.mapComponent(_cameraWithRendTexture);
    share = map.mapComponent(share);
    thisCamera = map.mapComponent(thisCamera);
    stageText = map.mapComponent(stageText);
    timeText = map.mapComponent(timeText);
    gameControl = map.mapComponent(gameControl);
}

void SaveTextureToDesktop::onDisable() {
    // A capture does not outlive the component being switched off.
    if (!capturing_) return;
    // The stopped routine never reaches its own finish(), so it is called here. Without it the
    // camera would stay on and capturing_ would block later captures.
    stopAllRoutines();
    finish();
}

void SaveTextureToDesktop::SaveCertificate() {
    if (capturing_) {
        Log::info("certificate: a capture is already running");
        return;
    }
    startRoutine(capture());
}

Routine SaveTextureToDesktop::capture() {
    capturing_ = true;
    // This is the camera on the component's own object, switched on for the capture and off in
    // finish(). It need not be the camera certificateCamera() returns, whose texture is read back.
    thisCamera = gameObject().getComponent<Camera>();
    if (thisCamera) thisCamera->setEnabled(true);
    // Texts and overlay are brought up to date before the wait, so that the frame drawn meanwhile
    // shows them.
    showResult();
    repaintOverlay();
    // The camera draws during this frame's render; its pixels are read back by then.
    co_await WaitEndOfFrame{};
    // The result is held back until finish() has run, so a failed save also switches the camera
    // off and allows a new capture.
    const bool saved = saveCertificate();
    co_await WaitFrame{};
    finish();
    if (!saved) co_return;
    // A component already set wins, then one on this object, then any in the world. What is found
    // stays in share for the next capture.
    if (!share) share = gameObject().getComponent<GeneralSharing>();
    if (!share) share = world().findObjectOfType<GeneralSharing>();
    if (share) {
        share->OnShareTextWithImage();
    } else {
        Log::error("certificate: no sharing component; the certificate is saved only");
    }
}

void SaveTextureToDesktop::finish() {
    if (thisCamera) thisCamera->setEnabled(false);
    capturing_ = false;
}

void SaveTextureToDesktop::showResult() {
    if (!gameControl) {
        Log::error("certificate: no race controller; the certificate shows its texts as they are");
        return;
    }
    const RaceSession& race = gameControl->session();
    if (stageText) stageText->setText(race.stageTitle);
    if (timeText) timeText->setText(timeLabel(race.timer));
}

void SaveTextureToDesktop::repaintOverlay() {
    if (Camera* camera = certificateCamera()) {
        if (auto* overlay = camera->gameObject().getComponent<CertificateOverlay>()) {
            overlay->repaint();
        }
    }
}

// Looks the camera up by name only while the pointer is null. A failed lookup is not remembered,
// so the next call searches again.
Camera* SaveTextureToDesktop::certificateCamera() {
    if (!_cameraWithRendTexture) {
        if (GameObject* o = world().find(kCertificateCameraName)) {
            _cameraWithRendTexture = o->getComponent<Camera>();
        }
    }
    return _cameraWithRendTexture;
}

bool SaveTextureToDesktop::fail(std::string message) {
    lastError_ = std::move(message);
    // Logged from lastError_, because message has been moved from by now.
    Log::error("certificate: {}", lastError_);
    return false;
}

bool SaveTextureToDesktop::saveCertificate() {
    Camera* camera = certificateCamera();
    if (!camera)
        return fail(
            fmt::format("no camera to capture (no \"{}\" in the scene)", kCertificateCameraName));
    const Texture* picture = camera->targetTexture.get();
    if (!picture || picture->width() <= 0 || picture->height() <= 0) {
        return fail(
            fmt::format("the camera on \"{}\" has no render texture", camera->gameObject().name()));
    }
    const int rows = _heightInPixelsOfCertificate;
    // A texture exactly as high as the certificate passes. With the default of 1488 rows, one 1920
    // pixels high is cut and one 1024 high is refused.
    if (rows <= 0 || rows > picture->height()) {
        return fail(
            fmt::format("the render texture is {}x{} pixels; a certificate {} pixels high cannot "
                        "be cut from it",
                        picture->width(), picture->height(), rows));
    }
    croppedTex = std::make_shared<Texture>(PixelReadback::cropTopRows(*picture, rows));
    croppedTex->setName("Certificate");
    // Done before encoding, since JPEG has no alpha channel to carry the transparency.
    PixelReadback::replaceTransparent(*croppedTex, PixelReadback::toBytes(camera->backgroundColor));
    if (!writeJpeg(*croppedTex)) return false;
    // Reached only with the new file in place: a failure leaves the count alone. croppedTex,
    // however, already holds the new picture even when writing it fails.
    ++saved_;
    lastError_.clear();
    return true;
}

// Written beside the target and renamed over it, so a reader never sees half a
// picture and a failed write keeps the previous certificate.
bool SaveTextureToDesktop::writeJpeg(const Texture& image) {
    const SharingContext& context = SharingContext::of(engine());
    const std::filesystem::path path = context.certificatePath();
    std::error_code ec;
    std::filesystem::create_directories(context.dataFolder(), ec);
    if (ec)
        return fail(
            fmt::format("cannot create {}: {}", context.dataFolder().string(), ec.message()));
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!JpegEncoder::encode(image, bytes, error, kJpegQuality)) return fail(error);
    std::filesystem::path partial = path;
    // Appends to the name, giving Shot.jpg.part in the same folder as the target, so the rename
    // does not cross file systems.
    partial += kPartialSuffix;
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        // Closing flushes what is still buffered, so a full disk shows up in the check below. A
        // failed open or write leaves the stream in error too, so one check covers all three.
        file.close();
        if (!file) {
            std::filesystem::remove(partial, ec);
            return fail("cannot write " + partial.string());
        }
    }
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        // The text is taken first because the remove() below reuses ec and would overwrite the
        // reason.
        const std::string reason = ec.message();
        std::filesystem::remove(partial, ec);
        return fail(fmt::format("cannot replace {}: {}", path.string(), reason));
    }
    Log::info("certificate saved to {}", path.string());
    return true;
}

}  // namespace velorun
