// A hidden window with the interface painter on it, and small builders of canvases and widgets,
// for the tests that look at the drawn interface pixel by pixel.
#pragma once

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "backend/sdl_gl/DrawStats.h"
#include "backend/sdl_gl/UiPainter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/PngCodec.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/backend/sdl_gl/GlTestContext.h"
#include "tests/support/EngineFixture.h"

namespace uipaint {

using engine::GameObject;
using engine::Vector2;
using engine::Vector4;

inline const Vector4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
inline const Vector4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
inline const Vector4 kBlue{0.0f, 0.0f, 1.0f, 1.0f};

// A frame read back whole: RGBA bytes, rows from the bottom.
struct Snapshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    gltest::GlContext::Rgba At(int x, int y) const {
        const auto row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        const std::size_t i = (row + static_cast<std::size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
};

// A channel of 0 to 255 against a colour of 0 to 1, within rounding and blending.
inline bool Near(int value, float expected01) {
    return std::abs(value - static_cast<int>(expected01 * 255.0f + 0.5f)) <= 3;
}

inline bool Shows(const gltest::GlContext::Rgba& pixel, const Vector4& color) {
    return Near(pixel.r, color.r) && Near(pixel.g, color.g) && Near(pixel.b, color.b);
}

class UiPainterTest : public testsupport::EngineTest {
protected:
    // The window's size in pixels; the canvas's reference is 1280 x 720.
    void Open(int width, int height) {
        engine::Screen::SetSize(width, height);
        gl = std::make_unique<gltest::GlContext>(width, height);
        if (!gl->ok()) return;
        painter = std::make_unique<backend::UiPainter>();
        ready = painter->Initialise();
    }
    void TearDown() override {
        painter.reset();
        gl.reset();
        testsupport::EngineTest::TearDown();
    }

    // Clears to black, draws the interface and reads the frame back.
    Snapshot Snap() {
        glViewport(0, 0, gl->width(), gl->height());
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        stats.Clear();
        painter->Draw(gl->width(), gl->height(), stats);
        Snapshot frame{gl->width(), gl->height(), {}};
        frame.rgba.resize(static_cast<std::size_t>(frame.width * frame.height * 4));
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
        return frame;
    }

    // A screen canvas scaled from 1280 x 720, as the game's canvases are.
    static GameObject& MakeCanvas(int sortingOrder = 0) {
        GameObject& object = *GameObject::Create("Canvas");
        object.AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
        auto* scaler = object.AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1280.0f, 720.0f};
        scaler->matchWidthOrHeight = 0.5f;
        return object;
    }

    // A child element anchored at its parent's centre: centre offset and size in canvas units.
    static GameObject& MakeElement(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
        GameObject& object = *GameObject::Create(name, &parent.transform());
        auto* rect = object.AddComponent<engine::RectTransform>();
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return object;
    }

    static engine::Image& MakeImage(GameObject& parent, Vector2 position, Vector2 size, const Vector4& color) {
        auto* image = MakeElement(parent, "Image", position, size).AddComponent<engine::Image>();
        image->color = color;
        return *image;
    }

    static engine::Text& MakeText(GameObject& parent, Vector2 position, Vector2 size, const std::string& words,
                                  int fontSize, const Vector4& color) {
        auto* text = MakeElement(parent, "Text", position, size).AddComponent<engine::Text>();
        text->text = words;
        text->fontSize = fontSize;
        text->color = color;
        text->alignment = engine::TextAnchor::MiddleCenter;
        return *text;
    }

    // Writes the frame as a PNG picture, for a person to look at.
    static void WritePng(const Snapshot& frame, const std::string& path) {
        std::vector<std::uint8_t> topDown(frame.rgba.size());
        const std::size_t row = static_cast<std::size_t>(frame.width) * 4;
        for (int y = 0; y < frame.height; ++y) {
            const auto from = static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y));
            const auto to = static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(frame.height - 1 - y));
            std::copy_n(frame.rgba.begin() + from, row, topDown.begin() + to);
        }
        const std::vector<std::uint8_t> png = engine::PngCodec::Encode(frame.width, frame.height, topDown);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                    static_cast<std::streamsize>(png.size()));
    }

    // Pixels showing the colour inside and outside a screen rectangle.
    struct Census {
        int inside = 0;
        int outside = 0;
    };
    static Census Count(const Snapshot& frame, const engine::Rect& area, const Vector4& color) {
        Census census;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                if (!Shows(frame.At(x, y), color)) continue;
                const Vector2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                (area.Contains(centre) ? census.inside : census.outside) += 1;
            }
        }
        return census;
    }

    std::unique_ptr<gltest::GlContext> gl;
    std::unique_ptr<backend::UiPainter> painter;
    backend::DrawStats stats;
    bool ready = false;
};

}  // namespace uipaint

// Opens the window, or skips the test when there is no display.
#define UITEST_OPEN(width, height)                                                              \
    do {                                                                                        \
        Open(width, height);                                                                    \
        if (!gl->ok()) GTEST_SKIP() << "no OpenGL context: " << gl->problem();                  \
        ASSERT_TRUE(ready) << "the painter did not initialise";                                 \
    } while (false)
