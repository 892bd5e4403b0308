/*
 * Signs requests with HMAC-SHA1 and sends them, and holds the encodings this rests on.
 * makeOAuthRequest joins commonParams with the loaded account's token, has oAuthSign turn them
 * into an address, a form body or a header, and passes the result to rawRequestEnhanced. The
 * signature covers the encoded, sorted parameters, so the same encoded text must be signed and
 * sent. An image upload differs: its entries go into a multipart body outside the signature. The
 * authorisation steps use the same signing and sending functions.
 */
#include "platform/Crypto.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "social/twitterfacade.hpp"
#include "social/twitterfacadeState.hpp"

#include <algorithm>
#include <ctime>

namespace twitterfacade {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Exactly the characters OAuth leaves unescaped. Escaping one more or one fewer changes the base
// string, and the server's signature would no longer match.
bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// The unsigned type keeps both indexes within 0 to 15 for bytes from 0x80 up: 0xE9 becomes "%E9".
// OAuth requires the capital digits.
void appendEscaped(std::string& out, unsigned char c) {
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 15];
}

// The value 0 to 15, or -1 for a character that is no hex digit.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "+" is a blank, "%XX" a byte; a "%" without two hex digits stays as it is.
std::string formDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            // For "%2F" this is 2 * 16 + 15 = 47, the slash; the loop's own step then passes the
            // last digit.
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// The encoded entries in signing order, `oauth_token_secret` left out (it is handed back).
Params encodedSorted(const Params& params, std::string* tokenSecret = nullptr) {
    Params out;
    for (const auto& [k, v] : params) {
        if (k == "oauth_token_secret") {
            // The first non-empty secret is handed back, but every such entry is left out, so the
            // secret never appears in a request.
            if (tokenSecret && tokenSecret->empty()) *tokenSecret = v;
            continue;
        }
        out.emplace_back(encode_parameter(k), encode_parameter(v));
    }
    // Sorted after encoding, by key and then by value, as OAuth orders them.
    std::sort(out.begin(), out.end());
    return out;
}

std::string parameterText(const Params& encoded) {
    std::string text;
    for (const auto& [k, v] : encoded) {
        if (!text.empty()) text += '&';
        text += k + "=" + v;
    }
    return text;
}

// The parameter text is encoded a second time here: a blank in a value is "%20" in the text and
// "%2520" in the base string.
std::string baseString(const std::string& url, const std::string& method, const std::string& paramText) {
    return method + "&" + encode_parameter(url) + "&" + encode_parameter(paramText);
}

// Line ends as CRLF, whichever they were.
std::string crlf(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The "\r" is added only where none precedes, so "a\nb" becomes "a\r\nb" and an existing
        // "\r\n" is not doubled.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

std::optional<std::string> readImage(const std::string& fullPath) {
    auto file = imageInFolders(fullPath);
    if (!file) return std::nullopt;
    // Read by the folder and relative name that imageInFolders worked out from the resolved path,
    // not by the caller's path.
    platform::FileData image = platform::Runtime::current().files().read(file->name, platform::FileKind::Image, file->folder);
    if (!image || image.bytes.size() > MAX_IMAGE_BYTES) {
        platform::logLine("twitterfacade: the image is not a readable file of at most 5 MB");
        return std::nullopt;
    }
    return std::move(image.bytes);
}

struct Multipart {
    std::string boundary, body;
};

// Lays out the image part first, then one part per entry, then the closing boundary. Gives nullopt
// when the image cannot be read, before anything is built.
std::optional<Multipart> multipartBody(const std::string& imagePath, const Params& entries) {
    auto image = readImage(imagePath);
    if (!image) return std::nullopt;
    Multipart m;
    // The processor clock is hashed along with the time, so that two uploads within one second can
    // still get different boundaries.
    m.boundary = "MPFD-" + platform::crypto::toHex(platform::crypto::sha1(
                               "MultipartFormData" + get_timestamp() + std::to_string(std::clock())));
    // Without a "/" rfind gives npos, and npos + 1 wraps to 0, so the whole text is the name.
    std::string name = imagePath.substr(imagePath.rfind('/') + 1);
    std::string& b = m.body;
    b += "--" + m.boundary + "\r\n";
    b += crlf("Content-Disposition: form-data; name=\"media[]\"; filename=\"./" + name + "\"") + "\r\n";
    b += "Content-Type: application/octet-stream\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    std::string encoded = platform::crypto::base64Encode(*image);
    // Lines of 76 characters, the limit MIME sets for base64: 60 image bytes give 80 characters,
    // sent as lines of 76 and 4.
    for (size_t at = 0; at < encoded.size(); at += 76) b += encoded.substr(at, 76) + "\r\n";
    for (const auto& [k, v] : entries) {
        b += "--" + m.boundary + "\r\n";
        b += crlf("Content-Disposition: form-data; name=\"" + k + "\"") + "\r\n\r\n";
        b += crlf(v) + "\r\n";
    }
    b += "--" + m.boundary + "--";
    return m;
}

} // namespace

// A blank becomes "%20" here, never "+", which is why formEncode cannot stand in for it when
// signing.
std::string encode_parameter(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if (isUnreserved(c))
            out += static_cast<char>(c);
        else
            appendEscaped(out, c);
    }
    return out;
}

// Stricter than encode_parameter: "-", ".", "_" and "~" are escaped as well, so "a-b c" gives
// "a%2Db+c".
std::string formEncode(std::string_view text) {
    std::string out;
    for (unsigned char c : crlf(text)) {
        if (c == ' ')
            out += '+';
        else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            out += static_cast<char>(c);
        else
            appendEscaped(out, c);
    }
    return out;
}

// Splitting comes before decoding, so an escaped "%26" or "%3D" inside a value does not cut it.
// "a=1&b&c=x%3Dy" gives a = "1" and c = "x=y"; "b" has no separator and is skipped.
std::map<std::string, std::string> responseToTable(std::string_view text, std::pair<char, char> separators) {
    std::map<std::string, std::string> out;
    size_t at = 0;
    // `at` may equal the size after a trailing separator; find and substr both allow that, and the
    // last entry is then empty.
    while (at <= text.size()) {
        size_t end = text.find(separators.second, at);
        std::string_view entry =
            text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        size_t eq = entry.find(separators.first);
        if (eq != std::string_view::npos)
            out[formDecode(entry.substr(0, eq))] = formDecode(entry.substr(eq + 1));
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    return out;
}

// The 40 hex digits become 56 Base64 characters ending in "==", so the nonce needs encoding like
// any other value.
std::string get_nonce() {
    auto bytes = platform::crypto::randomBytes(20);
    if (!bytes) return {};
    return platform::crypto::base64Encode(platform::crypto::toHex(*bytes));
}

std::string get_timestamp() {
    return std::to_string(platform::Runtime::current().clock().epochSeconds() + 1);
}

// The entries every signed request begins with. nullopt when there is no nonce, which callers must
// treat as a failure to sign.
std::optional<Params> commonParams() {
    std::string nonce = get_nonce();
    if (nonce.empty()) return std::nullopt;
    return Params{{"oauth_consumer_key", st().f.consumer_key},
                  {"oauth_nonce", nonce},
                  {"oauth_signature_method", "HMAC-SHA1"},
                  {"oauth_timestamp", get_timestamp()},
                  {"oauth_version", "1.0"}};
}

// Trailing slashes of the setting are cut because the paths begin with one. With an empty path the
// result is the bare host address.
std::string apiUrl(std::string_view path) {
    std::string base = platform::Runtime::current().settings().get("twitter_api_url");
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + std::string(path);
}

std::string oAuthBaseString(const std::string& url, const std::string& method, const Params& params) {
    return baseString(url, method, parameterText(encodedSorted(params)));
}

std::string oAuthSign(const std::string& url, const std::string& method, Params params,
                      const std::string& consumerSecret, bool asHeader) {
    if (method != "GET" && method != "POST") return {};
    std::string tokenSecret;
    // The text that is signed and the text that is sent both come from this one sorted list.
    Params encoded = encodedSorted(params, &tokenSecret);
    std::string paramText = parameterText(encoded);
    // The "&" stays even when there is no token secret, as OAuth requires.
    std::string key = encode_parameter(consumerSecret) + "&" + encode_parameter(tokenSecret);
    std::string signature = encode_parameter(
        platform::crypto::base64Encode(platform::crypto::hmacSha1(key, baseString(url, method, paramText))));
    platform::crypto::wipe(key);
    platform::crypto::wipe(tokenSecret);
    // `params` is this function's own copy, so the secret in it is wiped as well as the one taken
    // out.
    for (auto& [k, v] : params)
        if (k == "oauth_token_secret") platform::crypto::wipe(v);
    if (asHeader) {
        std::string header = "OAuth ";
        for (const auto& [k, v] : encoded) header += k + "=\"" + v + "\", ";
        return header + "oauth_signature=\"" + signature + "\"";
    }
    // The signature is appended last and takes no part in the text it signs.
    if (method == "GET") return url + "?" + paramText + "&oauth_signature=" + signature;
    return paramText + "&oauth_signature=" + signature;
}

// `body` is used for a POST only; a GET carries everything in its address.
void rawRequestEnhanced(const std::string& method, const std::string& url, std::string body,
                        std::vector<std::pair<std::string, std::string>> headers,
                        std::function<void(const platform::HttpResponse&)> done) {
    platform::HttpRequest req;
    req.method = method;
    req.url = url;
    if (method == "POST") {
        // The client counts the body's length itself.
        if (headers.empty()) headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
        req.body = std::move(body);
    }
    // The HTTP client asks for gzip itself, so that it also decodes the answer.
    auto gzip = std::find_if(headers.begin(), headers.end(), [](const auto& h) {
        return h.first == "Accept-Encoding" && h.second == "gzip";
    });
    // The header is replaced by the flag and must not be sent alongside it.
    if (gzip != headers.end()) {
        req.acceptGzip = true;
        headers.erase(gzip);
    }
    req.headers = std::move(headers);
    platform::Runtime::current().http().request(std::move(req), guarded(std::move(done)));
}

// `onDone` gets the HTTP status, or 0 once the error is set. For a request that cannot be signed
// or an unreadable image it runs before this function returns.
void makeOAuthRequest(RequestDone onDone, const std::string& url, const Params& params,
                      const std::string& method, const std::string& imagePath) {
    auto oauth = commonParams();
    if (!oauth || (method != "GET" && method != "POST")) {
        setError(NOT_SIGNED);
        onDone(0);
        return;
    }
    const Fields& f = st().f;
    oauth->emplace_back("oauth_token", f.access_token.value_or(std::string()));
    oauth->emplace_back("oauth_token_secret", f.access_token_secret.value_or(std::string()));
    // A status other than 200 is still an answer: last_response becomes, say, "HTTP 403 -
    // Response: " plus the body, and the status is passed on.
    auto answered = [onDone](const platform::HttpResponse& r) {
        if (r.isError) {
            setError(networkError(r));
            onDone(0);
            return;
        }
        st().f.last_response = redact(
            r.status == 200 ? r.response : "HTTP " + std::to_string(r.status) + " - Response: " + r.response);
        onDone(r.status);
    };
    if (imagePath.empty()) {
        oauth->insert(oauth->end(), params.begin(), params.end());
        // For a GET this is the complete address, for a POST the form body, in both cases with the
        // OAuth entries among the operation's own.
        std::string sent = oAuthSign(url, method, std::move(*oauth), f.consumer_secret, false);
        if (method == "GET")
            rawRequestEnhanced(method, sent, {}, {}, answered);
        else
            rawRequestEnhanced(method, url, std::move(sent), {}, answered);
        return;
    }
    auto multipart = multipartBody(imagePath, params);
    if (!multipart) {
        setError("ERROR: cannot find the file " + imagePath);
        onDone(0);
        return;
    }
    // `params` was not added to `oauth`, so the header signs the OAuth entries alone, matching a
    // body whose entries are unsigned.
    std::string authorization = oAuthSign(url, method, std::move(*oauth), f.consumer_secret, true);
    rawRequestEnhanced(method, url, std::move(multipart->body),
                       {{"Content-Type", "multipart/form-data; boundary=" + multipart->boundary},
                        {"Accept", "*/*"},
                        {"Accept-Encoding", "gzip"},
                        {"Accept-Language", "en-us"},
                        {"Connection", "keep-alive"},
                        {"Authorization", authorization}},
                       answered);
}

} // namespace twitterfacade
