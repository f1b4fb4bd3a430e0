// Automatic registration of overridden frame methods.
#include "game/session/OverridableBehaviour.h"

#include "game/session/UpdateManager.h"

namespace UpdateManagerLibrary {

void OverridableBehaviour::OnEnable() {
    if (addOnEnable) UpdateManager::AddItem(this);
}

void OverridableBehaviour::OnDisable() {
    if (removeOnDisable) UpdateManager::RemoveSpecificItem(this);
}

}  // namespace UpdateManagerLibrary
