/*
 * Loads XML text into a pugixml tree and answers queries on it through XmlNode handles. A rejected
 * text leaves an empty tree and a message with its position, and both searches start at the
 * document node so that the top element can match too.
 */
#include "platform/XmlDocument.h"

#include <algorithm>

namespace velorun {

namespace {

// Defaults plus every blank text node, so an element's text comes back exactly as written.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata;

std::string describeFailure(std::string_view text, const pugi::xml_parse_result& result) {
    const auto offset =
        static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(result.offset, 0, text.size()));
    const std::string_view before = text.substr(0, offset);
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    const auto lastBreak = before.rfind('\n');
    const auto column = offset - (lastBreak == std::string_view::npos ? 0 : lastBreak + 1) + 1;
    return "XML error at offset " + std::to_string(offset) + " (line " + std::to_string(line) +
           ", column " + std::to_string(column) + "): " + result.description();
}

}  // namespace

bool XmlDocument::parse(std::string_view text, std::string& error) {
    const pugi::xml_parse_result result =
        document_.load_buffer(text.data(), text.size(), kParseOptions, pugi::encoding_auto);
    if (result) return true;
    error = describeFailure(text, result);
    // Drops whatever was parsed before the error, so no partial tree can be queried.
    document_.reset();
    return false;
}

XmlNode XmlDocument::root() const {
    return XmlNode(document_.document_element());
}

XmlNode XmlDocument::findFirst(std::string_view elementName) const {
    return documentNode().findFirst(elementName);
}

std::vector<XmlNode> XmlDocument::findAll(std::string_view elementName) const {
    return documentNode().findAll(elementName);
}

}  // namespace velorun
