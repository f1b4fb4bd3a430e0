// Canvases and their widgets into the interface's draw list.
#include "backend/sdl_gl/UiCanvasPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "backend/sdl_gl/UiFillShape.h"
#include "backend/sdl_gl/UiFontAtlas.h"
#include "backend/sdl_gl/UiTextPainter.h"
#include "backend/sdl_gl/UiTextureCache.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace backend {

namespace {

using engine::Rect;
using engine::RectFrame;
using engine::Vector2;
using engine::Vector4;

// The caret shows for the first half of each second after its entry took the focus.
constexpr double kCaretBlinkSeconds = 1.0;

// Channels are clamped first, since a value above 1 would spill into the neighbouring byte. Adding
// 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.
unsigned int Packed(const Vector4& color) {
    const auto byte = [](float v) { return static_cast<unsigned int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return IM_COL32(byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

// The GL texture name is widened to pointer size to travel as ImGui's opaque id;
// UiDrawListRenderer::Render casts it back before binding.
ImTextureID TextureId(unsigned int texture) {
    return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture));
}

}  // namespace

// The interface parts of one object, found in one pass over its components: exact type checks
// for the engine's own widgets, a cast only for a component of another type.
struct UiCanvasPainter::Parts {
    // Null when the object has no RectTransform; PaintObject then gives it its parent's frame.
    const engine::RectTransform* rect = nullptr;
    bool hasCanvas = false;
    const engine::CanvasGroup* group = nullptr;
    const engine::Graphic* graphic = nullptr;
    const engine::Selectable* control = nullptr;

    // The first component of each kind wins and later ones are ignored. Whether a part is enabled
    // is not checked here, so callers test isActiveAndEnabled themselves.
    static Parts Of(const engine::GameObject& object) {
        Parts parts;
        for (const auto& owned : object.components()) {
            const engine::Component* component = owned.get();
            const std::type_info& type = typeid(*component);
            // A plain Transform has nothing to draw; skipping it here spares it the two dynamic
            // casts at the end of the chain.
            if (type == typeid(engine::Transform)) continue;
            if (type == typeid(engine::RectTransform)) {
                if (!parts.rect) parts.rect = static_cast<const engine::RectTransform*>(component);
            } else if (type == typeid(engine::Image) || type == typeid(engine::Text)) {
                if (!parts.graphic) parts.graphic = static_cast<const engine::Graphic*>(component);
            } else if (type == typeid(engine::Button) || type == typeid(engine::Toggle) ||
                       type == typeid(engine::Slider) || type == typeid(engine::InputField)) {
                if (!parts.control) parts.control = static_cast<const engine::Selectable*>(component);
            } else if (type == typeid(engine::Canvas)) {
                // Set even for a disabled canvas, so a nested canvas that is switched off hides
                // its subtree instead of having the outer canvas draw it.
                parts.hasCanvas = true;
            } else if (type == typeid(engine::CanvasGroup)) {
                if (!parts.group) parts.group = static_cast<const engine::CanvasGroup*>(component);
            } else {
                // Only types not matched above get here, such as a class derived from Button,
                // which an exact typeid comparison does not recognise.
                if (!parts.graphic) parts.graphic = dynamic_cast<const engine::Graphic*>(component);
                if (!parts.control) parts.control = dynamic_cast<const engine::Selectable*>(component);
            }
        }
        return parts;
    }
};

// Sets up what the whole walk shares (event system, screen height, hovered control, target list),
// then paints canvases in order, so later ones cover earlier ones. The other painting methods rely
// on list_, which is set only while this runs.
void UiCanvasPainter::Paint(ImDrawList& list) {
    engine::Engine* running = engine::Engine::TryCurrent();
    events_ = running ? running->FindService<engine::EventSystem>() : nullptr;
    if (!events_) return;  // no canvas was ever enabled
    list_ = &list;
    screenHeight_ = static_cast<float>(engine::Screen::height());
    const auto* input = running->FindService<engine::InputSystem>();
    // With no input service, or while touch drives the pointer, nothing counts as hovered and no
    // control gets the highlighted look.
    hovered_ = input && !input->mouseDrivenByTouch() ? events_->ControlUnder(input->mousePosition()) : nullptr;
    for (const engine::Ref<engine::Canvas>& entry : events_->canvasesInDrawOrder()) {
        const engine::Canvas* canvas = entry.Get();
        if (canvas && canvas->isActiveAndEnabled()) PaintCanvas(*canvas);
    }
    list_ = nullptr;
}

// Each canvas starts from a fresh Inherited, so a nested canvas takes no opacity or control tint
// from the objects above it. The final true lets this object past the check that stops at nested
// canvases.
void UiCanvasPainter::PaintCanvas(const engine::Canvas& canvas) {
    const engine::GameObject& root = canvas.gameObject();
    PaintObject(root, Parts::Of(root), canvas.rootFrame(), Inherited{}, true);
}

// Depth-first: the object's own graphic, then its children, then the caret, so later drawing lies
// on top. Inherited comes by value, so what one child changes reaches its own descendants but not
// its siblings.
void UiCanvasPainter::PaintObject(const engine::GameObject& object, const Parts& parts, const RectFrame& frame,
                                  Inherited inherited, bool isRoot) {
    if (!isRoot && parts.hasCanvas) return;  // a canvas of its own is drawn in its own turn
    // Nested groups multiply: 0.5 inside 0.5 leaves 0.25.
    if (parts.group && parts.group->isActiveAndEnabled()) inherited.alpha *= std::clamp(parts.group->alpha, 0.0f, 1.0f);
    // Written as a negated comparison so that a NaN opacity also stops here.
    if (!(inherited.alpha > 0.0f)) return;  // nothing under a see-through group shows
    // Must come before PaintGraphic, because the control's own image already needs the tint and
    // fade set here.
    TakeControlLook(object, parts, inherited);
    if (parts.graphic && parts.graphic->isActiveAndEnabled()) PaintGraphic(object, parts, frame, inherited);
    for (const engine::Transform* child : object.transform().children()) {
        const engine::GameObject& childObject = child->gameObject();
        if (!childObject.activeInHierarchy()) continue;
        const Parts childParts = Parts::Of(childObject);
        const RectFrame childFrame = childParts.rect ? childParts.rect->FrameInside(frame) : frame;
        PaintObject(childObject, childParts, childFrame, inherited, false);
    }
    // Drawn after the children so the caret is not covered by the entry's own label or background.
    if (parts.control && typeid(*parts.control) == typeid(engine::InputField))
        PaintCaret(static_cast<const engine::InputField&>(*parts.control), inherited.alpha);
}

void UiCanvasPainter::TakeControlLook(const engine::GameObject& object, const Parts& parts,
                                      Inherited& inherited) const {
    const engine::Selectable* control = parts.control;
    // A control that is switched off changes nothing, so its object keeps the look handed down
    // from above.
    if (!control || !control->isActiveAndEnabled()) return;
    const UiControlState state = UiControlLook::StateOf(*control, events_, hovered_);
    inherited.faceState = state;
    if (const auto* slider = dynamic_cast<const engine::Slider*>(control)) {
        // A slider shows its state on its handle; a bar to read (no handle) keeps its colours.
        const engine::RectTransform* handle = slider->handleRect.Get();
        // The handle lies further down the tree, so its address is handed down until PaintGraphic
        // meets that object. Null also clears a face set by a control higher up.
        inherited.face = handle ? &handle->gameObject() : nullptr;
        return;
    }
    inherited.face = &object;
    // Applies to the control's own image and everything below it: a disabled button in a group at
    // 0.5 is drawn at 0.5 * 0.6 = 0.3.
    inherited.alpha *= UiControlLook::ContentAlpha(state);
}

void UiCanvasPainter::PaintGraphic(const engine::GameObject& object, const Parts& parts, const RectFrame& frame,
                                   const Inherited& inherited) {
    Vector4 color = parts.graphic->color;
    // Compared by address, so an icon or label under a button takes the fade but not the tint.
    // FaceColor leaves alpha alone; the opacity is multiplied in afterwards.
    if (&object == inherited.face) color = UiControlLook::FaceColor(color, inherited.faceState);
    color.a *= inherited.alpha;
    const std::type_info& type = typeid(*parts.graphic);
    if (type == typeid(engine::Image)) {
        PaintImage(static_cast<const engine::Image&>(*parts.graphic), frame, color);
    } else if (type == typeid(engine::Text)) {
        PaintText(static_cast<const engine::Text&>(*parts.graphic), frame, color);
    }
}

// Draws the image as a convex or pivot-centred fan of triangles from UiFillShape, tinted by the
// colour. Texture 0 stands for an image without a sprite, which is filled with plain colour.
void UiCanvasPainter::PaintImage(const engine::Image& image, const RectFrame& frame, const Vector4& color) {
    Rect area = frame.ToScreen();
    unsigned int texture = 0;
    if (!image.sprite.empty()) {
        // A name no picture has gets the checkerboard (with one warning), so the gap shows.
        const auto picture = engine::Engine::Current().Service<engine::TextureLibrary>().Get(image.sprite);
        texture = textures_.TextureFor(*picture);
        // The picture's width over height decides the fitted rectangle: 200 x 100 asks for an
        // aspect of 2.
        if (image.preserveAspect)
            area = image.DrawRect(static_cast<float>(picture->width()) / static_cast<float>(picture->height()));
    }
    const UiFillShape shape = UiFillShape::Of(image, area);
    // An empty area or a fill amount of zero gives no points, and fewer than three make no
    // triangle.
    if (shape.count < 3) return;

    ImDrawList& list = *list_;
    if (texture != 0) list.PushTextureID(TextureId(texture));
    // Sampling the atlas's white pixel leaves the vertex colour unchanged, so plain fills need no
    // texture switch while the atlas is the list's current texture.
    const ImVec2 white = fonts_.atlas().TexUvWhitePixel;
    const unsigned int packed = Packed(color);
    // A fan of n points has n - 2 triangles: 5 points reserve 9 indices and 5 vertices. The loops
    // below must write exactly that many.
    list.PrimReserve((shape.count - 2) * 3, shape.count);
    // Read after PrimReserve, which may start a new vertex offset and set the current index back
    // to 0.
    const auto first = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    // Every triangle shares point 0, so a rectangle becomes 0-1-2 and 0-2-3. For a radial fill
    // point 0 is the pivot, which keeps sweeps beyond a half turn correct.
    for (int i = 1; i + 1 < shape.count; ++i) {
        list.PrimWriteIdx(first);
        list.PrimWriteIdx(static_cast<ImDrawIdx>(first + i));
        list.PrimWriteIdx(static_cast<ImDrawIdx>(first + i + 1));
    }
    for (int i = 0; i < shape.count; ++i) {
        const Vector2& point = shape.points[static_cast<std::size_t>(i)];
        const Vector2& place = shape.places[static_cast<std::size_t>(i)];
        // The draw list runs top down; the picture's v = 0 is its bottom row.
        const ImVec2 uv = texture != 0 ? ImVec2(place.x, place.y) : white;
        list.PrimWriteVtx(ImVec2(point.x, screenHeight_ - point.y), uv, packed);
    }
    if (texture != 0) list.PopTextureID();
}

void UiCanvasPainter::PaintText(const engine::Text& text, const RectFrame& frame, const Vector4& color) {
    if (text.text.empty()) return;
    // Font size in canvas units times the canvas scale: size 20 at 1.5 pixels per unit is 30. The
    // absolute value keeps a mirrored frame's text height positive.
    const float pixelHeight = static_cast<float>(std::max(1, text.fontSize)) * std::abs(frame.pixelsPerUnit.y);
    const ImFont* face = fonts_.FaceFor(pixelHeight);
    if (!face || !(pixelHeight > 0.0f)) return;
    const Rect area = frame.ToScreen();
    // The frame has y up and the box y down, so the box's top comes from yMax: y 100, height 50 on
    // a screen 1080 high gives 1080 - 150 = 930.
    const UiBox box{area.x, screenHeight_ - area.yMax(), area.width, area.height};
    UiTextPainter(*face, pixelHeight, text.overflow).Draw(*list_, text.text, box, text.alignment, Packed(color));
}

// Also restarts the blink when the focus has moved to another entry. 1.3 seconds after that the
// remainder is 0.3 and the caret shows; at 1.7 it is 0.7 and hidden.
bool UiCanvasPainter::CaretShows(const engine::InputField& field) {
    const double now = engine::Engine::Current().clock().unscaledTime();
    if (caretField_.Get() != &field) {
        caretField_ = &field;
        caretSince_ = now;
    }
    return std::fmod(now - caretSince_, kCaretBlinkSeconds) < kCaretBlinkSeconds * 0.5;
}

void UiCanvasPainter::PaintCaret(const engine::InputField& field, float alpha) {
    if (!field.isActiveAndEnabled() || !field.isFocused()) {
        // Only the remembered entry clears the memory; otherwise each unfocused entry painted
        // would restart the focused one's blink.
        if (caretField_.Get() == &field) caretField_.Reset();  // the next focus blinks from the start
        return;
    }
    if (!CaretShows(field)) return;
    const engine::Text* label = field.textComponent.Get();
    // The caret takes its place, height and colour from the label, so without a visible label
    // there is none.
    if (!label || !label->isActiveAndEnabled()) return;
    const RectFrame frame = label->rectTransform().frame();
    const float pixelHeight = static_cast<float>(std::max(1, label->fontSize)) * std::abs(frame.pixelsPerUnit.y);
    const ImFont* face = fonts_.FaceFor(pixelHeight);
    if (!face || !(pixelHeight > 0.0f)) return;
    const Rect area = frame.ToScreen();
    const UiBox box{area.x, screenHeight_ - area.yMax(), area.width, area.height};
    // Height and box are worked out as in PaintText, so the caret lines up with the drawn text.
    const Vector2 top = UiTextPainter(*face, pixelHeight).EndOfText(label->text, box, label->alignment);
    // A sixteenth of the text height, at least one: height 32 gives 2, height 20 gives 1.
    const float width = std::max(1.0f, std::round(pixelHeight / 16.0f));
    Vector4 color = label->color;
    color.a *= alpha;
    const float x = std::round(top.x);
    list_->AddRectFilled(ImVec2(x, top.y), ImVec2(x + width, top.y + pixelHeight), Packed(color));
}

}  // namespace backend
