// Choosing the player's data folder from the flag and the environment.
#include "engine/prefs/DataFolder.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A variable missing from `environment` is unset, while one mapped to "" is set but empty; the
// cases need both.
struct FolderCase {
    const char* name;
    std::optional<std::string> flag;
    std::map<std::string, std::string> environment;
    std::filesystem::path expected;
};

TEST(ResolveDataFolder, FirstSourceThatIsSetWins) {
    const std::map<std::string, std::string> everything = {
        {"CORE_DEFENSE_DATA_DIR", "/env/dir"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ada"}};
    // A flag or CORE_DEFENSE_DATA_DIR is expected back unchanged, while the later sources get a
    // subfolder: "/xdg" gives "/xdg/core-defense". "relative/xdg" is passed over, so HOME "/h"
    // gives "/h/.local/share/core-defense".
    const FolderCase cases[] = {
        {"flag first", "/flag/dir", everything, "/flag/dir"},
        {"relative flag kept as given", "saves", everything, "saves"},
        {"empty flag skipped", "", everything, "/env/dir"},
        {"no flag", std::nullopt, everything, "/env/dir"},
        {"empty env dir skipped", std::nullopt, {{"CORE_DEFENSE_DATA_DIR", ""}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/h"}},
         "/xdg/core-defense"},
        {"relative xdg skipped", std::nullopt, {{"XDG_DATA_HOME", "relative/xdg"}, {"HOME", "/h"}},
         "/h/.local/share/core-defense"},
        {"empty xdg skipped", std::nullopt, {{"XDG_DATA_HOME", ""}, {"HOME", "/h"}}, "/h/.local/share/core-defense"},
        {"home only", std::nullopt, {{"HOME", "/h"}}, "/h/.local/share/core-defense"},
    };
    MemoryLogSink log;
    for (const FolderCase& c : cases) {
        // Answers like getenv, with null for an unset name. The pointer leads into the case's own
        // map, which outlives the call.
        const auto getEnv = [&c](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(ResolveDataFolder(c.flag, getEnv), c.expected) << c.name;
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST(ResolveDataFolder, WithoutHomeUsesTheWorkingFolderAndWarns) {
    // The cast gives both list elements one type; a bare nullptr beside "" would not compile.
    for (const char* home : {static_cast<const char*>(nullptr), ""}) {
        // A new sink for each pass, so the warning from the null pass cannot satisfy the check for
        // the empty one.
        MemoryLogSink log;
        const auto getEnv = [home](const char* name) -> const char* {
            // Comparing as a string_view compares characters; == on two char pointers would
            // compare addresses.
            return std::string_view(name) == "HOME" ? home : nullptr;
        };
        EXPECT_EQ(ResolveDataFolder(std::nullopt, getEnv), std::filesystem::path("./core-defense-data"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "HOME is not set"));
    }
}

}  // namespace
}  // namespace engine
