/*
 * Checks the signing, encoding and decoding functions of tf against fixed inputs and known
 * results, without a server. Parameters are encoded, sorted and joined into a base string, which
 * is signed and given out as a form body, an Authorization header or a full address. The nonce
 * test alone needs a fixture, for its clock.
 */
#include "social/TwitterEnv.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace socialtest;

const std::string EXAMPLE_URL = "https://api.twitter.com/1/statuses/update.json";
const std::string EXAMPLE_CONSUMER_SECRET = "kAzPIfP79Ty20p7aeg5IA8N2EOpkZ0VliBBeS8T7aCc";

// The values are raw and out of order, as encoding and sorting are left to the functions under
// test. oauth_token_secret is in the list because it is part of the signing key.
tf::Params exampleParams() {
    return {{"status", "Hello Ladies + Gentlemen, a signed OAuth request!"},
            {"include_entities", "true"},
            {"oauth_consumer_key", "xvz1evFS4wEEPTGEFPHBog"},
            {"oauth_nonce", "kYjzVBB8Y0ZFabxSWbWovY3uYSQ2pTgmZeNu2VS4cg"},
            {"oauth_signature_method", "HMAC-SHA1"},
            {"oauth_timestamp", "1318622958"},
            {"oauth_token", "379629081-TrCcUDmFiGpMDrEGElAFRpVFFO2IwXVlP3tqZFKd"},
            {"oauth_token_secret", "LsukesMgRwP8rfpOu3erTl4C94tRXMEQjU6YOh0gV"},
            {"oauth_version", "1.0"}};
}

TEST(TwitterSign, ThePublishedExampleInItsThreeForms) {
    // Sorted by name and encoded once, with oauth_token_secret missing. Inside the base string
    // this text is encoded again, so a space is %20 here and %2520 there.
    const std::string params =
        "include_entities=true&oauth_consumer_key=xvz1evFS4wEEPTGEFPHBog"
        "&oauth_nonce=kYjzVBB8Y0ZFabxSWbWovY3uYSQ2pTgmZeNu2VS4cg"
        "&oauth_signature_method=HMAC-SHA1&oauth_timestamp=1318622958"
        "&oauth_token=379629081-TrCcUDmFiGpMDrEGElAFRpVFFO2IwXVlP3tqZFKd&oauth_version=1.0"
        "&status=Hello%20Ladies%20%2B%20Gentlemen%2C%20a%20signed%20OAuth%20request%21";
    EXPECT_EQ(tf::oAuthBaseString(EXAMPLE_URL, "POST", exampleParams()),
              "POST&" + pct(EXAMPLE_URL) + "&" + pct(params));

    // With false as the last argument a POST comes out as a form body, the signature appended
    // behind the sorted parameters.
    EXPECT_EQ(tf::oAuthSign(EXAMPLE_URL, "POST", exampleParams(), EXAMPLE_CONSUMER_SECRET, false),
              params + "&oauth_signature=tnnArxj06cWHq44gCs1OSKk%2FjLY%3D");

    // With true the same parameters become a header with quoted values. The signature matches the
    // one in the body, since the form is not part of what is signed.
    std::string header = tf::oAuthSign(EXAMPLE_URL, "POST", exampleParams(), EXAMPLE_CONSUMER_SECRET, true);
    EXPECT_EQ(header, "OAuth include_entities=\"true\", oauth_consumer_key=\"xvz1evFS4wEEPTGEFPHBog\", "
                      "oauth_nonce=\"kYjzVBB8Y0ZFabxSWbWovY3uYSQ2pTgmZeNu2VS4cg\", "
                      "oauth_signature_method=\"HMAC-SHA1\", oauth_timestamp=\"1318622958\", "
                      "oauth_token=\"379629081-TrCcUDmFiGpMDrEGElAFRpVFFO2IwXVlP3tqZFKd\", "
                      "oauth_version=\"1.0\", "
                      "status=\"Hello%20Ladies%20%2B%20Gentlemen%2C%20a%20signed%20OAuth%20request%21\", "
                      "oauth_signature=\"tnnArxj06cWHq44gCs1OSKk%2FjLY%3D\"");

    // GET signs its own base string and puts it all in the address.
    std::string get = tf::oAuthSign(EXAMPLE_URL, "GET", exampleParams(), EXAMPLE_CONSUMER_SECRET, false);
    // The key is the two secrets joined by &. The method is part of the signed text, so GET cannot
    // reuse the POST signature above.
    std::string key = EXAMPLE_CONSUMER_SECRET + "&LsukesMgRwP8rfpOu3erTl4C94tRXMEQjU6YOh0gV";
    std::string signature = platform::crypto::base64Encode(
        platform::crypto::hmacSha1(key, "GET&" + pct(EXAMPLE_URL) + "&" + pct(params)));
    EXPECT_EQ(get, EXAMPLE_URL + "?" + params + "&oauth_signature=" + pct(signature));

    for (const auto& signedText : {header, get})
        EXPECT_EQ(signedText.find("LsukesMgRwP8rfpOu3erTl4C94tRXMEQjU6YOh0gV"), std::string::npos)
            << "the token secret only keys the signature";
    // PUT yields an empty string instead of a signed text.
    EXPECT_EQ(tf::oAuthSign(EXAMPLE_URL, "PUT", exampleParams(), EXAMPLE_CONSUMER_SECRET, false), "");
}

// Sorting works on encoded names: c%40 comes before c2, since % precedes 2, while the raw c@ would
// come after it. Of the two a3 entries, 2 q goes before a although it was added last. The b5 value
// =%3D becomes %3D%253D and, encoded again, %253D%25253D.
TEST(TwitterSign, TheRfcBaseStringSortsARepeatedKeyByValue) {
    // RFC 5849, section 3.4.1.1, with the parameters as they are before encoding.
    tf::Params params = {{"b5", "=%3D"},
                         {"a3", "a"},
                         {"c@", ""},
                         {"a2", "r b"},
                         {"oauth_consumer_key", "9djdj82h48djs9d2"},
                         {"oauth_token", "kkg2d1bg8f75shh5"},
                         {"oauth_signature_method", "HMAC-SHA1"},
                         {"oauth_timestamp", "137131201"},
                         {"oauth_nonce", "7d8f3e4a"},
                         {"c2", ""},
                         {"a3", "2 q"}};
    EXPECT_EQ(
        tf::oAuthBaseString("http://example.com/request", "POST", params),
        "POST&http%3A%2F%2Fexample.com%2Frequest&a2%3Dr%2520b%26a3%3D2%2520q%26a3%3Da%26b5%3D%253D%25253D%26"
        "c%2540%3D%26c2%3D%26oauth_consumer_key%3D9djdj82h48djs9d2%26oauth_nonce%3D7d8f3e4a%26"
        "oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D137131201%26oauth_token%3Dkkg2d1bg8f75shh5");
}

TEST(TwitterSign, EncodingsByCase) {
    struct Case {
        // parameter leaves -._~ alone and writes a space as %20; form encodes those four, writes a
        // space as + and turns \n into %0D%0A.
        std::string text, parameter, form;
    } cases[] = {
        {"a b&c", "a%20b%26c", "a+b%26c"},         {"-._~", "-._~", "%2D%2E%5F%7E"},
        {"+=/%", "%2B%3D%2F%25", "%2B%3D%2F%25"},  {"é", "%C3%A9", "%C3%A9"},
        {"one\ntwo", "one%0Atwo", "one%0D%0Atwo"}, {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(tf::encode_parameter(c.text), c.parameter);
        EXPECT_EQ(tf::formEncode(c.text), c.form);
    }
}

TEST(TwitterSign, AnswersAreFormDecodedAndReadByExactKeys) {
    // Splitting comes before decoding, so the %26 ends up as a plain & inside the value. A pair is
    // cut at its first =, which gives n the value 1=2, and junk, having no =, is dropped.
    auto t =
        tf::responseToTable("xoauth_token=no&oauth_token=a%2Bb%26c&oauth_token_secret=d+e&junk&n=1=2&n2=");
    EXPECT_EQ(t, (std::map<std::string, std::string>{{"xoauth_token", "no"},
                                                     {"oauth_token", "a+b&c"},
                                                     {"oauth_token_secret", "d e"},
                                                     {"n", "1=2"},
                                                     {"n2", ""}}));
    // A repeated key keeps its last value.
    EXPECT_EQ(tf::responseToTable("a=1&a=2").at("a"), "2");
    EXPECT_EQ(tf::responseToTable("bad=%zz%4").at("bad"), "%zz%4") << "a broken escape stays as it is";
    EXPECT_TRUE(tf::responseToTable("").empty());
}

class TwitterNonce : public testsupport::HeadlessTest {};

TEST_F(TwitterNonce, FortyHexDigitsInBase64AndNeverTheSameTwice) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        std::string nonce = tf::get_nonce();
        // 40 bytes are 13 groups of three and one byte over, so Base64 gives 14 * 4 = 56
        // characters, the last two of them padding.
        ASSERT_EQ(nonce.size(), 56u);
        EXPECT_EQ(nonce.substr(54), "==");
        auto hex = platform::crypto::base64Decode(nonce);
        ASSERT_TRUE(hex);
        ASSERT_EQ(hex->size(), 40u);
        EXPECT_EQ(hex->find_first_not_of("0123456789abcdef"), std::string::npos);
        // The set drops repeats, so 50 entries at the end mean 50 different nonces.
        seen.insert(nonce);
    }
    EXPECT_EQ(seen.size(), 50u) << "all within the same second of the clock";
    // The timestamp is decimal text, one second ahead of the test clock.
    EXPECT_EQ(tf::get_timestamp(), std::to_string(clock->epochSeconds() + 1));
}

} // namespace
