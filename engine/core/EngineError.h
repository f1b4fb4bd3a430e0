// Errors that game code may raise; the engine catches them where a frame call or routine fails,
// logs them and carries on with the next frame.
#pragma once

#include <stdexcept>

namespace engine {

// Use of a missing or destroyed object.
class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
