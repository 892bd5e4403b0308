/*
 * Adds to a Driver the script commands that touch the display tree, search it for text, write it
 * out as JSON and draw it to a PNG. Each command is a pair: a check that the Driver calls while it
 * parses a script, and an action that runs later. The touch commands queue input in the runtime
 * and then run frames, so the game has had its turn before the next line; the expect, dump and
 * screenshot commands look at the stage as it stands and run no frame.
 */
#include "platform/FileReader.hpp"
#include "platform/Font.hpp"
#include "platform/Render.hpp"
#include "platform/headless/Driver.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace platform::headless {
namespace {

// strtod stops at the first character it cannot use, so the end test turns away "12px"; the finite
// test turns away "inf", "nan" and numbers too large for a double, such as "1e999".
bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// "X Y" as two numbers and nothing else.
bool parsePoint(const std::string& rest, double& x, double& y) {
    // Splitting on whitespace allows several blanks between the numbers; a third word fails, so
    // "10 20 30" is refused. On false, x may already have been written, as for "5 z".
    std::istringstream in(rest);
    std::string a, b, extra;
    if (!(in >> a >> b) || (in >> extra)) return false;
    return parseNumber(a, x) && parseNumber(b, y);
}

// "began|moved|ended X Y".
bool parseTouch(const std::string& rest, TouchPhase& p, double& x, double& y) {
    // For "moved 10 20" the blank is at 5, the phase is "moved" and parsePoint gets "10 20".
    // Without a blank the whole string is taken as the phase, and the last line returns false even
    // for a known one. An unknown phase leaves p unset.
    size_t sp = rest.find(' ');
    std::string phase = rest.substr(0, sp);
    if (phase == "began")
        p = TouchPhase::Began;
    else if (phase == "moved")
        p = TouchPhase::Moved;
    else if (phase == "ended")
        p = TouchPhase::Ended;
    else
        return false;
    return sp != std::string::npos && parsePoint(rest.substr(sp + 1), x, y);
}

// Looks at the object's own flags only. The searches below test each level on their way down, so a
// hidden or fully transparent group hides everything it holds.
bool shows(const DisplayObject& o) { return o.isVisible && o.alpha > 0; }

const char* typeName(NodeType t) {
    switch (t) {
    case NodeType::Group: return "group";
    case NodeType::Image: return "image";
    case NodeType::Sprite: return "sprite";
    case NodeType::Text: return "text";
    case NodeType::Rect: return "rect";
    case NodeType::RoundedRect: return "roundedRect";
    case NodeType::Circle: return "circle";
    case NodeType::Line: return "line";
    case NodeType::Polygon: return "polygon";
    }
    // The switch has no default case; a type it does not list ends up here.
    return "object";
}

// A visible text anywhere at or below `o` (visible itself) whose text satisfies `match`.
template <class Match> bool visibleTextBelow(const DisplayObject& o, const Match& match) {
    if (!shows(o)) return false;
    if (o.type() == NodeType::Text) return match(static_cast<const Text&>(o).text());
    // The first match ends the walk. An object that is neither a text nor a group counts as
    // showing no text.
    if (o.type() == NodeType::Group)
        for (const auto& k : static_cast<const Group&>(o).children())
            if (visibleTextBelow(*k, match)) return true;
    return false;
}

// Topmost first, as touches see the tree: later children above earlier ones, children above
// their group.
const DisplayObject* findTapTarget(const DisplayObject& o, const std::string& text) {
    if (!shows(o)) return nullptr;
    if (o.type() == NodeType::Group) {
        const auto& kids = static_cast<const Group&>(o).children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (const auto* hit = findTapTarget(**it, text)) return hit;
    }
    // Reached only when no descendant was a target, so the innermost touchable object wins. Take a
    // group with a touch handler that holds a plain text "Play": the text has no handler and gives
    // null, then the group is returned because the text lies below it. The whole text must be
    // equal, so "Play" does not pick "Play again".
    if (o.onTouch && visibleTextBelow(o, [&](const std::string& t) { return t == text; })) return &o;
    return nullptr;
}

// Thousandths are enough for a dump and keep floating-point noise out of it: 12.34567 becomes
// 12.346.
double rounded(double v) { return std::round(v * 1000) / 1000; }

// Calls itself for each child, giving one JSON object per node. Hidden objects are written too,
// with "visible" false, although the text searches pass over them. The JSON library sorts object
// keys, so the file lists them alphabetically and not in the order set here.
nlohmann::json dumpNode(const DisplayObject& o) {
    nlohmann::json j;
    j["type"] = typeName(o.type());
    if (!o.name.empty()) j["name"] = o.name;
    // The casts are unchecked; the type() test before each one is what makes it valid.
    if (o.type() == NodeType::Text) j["text"] = static_cast<const Text&>(o).text();
    if (o.type() == NodeType::Image) j["image"] = static_cast<const Image&>(o).file();
    if (o.type() == NodeType::Sprite) j["image"] = static_cast<const Sprite&>(o).sheet().file;
    j["x"] = rounded(o.x);
    j["y"] = rounded(o.y);
    j["width"] = rounded(o.width());
    j["height"] = rounded(o.height());
    j["alpha"] = rounded(o.alpha);
    // "#rrggbbaa", only where an object is tinted, so the plain ones stay short.
    const Color t = o.tint.clamped();
    if (t.r != 1 || t.g != 1 || t.b != 1 || t.a != 1) {
        // The '#', eight hex digits and the closing zero fill the ten bytes exactly. This relies
        // on clamped() keeping channels within 0 to 1, so that byte() gives at most 255: 0.5
        // becomes 127.5, rounds to 128 and is written as 80.
        char hex[10];
        auto byte = [](double v) { return static_cast<unsigned>(std::lround(v * 255)); };
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x%02x", byte(t.r), byte(t.g), byte(t.b), byte(t.a));
        j["tint"] = hex;
    }
    j["visible"] = o.isVisible;
    Bounds b = o.contentBounds();
    if (b.empty)
        j["bounds"] = nullptr;
    else
        j["bounds"] = {{"xMin", rounded(b.xMin)},
                       {"yMin", rounded(b.yMin)},
                       {"xMax", rounded(b.xMax)},
                       {"yMax", rounded(b.yMax)}};
    if (o.type() == NodeType::Group) {
        // Set before the loop, so a group without children still has an empty array.
        j["children"] = nlohmann::json::array();
        for (const auto& k : static_cast<const Group&>(o).children()) j["children"].push_back(dumpNode(*k));
    }
    return j;
}

// A bare file name has no parent and needs no folder, and a folder that already exists is no
// error. Failures come back through ec instead of as an exception, so the command can fail with a
// message.
bool prepareOutput(const std::string& path, std::string& msg) {
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (ec) {
        msg = "cannot make the folder for " + path;
        return false;
    }
    return true;
}

} // namespace

// The commands are stored in `d` and many hold a reference to it, so the Driver must stay at its
// address while they can run. Adding another command under one of these names later replaces the
// one from here.
void addDisplayCommands(Driver& d) {
    Runtime& rt = d.runtime();
    installMediaBackends(rt.settings());

    // Press and release get a frame each, so a tap takes two frames and the touch has begun in one
    // before it ends in the next.
    auto tapAt = [&d](double x, double y) {
        d.runtime().queueTouch(TouchPhase::Began, x, y);
        d.backend().runFrame();
        d.runtime().queueTouch(TouchPhase::Ended, x, y);
        d.backend().runFrame();
    };

    // Makes a check that accepts exactly one point. `says` is kept as a bare pointer, so the
    // message must outlive the command, as a string literal does.
    auto point = [](const char* says) {
        return [says](const std::string& rest, std::string& msg) {
            double x, y;
            if (parsePoint(rest, x, y)) return true;
            msg = says;
            return false;
        };
    };
    auto some = [](const char* says) {
        return [says](const std::string& rest, std::string& msg) {
            if (!rest.empty()) return true;
            msg = says;
            return false;
        };
    };

    d.addCommand(
        "tap",
        [tapAt](const std::string& rest, std::string&) {
            double x = 0, y = 0;
            // The result is not tested: the check ran the same parser on the same text before the
            // script started.
            parsePoint(rest, x, y);
            tapAt(x, y);
            return CommandResult::Ok;
        },
        point("tap takes X Y"));

    d.addCommand(
        "touch",
        [&d](const std::string& rest, std::string&) {
            TouchPhase p;
            double x = 0, y = 0;
            // p has no starting value; it is sure to be set only because the check refused every
            // line for which parseTouch fails.
            parseTouch(rest, p, x, y);
            d.runtime().queueTouch(p, x, y);
            d.backend().runFrame();
            return CommandResult::Ok;
        },
        [](const std::string& rest, std::string& msg) {
            TouchPhase p;
            double x, y;
            if (parseTouch(rest, p, x, y)) return true;
            msg = "touch takes began, moved or ended, then X Y";
            return false;
        });

    d.addCommand(
        "tap-text",
        [&d, tapAt](const std::string& rest, std::string& msg) {
            // The target points into the live tree. Its box is read before tapAt, whose frames may
            // remove the object, and the pointer is not used afterwards.
            const DisplayObject* target = findTapTarget(d.runtime().stage(), rest);
            if (!target) {
                msg = "no visible touchable object shows '" + rest + "'";
                return CommandResult::Failed;
            }
            Bounds b = target->visibleBounds();
            if (b.empty) {
                msg = "the object showing '" + rest + "' has no size or lies outside its view";
                return CommandResult::Failed;
            }
            // The tap goes to the middle of the part that can be seen: a box from 100 to 180
            // across is tapped at 140.
            tapAt((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
            return CommandResult::Ok;
        },
        some("tap-text takes a text"));

    // Part of a text is enough here, while tap-text wants all of it: "Coins" finds "Coins: 20".
    auto anyText = [&d](const std::string& text) {
        return visibleTextBelow(d.runtime().stage(),
                                [&](const std::string& t) { return t.find(text) != std::string::npos; });
    };
    // Looks once and does not wait. A text that appears some frames later needs a "frames" or
    // "wait" line first.
    d.addCommand(
        "expect-text",
        [anyText](const std::string& rest, std::string& msg) {
            if (anyText(rest)) return CommandResult::Ok;
            msg = "no visible text contains '" + rest + "'";
            return CommandResult::Failed;
        },
        some("expect-text takes a text"));
    d.addCommand(
        "expect-no-text",
        [anyText](const std::string& rest, std::string& msg) {
            // Hidden text does not count, so this passes while the text exists only under an
            // invisible group.
            if (!anyText(rest)) return CommandResult::Ok;
            msg = "a visible text contains '" + rest + "'";
            return CommandResult::Failed;
        },
        some("expect-no-text takes a text"));

    d.addCommand(
        "dump",
        [&d](const std::string& rest, std::string& msg) {
            std::string path = d.outputPath(rest);
            if (!prepareOutput(path, msg)) return CommandResult::Failed;
            std::string why;
            if (!writeFile(path, dumpNode(d.runtime().stage()).dump(2) + "\n", why)) {
                msg = "cannot write " + path + ": " + why;
                return CommandResult::Failed;
            }
            return CommandResult::Ok;
        },
        some("dump takes a file name"));

    // One canvas for the whole script, so its textures stay cached between screenshots.
    auto canvas = std::make_shared<std::unique_ptr<SoftwareCanvas>>();
    // std::function needs a callable that can be copied, and a lambda holding a unique_ptr cannot
    // be. The shared pointer around it lets every copy use the same slot.
    d.addCommand(
        "screenshot",
        [&d, canvas](const std::string& rest, std::string& msg) {
            // Made at the first screenshot, so a script that takes none never builds a canvas.
            if (!*canvas)
                *canvas = std::make_unique<SoftwareCanvas>(static_cast<int>(CONTENT_WIDTH),
                                                           static_cast<int>(CONTENT_HEIGHT), fonts());
            std::string path = d.outputPath(rest);
            if (!(*canvas)->ok()) {
                msg = "no canvas to draw on";
                return CommandResult::Failed;
            }
            if (!prepareOutput(path, msg)) return CommandResult::Failed;
            (*canvas)->renderer()->setFonts(fonts()); // the font installed now
            (*canvas)->draw(d.runtime().stage());
            std::string why;
            if (!(*canvas)->savePng(path, why)) {
                msg = "cannot write " + path + ": " + why;
                return CommandResult::Failed;
            }
            return CommandResult::Ok;
        },
        some("screenshot takes a file name"));
}

} // namespace platform::headless
