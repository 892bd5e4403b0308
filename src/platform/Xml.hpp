#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct XmlChild {
    std::string name;
    std::string text; // its own text and CDATA, joined; empty when it holds none
};

// The root element's direct child elements in document order; none when `text` is not a
// well-formed document. No DTD is read and no entity is expanded but XML's own five and
// character references, so a document cannot reach a file or grow by itself.
std::optional<std::vector<XmlChild>> readRootChildren(std::string_view text);

} // namespace platform
