// Walks the enabled canvases of the running engine in drawing order and puts their widgets into
// a draw list: each element where the event system's layout puts it (so what shows is exactly
// where a tap lands), earlier siblings under later ones, children over their parents.
#pragma once

#include "backend/sdl_gl/UiControlLook.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"

struct ImDrawList;

namespace engine {
class Canvas;
class Component;
class EventSystem;
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace engine

namespace backend {

class UiFontAtlas;
class UiTextureCache;

class UiCanvasPainter {
public:
    UiCanvasPainter(const UiFontAtlas& fonts, UiTextureCache& textures) : fonts_(fonts), textures_(textures) {}

    // Adds every enabled canvas of the running engine to the list, whose coordinates are screen
    // points with the origin at the top left.
    void Paint(ImDrawList& list);

private:
    // What the objects above hand down to an object's drawing.
    struct Inherited {
        float alpha = 1.0f;                        // groups' and disabled controls' opacity
        const engine::GameObject* face = nullptr;  // the object whose image shows a control's state
        UiControlState faceState = UiControlState::Normal;
    };
    struct Parts;

    void PaintCanvas(const engine::Canvas& canvas);
    void PaintObject(const engine::GameObject& object, const Parts& parts, const engine::RectFrame& frame,
                     Inherited inherited, bool isRoot);
    void TakeControlLook(const engine::GameObject& object, const Parts& parts, Inherited& inherited) const;
    void PaintGraphic(const engine::GameObject& object, const Parts& parts, const engine::RectFrame& frame,
                      const Inherited& inherited);
    void PaintImage(const engine::Image& image, const engine::RectFrame& frame, const engine::Vector4& color);
    void PaintText(const engine::Text& text, const engine::RectFrame& frame, const engine::Vector4& color);
    void PaintCaret(const engine::InputField& field, float alpha);
    bool CaretShows(const engine::InputField& field);

    const UiFontAtlas& fonts_;
    UiTextureCache& textures_;
    ImDrawList* list_ = nullptr;
    const engine::EventSystem* events_ = nullptr;
    const engine::Component* hovered_ = nullptr;
    float screenHeight_ = 0.0f;
    // The caret blinks from the moment its entry took the focus.
    engine::Ref<const engine::InputField> caretField_;
    double caretSince_ = 0.0;
};

}  // namespace backend
