// The main menu's designer settings (content/data/menu.json): the address of the game's store
// page. A damaged or missing file is reported and the menu goes on without a store link.
#pragma once

#include <string>
#include <string_view>

namespace content {

struct MenuData {
    // The store page; empty leaves the store button doing nothing.
    std::string storeLink;
};

// Reads the settings from the text of a menu file; sourceName names it in the log.
MenuData ParseMenuData(std::string_view text, std::string_view sourceName);
// The settings built into the game.
MenuData LoadMenuData();

}  // namespace content
