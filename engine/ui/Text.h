// A text label on a canvas: counters, prices, messages. Labels let taps through by default.
#pragma once

#include <cstdint>
#include <string>

#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

namespace engine {

// What a label does with a line wider than its box.
enum class TextOverflow : std::uint8_t {
    Wrap,      // breaks between words onto further lines (a word too long is cut between letters)
    Ellipsis,  // keeps to one line, cut to the box's width and ended with "..." when it is cut
};

class Text final : public Graphic {
public:
    Text() : Graphic(false) {}

    std::string text;  // UTF-8
    // Height of a line in canvas units [Limits: >= 1; the drawing treats less as 1].
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // A table cell that must stay inside its column takes Ellipsis.
    TextOverflow overflow = TextOverflow::Wrap;
};

}  // namespace engine
