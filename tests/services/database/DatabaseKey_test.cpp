// Keys and paths of the realtime database: a refused key never reaches the backend, and the call's
// task fails with InvalidKey.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/services/ServicesTestSupport.h"
#include "services/database/DatabaseError.h"
#include "services/database/DatabaseKey.h"
#include "services/database/RealtimeDatabase.h"

namespace {

using services::DatabaseError;
using services::Done;
using services::Task;

// A backend that only counts what reaches it.
class CountingDatabase final : public services::RealtimeDatabase {
public:
    // Counts reads, writes and updates alike; zero at the end means no call got past the key
    // check.
    int calls = 0;
    Task<services::DataSnapshot> Read(const std::vector<std::string>&) override {
        ++calls;
        return Task<services::DataSnapshot>::FromResult({});
    }
    Task<Done> Write(const std::vector<std::string>&, nlohmann::json) override {
        ++calls;
        return Task<Done>::FromResult({});
    }
    Task<Done> Update(const std::vector<std::string>&, nlohmann::json) override {
        ++calls;
        return Task<Done>::FromResult({});
    }
};

struct KeyCase {
    const char* name;
    // A std::string and not a char pointer, since one case holds a NUL byte in the middle.
    std::string key;
};

class RefusedKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(RefusedKey, FailsEveryCallWithoutReachingTheBackend) {
    engine::MainThreadQueue::Clear();
    auto database = std::make_shared<CountingDatabase>();
    // Child() gives back a reference even for a refused key; the problem is carried along and
    // shows in valid() and in the tasks.
    const services::DatabaseReference child = database->Root().Child("Users").Child(GetParam().key);
    EXPECT_FALSE(child.valid());
    EXPECT_TRUE(services::KeyProblem(GetParam().key).has_value());
    const auto read = child.GetValue();
    const auto set = child.SetValue("x");
    // Here the parent path is good and the bad key is a member of the update, so member names need
    // the same check.
    const auto update = database->Root().Child("Users").UpdateChildren({{GetParam().key, 1}});
    // Read without waiting or draining: a refused call gives back a task that has already failed.
    for (const services::ServiceError* failure : {read.Failure(), set.Failure(), update.Failure()}) {
        ASSERT_NE(failure, nullptr);
        ASSERT_NE(failure->FirstInner(), nullptr);
        EXPECT_EQ(failure->FirstInner()->code, static_cast<int>(DatabaseError::InvalidKey)) << failure->ToString();
    }
    EXPECT_EQ(database->calls, 0);
}

// The NUL case needs its explicit length of 3, as the bare literal would stop at "a", a good key.
// The byte 0xC3 opens a two-byte UTF-8 sequence that never continues, 0xFF can occur nowhere in
// UTF-8, and 769 bytes is one more than the longest accepted key.
const KeyCase kRefusedKeys[] = {
    {"Empty", ""},
    {"Slash", "a/b"},
    {"Dot", "a.b"},
    {"Hash", "a#b"},
    {"Dollar", "$a"},
    {"OpenBracket", "a[0"},
    {"CloseBracket", "a]"},
    {"DotDot", ".."},
    {"NulByte", std::string("a\0b", 3)},
    {"Newline", "a\nb"},
    {"Delete", "a\x7f"},
    {"InvalidUtf8", "a\xff"},
    {"TruncatedUtf8", "\xc3"},
    {"Overlong", std::string(769, 'k')},
};

// googletest builds the test names from this, so each case name has to be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, RefusedKey, ::testing::ValuesIn(kRefusedKeys),
                         [](const auto& info) { return std::string(info.param.name); });

class AcceptedKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(AcceptedKey, NamesAChild) {
    auto database = std::make_shared<CountingDatabase>();
    const services::DatabaseReference child = database->Root().Child(GetParam().key);
    EXPECT_TRUE(child.valid()) << child.problem();
    EXPECT_EQ(child.key(), GetParam().key);
}

const KeyCase kAcceptedKeys[] = {
    {"Plain", "Users"},
    {"UserId", "local-3f2a9c"},
    {"Spaces", "Ada Lovelace"},
    {"Accented", "J\xc3\xbcrgen"},
    {"Longest", std::string(768, 'k')},
};

INSTANTIATE_TEST_SUITE_P(Keys, AcceptedKey, ::testing::ValuesIn(kAcceptedKeys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DatabasePath, SplitsIntoKeysAndRefusesABadSegment) {
    EXPECT_EQ(services::SplitPath("Users/abc/Email"), (std::vector<std::string>{"Users", "abc", "Email"}));
    // A lone slash is the root: a list with no keys, which differs from the empty optional of a
    // refused path.
    EXPECT_EQ(services::SplitPath("/"), std::vector<std::string>{});
    std::string problem;
    EXPECT_FALSE(services::SplitPath("Users//Email", &problem).has_value());
    EXPECT_FALSE(services::SplitPath("Users/../x", &problem).has_value());
    EXPECT_NE(problem.find(".."), std::string::npos) << problem;
}

TEST(DatabaseKeyOrder, IntegersFirstByValueThenTextByBytes) {
    std::vector<std::string> keys{"b", "10", "a", "2", "-1", "007", "B"};
    std::sort(keys.begin(), keys.end(), [](const std::string& x, const std::string& y) { return services::KeyOrderLess(x, y); });
    // Integers go by value, so 2 precedes 10, which text order would reverse. "007", with its
    // leading zeros, is not taken as an integer and starts the text group, where bytes decide: '0'
    // (0x30), 'B' (0x42), 'a' (0x61).
    EXPECT_EQ(keys, (std::vector<std::string>{"-1", "2", "10", "007", "B", "a", "b"}));
}

}  // namespace
