#include "platform/Xml.hpp"

#include <pugixml.hpp>

namespace platform {

std::optional<std::vector<XmlChild>> readRootChildren(std::string_view text) {
    pugi::xml_document doc;
    // Without parse_doctype the declaration is skipped unread; parse_escapes knows no entity
    // a document could declare.
    const unsigned flags = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol;
    if (!doc.load_buffer(text.data(), text.size(), flags, pugi::encoding_auto)) return std::nullopt;
    // pugixml also takes fragments; a document has one root and no text beside it.
    pugi::xml_node root;
    for (pugi::xml_node top : doc.children()) {
        if (top.type() == pugi::node_pcdata || top.type() == pugi::node_cdata) return std::nullopt;
        if (top.type() != pugi::node_element) continue;
        if (root) return std::nullopt;
        root = top;
    }
    if (!root) return std::nullopt;
    std::vector<XmlChild> out;
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        XmlChild c{child.name(), {}};
        for (pugi::xml_node part : child.children())
            if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata) c.text += part.value();
        out.push_back(std::move(c));
    }
    return out;
}

} // namespace platform
