#pragma once
#include "platform/AdsService.hpp"
#include "platform/GameCenter.hpp"
#include "platform/NativeExtension.hpp"
#include "platform/Runtime.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A native extension that records every call and answers from a script: a direct answer per
// operation, and replies that reach the callback as the extension would send them (item reads
// at once, the others on the next frame). Unscripted operations answer nothing.
class FakeNativeExtension final : public platform::NativeExtension {
public:
    struct Call {
        std::string operation;
        std::vector<platform::NativeValue> args;
        bool callback = false;
    };
    explicit FakeNativeExtension(platform::Runtime& rt) : NativeExtension(rt) {}

    // Puts a fake in force on `rt` and returns it.
    static FakeNativeExtension& install(platform::Runtime& rt) {
        auto fake = std::make_unique<FakeNativeExtension>(rt);
        auto& ref = *fake;
        rt.setNativeExtension(std::move(fake));
        return ref;
    }

    void answerWith(const std::string& operation, platform::NativeValue value) {
        m_values[operation] = std::move(value);
    }
    void replyWith(const std::string& operation, std::vector<std::string> values) {
        m_replies[operation].push_back(platform::nativeMessage("fake", operation, std::move(values)));
    }
    // Replies made from each call's arguments, in place of the scripted ones.
    using ReplyScript =
        std::function<std::vector<platform::NativeMessage>(const std::vector<platform::NativeValue>&)>;
    void replyWith(const std::string& operation, ReplyScript script) {
        m_scripts[operation] = std::move(script);
    }
    void clearReplies(const std::string& operation) {
        m_replies.erase(operation);
        m_scripts.erase(operation);
    }

    std::vector<Call> calls;
    std::vector<Call> callsOf(const std::string& operation) const {
        std::vector<Call> out;
        for (const auto& c : calls)
            if (c.operation == operation) out.push_back(c);
        return out;
    }
    std::vector<std::string> operations() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.operation);
        return out;
    }

protected:
    Answer answer(const Request& r) override {
        const std::string name(r.operation);
        calls.push_back({name, r.args, r.withCallback});
        Answer a;
        if (auto v = m_values.find(name); v != m_values.end()) a.value = v->second;
        if (auto r = m_replies.find(name); r != m_replies.end()) a.replies = r->second;
        if (auto f = m_scripts.find(name); f != m_scripts.end()) a.replies = f->second(r.args);
        return a;
    }

private:
    std::map<std::string, platform::NativeValue> m_values;
    std::map<std::string, std::vector<platform::NativeMessage>> m_replies;
    std::map<std::string, ReplyScript> m_scripts;
};

// The iOS game service as a recording: each request with its values; listeners hear the
// scripted result (no error unless told) on the next frame.
class FakeGameCenter final : public platform::GameCenter {
public:
    struct Request {
        std::string what, id = {};
        int64_t value = 0;
        double percent = 0;
        bool banner = false;
    };
    explicit FakeGameCenter(platform::Runtime& rt) : m_rt(rt) {}
    static FakeGameCenter& install(platform::Runtime& rt) {
        auto fake = std::make_unique<FakeGameCenter>(rt);
        auto& ref = *fake;
        rt.setGameCenter(std::move(fake));
        return ref;
    }

    std::map<std::string, platform::GameCenterResult> results; // by request
    std::vector<Request> requests;
    std::vector<std::string> whats() const {
        std::vector<std::string> out;
        for (const auto& r : requests) out.push_back(r.what);
        return out;
    }

    void init(const std::string& service, platform::GameCenterListener l) override {
        record({"init", service}, l);
    }
    void loadLocalPlayer(platform::GameCenterListener l) override { record({"loadLocalPlayer"}, l); }
    void setHighScore(const std::string& category, int64_t value, platform::GameCenterListener l) override {
        record({"setHighScore", category, value}, l);
    }
    void unlockAchievement(const std::string& id, double percent, bool banner,
                           platform::GameCenterListener l) override {
        record({"unlockAchievement", id, 0, percent, banner}, l);
    }
    void showLeaderboards(const std::string& timeScope) override {
        record({"showLeaderboards", timeScope}, {});
    }
    void showAchievements() override { record({"showAchievements"}, {}); }

private:
    void record(Request r, platform::GameCenterListener l) {
        auto result = results[r.what];
        requests.push_back(std::move(r));
        if (l) m_rt.runNextFrame([l, result] { l(result); });
    }
    platform::Runtime& m_rt;
};

// The ads service as a recording: every init, show and hide in order, and each viewing-state
// getter answering its scripted state (0 unless told) and counting its asks.
class FakeAds final : public platform::AdsService {
public:
    struct Call {
        std::string what, unit = {};
        platform::AdShowOptions options = {};
        std::optional<bool> flag = std::nullopt;
        bool operator==(const Call&) const = default;
    };
    static FakeAds& install(platform::Runtime& rt) {
        auto fake = std::make_unique<FakeAds>();
        auto& ref = *fake;
        rt.setAds(std::move(fake));
        return ref;
    }

    std::vector<Call> calls;
    // By getter name: "getIsViewingApplipromotionVideo", "getIsViewingUnityAds",
    // "getIsViewingApppPlayAds", "getIsViewingVideo".
    std::map<std::string, int> states;
    std::map<std::string, int> asked;
    std::vector<std::string> shownUnits() const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.what == "show") out.push_back(c.unit);
        return out;
    }
    int askCount() const {
        int n = 0;
        for (const auto& [getter, count] : asked) n += count;
        return n;
    }

    void init(const std::string& provider, const std::string& applicationId) override {
        calls.push_back({"init " + provider + " " + applicationId});
    }
    void show(const std::string& unit, const platform::AdShowOptions& options,
              std::optional<bool> flag) override {
        calls.push_back({"show", unit, options, flag});
        // A video just shown is on screen until a test says otherwise.
        for (const auto& [video, getter] : kVideoGetters)
            if (unit == video) states[getter] = 2;
    }
    void hide() override { calls.push_back({"hide"}); }
    void hide(const std::string& unit) override { calls.push_back({"hide", unit}); }
    int getIsViewingApplipromotionVideo() override { return state("getIsViewingApplipromotionVideo"); }
    int getIsViewingUnityAds() override { return state("getIsViewingUnityAds"); }
    int getIsViewingApppPlayAds() override { return state("getIsViewingApppPlayAds"); }
    int getIsViewingVideo() override { return state("getIsViewingVideo"); }

private:
    static constexpr std::pair<const char*, const char*> kVideoGetters[] = {
        {"video_applipromotion", "getIsViewingApplipromotionVideo"},
        {"unity_video_ads", "getIsViewingUnityAds"},
        {"video_appp_play", "getIsViewingApppPlayAds"},
        {"video_ads", "getIsViewingVideo"},
    };
    int state(const std::string& getter) {
        ++asked[getter];
        auto it = states.find(getter);
        return it == states.end() ? 0 : it->second;
    }
};

} // namespace testsupport
