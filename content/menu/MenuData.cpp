// Reading the main menu's settings.
#include "content/menu/MenuData.h"

#include <nlohmann/json.hpp>

#include "content/data/EmbeddedData.h"
#include "engine/core/Log.h"

namespace content {

// Turns the menu's JSON text into a MenuData, and answers every reading error with a log entry and
// default settings instead of an exception. LoadMenuData fetches the embedded text and passes it
// on here.
MenuData ParseMenuData(std::string_view text, std::string_view sourceName) {
    MenuData data;
    try {
        const nlohmann::json document = nlohmann::json::parse(text);
        // A missing key leaves the link empty without a log entry; a value that is not a string
        // throws and ends in the handler below.
        if (document.contains("storeLink")) data.storeLink = document.at("storeLink").get<std::string>();
    } catch (const std::exception& error) {
        engine::Log::Error("Menu settings '" + std::string(sourceName) + "' cannot be read: " + error.what() +
                           "; the store button stays without a link");
        return MenuData{};
    }
    return data;
}

MenuData LoadMenuData() {
    constexpr std::string_view kFile = "menu.json";
    const auto text = EmbeddedData(kFile);
    if (!text) {
        engine::Log::Error("Menu settings 'menu.json' are missing; the store button stays without a link");
        return MenuData{};
    }
    return ParseMenuData(*text, kFile);
}

}  // namespace content
