// Reads a PNG for the window tests: prints its size and how many colours it holds, then the colour
// at each point given as x,y (pixels from the top left).
//   core-defense-png-probe FILE [x,y ...]
// prints "size W H", "colours N", then "pixel x y r g b" per point; status 1 when the file is no PNG.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/render/PngCodec.h"

namespace {

constexpr int kLargestSide = 16384;

std::size_t DistinctColours(const engine::PngCodec::Image& image) {
    std::set<std::uint32_t> colours;
    for (std::size_t at = 0; at + 3 < image.rgba.size(); at += 4)
        colours.insert(image.rgba[at] << 16 | image.rgba[at + 1] << 8 | image.rgba[at + 2]);
    return colours.size();
}

bool PrintPixel(const engine::PngCodec::Image& image, const std::string& point) {
    int x = -1, y = -1;
    if (std::sscanf(point.c_str(), "%d,%d", &x, &y) != 2 || x < 0 || y < 0 || x >= image.width || y >= image.height) {
        std::fprintf(stderr, "png-probe: %s is no point inside the picture\n", point.c_str());
        return false;
    }
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    std::printf("pixel %d %d %d %d %d\n", x, y, image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: core-defense-png-probe FILE [x,y ...]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::PngCodec::Image image;
    std::string problem;
    if (!engine::PngCodec::Decode(bytes, kLargestSide, image, problem)) {
        std::fprintf(stderr, "png-probe: %s is no PNG picture: %s\n", argv[1], problem.c_str());
        return 1;
    }
    std::printf("size %d %d\ncolours %zu\n", image.width, image.height, DistinctColours(image));
    for (int i = 2; i < argc; ++i)
        if (!PrintPixel(image, argv[i])) return 1;
    return 0;
}
