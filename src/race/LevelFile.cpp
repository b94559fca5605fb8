/*
 * Turns the level file's text into a document and a level's element into a flat LevelEntry. load
 * passes the text to parse, whose result in loaded_ decides whether hasEntry and entry look into
 * the document at all.
 */
#include "race/LevelFile.h"

#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace velorun {

std::string LevelFile::elementName(int level) {
    return "L" + std::to_string(level) + "A";
}

bool LevelFile::parse(std::string_view text, std::string_view where) {
    std::string error;
    loaded_ = document_.parse(text, error);
    if (!loaded_) Log::error("Levels: {} is not an XML document: {}", where, error);
    return loaded_;
}

bool LevelFile::load(const Resources& resources) {
    const auto text = resources.loadText(kResourceName);
    if (!text) {
        // Cleared so that a document from an earlier load is no longer used after this failure.
        loaded_ = false;
        Log::error("Levels: the level file could not be read");
        return false;
    }
    return parse(*text, resources.textSource(kResourceName));
}

bool LevelFile::hasEntry(int level) const {
    return loaded_ && !document_.findFirst(elementName(level)).empty();
}

std::optional<LevelEntry> LevelFile::entry(int level) const {
    // An unloaded file and an absent element both end up as an empty node, so one error path
    // serves both. For level 12 the name looked up is "L12A".
    const XmlNode node = loaded_ ? document_.findFirst(elementName(level)) : XmlNode();
    if (node.empty()) {
        Log::error("Levels: no entry {} for level {}; nothing is built", elementName(level), level);
        return std::nullopt;
    }
    // Settings sit one level down, inside groups; anything directly under the entry is not one.
    std::vector<LevelElement> elements;
    for (XmlNode group = node.firstChild(); group; group = group.nextSibling()) {
        for (XmlNode setting = group.firstChild(); setting; setting = setting.nextSibling()) {
            elements.push_back({std::string(setting.name()), setting.text()});
        }
    }
    return LevelEntry(level, std::move(elements));
}

}  // namespace velorun
