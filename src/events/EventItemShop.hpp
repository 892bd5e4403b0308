#pragma once
#include "core/DialogFrame.hpp"
#include "core/GameContext.hpp"
#include "core/ScreenRegistry.hpp"
#include "core/TimerManager.hpp"
#include "platform/Display.hpp"
#include "progression/SkillList.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>

// The pre-run item shop of an event (Vostrel, Wumbel, Solvick): eight items paid in big gems,
// the event bike's level-up, the big-gem offers and PLAY, the only way into the event's run.
// The three shops differ only by their Design; each module keeps one Shop.
namespace EventItemShop {

struct Slot {
    int id; // the SkillList item
    int androidPrice;
    int iosPrice;
};

// Slots 1 to 7 are the same in every shop; slot 8 holds the event's own item.
constexpr std::array<Slot, 8> slotsWith(int slot8) {
    return {{{SkillList::HIGHER_JUMPS, 15, 15},
             {SkillList::LONGER_MAGIC_POT, 40, 40},
             {SkillList::BIGGER_LIGHTS, 15, 15},
             {SkillList::NO_MORE_LUCIFER, 30, 30},
             {SkillList::DAKADAMA_X4, 15, 5},
             {SkillList::BIG_TIME, 20, 20},
             {SkillList::EXP_X4, 15, 15},
             {slot8, 30, 30}}};
}

class Shop;

struct Design {
    const char* name;
    // Set when the shop opens (null: left to the opener) and at PLAY.
    const char* stageTypeAtOpen;
    const char* stageType;
    std::array<Slot, 8> slots;
    // The slots whose picture has a suffix after the id ("r", "k"); 0 for none.
    std::array<int, 2> suffixedIds;
    const char* suffix;
    const char* word; // the collectible word in item names
    const char* openingHint;
    bool mapBackground;
    bool header;
    const char* levelupButton;
    const char* levelupDialog;
    bool (*canLevelup)();
    // The picture beside PLAY on iOS, drawn mirrored.
    std::string (*iosPicture)();
    // What only this shop shows, built last into the dialog group.
    void (*extra)(Shop& shop, platform::Group& g);
};

class Shop {
public:
    explicit Shop(const Design& design) : m_design(design) {}
    Shop(const Shop&) = delete;
    Shop& operator=(const Shop&) = delete;

    void open(platform::Group& parent, DialogListener listener);
    // The open shop's big-gem label; nothing while the shop is not open.
    void setGemText(const std::string& text);
    bool isOpen() const;
    // The price of slot 1 to 8 on the platform in force, fixed at the first use; 0 outside.
    int price(int slot);
    std::string picture(int id) const;

    // For the extras: the dialogs' layer above the shop, the opening's tweens, the hint line's
    // height (lower by the header).
    void openOnTop(const std::string& name, const ScreenRegistry::Args& args = {});
    TransitionManager* tweens() const { return m_frame.tweens(); }
    double top() const;
    // Button handlers take no more taps once PLAY or the close has been pressed.
    bool isLive() const;

private:
    void build(platform::Group& g);
    void tapSlot(int slot);
    void setHint(const std::string& text);
    void play();
    void close();
    void levelup();
    void afterPlay(int slot);

    const Design& m_design;
    DialogFrame m_frame;
    TimerManager m_timers; // serves every opening
    std::optional<std::array<int, 8>> m_prices;
    int m_selected = 0;
    bool m_done = false;
    bool m_closing = false;
    bool m_badgeShown = false;
    bool m_badgeRemoved = false;
    std::weak_ptr<platform::Group> m_upper;
    std::weak_ptr<platform::Text> m_gems;
    std::weak_ptr<platform::Text> m_hint;
    std::weak_ptr<platform::Image> m_badge;
    std::array<std::weak_ptr<platform::DisplayObject>, 8> m_slotButtons;
};

// The shop of a design in the current context, made on first use.
template <const Design& D> Shop& shopOf() {
    struct State {
        Shop shop{D};
    };
    return core::GameContext::current().moduleState<State>().shop;
}

// A record level read as a whole number within lo to hi.
int clampedLevel(int64_t value, int lo, int hi);

// Moves target to y `high` and back to `low` in `ms` each, 10 ms apart, until it goes or the
// shop's tweens end.
void swingBetween(Shop& shop, const std::weak_ptr<platform::DisplayObject>& target, double high, double low,
                  double ms);

// Each shop under its name in the screen registry and its label for the rewarded video
// opened from it, by the video's `from`.
void registerShop(const char* name, const char* from, Shop& (*shop)());

} // namespace EventItemShop
