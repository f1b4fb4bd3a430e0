// The main menu's settings file: the store link is read from it, and a damaged file is reported
// and leaves the store button without a link.
#include <gtest/gtest.h>

#include <string>

#include "content/menu/MenuData.h"
#include "tests/support/EngineFixture.h"

namespace {

template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

struct MenuFileCase {
    const char* name;
    const char* text;
    const char* storeLink;
    bool reported;
};

class MenuDataTest : public testsupport::EngineTest, public ::testing::WithParamInterface<MenuFileCase> {};

TEST_P(MenuDataTest, TheStoreLinkComesFromTheFile) {
    const MenuFileCase c = GetParam();
    const content::MenuData data = content::ParseMenuData(c.text, "menu.json");
    EXPECT_EQ(data.storeLink, c.storeLink);
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "menu.json"), c.reported);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MenuDataTest,
    ::testing::Values(MenuFileCase{"ALinkIsRead", R"({"storeLink": "https://example.com/game"})", "https://example.com/game", false},
                      MenuFileCase{"NoLinkIsNoLink", "{}", "", false},
                      MenuFileCase{"ADamagedFileIsReported", R"({"storeLink": )", "", true},
                      MenuFileCase{"ALinkThatIsNotTextIsReported", R"({"storeLink": 7})", "", true}),
    CaseName<MenuFileCase>);

TEST(MenuDataBuiltIn, TheGameCarriesAStoreLink) { EXPECT_FALSE(content::LoadMenuData().storeLink.empty()); }

}  // namespace
