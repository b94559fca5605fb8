#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace velorun {

// Data the game finds by name: text files under the assets folder, and assets the game
// generates at start-up (meshes, textures, sounds...) registered by type and name.
class Resources {
  public:
    // Extensions tried, in order, after the name as given: "Levels" finds Levels.xml.
    static constexpr std::string_view textExtensions[] = {".xml", ".txt"};

    // $VELORUN_ASSETS when set, else the assets folder of the source tree.
    static std::filesystem::path defaultRoot();

    Resources() : Resources(defaultRoot()) {}
    explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }

    // The text of <root>/<name>, or <root>/<name>.xml, or <root>/<name>.txt (the first regular
    // file found). Names are relative with "/" separators and may not climb out of the root.
    // Missing or unreadable: nullopt and one error line naming the paths tried.
    std::optional<std::string> loadText(std::string_view name) const;
    // The path of the file loadText reads for this name, for messages about its contents; the
    // name itself when there is none. Logs nothing.
    std::string textSource(std::string_view name) const;

    // Registers a generated asset; a second add under the same type and name replaces it.
    template <class T>
    void add(const std::string& name, std::shared_ptr<T> asset) {
        assets_[std::type_index(typeid(T))][name] = std::move(asset);
    }

    // The asset registered under this type and name, or nullptr.
    template <class T>
    std::shared_ptr<T> get(std::string_view name) const {
        const auto byType = assets_.find(std::type_index(typeid(T)));
        if (byType == assets_.end()) return nullptr;
        const auto found = byType->second.find(name);
        if (found == byType->second.end()) return nullptr;
        return std::static_pointer_cast<T>(found->second);
    }

    void clearAssets() { assets_.clear(); }

  private:
    // <root>/<name>, then with each text extension, in the order loadText tries them.
    std::vector<std::filesystem::path> textCandidates(std::string_view name) const;

    using Named = std::map<std::string, std::shared_ptr<void>, std::less<>>;

    std::filesystem::path root_;
    std::map<std::type_index, Named> assets_;
};

}  // namespace velorun
