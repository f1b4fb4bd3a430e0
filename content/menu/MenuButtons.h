// What the menu's plain buttons do: open a panel, close one, or go from one screen to another.
#pragma once

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace content::menu {

// A tap shows `panel`.
void Opens(engine::Button& button, engine::GameObject& panel);
// A tap hides `panel`.
void Closes(engine::Button& button, engine::GameObject& panel);
// A tap hides `from` and shows `to`.
void SwitchesScreen(engine::Button& button, engine::GameObject& from, engine::GameObject& to);

}  // namespace content::menu
