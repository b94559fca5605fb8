#pragma once

#include "platform/XmlNode.h"

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace velorun {

// A parsed XML document. Nodes handed out stay valid until the next parse or destruction.
class XmlDocument {
  public:
    XmlDocument() = default;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Replaces the content. On failure the document is empty and `error` tells what the parser
    // found and where (byte offset, line and column).
    bool parse(std::string_view text, std::string& error);

    // The top element, or an empty node.
    XmlNode root() const;
    // Elements anywhere in the document, the top element included, in document order.
    XmlNode findFirst(std::string_view elementName) const;
    std::vector<XmlNode> findAll(std::string_view elementName) const;

  private:
    XmlNode documentNode() const { return XmlNode(document_); }

    pugi::xml_document document_;
};

}  // namespace velorun
