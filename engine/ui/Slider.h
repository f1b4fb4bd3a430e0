// A slider (the volume setting, the experience bar, the loading bar): a value between minValue
// and maxValue, whole numbers only when asked. Pressing or dragging on it sets the value from
// the pointer's position along the slider; the fill and the handle follow the value.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable {
public:
    SliderDirection direction = SliderDirection::LeftToRight;
    // The fill grows from the start edge to the value: its anchors are set along the direction.
    Ref<RectTransform> fillRect;
    // The handle sits at the value: its anchors are set along the direction. Its parent's
    // rectangle (else the fill's parent's, else the slider's own) is the track a drag maps onto.
    Ref<RectTransform> handleRect;
    UIEvent<float> onValueChanged;

    // Changing the range or wholeNumbers clamps and rounds the value again, telling
    // onValueChanged when it changes. A bound that is not a finite number is logged and refused.
    // minValue may exceed maxValue (the value then runs backwards along the slider).
    float minValue() const { return min_; }
    void SetMinValue(float value);
    float maxValue() const { return max_; }
    void SetMaxValue(float value);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);

    float value() const { return value_; }
    // Clamped into the range and rounded to a whole number when wholeNumbers (halves to even);
    // tells onValueChanged when the value changes. Not a number is logged and refused.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a fraction of the range, 0 to 1 (0 for an empty range).
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    void OnPointerDown(const PointerEventData& pointer) override;
    void OnDrag(const PointerEventData& pointer) override;

protected:
    void OnEnable() override;

private:
    float Conform(float value) const;
    void Assign(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const Vector2& screenPosition);
    bool reversed() const;
    int axis() const;

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    bool warnedFlatTrack_ = false;
};

}  // namespace engine
