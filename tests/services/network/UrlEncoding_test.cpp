// Base64url text both ways (tokens, proof keys) and form fields.
#include "services/network/UrlEncoding.h"

#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

namespace services::network {
namespace {

// Checks the URL text helpers in both directions. Each row pairs raw bytes with their unpadded
// base64url text, and one parameterised test sends the row through the encoder and the decoder, so
// a fault on either side shows. The plain tests cover decoder input that the rows lack, and form
// fields that are built and then read back.
struct Base64Case {
    const char* name;
    std::string bytes;
    std::string text;
};

class Base64Url : public ::testing::TestWithParam<Base64Case> {};

TEST_P(Base64Url, EncodesAndDecodes) {
    EXPECT_EQ(UrlEncoding::Base64Url(GetParam().bytes), GetParam().text);
    EXPECT_EQ(UrlEncoding::FromBase64Url(GetParam().text), GetParam().bytes);
}

// The bytes fb ff bf split into the six-bit values 62, 63, 62, 63, the two places where this
// alphabet has '-' and '_'.
INSTANTIATE_TEST_SUITE_P(Texts, Base64Url,
                         ::testing::Values(Base64Case{"empty", "", ""}, Base64Case{"one_byte", "f", "Zg"},
                                           Base64Case{"two_bytes", "fo", "Zm8"}, Base64Case{"three_bytes", "foo", "Zm9v"},
                                           Base64Case{"four_bytes", "foob", "Zm9vYg"},
                                           Base64Case{"url_alphabet", "\xfb\xff\xbf", "-_-_"}),
                         [](const auto& info) { return testsupport::CaseName(info.param.name); });

TEST(UrlEncodingText, RefusesForeignCharactersAndTakesPadding) {
    EXPECT_FALSE(UrlEncoding::FromBase64Url("Zm9v*").has_value());
    // The plus sign belongs to the standard base64 alphabet, so it is refused here like any other
    // foreign character.
    EXPECT_FALSE(UrlEncoding::FromBase64Url("Zm+v").has_value());
    EXPECT_EQ(UrlEncoding::FromBase64Url("Zg=="), "f");
}

TEST(UrlEncodingText, FormFieldsAreEncodedAndReadBack) {
    const std::string form = UrlEncoding::Form({{"id_token", "a.b+c/="}, {"providerId", "google.com"}});
    EXPECT_EQ(form, "id_token=a.b%2Bc%2F%3D&providerId=google.com");
    EXPECT_EQ(UrlEncoding::QueryValue(form, "id_token"), "a.b+c/=");
    // A bare plus reads as a space, which is why Form has to write a real one as %2B.
    EXPECT_EQ(UrlEncoding::QueryValue("a=1+2&b", "a"), "1 2");
    EXPECT_EQ(UrlEncoding::QueryValue("a=1", "missing"), "");
}

}  // namespace
}  // namespace services::network
