// Text entry: UTF-16 length, the character limit with characters beyond U+FFFF, focus and
// typing through the input feed, and malformed UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::InputFeed;
using engine::InputField;
using engine::KeyCode;

// Drives a text field through its setters and through the input feed, and compares its text, its
// UTF-16 length, the label that mirrors it and the events it raises. The strings hold UTF-8 bytes
// while the limit counts UTF-16 units, so byte counts never match the expected numbers beyond
// ASCII. The fixture records both events in lists. Setters act at once, but anything sent through
// the feed needs a frame before it can be checked.
const std::string kGrin = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 units
const std::string kEAcute = "\xC3\xA9";        // U+00E9
const std::string kKanji = "\xE6\xBC\xA2";     // U+6F22

class InputFieldTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = uitest::MakeCanvas("Nickname");
        field = uitest::MakeWidget<InputField>("Entry", canvas->transform(), {0, 0});
        label = uitest::MakeElement("Shown", field->transform(), {0, 0}, {200, 80})->AddComponent<engine::Text>();
        field->textComponent = label;
        // Both listeners append in call order, so a test can check how many times an event fired
        // as well as the text it carried.
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
    }
    void TapField() {
        InputFeed::Current().Tap(uitest::CenterOf(*field));
        Frame(2);
    }

    engine::Canvas* canvas = nullptr;
    InputField* field = nullptr;
    engine::Text* label = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, LengthCountsUtf16UnitsAndTheLimitNeverSplitsAPair) {
    struct Case {
        const char* name;
        int limit;
        std::string set;
        std::string typed;
        std::string expected;
        std::size_t units;
    };
    // A limit of 0 means no limit. With limit 5, "abcd" leaves one unit: the emoji needs two and
    // is refused, then "e" takes the last one. With set text the cut ends the string instead, so
    // at limit 6 the "e" after the emoji is dropped.
    const Case cases[] = {
        {"ascii", 0, "abc", "", "abc", 3},
        {"accent and kanji count one each", 0, kEAcute + kKanji, "", kEAcute + kKanji, 2},
        {"emoji counts two", 0, "a" + kGrin + "b", "", "a" + kGrin + "b", 4},
        {"set text cut before a pair that does not fit", 5, "abcd" + kGrin, "", "abcd", 4},
        {"set text keeps a pair that fits exactly", 6, "abcd" + kGrin + "e", "", "abcd" + kGrin, 6},
        {"typed pair that fits exactly", 5, "abc", kGrin + "x", "abc" + kGrin, 5},
        {"typed pair refused one unit short, later single units still fit", 5, "abcd", kGrin + "e", "abcde", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One field serves all cases, so the old text goes first; otherwise the new limit would be
        // applied to what the previous case left.
        field->SetTextWithoutNotify("");
        field->SetCharacterLimit(c.limit);
        field->SetText(c.set);
        // Called directly, so the field needs neither focus nor a frame. Cases that only set text
        // pass an empty string here.
        field->ProcessTyping(c.typed, false, false);
        EXPECT_EQ(field->text(), c.expected);
        EXPECT_EQ(field->textLengthUtf16(), c.units);
        EXPECT_EQ(label->text, c.expected);
    }
}

TEST_F(InputFieldTest, LoweringTheLimitCutsTheTextAndANegativeLimitMeansNone) {
    // Six units. Under a limit of 3, "ab" uses two and the emoji would make four, so the cut falls
    // before it and "cd" goes too, although "c" alone would have fitted.
    field->SetText("ab" + kGrin + "cd");
    field->SetCharacterLimit(3);
    EXPECT_EQ(field->text(), "ab");
    field->SetCharacterLimit(-4);
    EXPECT_EQ(field->characterLimit(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "InputField 'Entry': characterLimit -4 is negative"));
}

TEST_F(InputFieldTest, TypedTextArrivesOnlyWhileFocusedAndReturnEndsTheEntry) {
    InputFeed& feed = InputFeed::Current();
    // Sent before the tap and used up by the frame; it must not turn up once the field has focus,
    // which the list of changes below confirms.
    feed.Text("ignored");
    Frame();
    EXPECT_EQ(field->text(), "");

    TapField();
    ASSERT_TRUE(field->isFocused());
    // Two pieces of text within one frame give a single change event, carrying the result of both.
    feed.Text("Zo");
    feed.Text(kEAcute + "x");
    Frame();
    feed.KeyDown(KeyCode::Backspace);  // takes the x
    Frame();
    feed.KeyUp(KeyCode::Backspace);
    // A backspace character inside the text deletes just as the key does. Deletion and emoji
    // arrive in the same frame, so the list goes straight from the accented text to the emoji and
    // never holds a bare "Zo".
    feed.Text("\b" + kGrin);  // takes the accent, adds the emoji
    Frame();
    EXPECT_EQ(field->text(), "Zo" + kGrin);
    EXPECT_EQ(changes, (std::vector<std::string>{"Zo" + kEAcute + "x", "Zo" + kEAcute, "Zo" + kGrin}));

    feed.KeyDown(KeyCode::Return);
    Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Zo" + kGrin}));
    feed.Text("more");
    Frame();
    EXPECT_EQ(field->text(), "Zo" + kGrin);
}

TEST_F(InputFieldTest, APressElsewhereOrHidingTheFieldEndsTheEntry) {
    auto* confirm = uitest::MakeWidget<engine::Button>("Confirm", canvas->transform(), {0, -200});
    TapField();
    // Text set by code during an entry is what the end event reports, even though nothing was
    // typed.
    field->SetText("Player");
    InputFeed::Current().Tap(uitest::CenterOf(*confirm));
    Frame(2);
    EXPECT_FALSE(field->isFocused());

    TapField();
    InputFeed::Current().Tap({5, 5});  // on the world
    Frame(2);
    TapField();
    // No frame follows, so deactivating the object has to end the entry at once. It adds the third
    // "Player", after the taps on the button and on the world.
    field->gameObject().SetActive(false);
    EXPECT_EQ(ended, (std::vector<std::string>{"Player", "Player", "Player"}));
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, MalformedUtf8IsReplacedAndLogged) {
    // Each bad byte becomes its own U+FFFD: one for the stray byte and two for the cut-off
    // character. With "ok" that makes five units, as U+FFFD takes one.
    field->SetText(std::string("ok\xFF") + "\xE2\x82");  // a stray byte and a cut-off character
    EXPECT_EQ(field->text(), "ok\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(field->textLengthUtf16(), 5u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "InputField 'Entry': the text is not valid UTF-8"));
}

TEST(Utf8Test, MalformedSequencesAreNotCharacters) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The first three have a proper lead byte and enough continuation bytes, and fail only for the
    // value they would give. The fourth is the emoji above without its last byte.
    const Case cases[] = {
        {"overlong slash", "\xC0\xAF"},
        {"surrogate half", "\xED\xA0\x80"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80"},
        {"cut off", "\xF0\x9F\x98"},
        {"lone continuation", "\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(engine::utf8::IsValid(c.bytes));
        EXPECT_FALSE(engine::utf8::DecodeAt(c.bytes, 0).valid);
    }
    // One character of each UTF-8 length, from one byte to four.
    EXPECT_TRUE(engine::utf8::IsValid("a" + kEAcute + kKanji + kGrin));
}

TEST(Utf8Test, RemovingTheLastCharacterTakesAllOfItsBytes) {
    // Seven bytes in three characters: the removals leave five, one and then none. On the empty
    // string the call returns false.
    std::string text = "a" + kGrin + kEAcute;
    ASSERT_TRUE(engine::utf8::RemoveLastCharacter(text));
    EXPECT_EQ(text, "a" + kGrin);
    ASSERT_TRUE(engine::utf8::RemoveLastCharacter(text));
    EXPECT_EQ(text, "a");
    ASSERT_TRUE(engine::utf8::RemoveLastCharacter(text));
    EXPECT_FALSE(engine::utf8::RemoveLastCharacter(text));
}

}  // namespace
