// The quit action any scene's quit control calls.
#pragma once

#include "engine/core/Component.h"

class ApplicationManager : public engine::Component {
public:
    // Quits the application at the end of this frame.
    void Quit();
};
