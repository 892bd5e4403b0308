/*
 * Builds a small test scene with a background, a title, a button and a line that counts taps.
 * create() sets up the objects and the button's touch handler, which then does all further work by
 * changing the button's scale and the status text. registerDevScene() makes the scene available by
 * name, with a fresh instance from each call of its factory.
 */
#include "platform/DevScene.hpp"

namespace platform {
namespace {

class DevScene : public Scene {
public:
    void create() override {
        auto bg = make<Rect>(&view(), CONTENT_WIDTH, CONTENT_HEIGHT);
        bg->x = CONTENT_WIDTH / 2;
        bg->y = CONTENT_HEIGHT / 2;
        bg->fill = {0.16, 0.42, 0.78, 1};
        auto title = make<Text>(&view(), "ようこそ、ヴェルカロへ！", 40);
        title->x = CONTENT_WIDTH / 2;
        title->y = 300;
        // The face and label sit at the group's origin, so moving or scaling the group carries
        // both. The group owns its touch handler, which therefore holds a plain pointer to it; a
        // shared one would keep the group alive forever.
        auto button = Group::create(&view());
        button->x = CONTENT_WIDTH / 2;
        button->y = 560;
        auto face = make<RoundedRect>(button.get(), 320, 100, 24);
        face->fill = {1, 0.62, 0.1, 1};
        auto label = make<Text>(button.get(), "スタート", 44);
        m_status = make<Text>(&view(), "ボタンを押してね", 30);
        m_status->x = CONTENT_WIDTH / 2;
        m_status->y = 720;
        // Like the game's buttons: it keeps the touch once pressed and counts a release inside.
        button->onTouch = [this, b = button.get()](TouchEvent& e) {
            if (e.phase == TouchPhase::Began) {
                b->xScale = b->yScale = 0.95;
                if (Runtime::hasCurrent()) Runtime::current().setFocus(b);
            } else if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
                // A cancelled touch restores the size too, but does not count. The scale is reset
                // before the hit test, which thus sees the full 320 wide button rather than the
                // pressed 304.
                b->xScale = b->yScale = 1;
                if (e.phase == TouchPhase::Ended && hitTest(*b, e.x, e.y)) {
                    ++m_taps;
                    m_status->setText("押した回数：" + std::to_string(m_taps));
                }
            }
            return true;
        };
    }

private:
    std::shared_ptr<Text> m_status;
    int m_taps = 0;
};

} // namespace

void registerDevScene(Runtime& rt) {
    rt.scenes().registerScene("dev", [] { return std::make_unique<DevScene>(); });
}

} // namespace platform
