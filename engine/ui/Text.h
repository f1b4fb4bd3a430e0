// A text label on a canvas: counters, prices, messages. Labels let taps through by default.
#pragma once

#include <string>

#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

namespace engine {


class Text final : public Graphic {
public:
    Text() : Graphic(false) {}

    std::string text;  // UTF-8
    // Height of a line in canvas units [Limits: >= 1; the drawing treats less as 1].
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace engine
