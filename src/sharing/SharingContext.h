#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

namespace velorun {

class Engine;
class Resources;
class ShareService;

// What sharing needs from the run: the game's data folder (the profile
// folder, Prefs::defaultDataDir() or --data-dir), where the certificate is
// written, and the platform's share service. The app installs it once after
// opening the profile:
//     SharingContext::install(engine.resources(), dataDir,
//                             std::make_shared<DesktopShareService>(options));
// It lives in Resources, so it outlasts scene loads.
class SharingContext {
  public:
    static constexpr const char* kResourceName = "Sharing";
    static constexpr std::string_view kCertificateFileName = "Shot.jpg";

    SharingContext(std::filesystem::path dataFolder, std::shared_ptr<ShareService> service);

    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    // <data folder>/Shot.jpg
    std::filesystem::path certificatePath() const;
    ShareService& service() const { return *service_; }
    const std::shared_ptr<ShareService>& sharedService() const { return service_; }

    // Registers (or replaces) the run's context. A null service becomes a
    // desktop one that only tells.
    static std::shared_ptr<SharingContext> install(Resources& resources,
                                                   std::filesystem::path dataFolder,
                                                   std::shared_ptr<ShareService> service);
    // The installed context. When the app installed none: the folder of the
    // profile file (a temporary folder for an in-memory profile) and a desktop
    // service that only tells, installed on first use with one information line.
    static SharingContext& of(Engine& engine);

  private:
    std::filesystem::path dataFolder_;
    std::shared_ptr<ShareService> service_;
};

}  // namespace velorun
