/*
 * Wraps OpenSSL's digests, base64, random bytes and AES-256-GCM behind functions that take views
 * and return strings of raw bytes or text. Failure comes back as an empty optional, or an empty
 * string from hmacSha1(). seal() draws its nonce through randomBytes() and puts it in front of the
 * cipher text, so open() can read it back from there; the two must agree on that layout, on the
 * key and on `aad`.
 */
#include "platform/Crypto.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <memory>

namespace platform::crypto {
namespace {

constexpr size_t kNonceBytes = 12;
constexpr size_t kTagBytes = 16;
// OpenSSL takes lengths as int.
constexpr size_t kMaxLength = 1u << 30;

const unsigned char* bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Lets the smart pointer free the cipher context on each early return of seal() and open().
struct CipherFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherPtr = std::unique_ptr<EVP_CIPHER_CTX, CipherFree>;

// Gives the six-bit value of a character, or -1 outside the alphabet. "=" also yields -1, so
// padding in the middle of a text is refused.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

std::string sha1(std::string_view data) {
    std::string out(SHA_DIGEST_LENGTH, '\0');
    SHA1(bytes(data), data.size(), reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

std::string hmacSha1(std::string_view key, std::string_view data) {
    // The buffer has room for OpenSSL's largest digest and is cut afterwards to the length HMAC()
    // reports, 20 bytes for SHA-1.
    std::string out(EVP_MAX_MD_SIZE, '\0');
    unsigned int len = 0;
    // An empty key is valid HMAC; OpenSSL wants a non-null pointer for it.
    static const unsigned char kNoKey = 0;
    const unsigned char* k = key.empty() ? &kNoKey : bytes(key);
    if (!HMAC(EVP_sha1(), k, static_cast<int>(key.size()), bytes(data), data.size(),
              reinterpret_cast<unsigned char*>(out.data()), &len))
        return {};
    out.resize(len);
    return out;
}

std::string toHex(std::string_view raw) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(raw.size() * 2);
    // The bytes are read as unsigned: a negative char would index before the digit table. 0xAF
    // gives 10 and 15, hence "af".
    for (unsigned char c : raw) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

std::string base64Encode(std::string_view raw) {
    // Four characters for each started group of three bytes: 4 bytes need 8. EVP_EncodeBlock()
    // also writes a closing zero, which falls on the string's own terminator.
    std::string out(4 * ((raw.size() + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes(raw),
                            static_cast<int>(raw.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    // OpenSSL's decoder skips blanks and line breaks, so the shape is checked here first.
    if (text.size() % 4 != 0) return std::nullopt;
    size_t pad = 0;
    // The length is a non-zero multiple of four here, so looking two characters from the end stays
    // inside the text.
    if (!text.empty() && text.back() == '=') pad = text[text.size() - 2] == '=' ? 2 : 1;
    for (size_t i = 0; i < text.size() - pad; ++i)
        if (base64Value(text[i]) < 0) return std::nullopt;
    if (pad) {
        // The bits after the last whole byte must be zero, so each text has one decoding.
        int last = base64Value(text[text.size() - pad - 1]);
        // With two pads the last character carries 4 spare bits, with one pad 2. "QQ==" passes
        // since Q is 16 and 16 & 15 is 0; "QR==" is refused because 17 & 15 is 1.
        if ((pad == 2 && (last & 0x0f)) || (pad == 1 && (last & 0x03))) return std::nullopt;
    }
    std::string out(text.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes(text),
                            static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // The decoder counts padding as zero bytes: "QQ==" reports 3, and taking off the 2 pads leaves
    // the single real byte.
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

std::optional<std::string> randomBytes(size_t n) {
    std::string out(n, '\0');
    if (n && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(n)) != 1)
        return std::nullopt;
    return out;
}

void wipe(std::string& secret) {
    // The bytes go first, while the size still covers them; clear() alone would just reset the
    // length and leave them in the buffer.
    if (!secret.empty()) OPENSSL_cleanse(secret.data(), secret.size());
    secret.clear();
}

std::optional<std::string> seal(const Key256& key, std::string_view plain, std::string_view aad) {
    // The limit keeps the casts to int below from overflowing.
    if (plain.size() > kMaxLength || aad.size() > kMaxLength) return std::nullopt;
    auto nonce = randomBytes(kNonceBytes);
    CipherPtr ctx(EVP_CIPHER_CTX_new());
    if (!nonce || !ctx) return std::nullopt;
    std::string out = *nonce;
    out.resize(kNonceBytes + plain.size() + kTagBytes);
    // Taken after the resize, which may move the string's buffer. Five bytes of plain text make 12
    // + 5 + 16 = 33 in all.
    auto* body = reinterpret_cast<unsigned char*>(out.data() + kNonceBytes);
    int len = 0;
    // The order is fixed by GCM: `aad` goes in first, with a null output because it is
    // authenticated but not encrypted, then the text. The tag exists only after the final step and
    // is written right behind the cipher text. The chain stops at the first call that fails.
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), bytes(*nonce)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &len, bytes(aad), static_cast<int>(aad.size())) != 1 ||
        EVP_EncryptUpdate(ctx.get(), body, &len, bytes(plain), static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), body + len, &len) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, body + plain.size()) != 1)
        return std::nullopt;
    return out;
}

std::optional<std::string> open(const Key256& key, std::string_view sealed, std::string_view aad) {
    // The shortest valid input is 28 bytes, a sealed empty text; anything less would make the
    // length of `text` below wrap around.
    if (sealed.size() < kNonceBytes + kTagBytes || sealed.size() > kMaxLength || aad.size() > kMaxLength)
        return std::nullopt;
    std::string_view nonce = sealed.substr(0, kNonceBytes);
    std::string_view text = sealed.substr(kNonceBytes, sealed.size() - kNonceBytes - kTagBytes);
    std::string tag(sealed.substr(sealed.size() - kTagBytes));
    CipherPtr ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    std::string out(text.size(), '\0');
    auto* plain = reinterpret_cast<unsigned char*>(out.data());
    int len = 0;
    // The update already writes plain text into `out`, but only the final step compares the tag.
    // It therefore needs the tag set beforehand, and `out` may be returned only once the whole
    // chain has succeeded.
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), bytes(nonce)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &len, bytes(aad), static_cast<int>(aad.size())) != 1 ||
        EVP_DecryptUpdate(ctx.get(), plain, &len, bytes(text), static_cast<int>(text.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), plain + len, &len) != 1)
        return std::nullopt;
    return out;
}

} // namespace platform::crypto
