// A text entry (the nickname box). Pressing it focuses it; while focused, the text typed each
// frame arrives through the input feed as UTF-8 and is added, Backspace (or "\b") deletes the last
// character, and Return (or "\n") or a press anywhere else ends the entry and tells onEndEdit.
// The text is UTF-8; its length and the character limit count UTF-16 code units, the way the
// game's online rules count a nickname (an emoji counts two, and is never cut in half).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class InputField final : public Selectable {
public:
    // The label that shows the text; it is kept equal to text().
    Ref<Text> textComponent;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the character limit; malformed UTF-8 is logged and its bytes replaced by U+FFFD.
    // Tells onValueChanged when the text changes.
    void SetText(std::string_view utf8);
    void SetTextWithoutNotify(std::string_view utf8);
    std::size_t textLengthUtf16() const { return length16_; }

    // Most UTF-16 code units the text may hold; 0 for no limit [Limits: >= 0; a negative limit is
    // logged and taken as 0]. Lowering it cuts the text (telling onValueChanged).
    int characterLimit() const { return limit_; }
    void SetCharacterLimit(int units);

    bool isFocused() const;
    void ActivateInputField();
    // Ends the entry if focused, telling onEndEdit with the text.
    void DeactivateInputField();

    // One frame of typing while focused (the event system calls this): the typed UTF-8 text,
    // then whether Backspace and Return went down this frame.
    void ProcessTyping(std::string_view typed, bool backspaceKey, bool returnKey);

    void OnPointerDown(const PointerEventData& pointer) override;

protected:
    void OnDisable() override;

private:
    bool Assign(std::string_view utf8);
    bool FitsOneMore(char32_t codePoint) const;
    void ShowText();

    std::string text_;
    std::size_t length16_ = 0;
    int limit_ = 0;
};

}  // namespace engine
