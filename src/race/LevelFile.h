#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/XmlDocument.h"
#include "race/LevelEntry.h"

namespace velorun {

class Resources;

// The level definition file: one XML document, one element "L<number>A" per level, found
// anywhere in the document.
class LevelFile {
  public:
    static constexpr std::string_view kResourceName = "Levels";

    static std::string elementName(int level);

    // False (after one error line with the parser's message) for text that is not XML.
    // `where` names the text's file in that line.
    bool parse(std::string_view text, std::string_view where = kResourceName);
    // Loads the "Levels" text resource and parses it.
    bool load(const Resources& resources);
    bool loaded() const { return loaded_; }

    // The first element named after the level, flattened into its settings; nullopt (after
    // one error line) when the document has none.
    std::optional<LevelEntry> entry(int level) const;
    bool hasEntry(int level) const;

    const XmlDocument& document() const { return document_; }

  private:
    XmlDocument document_;
    bool loaded_ = false;
};

}  // namespace velorun
