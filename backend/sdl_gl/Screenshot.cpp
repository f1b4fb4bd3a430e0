// Reading the frame back and writing it out.
#include "backend/sdl_gl/Screenshot.h"

#include <GL/glew.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace backend {

engine::PngCodec::Image ReadBackBuffer(int width, int height) {
    engine::PngCodec::Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // OpenGL gives the bottom row first; a picture starts at the top.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(y * row),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    }
    // What the window shows is opaque, whatever alpha the drawing left behind.
    for (std::size_t alpha = 3; alpha < image.rgba.size(); alpha += 4) image.rgba[alpha] = 255;
    return image;
}

bool WritePng(const engine::PngCodec::Image& image, const std::string& path, std::string& problem) {
    const std::vector<std::uint8_t> png = engine::PngCodec::Encode(image.width, image.height, image.rgba);
    if (png.empty()) {
        problem = "the picture could not be encoded";
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    if (!out) {
        problem = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace backend
