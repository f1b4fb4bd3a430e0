// Following a widget's centre on the screen.
#include "game/hud/ScreenPointOf.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/session/UpdateManager.h"

using UpdateManagerLibrary::MakeCallback;
using UpdateManagerLibrary::UpdateManager;

// While enabled, copies the centre of the widget's screen rectangle to the object's position on
// each late update, so a moved or resized widget is followed; with no widget set, the object stays
// where it is.
void ScreenPointOf::OnEnable() { UpdateManager::SubscribeToLateUpdate(MakeCallback<&ScreenPointOf::EventLateUpdate>(this)); }

void ScreenPointOf::OnDisable() {
    UpdateManager::UnsubscribeFromLateUpdate(MakeCallback<&ScreenPointOf::EventLateUpdate>(this));
}

void ScreenPointOf::EventLateUpdate() {
    if (!widget) return;
    const engine::Vector2 centre = widget->screenRect().center();
    transform().SetPosition({centre.x, centre.y, 0.0f});
}
