/*
 * Reads names, text, attributes and related elements through a pugixml node handle. Text gathering
 * and the element searches share one pre-order traversal, nextInOrder, which needs no recursion
 * and stays below the starting node. Child and sibling steps instead go through firstElementFrom,
 * which passes over text and comments. Names and attribute values are views into the document's
 * memory, while text is returned as a copy.
 */
#include "platform/XmlNode.h"

namespace velorun {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

bool isElement(pugi::xml_node node) {
    return node.type() == pugi::node_element;
}

bool isText(pugi::xml_node node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

pugi::xml_node firstElementFrom(pugi::xml_node node) {
    while (node && !isElement(node)) node = node.next_sibling();
    return node;
}

// Next node in document (pre-)order below `top`, or an empty node when the subtree is done.
pugi::xml_node nextInOrder(pugi::xml_node node, pugi::xml_node top) {
    if (node.first_child()) return node.first_child();
    // With no child to enter, climbs until an ancestor has a next sibling. Stopping at `top`
    // before looking at its siblings keeps the traversal inside the subtree; a childless `top`
    // ends it at once.
    while (node && node != top) {
        if (node.next_sibling()) return node.next_sibling();
        node = node.parent();
    }
    return {};
}

}  // namespace

std::string_view XmlNode::name() const {
    return node_.name();
}

std::string XmlNode::text() const {
    // A text node has nothing below it, so its own value is the result.
    if (isText(node_)) return node_.value();
    std::string result;
    // Joins text across nested elements: `<p>a<b>c</b>d</p>` gives "acd".
    for (pugi::xml_node node = nextInOrder(node_, node_); node; node = nextInOrder(node, node_)) {
        if (isText(node)) result += node.value();
    }
    return result;
}

std::string XmlNode::trimmedText() const {
    const std::string whole = text();
    const auto first = whole.find_first_not_of(kBlanks);
    // Blank or empty text has no first character to keep, and substr with npos would throw.
    if (first == std::string::npos) return {};
    const auto last = whole.find_last_not_of(kBlanks);
    return whole.substr(first, last - first + 1);
}

std::string XmlNode::childText(std::string_view childName) const {
    return child(childName).text();
}

std::string_view XmlNode::attribute(std::string_view attributeName) const {
    for (pugi::xml_attribute a = node_.first_attribute(); a; a = a.next_attribute()) {
        if (attributeName == a.name()) return a.value();
    }
    return {};
}

XmlNode XmlNode::firstChild() const {
    return XmlNode(firstElementFrom(node_.first_child()));
}

XmlNode XmlNode::nextSibling() const {
    return XmlNode(firstElementFrom(node_.next_sibling()));
}

XmlNode XmlNode::child(std::string_view childName) const {
    for (XmlNode c = firstChild(); c; c = c.nextSibling()) {
        if (c.name() == childName) return c;
    }
    return {};
}

std::vector<XmlNode> XmlNode::children() const {
    std::vector<XmlNode> result;
    for (XmlNode c = firstChild(); c; c = c.nextSibling()) result.push_back(c);
    return result;
}

XmlNode XmlNode::parent() const {
    const pugi::xml_node up = node_.parent();
    // The parent of the top element is the document node, which is not an element, so climbing
    // ends there with an empty node.
    return isElement(up) ? XmlNode(up) : XmlNode();
}

template <class Visit>
void XmlNode::walk(Visit&& visit) const {
    for (pugi::xml_node node = nextInOrder(node_, node_); node; node = nextInOrder(node, node_)) {
        if (isElement(node) && !visit(XmlNode(node))) return;
    }
}

XmlNode XmlNode::findFirst(std::string_view elementName) const {
    XmlNode found;
    walk([&](XmlNode node) {
        if (node.name() != elementName) return true;
        found = node;
        // Returning false ends the walk, so the first match in document order is kept.
        return false;
    });
    return found;
}

std::vector<XmlNode> XmlNode::findAll(std::string_view elementName) const {
    std::vector<XmlNode> found;
    walk([&](XmlNode node) {
        if (node.name() == elementName) found.push_back(node);
        return true;
    });
    return found;
}

}  // namespace velorun
