/*
 * Builds a share request from fixed texts and the certificate's path, and passes it to the sharing
 * context's service. The two public operations differ in their subject and meet in
 * shareWithSubject; runOperation makes them callable by name. Separately, the component holds a
 * subscription on a ScreenshotHandler while enabled, and a subscription_ of 0 means there is none.
 */
#include "sharing/GeneralSharing.h"

#include <filesystem>
#include <system_error>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/share/ShareRequest.h"
#include "platform/share/ShareService.h"
#include "sharing/ScreenshotHandler.h"
#include "sharing/SharingContext.h"

namespace velorun {

void GeneralSharing::onEnable() {
    // A handler on this object is preferred to one elsewhere in the world. With neither,
    // subscription_ stays 0 and onDisable has nothing to undo.
    ScreenshotHandler* handler = gameObject().getComponent<ScreenshotHandler>();
    if (!handler) handler = world().findObjectOfType<ScreenshotHandler>();
    if (!handler) return;
    // Nothing to do when a gallery save finishes; the subscription keeps the
    // handler's listeners in step with this component's life.
    subscription_ = handler->ScreenshotFinishedSaving.subscribe([] {});
    screenshots_ = handler->handle();
}

void GeneralSharing::onDisable() {
    if (subscription_ == 0) return;
    // Resolved by handle: the handler may be gone already when the scene is released.
    if (auto* handler = dynamic_cast<ScreenshotHandler*>(world().resolveComponent(screenshots_))) {
        handler->ScreenshotFinishedSaving.unsubscribe(subscription_);
    }
    subscription_ = 0;
    screenshots_ = Handle{};
}

bool GeneralSharing::runOperation(std::string_view op) {
    return dispatch<GeneralSharing>(
        op, {{"OnShareTextWithImage", &GeneralSharing::OnShareTextWithImage},
             {"OnShareSimpleText", &GeneralSharing::OnShareSimpleText}});
}

void GeneralSharing::OnShareTextWithImage() {
    Log::info("Media Share");
    shareWithSubject(kSubjectWithImage);
}

void GeneralSharing::OnShareSimpleText() {
    shareWithSubject(kSubject);
}

void GeneralSharing::shareWithSubject(std::string_view subject) {
    SharingContext& context = SharingContext::of(engine());
    const std::filesystem::path path = context.certificatePath();
    ShareRequest request;
    request.subject = subject;
    request.title = kTitle;
    request.text = kText;
    std::error_code ec;
    // The overload with an error code does not throw on a file system error: it returns false, and
    // the request goes out without a stream.
    const bool exists = std::filesystem::is_regular_file(path, ec);
    if (exists) request.stream = path;
    Log::info("File exist : {}", exists);
    context.service().share(request);
}

}  // namespace velorun
