#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace velorun {

class Engine;
class Prefs;

// The publisher overlay's own language, "zh" or "en", kept in profile "lang", and its texts,
// read once from the resource "My/lang" (lines of key=Chinese=English).
class LocalizationManager {
  public:
    static constexpr std::string_view chinese = "zh";
    static constexpr std::string_view english = "en";
    static constexpr const char* kResource = "My/lang";

    // The run's manager, made on first use: the texts are read and, when the profile has no
    // "lang" yet, the channel's default is written ("en" overseas, "zh" elsewhere).
    static LocalizationManager& GetInstance(Engine& engine);
    // The manager if one was made, else nullptr.
    static LocalizationManager* existing() { return instance_.get(); }
    // For tests: forget the manager so the next GetInstance builds a fresh one.
    static void resetForTests() { instance_.reset(); }

    // Switches the overlay language and stores it in "lang".
    void setLang(std::string_view lan);
    // The text of a key in the current language: Chinese for "zh", English for any other
    // code; nullptr when the key is missing.
    const std::string* GetValue(std::string_view key) const;

    // Adds the entries of a language file; a line with fewer than three fields, or a key
    // already read, is skipped with one error line. Returns the number of entries added.
    int load(std::string_view text);
    std::size_t size() const { return dic1.size(); }

    std::string language{chinese};

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    using Dictionary = std::unordered_map<std::string, std::string, Hash, std::equal_to<>>;

    bool addLine(std::string_view line, int lineNumber);

    static std::unique_ptr<LocalizationManager> instance_;

    Prefs* prefs_ = nullptr;
    Dictionary dic1;  // key -> Chinese
    Dictionary dic2;  // key -> English
};

}  // namespace velorun
