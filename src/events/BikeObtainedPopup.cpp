/*
 * Lays out one event's popup from its look and starts the rider's bobbing once the frame has
 * opened. The button begins the close and then passes the host group to the caller's next step, of
 * which toMap builds one kind. The host is a child of the parent, not of the dialog's group, so
 * what is opened in it does not shrink with the popup.
 */
#include "events/BikeObtainedPopup.hpp"

#include "core/DialogKit.hpp"
#include "core/DrawUtility.hpp"
#include "core/GameData.hpp"
#include "core/ScreenRegistry.hpp"
#include "services/MenuRefreshers.hpp"

namespace events {

using namespace platform;

namespace {
constexpr double kTitleSize = 40, kTitleLine = 46;
constexpr double kTextSize = 30, kTextLine = 40;
} // namespace

void BikeObtainedPopup::open(Group& parent, const char* groupName, const BikeObtainedLook& look,
                             DialogListener listener, Next next) {
    DialogStyle style;
    style.sendsWillClose = false;
    // Filled by the builder but declared out here, because the bob starts after the frame's open
    // has returned.
    std::shared_ptr<Image> rider;
    const bool opened =
        m_frame.open(parent, style, m_bob.endingOnClose(std::move(listener)), [&](DialogFrame& f) {
            Group& g = *f.group();
            g.name = groupName;
            m_host = Group::create(&parent);
            for (const auto& b : look.backgrounds) DrawUtility::newImage(g, b.file, 0, 0, b.xScale, b.yScale);
            std::string title;
            for (const char* t : look.title) title += (title.empty() ? "" : "\n") + std::string(t);
            DrawUtility::newTextLine(g, title, 0, look.titleY, kTitleSize, kTitleLine)->setFillColor(0, 0, 0);
            rider = DrawUtility::newImage(g, look.rider, 0, look.riderY, 1.5, 1.5);
            rider->name = "rider";
            double y = look.linesY;
            if (look.name) {
                DialogKit::addText(g, look.name, 0, y, kTextSize + 4, DialogKit::kRed);
                y += kTextLine + 4;
            }
            std::string lines;
            for (const char* l : look.lines) lines += (lines.empty() ? "" : "\n") + std::string(l);
            // The block is placed by its centre, while y is the height of its first line. Three
            // lines from y 100 give 100 + 2 * 40 / 2 = 140, so they stand at 100, 140 and 180. A
            // name above them has already moved y down by 44.
            const double centre = y + (static_cast<double>(look.lines.size()) - 1) * kTextLine / 2;
            DrawUtility::newTextLine(g, lines, 0, centre, kTextSize, kTextLine)->setFillColor(0, 0, 0);
            // The handler copies next, since it runs long after the arguments of open are gone.
            f.addButton(DrawUtility::newTextButton(g, "mydialog_button_black.png", "変更する", 0,
                                                   look.buttonY, 1, 1, 0, 0, 36,
                                                   [this, next](DrawUtility::Button&) {
                                                       // A second press during the shrinking is dropped, so
                                                       // next runs once for each opening.
                                                       if (m_frame.isClosing()) return;
                                                       m_frame.close();
                                                       if (m_host && next) next(*m_host);
                                                   }))
                ->name = "change";
        });
    // If the frame refused to open, rider may still be null, so the bob depends on opened.
    if (opened && look.bob) m_bob.start(rider, *look.bob);
}

// The strings are moved into the returned function, which can therefore be kept and called later.
// The stage type is set before the map opens, so the map's opener already finds it.
BikeObtainedPopup::Next BikeObtainedPopup::toMap(std::string stageType, std::string map) {
    return [stageType = std::move(stageType), map = std::move(map)](Group& host) {
        MainMenu::updateZenri();
        GameData::stageType() = stageType;
        ScreenRegistry::open(map, host, {}, {});
    };
}

bool BikeObtainedPopup::isShowing() const { return DialogKit::isShowing(m_frame); }

} // namespace events
