#pragma once

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace velorun {

// A light handle on one node of an XmlDocument; valid only while the document lives.
// A default or "not found" node is empty: every query on it returns empty results.
class XmlNode {
  public:
    XmlNode() = default;
    explicit XmlNode(pugi::xml_node node) : node_(node) {}

    bool empty() const { return !node_; }
    explicit operator bool() const { return !empty(); }

    std::string_view name() const;
    // The whole text content (all text below this node, in document order), unchanged.
    std::string text() const;
    // text() without leading and trailing blanks (spaces, tabs, line breaks).
    std::string trimmedText() const;
    // Whole text of the first child element named `childName`, or "" when there is none.
    std::string childText(std::string_view childName) const;
    // Value of an attribute, or "" when it is missing.
    std::string_view attribute(std::string_view attributeName) const;

    // Child elements only (text and comments are skipped), in document order.
    XmlNode firstChild() const;
    XmlNode nextSibling() const;
    XmlNode child(std::string_view childName) const;
    std::vector<XmlNode> children() const;
    XmlNode parent() const;

    // Elements named `elementName` anywhere below this node (not the node itself), in document
    // order.
    XmlNode findFirst(std::string_view elementName) const;
    std::vector<XmlNode> findAll(std::string_view elementName) const;

    pugi::xml_node raw() const { return node_; }

    friend bool operator==(const XmlNode& a, const XmlNode& b) { return a.node_ == b.node_; }

  private:
    // Visits elements below this node in document order until `visit` returns false.
    template <class Visit>
    void walk(Visit&& visit) const;

    pugi::xml_node node_;
};

}  // namespace velorun
