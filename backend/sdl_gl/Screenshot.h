// Saving the frame in the current OpenGL back buffer as a PNG picture.
#pragma once

#include <string>

#include "engine/render/PngCodec.h"

namespace backend {

// The back buffer's width x height pixels as an opaque picture, top row first.
engine::PngCodec::Image ReadBackBuffer(int width, int height);

// Writes the picture to `path`. False, with the reason in `problem`, when it cannot be written.
bool WritePng(const engine::PngCodec::Image& image, const std::string& path, std::string& problem);

}  // namespace backend
