// Recorded input to and from JSON.
#include "engine/input/InputRecording.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// Turns an input recording into JSON and back. ToJson writes for each event only the fields its
// type uses. FromJson reads the top-level fields, then the frames, then their events, and stops at
// the first fault, so the caller gets a whole recording or none. EventFromJson passes its reason
// up as text, FromJson adds the place, and Refuse logs both.
json EventToJson(const InputEvent& event) {
    json out = {{"type", InputEventTypeName(event.type)}};
    // These three types have no use for an id; when read back it is the default 0.
    if (event.type != InputEventType::Scroll && event.type != InputEventType::Text &&
        event.type != InputEventType::MouseMove)
        out["id"] = event.id;
    // The reader asks the same function, so x and y are required exactly where they are written.
    if (HasPosition(event.type)) {
        out["x"] = event.position.x;
        out["y"] = event.position.y;
    }
    if (event.type == InputEventType::Scroll) out["value"] = event.value;
    if (event.type == InputEventType::Text) out["text"] = event.text;
    return out;
}

// Reads one event; on failure returns the reason.
std::string EventFromJson(const json& in, InputEvent& event) {
    // The contains test has to come first: operator[] on a const json is undefined for a missing
    // key.
    if (!in.is_object() || !in.contains("type") || !in["type"].is_string()) return "an event without a type";
    const auto type = InputEventTypeFromName(in["type"].get<std::string>());
    if (!type) return "unknown event type '" + in["type"].get<std::string>() + "'";
    // Clears whatever the caller passed in, so a field absent from the JSON holds its default.
    event = InputEvent{};
    event.type = *type;
    // A missing id stays 0 and is judged at the end: a fingerDown then means finger 0, while a
    // keyDown is refused because code 0 is not valid.
    if (in.contains("id")) {
        if (!in["id"].is_number_integer()) return "an id that is not a whole number";
        event.id = in["id"].get<int>();
    }
    if (HasPosition(event.type)) {
        if (!in.contains("x") || !in.contains("y") || !in["x"].is_number() || !in["y"].is_number())
            return "a pointer event without a numeric x and y";
        event.position = Vector2(in["x"].get<float>(), in["y"].get<float>());
    }
    if (event.type == InputEventType::Scroll) {
        if (!in.contains("value") || !in["value"].is_number()) return "a scroll without a numeric value";
        event.value = in["value"].get<float>();
    }
    if (event.type == InputEventType::Text) {
        if (!in.contains("text") || !in["text"].is_string()) return "a text event without text";
        event.text = in["text"].get<std::string>();
    }
    // The tests above cover JSON types; this one covers values, such as mouse button 7. An empty
    // text means success.
    return InputEventProblem(event);
}

// Parsed non-negative numbers are stored as unsigned, but a json built in code from an int is
// signed, so both forms are accepted. -1 and 2.0 are not.
bool IsCount(const json& value) {
    return value.is_number_unsigned() || (value.is_number_integer() && value.get<std::int64_t>() >= 0);
}

// Returns nullopt so that FromJson can log and leave in one statement.
std::optional<InputRecording> Refuse(const std::string& where, const std::string& why) {
    Log::Error(std::string("Input: recorded input refused at ") + where + ": " + why + ".");
    return std::nullopt;
}

}  // namespace

json InputRecording::ToJson() const {
    json framesJson = json::array();
    for (const InputFrameRecord& frame : frames) {
        json events = json::array();
        for (const InputEvent& event : frame.events) events.push_back(EventToJson(event));
        framesJson.push_back({{"frame", frame.frame}, {"events", std::move(events)}});
    }
    // nlohmann makes a braced list an object only when each entry is a pair starting with a
    // string; so the outer list becomes an object and the screen size stays an array.
    return {{"screen", {screenWidth, screenHeight}},
            {"touch", touchSupported},
            {"frameCount", frameCount},
            {"frames", std::move(framesJson)}};
}

std::optional<InputRecording> InputRecording::FromJson(const json& in) {
    if (!in.is_object()) return Refuse("the top", "not a JSON object");
    InputRecording out;
    const auto screen = in.find("screen");
    // The array and size tests guard the indexing that follows them.
    if (screen == in.end() || !screen->is_array() || screen->size() != 2 || !(*screen)[0].is_number_integer() ||
        !(*screen)[1].is_number_integer())
        return Refuse("\"screen\"", "expected [width, height] in whole pixels");
    out.screenWidth = (*screen)[0].get<int>();
    out.screenHeight = (*screen)[1].get<int>();
    // The one optional field at the top: when it is missing, touchSupported keeps the default of a
    // new InputRecording.
    if (const auto touch = in.find("touch"); touch != in.end()) {
        if (!touch->is_boolean()) return Refuse("\"touch\"", "expected true or false");
        out.touchSupported = touch->get<bool>();
    }
    const auto count = in.find("frameCount");
    if (count == in.end() || !IsCount(*count)) return Refuse("\"frameCount\"", "expected a count");
    // Read before the frames, because each frame number is checked against it.
    out.frameCount = count->get<std::uint64_t>();
    const auto frames = in.find("frames");
    if (frames == in.end() || !frames->is_array()) return Refuse("\"frames\"", "expected a list");
    for (std::size_t f = 0; f < frames->size(); ++f) {
        const json& frameJson = (*frames)[f];
        const std::string where = "frames[" + std::to_string(f) + "]";
        if (!frameJson.is_object() || !frameJson.contains("frame") || !IsCount(frameJson["frame"]) ||
            !frameJson.contains("events") || !frameJson["events"].is_array())
            return Refuse(where, "expected {\"frame\": n, \"events\": [...]}");
        InputFrameRecord record;
        record.frame = frameJson["frame"].get<std::uint64_t>();
        // Frame numbers count from zero: with a frameCount of 100 the last one accepted is 99.
        if (record.frame >= out.frameCount) return Refuse(where, "frame beyond frameCount");
        // Numbers must rise strictly: 3, 7, 9 passes with its gaps, while 7, 3 and 3, 3 are
        // refused. The empty test protects back() on the first frame.
        if (!out.frames.empty() && record.frame <= out.frames.back().frame)
            return Refuse(where, "frames out of order");
        const json& events = frameJson["events"];
        for (std::size_t e = 0; e < events.size(); ++e) {
            InputEvent event;
            const std::string why = EventFromJson(events[e], event);
            // The place names both indexes, for example frames[2].events[0], so a bad entry can be
            // found in a long recording.
            if (!why.empty()) return Refuse(where + ".events[" + std::to_string(e) + "]", why);
            record.events.push_back(std::move(event));
        }
        out.frames.push_back(std::move(record));
    }
    return out;
}

}  // namespace engine
