// Text entry: focus, typing and the character limit.
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Utf8.h"

namespace engine {

void InputField::SetText(std::string_view utf8) {
    if (Assign(utf8)) onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string_view utf8) { Assign(utf8); }

bool InputField::Assign(std::string_view utf8) {
    std::string next;
    if (utf8::IsValid(utf8)) {
        next.assign(utf8);
    } else {
        Log::Warning("InputField '" + name() + "': the text is not valid UTF-8; bad bytes are shown as U+FFFD.");
        next = utf8::Sanitized(utf8);
    }
    if (limit_ > 0) utf8::TruncateToUtf16(next, static_cast<std::size_t>(limit_));
    if (next == text_) return false;
    text_ = std::move(next);
    length16_ = utf8::Utf16Length(text_);
    ShowText();
    return true;
}

void InputField::SetCharacterLimit(int units) {
    if (units < 0) {
        Log::Warning("InputField '" + name() + "': characterLimit " + std::to_string(units) +
                     " is negative; no limit is set.");
        units = 0;
    }
    limit_ = units;
    if (limit_ > 0 && length16_ > static_cast<std::size_t>(limit_)) SetText(text_);
}

bool InputField::isFocused() const {
    const auto* events = Engine::Current().FindService<EventSystem>();
    return events && events->focusedField() == this;
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled()) return;
    Engine::Current().Service<EventSystem>().Focus(this);
}

void InputField::DeactivateInputField() {
    auto* events = Engine::Current().FindService<EventSystem>();
    if (!events || events->focusedField() != this) return;
    events->DropFocus(this);
    onEndEdit.Invoke(text_);
}

bool InputField::FitsOneMore(char32_t codePoint) const {
    return limit_ == 0 || length16_ + utf8::Utf16Units(codePoint) <= static_cast<std::size_t>(limit_);
}

void InputField::ProcessTyping(std::string_view typed, bool backspaceKey, bool returnKey) {
    bool changed = false;
    bool ended = returnKey;
    if (!utf8::IsValid(typed))
        Log::Warning("InputField '" + name() + "': typed text is not valid UTF-8; bad bytes are shown as U+FFFD.");
    for (std::size_t at = 0; at < typed.size() && !ended;) {
        const utf8::Decoded d = utf8::DecodeAt(typed, at);
        at += d.length;
        if (d.codePoint == U'\b') {
            changed |= utf8::RemoveLastCharacter(text_);
        } else if (d.codePoint == U'\n' || d.codePoint == U'\r') {
            ended = true;
        } else if (d.codePoint < 0x20 || d.codePoint == 0x7F) {
            continue;  // other control characters have no place in a one-line entry
        } else if (FitsOneMore(d.codePoint)) {
            utf8::Append(text_, d.codePoint);
            length16_ += utf8::Utf16Units(d.codePoint);
            changed = true;
        }
    }
    if (backspaceKey) changed |= utf8::RemoveLastCharacter(text_);
    if (changed) {
        length16_ = utf8::Utf16Length(text_);
        ShowText();
        onValueChanged.Invoke(text_);
    }
    if (ended) DeactivateInputField();
}

void InputField::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) ActivateInputField();
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::ShowText() {
    if (Text* label = textComponent.Get()) label->text = text_;
}

}  // namespace engine
