// URLs as the log shows them: no query value, fragment or user information survives.
#include "services/network/UrlMask.h"

#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

namespace services::network {
namespace {

// Compares the whole masked URL with the expected text, so a row fails when a value leaks and also
// when a part that should stay readable is lost. Scheme, host, path and query names stay, while
// each hidden part becomes three asterisks.
struct MaskCase {
    const char* name;
    std::string url;
    std::string masked;
};

class UrlMasking : public ::testing::TestWithParam<MaskCase> {};

TEST_P(UrlMasking, HidesSecrets) { EXPECT_EQ(UrlMask::Mask(GetParam().url), GetParam().masked); }

// A query piece without an equals sign is hidden whole, because nothing marks it as a mere name.
// An empty query has nothing to hide and gains no asterisks. The last row needs two masks in one
// URL.
INSTANTIATE_TEST_SUITE_P(
    Urls, UrlMasking,
    ::testing::Values(
        MaskCase{"no_query", "https://db.example/Users/u1.json", "https://db.example/Users/u1.json"},
        MaskCase{"id_token", "https://db.example/Users.json?auth=eyJ.secret", "https://db.example/Users.json?auth=***"},
        MaskCase{"several_values", "http://h/t?key=K&code=C&x=1", "http://h/t?key=***&code=***&x=***"},
        MaskCase{"bare_value", "http://h/t?SECRET", "http://h/t?***"},
        MaskCase{"empty_query", "http://h/t?", "http://h/t?"},
        MaskCase{"fragment", "http://h/cb#access_token=T", "http://h/cb#***"},
        MaskCase{"user_info", "https://me:pw@h/p?a=1", "https://***@h/p?a=***"}),
    [](const auto& info) { return testsupport::CaseName(info.param.name); });

}  // namespace
}  // namespace services::network
