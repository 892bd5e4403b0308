/*
 * Checks hashing, Base64, random bytes and authenticated encryption. The hashes are held against
 * published test messages, while Base64 is also run in both directions and fed malformed text.
 * Sealing uses a fresh nonce, so its output cannot be compared with a fixed value; those tests
 * check the size, the round trip and the refusal of anything altered.
 */
#include "platform/Crypto.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform::crypto;

std::string repeat(char c, size_t n) { return std::string(n, c); }

TEST(CryptoTest, Sha1OfTheStandardMessages) {
    EXPECT_EQ(toHex(sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // At 56 bytes the message leaves no room in its 64-byte block for the padding and the 8-byte
    // length, so a second block is needed.
    EXPECT_EQ(toHex(sha1("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(toHex(sha1("")), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST(CryptoTest, HmacSha1OfTheStandardCases) {
    std::string key4;
    // The bytes 1 to 25, in order.
    for (int i = 1; i <= 25; ++i) key4 += static_cast<char>(i);
    struct Case {
        std::string key, data, digest;
    } cases[] = {
        {repeat('\x0b', 20), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {repeat('\xaa', 20), repeat('\xdd', 50), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {key4, repeat('\xcd', 50), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
        {repeat('\x0c', 20), "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
        {repeat('\xaa', 80), "Test Using Larger Than Block-Size Key - Hash Key First",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {repeat('\xaa', 80), "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Traces a number, as many of the keys are not printable.
        SCOPED_TRACE(++n);
        EXPECT_EQ(toHex(hmacSha1(c.key, c.data)), c.digest);
    }
    // OAuth signs with an empty token secret before a token exists.
    EXPECT_EQ(hmacSha1("", "x").size(), 20u);
}

TEST(CryptoTest, Base64BothWaysAndBadInputRefused) {
    struct Case {
        const char *plain, *encoded;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(base64Encode(c.plain), c.encoded);
        EXPECT_EQ(base64Decode(c.encoded), std::string(c.plain));
    }
    // Every byte value, including zero and those above 127, so a signed char or a stop at NUL
    // would show. 256 bytes leave one over after groups of three, so padding is covered too.
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    EXPECT_EQ(base64Decode(base64Encode(bytes)), bytes);

    // Missing, misplaced or surplus padding, white space, the URL alphabet, and leftover bits that
    // are not zero: "Zh==" would decode to the same "f" as "Zg==", so only one spelling is
    // accepted.
    for (const char* bad : {"Zg", "Zg=", "Zm9", "Z===", "====", "=Zm9", "Zg==Zg==", "Zm9v\n", "Zm 9v",
                            " Zm9v", "Zm9v====", "Zm-v", "Zm_v", "Zm9vYg=a", "Zh==", "Zm9="}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(base64Decode(bad).has_value());
    }
    // The length is given because a plain C string would stop at the NUL and test "Zm" instead.
    EXPECT_FALSE(base64Decode(std::string("Zm\0v", 4)).has_value());
}

TEST(CryptoTest, RandomBytesAreFreshEachTime) {
    auto a = randomBytes(32), b = randomBytes(32);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->size(), 32u);
    EXPECT_NE(*a, *b);
    // No bytes asked for is a success holding an empty string, not an empty optional.
    EXPECT_EQ(randomBytes(0), std::string());
}

TEST(CryptoTest, SealedDataOpensOnlyUnchangedWithItsKeyAndAdditionalData) {
    Key256 key{}, other{};
    for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(i * 7 + 1), other[i] = key[i];
    // The two keys differ in a single bit of the last byte, so a key that was not used to its full
    // length would be noticed.
    other[31] ^= 1;
    // 12 characters, a NUL and 6 more make 19; the explicit length keeps what follows the NUL.
    const std::string plain("access token\0secret", 19);
    auto sealed = seal(key, plain, "tokens:defaultUser");
    ASSERT_TRUE(sealed);
    // 12 bytes of nonce, the cipher text as long as the plain text, and a 16-byte tag: 12 + 19 +
    // 16 = 47.
    EXPECT_EQ(sealed->size(), 12 + plain.size() + 16);
    EXPECT_EQ(sealed->find("access token"), std::string::npos);
    EXPECT_EQ(open(key, *sealed, "tokens:defaultUser"), plain);
    EXPECT_NE(seal(key, plain, "tokens:defaultUser"), sealed) << "a fresh nonce each time";

    // Every single flipped bit, in the nonce, the cipher text or the tag.
    for (size_t i = 0; i < sealed->size(); ++i)
        for (int bit : {0, 7}) {
            // Works on a copy, so each try differs from the sealed data in one bit, the lowest or
            // the highest of a byte.
            std::string changed = *sealed;
            changed[i] = static_cast<char>(changed[i] ^ (1 << bit));
            EXPECT_FALSE(open(key, changed, "tokens:defaultUser")) << "byte " << i << " bit " << bit;
        }
    // The additional data is not stored in the sealed bytes but must match on opening, so data
    // sealed for one name does not open under another.
    EXPECT_FALSE(open(key, *sealed, "tokens:otherUser"));
    EXPECT_FALSE(open(key, *sealed, ""));
    EXPECT_FALSE(open(other, *sealed, "tokens:defaultUser"));
    EXPECT_FALSE(open(key, sealed->substr(0, sealed->size() - 1), "tokens:defaultUser"));
    // One byte short of the 28 that nonce and tag need by themselves; it must be refused before
    // any length is worked out by subtraction.
    EXPECT_FALSE(open(key, sealed->substr(0, 27), "tokens:defaultUser"));
    EXPECT_FALSE(open(key, "", "tokens:defaultUser"));

    auto empty = seal(key, "", "");
    ASSERT_TRUE(empty);
    // An empty plain text opens to an empty string, which stays distinct from the empty optional
    // of a failure.
    EXPECT_EQ(open(key, *empty, ""), std::string());
}

} // namespace
