// Small builders for the interface panels that scenes carry: placing a rectangle against its
// parent, making a child object, turning an object into a screen canvas at the reference
// resolution the game's panels are laid out for, and the backgrounds, labels and buttons the
// panels are made of.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"

namespace engine {
class AnimatorController;
struct Color;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace content {

// The anchor at the middle of the parent's rectangle.
inline constexpr engine::Vector2 kCentre{0.5f, 0.5f};

// Anchors the object's rectangle at one point of its parent, with a position and a size in
// canvas units; adds the rectangle when the object has none.
engine::RectTransform& Layout(engine::GameObject& object, engine::Vector2 anchor, engine::Vector2 position,
                              engine::Vector2 size);
engine::GameObject& Child(const std::string& name, engine::GameObject& parent);
// A screen-space canvas scaled from 1280 x 720, drawn above canvases of lower sorting order.
void MakeScreenCanvas(engine::GameObject& object, int sortingOrder);

// Gives the object a plain image of one colour; it takes taps unless told otherwise.
engine::Image& Background(engine::GameObject& object, const engine::Color& color);
// A child rectangle with a coloured background.
engine::GameObject& Panel(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 size, const engine::Color& color);
// A panel to read: taps on it go through to what lies behind.
engine::GameObject& InfoPanel(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                              engine::Vector2 position, engine::Vector2 size, const engine::Color& color);
// A panel stretched over the whole parent, tinting what is behind and taking its taps.
engine::GameObject& ScreenCover(const std::string& name, engine::GameObject& parent, const engine::Color& color);
// A centred line of text in a child rectangle.
engine::Text* Label(const std::string& name, engine::GameObject& parent, engine::Vector2 position,
                    engine::Vector2 size, int fontSize, const std::string& text = {}, engine::Vector2 anchor = kCentre);
// A button with a face (the event system hits its image) and, when given one, a caption filling it.
engine::Button& MakeButton(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size, const engine::Color& color,
                           const std::string& caption = {}, int fontSize = 22);

// The animations of a panel that opens and closes: raising `openParameter` opens it from closed,
// raising `closeParameter` closes it again; each state lasts `seconds`.
std::shared_ptr<const engine::AnimatorController> OpenCloseAnimations(const std::string& openParameter,
                                                                     const std::string& closeParameter,
                                                                     float seconds);

// Calls `action` on the component while it lives; a destroyed one takes no taps.
template <class T>
void Bind(engine::Button& button, T* target, void (T::*action)()) {
    button.onClick.AddListener([owner = engine::Ref<T>(target), action] {
        if (owner) ((*owner).*action)();
    });
}

}  // namespace content
