// Opening a web link with the desktop's own handler (the browser), for the store page.
#pragma once

#include <string>

namespace backend {

// Hands the link to the system's handler; false, with the reason logged, when it cannot.
bool OpenWithSystem(const std::string& url);

}  // namespace backend
