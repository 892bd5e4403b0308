#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::crypto {

// Digests and signatures come back as raw bytes.
std::string sha1(std::string_view data);
std::string hmacSha1(std::string_view key, std::string_view data);
// Lower-case hexadecimal.
std::string toHex(std::string_view bytes);

// The standard alphabet with "=" padding.
std::string base64Encode(std::string_view bytes);
// Strict: the standard alphabet only, padded, no line breaks or blanks, no stray bits.
std::optional<std::string> base64Decode(std::string_view text);

// From the system's secure generator; empty when it cannot give them.
std::optional<std::string> randomBytes(size_t n);

// Overwrites the text's bytes in a way the compiler keeps, then empties it: for secrets that
// should not linger in freed memory.
void wipe(std::string& secret);

using Key256 = std::array<uint8_t, 32>;

// AES-256-GCM under a fresh random nonce: nonce (12 bytes), cipher text, tag (16 bytes).
// `aad` is checked but not kept: open() needs the same text.
std::optional<std::string> seal(const Key256& key, std::string_view plain, std::string_view aad);
// Empty when the data was altered or cut, or the key or `aad` differ.
std::optional<std::string> open(const Key256& key, std::string_view sealed, std::string_view aad);

} // namespace platform::crypto
