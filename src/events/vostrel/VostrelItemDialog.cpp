/*
 * Describes the Vostrel shop as one constant design and forwards each public call to the shared
 * item shop made from it.
 */
#include "events/vostrel/VostrelItemDialog.hpp"

#include "events/EventItemShop.hpp"
#include "progression/SkillList.hpp"
#include "services/EventLevelLists.hpp"

namespace VostrelItemDialog {

namespace {

// The entries are positional and must keep the order of Design's fields. The two lambdas are
// evaluated when the shop calls them, so the level-up check sees the current record.
const EventItemShop::Design kDesign{
    NAME,
    nullptr,
    "vostrel",
    EventItemShop::slotsWith(SkillList::DB_KIND_FIX),
    {0, 0},
    "",
    "グラサン",
    "でか玉でアイテムが買えます。",
    true,
    true,
    "vostrel_button_charlvup.png",
    "VostrelLevelupDialog",
    [] { return VostrelLevelList::checkCanLevelup(); },
    [] { return std::string("vostrel_map_char.png"); },
    nullptr,
};

// The design is a template argument, so it must be a constant with static storage.
EventItemShop::Shop& shop() { return EventItemShop::shopOf<kDesign>(); }

} // namespace

void open(platform::Group& parent, DialogListener listener) { shop().open(parent, std::move(listener)); }
void glogalSetGemTxt(const std::string& text) { shop().setGemText(text); }
bool isOpen() { return shop().isOpen(); }
int price(int slot) { return shop().price(slot); }
void registerScreen() { EventItemShop::registerShop(NAME, "vostrel", shop); }

} // namespace VostrelItemDialog
