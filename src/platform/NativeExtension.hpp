#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class Runtime;

// An argument or a direct answer of the extension: nothing, a text or a number (flags are the
// numbers 2 pending, 1 done, 0 failed).
using NativeValue = std::variant<std::monostate, std::string, double>;

inline bool isNone(const NativeValue& v) { return std::holds_alternative<std::monostate>(v); }
// The number held, or `orElse` for a text or nothing.
double numberOf(const NativeValue& v, double orElse = 0);
// The text held, or `orElse` for a number or nothing.
std::string textOf(const NativeValue& v, std::string orElse = {});

// What the extension reports back: a source, the operation's name and p1 to p10, each a text
// or missing.
struct NativeMessage {
    std::string source;
    std::string operation;
    std::array<std::optional<std::string>, 10> p;
};
using NativeCallback = std::function<void(const NativeMessage&)>;

// What a caller may rely on of an operation the extension offers.
enum class NativeOperation {
    Starter,     // reports back through the callback on a later frame
    ItemRead,    // names ending in "List": reports back before the call returns
    Flag,        // answers 2, 1 or 0
    Getter,      // answers a text or a number at once
    Analytics,   // a screen name or an event path, fire and forget
    GameService, // the Android game service
    Companion,   // the companion app's launch
};
// The kind of a known operation; none for a name the extension does not offer.
std::optional<NativeOperation> nativeOperation(std::string_view name);
// Every operation the extension offers, by family.
const std::vector<std::string_view>& nativeOperationNames();

// The game's own native extension: one call by operation name. The runtime holds one: the
// desktop one, or a test's fake.
class NativeExtension {
public:
    explicit NativeExtension(Runtime& rt) : m_rt(rt) {}
    virtual ~NativeExtension() = default;
    NativeExtension(const NativeExtension&) = delete;
    NativeExtension& operator=(const NativeExtension&) = delete;

    // The direct answer. The callback hears the replies: item reads before this returns, the
    // others on a later frame. An unknown name answers nothing (logged once).
    NativeValue call(std::string_view operation, const std::vector<NativeValue>& args = {},
                     NativeCallback callback = {});

protected:
    struct Request {
        std::string_view operation;
        NativeOperation kind;
        const std::vector<NativeValue>& args;
        bool withCallback;
    };
    struct Answer {
        NativeValue value;
        std::vector<NativeMessage> replies; // dropped when the caller gave no callback
    };
    // A known operation's answer, as this extension gives it.
    virtual Answer answer(const Request& request) = 0;
    Runtime& runtime() { return m_rt; }

private:
    Runtime& m_rt;
};

// The first values of a reply, the rest missing.
NativeMessage nativeMessage(std::string source, std::string operation, std::vector<std::string> values);

} // namespace platform
