/*
 * Gives sharing code one place to find the data folder and the share service. of() looks the
 * context up in Resources under a fixed name; when there is none it builds one from
 * fallbackFolder() and installs it, so later calls get the same one.
 */
#include "sharing/SharingContext.h"

#include <system_error>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/share/DesktopShareService.h"

namespace velorun {

namespace {

constexpr const char* kTemporaryFolder = "velorun";

std::filesystem::path fallbackFolder(Engine& engine) {
    const std::filesystem::path& profile = engine.prefs().path();
    // A profile at /data/profile.db gives /data; an in-memory one has no folder and falls through
    // to the temporary one.
    if (!profile.empty() && profile != std::filesystem::path(Prefs::memoryPath)) {
        return profile.parent_path();
    }
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    // The folder is only named here, not created; writeJpeg() creates it before writing.
    return (ec ? std::filesystem::path("/tmp") : temp) / kTemporaryFolder;
}

}  // namespace

SharingContext::SharingContext(std::filesystem::path dataFolder,
                               std::shared_ptr<ShareService> service)
    : dataFolder_(std::move(dataFolder)), service_(std::move(service)) {
    // service() dereferences the pointer unchecked, so it must not stay null.
    if (!service_) service_ = std::make_shared<DesktopShareService>();
}

std::filesystem::path SharingContext::certificatePath() const {
    return dataFolder_ / kCertificateFileName;
}

std::shared_ptr<SharingContext> SharingContext::install(Resources& resources,
                                                        std::filesystem::path dataFolder,
                                                        std::shared_ptr<ShareService> service) {
    auto context = std::make_shared<SharingContext>(std::move(dataFolder), std::move(service));
    resources.add<SharingContext>(kResourceName, context);
    return context;
}

SharingContext& SharingContext::of(Engine& engine) {
    // The reference relies on Resources keeping the context, as the local pointer ends with this
    // call. Fetch it anew rather than hold it across an install().
    if (auto context = engine.resources().get<SharingContext>(kResourceName)) return *context;
    std::filesystem::path folder = fallbackFolder(engine);
    Log::info("sharing: no share service set up; the certificate goes to {}", folder.string());
    return *install(engine.resources(), std::move(folder), nullptr);
}

}  // namespace velorun
