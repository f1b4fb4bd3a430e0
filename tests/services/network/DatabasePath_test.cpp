// Keys of database paths: the refused ones never reach a URL, the others are percent-encoded.
#include "services/network/DatabasePath.h"

#include <gtest/gtest.h>

#include "tests/support/CaseName.h"

namespace services::network {
namespace {

// Feeds tables of keys to the static functions of DatabasePath: Problem tells whether a key is
// refused, Encode escapes one key, and Join checks and encodes a list and puts slashes between. A
// slash inside a key is refused, so the slashes of a joined path are separators and nothing else.
struct KeyCase {
    const char* name;
    std::string key;
    bool accepted;
};

class DatabaseKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DatabaseKey, IsAcceptedOrRefused) {
    // Problem gives an empty optional for a good key, hence the negation.
    EXPECT_EQ(!DatabasePath::Problem(GetParam().key).has_value(), GetParam().accepted);
}

// '%' and '?' are accepted because encoding keeps them from being read as URL syntax. 768 bytes
// pass and 769 do not. The NUL case gives its length, as the literal alone would end at "a" and be
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Keys, DatabaseKey,
    ::testing::Values(KeyCase{"plain_user_id", "nkWFDByoFABhNbh0YjsTDLfDvkQE", true},
                      KeyCase{"spaces_and_accents", "Zo\xC3\xAB Bright", true},
                      KeyCase{"percent_and_question_mark", "50%?", true},
                      KeyCase{"empty", "", false}, KeyCase{"slash", "Users/other", false},
                      KeyCase{"dot", ".", false}, KeyCase{"two_dots", "..", false},
                      KeyCase{"dot_inside", "a.b", false}, KeyCase{"hash", "a#b", false},
                      KeyCase{"dollar", "$uid", false}, KeyCase{"open_bracket", "a[0", false},
                      KeyCase{"close_bracket", "a]", false}, KeyCase{"newline", "a\nb", false},
                      KeyCase{"nul", std::string("a\0b", 3), false}, KeyCase{"delete", "a\x7f", false},
                      KeyCase{"too_long", std::string(769, 'k'), false},
                      KeyCase{"longest", std::string(768, 'k'), true}),
    [](const auto& info) { return testsupport::CaseName(info.param.name); });

struct EncodeCase {
    const char* name;
    std::string key;
    std::string encoded;
};

class DatabaseKeyEncoding : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(DatabaseKeyEncoding, IsPercentEncoded) { EXPECT_EQ(DatabasePath::Encode(GetParam().key), GetParam().encoded); }

// Encoding goes byte by byte with uppercase hex: the two bytes C3 AB of one accented letter become
// %C3%AB. The percent sign is escaped too, or "100%" would leave a broken escape in the URL.
INSTANTIATE_TEST_SUITE_P(Keys, DatabaseKeyEncoding,
                         ::testing::Values(EncodeCase{"unreserved_kept", "Az09-_~", "Az09-_~"},
                                           EncodeCase{"space", "a b", "a%20b"},
                                           EncodeCase{"query_characters", "a?b&c=d", "a%3Fb%26c%3Dd"},
                                           EncodeCase{"percent", "100%", "100%25"},
                                           EncodeCase{"plus", "a+b", "a%2Bb"},
                                           EncodeCase{"utf8_bytes", "\xC3\xAB", "%C3%AB"}),
                         [](const auto& info) { return testsupport::CaseName(info.param.name); });

TEST(DatabasePathJoin, JoinsCheckedKeysAndNamesTheRefusedOne) {
    EXPECT_EQ(DatabasePath::Join({"Users", "a b"}), "Users/a%20b");
    // No keys give an empty path, which is a success and not the empty optional of a refusal.
    EXPECT_EQ(DatabasePath::Join({}), "");
    std::string problem;
    EXPECT_FALSE(DatabasePath::Join({"Users", "..", "x"}, &problem));
    // Positions count from 1, and the text names the offending character, not the whole key "..".
    EXPECT_EQ(problem, "key 2 of the path: '.' in key");
}

}  // namespace
}  // namespace services::network
