// The menu's plain buttons.
#include "content/menu/MenuButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace content::menu {

// Adds listeners that show or hide panels when a button is tapped. Each listener keeps engine::Ref
// handles and tests them on the tap, so a panel that is gone by then is skipped. Listeners are
// added, so a button can carry other actions too.
void Opens(engine::Button& button, engine::GameObject& panel) {
    button.onClick.AddListener([target = engine::Ref<engine::GameObject>(&panel)] {
        if (target) target->SetActive(true);
    });
}

void Closes(engine::Button& button, engine::GameObject& panel) {
    button.onClick.AddListener([target = engine::Ref<engine::GameObject>(&panel)] {
        if (target) target->SetActive(false);
    });
}

void SwitchesScreen(engine::Button& button, engine::GameObject& from, engine::GameObject& to) {
    button.onClick.AddListener([from = engine::Ref<engine::GameObject>(&from), to = engine::Ref<engine::GameObject>(&to)] {
        // Each screen is tested separately, so one being gone does not stop the other from
        // switching.
        if (from) from->SetActive(false);
        if (to) to->SetActive(true);
    });
}

}  // namespace content::menu
