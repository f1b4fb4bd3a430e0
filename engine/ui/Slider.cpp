// Slider value, visuals and dragging.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

bool Refused(const Component& slider, const char* what, float value) {
    if (std::isfinite(value)) return false;
    Log::Warning("Slider '" + slider.name() + "': " + what + " " + std::to_string(value) +
                 " is not a finite number; it is ignored.");
    return true;
}

}  // namespace

void Slider::SetMinValue(float value) {
    if (Refused(*this, "minValue", value) || value == min_) return;
    min_ = value;
    Assign(value_, true);
}

void Slider::SetMaxValue(float value) {
    if (Refused(*this, "maxValue", value) || value == max_) return;
    max_ = value;
    Assign(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    if (whole == wholeNumbers_) return;
    wholeNumbers_ = whole;
    Assign(value_, true);
}

void Slider::SetValue(float value) {
    if (!Refused(*this, "value", value)) Assign(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    if (!Refused(*this, "value", value)) Assign(value, false);
}

float Slider::normalizedValue() const {
    if (min_ == max_) return 0.0f;
    return Mathf::Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float fraction) {
    if (Refused(*this, "normalizedValue", fraction)) return;
    Assign(min_ + (max_ - min_) * Mathf::Clamp01(fraction), true);
}

float Slider::Conform(float value) const {
    const float clamped = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    return wholeNumbers_ ? Mathf::Round(clamped) : clamped;
}

void Slider::Assign(float value, bool notify) {
    const float conformed = Conform(value);
    const bool changed = conformed != value_;
    value_ = conformed;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

int Slider::axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

void Slider::UpdateVisuals() {
    const float along = reversed() ? 1.0f - normalizedValue() : normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin[a] = reversed() ? along : 0.0f;
        fill->anchorMax[a] = reversed() ? 1.0f : along;
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin[a] = along;
        handle->anchorMax[a] = along;
    }
}

void Slider::OnEnable() { UpdateVisuals(); }

void Slider::OnPointerDown(const PointerEventData& pointer) {
    if (IsInteractable()) SetFromPointer(pointer.position);
}

void Slider::OnDrag(const PointerEventData& pointer) {
    if (IsInteractable()) SetFromPointer(pointer.position);
}

void Slider::SetFromPointer(const Vector2& screenPosition) {
    const RectTransform* track = &rectTransform();
    const RectTransform* moving = handleRect.Get() ? handleRect.Get() : fillRect.Get();
    if (moving && moving->transform().parent()) {
        if (const auto* container = moving->transform().parent()->GetComponent<RectTransform>()) track = container;
    }
    const Rect area = track->screenRect();
    const int a = axis();
    const float length = area.size()[a];
    if (!(length > 0.0f)) {
        if (!warnedFlatTrack_)
            Log::Warning("Slider '" + name() + "': its track has no length on screen; a drag cannot set it.");
        warnedFlatTrack_ = true;
        return;
    }
    const float along = Mathf::Clamp01((screenPosition[a] - area.min()[a]) / length);
    SetNormalizedValue(reversed() ? 1.0f - along : along);
}

}  // namespace engine
