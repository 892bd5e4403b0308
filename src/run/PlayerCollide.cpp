// What the player's rider does with item signs, grow gems, big gems, birds and other riders
// when their contacts come out of its queues.
#include "run/PlayerCollide.hpp"

#include "core/AudioManager.hpp"
#include "core/GameContext.hpp"
#include "platform/Log.hpp"
#include "run/CourseManager.hpp"
#include "run/PlayerGems.hpp"
#include "run/PlayerItems.hpp"
#include "run/PlayerRider.hpp"

namespace CharaManager {

namespace {

// Without a registered counter the key is dropped.
void countTerm(const std::string& key) {
    if (const auto& add = module().addTermsCount) add(key);
}

void takeItem(PlayerRider& player, const std::string& kind) {
    if (auto& start = itemStarter()) {
        start(player, kind);
        return;
    }
    startItem(player, kind);
}

// The aura's crash comes before the second isGameover test, so a rider that is over by then is not
// thrown back as well.
void stomp(PlayerRider& player, Rider& other) {
    AudioManager::playSE("stepon");
    CourseManager::updateZenriExp(5);
    if (player.isStarAura() && !other.isGameover()) other.gameover();
    player.course().exciteUp(5);
    if (!other.isGameover()) {
        other.setLinearVelocity(0, 0);
        other.push(-50, 0);
        other.setAngularVelocity(-1500, 1000);
    }
    // Clearing the velocity first makes the rebound the same whatever speed the player came in
    // with.
    player.setLinearVelocity(0, 0);
    player.push(50, -60);
    player.state().jumpCount = 0;
}

} // namespace

namespace {
struct Starter {
    ItemStarter start;
};
} // namespace

ItemStarter& itemStarter() { return core::GameContext::current().moduleState<Starter>().start; }

void collideItems(PlayerRider& player, const QueuedCollision& ev) {
    if (ev.phase != platform::CollisionPhase::Began) return;
    const ContactCopy& c = ev.other;
    // Read once before the item rule runs, so that starting an item cannot change the answer for
    // the rules below.
    const bool crashed = player.isGameover();

    // While a model is active the sign is neither used up nor removed.
    if (c.attr == "item" && !player.isModel() && !crashed) {
        takeItem(player, c.item);
        if (c.item == "db2") player.course().setDBTimer();
        // The contact waited in a queue, so the sign may be gone by now; the weak pointer tells.
        if (auto sign = c.other.lock()) {
            if (const auto* f = CourseManager::pieceOf(*sign))
                if (auto group = f->itemGroup.lock()) group->alpha = 0;
        }
        c.otherBody.removeSelf();
    }

    const bool growGem = c.dropColor == 3 && c.pbType == "pbGrow";
    if (growGem && !crashed) {
        c.otherBody.removeSelf();
        if (!getGrowStatus()) startGrow(player);
    }

    // A grow gem also carries colour 3 and would otherwise count as a gold one.
    if (!growGem) {
        if (c.dropColor == 1) countTerm("termsDKGreen");
        if (c.dropColor == 2) countTerm("termsDKOrange");
        if (c.dropColor == 3) countTerm("termsDKGold");
    }

    if (c.attr == "ground" && c.attr2 == "bird" && !player.state().landingGuard && !crashed &&
        player.models().count("propeller"))
        player.deleteModelAll();
}

void collideRiders(PlayerRider& player, const QueuedPostCollision& ev) {
    if (player.isGameover()) return;
    auto other = ev.other.otherRider.lock();
    // The other rider may have been disposed of between the contact and this call.
    if (!other || other.get() == &player || other->isDisposed()) return;
    if (other->type() == "dokuro") {
        if (!other->isGameover()) other->gameover();
        return;
    }
    // y grows downwards, so the player must be more than 5 units higher: against a rider at y 300
    // a stomp needs a y below 295.
    if (other->type() == "rider" && ev.force >= 1 && player.y() < other->y() - 5) stomp(player, *other);
}

} // namespace CharaManager
