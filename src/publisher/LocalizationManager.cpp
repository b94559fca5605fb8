/*
 * Holds the overlay's texts in two dictionaries and the language code that picks between them. The
 * first GetInstance() creates the manager, loads the texts, stores a language if the profile has
 * none and then adopts the stored one; later calls only switch the preference store. load() splits
 * the text into lines, and addLine() files each line's two texts under its key.
 */
#include "publisher/LocalizationManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "publisher/Channel.h"
#include "publisher/Constant.h"
#include "shared/ProfileKeys.h"

namespace velorun {

namespace {

constexpr char kFieldSeparator = '=';
constexpr char kLineSeparator = '\n';
// Key, Chinese text and English text, in that order.
constexpr int kFields = 3;

// The channel the host reports, or the test-mode answer when no bridge is alive.
std::string channel() {
    Constant* bridge = Constant::instance();
    return bridge ? bridge->getChannel() : std::string(Channel::None);
}

}  // namespace

std::unique_ptr<LocalizationManager> LocalizationManager::instance_;

LocalizationManager& LocalizationManager::GetInstance(Engine& engine) {
    if (instance_) {
        // The store of the engine that asks: tests run several engines in one process.
        instance_->prefs_ = &engine.prefs();
        return *instance_;
    }
    instance_ = std::make_unique<LocalizationManager>();
    LocalizationManager& m = *instance_;
    m.prefs_ = &engine.prefs();
    if (auto text = engine.resources().loadText(kResource)) {
        m.load(*text);
    } else {
        Log::error("overlay texts '{}' are missing; overlay labels stay as they are", kResource);
    }
    Prefs& prefs = engine.prefs();
    // Only a missing key is filled in, so a language stored earlier, such as by the health notice,
    // is kept.
    if (!prefs.hasKey(ProfileKeys::OverlayLang)) {
        const bool overseas = channel() == Channel::Overseas;
        prefs.setString(ProfileKeys::OverlayLang, overseas ? english : chinese);
    }
    m.setLang(prefs.getString(ProfileKeys::OverlayLang));
    return m;
}

void LocalizationManager::setLang(std::string_view lan) {
    language = std::string(lan);
    if (prefs_) prefs_->setString(ProfileKeys::OverlayLang, lan);
}

const std::string* LocalizationManager::GetValue(std::string_view key) const {
    // Every code other than "zh" reads the English texts. An unknown key gives nullptr, which
    // callers have to check.
    const Dictionary& dic = language == chinese ? dic1 : dic2;
    const auto found = dic.find(key);
    return found == dic.end() ? nullptr : &found->second;
}

int LocalizationManager::load(std::string_view text) {
    int added = 0;
    int lineNumber = 0;
    std::size_t begin = 0;
    // The bound includes the size itself: for "a=b=c" plus a line feed, the second pass starts at
    // 6, the size, finds the empty rest and skips it. An empty line in the middle does reach
    // addLine() and is reported.
    while (begin <= text.size()) {
        std::size_t end = text.find(kLineSeparator, begin);
        if (end == std::string_view::npos) end = text.size();
        ++lineNumber;
        const std::string_view line = text.substr(begin, end - begin);
        // A final line feed leaves nothing after it; that is not an entry.
        if (!(line.empty() && end == text.size()) && addLine(line, lineNumber)) ++added;
        begin = end + 1;
    }
    return added;
}

bool LocalizationManager::addLine(std::string_view line, int lineNumber) {
    std::string_view fields[kFields];
    std::size_t begin = 0;
    for (int f = 0; f < kFields; ++f) {
        // For "k=a" the second field ends at 3 and begin becomes 4, past the size, so the third is
        // missing. "k==" passes with two empty texts, and anything after a third separator is
        // dropped.
        if (begin > line.size()) {
            Log::error("{} line {}: fewer than three fields; skipped", kResource, lineNumber);
            return false;
        }
        std::size_t end = line.find(kFieldSeparator, begin);
        if (end == std::string_view::npos) end = line.size();
        fields[f] = line.substr(begin, end - begin);
        begin = end + 1;
    }
    const std::string key(fields[0]);
    // Checked before either insertion, so both dictionaries keep the texts of the same line.
    if (dic1.contains(key)) {
        Log::error("{} line {}: key '{}' repeated; the first entry stays", kResource, lineNumber,
                   key);
        return false;
    }
    dic1.emplace(key, fields[1]);
    dic2.emplace(key, fields[2]);
    return true;
}

}  // namespace velorun
