// The overlay's language file: lines of key=Chinese=English, broken in any way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Log.h"
#include "publisher/LocalizationManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    velorun::Log::setQuiet(true);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    velorun::LocalizationManager manager;
    const int added = manager.load(text);
    if (added < 0 || static_cast<std::size_t>(added) != manager.size()) std::abort();
    // Every key that the file starts a line with is looked up in both languages.
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(begin, end - begin);
        const std::string_view key = line.substr(0, line.find('='));
        for (std::string_view lang :
             {velorun::LocalizationManager::chinese, velorun::LocalizationManager::english}) {
            manager.setLang(lang);
            if (const std::string* value = manager.GetValue(key)) (void)value->size();
        }
        begin = end + 1;
    }
    return 0;
}
