// PNG through stb_image and stb_image_write. The implementation is compiled here, with internal
// linkage, so it can never clash with another copy of the same library in the program.
#include "engine/render/PngCodec.h"

#include <climits>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace engine {

// Converts between PNG bytes in memory and tightly packed RGBA pixels of four bytes each. Decoding
// checks the picture's size before unpacking it and fills the image only on success; a failure
// gives false and a reason. Encoding has no error text and returns an empty vector on failure.
bool PngCodec::Decode(std::span<const std::uint8_t> bytes, int maxSide, Image& out, std::string& error) {
    if (bytes.empty()) {
        error = "the file is empty";
        return false;
    }
    // The library takes the length as an int.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "the file is too large";
        return false;
    }
    const auto length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // Reads only the header, so an oversized picture is refused before memory is taken for its
    // pixels.
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
        error = std::string("not a readable PNG picture (") + stbi_failure_reason() + ")";
        return false;
    }
    if (width < 1 || height < 1 || width > maxSide || height > maxSide) {
        error = "its size " + std::to_string(width) + " x " + std::to_string(height) + " is outside 1.." +
                std::to_string(maxSide);
        return false;
    }
    // The 4 asks for RGBA whatever the file holds; channels still receives the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (!pixels) {
        error = std::string("not a readable PNG picture (") + stbi_failure_reason() + ")";
        return false;
    }
    out.width = width;
    out.height = height;
    // Widened before multiplying: 30000 x 30000 x 4 is 3.6 billion, beyond a 32-bit int.
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    stbi_image_free(pixels);
    return true;
}

std::vector<std::uint8_t> PngCodec::Encode(int width, int height, std::span<const std::uint8_t> rgba) {
    std::vector<std::uint8_t> png;
    // The writer reads width x height x 4 bytes unchecked, so the span must match exactly.
    if (width < 1 || height < 1 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u)
        return png;
    // Captures nothing, so it converts to the plain function pointer the library expects; the
    // vector travels through context.
    const auto append = [](void* context, void* data, int size) {
        auto* target = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* first = static_cast<const std::uint8_t*>(data);
        target->insert(target->end(), first, first + size);
    };
    // The last argument is the bytes per row. Clearing drops output already appended before a
    // failure.
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4)) png.clear();
    return png;
}

}  // namespace engine
