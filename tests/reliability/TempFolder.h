#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace velorun::test {

// A fresh folder under /tmp, removed with everything in it at the end of the scope.
class TempFolder {
  public:
    TempFolder() {
        char pattern[] = "/tmp/velorun-reliability-XXXXXX";
        const char* made = mkdtemp(pattern);
        path_ = made ? made : "/tmp";
    }
    ~TempFolder() {
        std::error_code ec;
        // Permissions taken away by a case come back first, so nothing is left behind.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ec)) {
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
        }
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace velorun::test
