// The input of a played session as it was applied frame by frame: with the session's random
// seed it replays the session exactly (the scripted player and bug reports use this). It is a
// plain record that turns into JSON and back.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/input/InputEvent.h"

namespace engine {

// The events applied on one frame, counted from the frame the capture started (0).
struct InputFrameRecord {
    std::uint64_t frame = 0;
    std::vector<InputEvent> events;

    friend bool operator==(const InputFrameRecord&, const InputFrameRecord&) = default;
};

struct InputRecording {
    // Screen size in pixels during the capture; a replay on another size warns.
    int screenWidth = 0;
    int screenHeight = 0;
    // Whether the device reported touch (taps then came as fingers, else as clicks); a replay
    // reports the same, so the game reads its input the way it did.
    bool touchSupported = true;
    // Frames captured, those without input included.
    std::uint64_t frameCount = 0;
    // Only the frames that had input, in ascending frame order.
    std::vector<InputFrameRecord> frames;

    friend bool operator==(const InputRecording&, const InputRecording&) = default;

    // {"screen":[w,h],"touch":true,"frameCount":n,"frames":[{"frame":k,"events":[{"type":"fingerDown","id":0,
    // "x":10.5,"y":20}, ...]}, ...]}; scroll events carry "value", text events "text". "touch" may be left out (true).
    nlohmann::json ToJson() const;
    // The recording in the JSON, or nothing (with an error in the log that says where the JSON is
    // wrong) when any part of it is malformed: a replay from a damaged record would drift.
    static std::optional<InputRecording> FromJson(const nlohmann::json& json);
};

}  // namespace engine
