// Recording a session to its file.
#include "app/ReplayRecorder.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "app/StateDigest.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"

namespace app {
namespace {

// The file is written beside its place and moved there, so a reader never meets half a file.
std::string WriteWhole(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return std::strerror(errno);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) return "the disk did not take it";
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return "it could not be put in place";
    }
    return "";
}

}  // namespace

std::string ReplayRecorder::Start(const std::string& path, nlohmann::json header, bool quantise) {
    path_ = path;
    file_ = engine::ReplayFile{};
    file_.header = std::move(header);
    engine::Engine& engine = engine::Engine::Current();
    engine::InputSystem& input = engine.Service<engine::InputSystem>();
    input.StartCapture();
    file_.input = engine::InputRecording{};
    // Saved once before the first frame: a file that cannot be written is known at once.
    if (std::string problem = Save(); !problem.empty()) {
        input.StopCapture();
        return problem;
    }
    engine.clock().SetFrameTimeChooser([this, quantise](float measured) {
        const float counted = quantise ? engine::ReplayFile::QuantiseFrameSeconds(measured) : measured;
        NoteScreenSize(file_.frameSeconds.size());
        file_.frameSeconds.push_back(counted);
        return counted;
    });
    recording_ = true;
    screenWidth_ = engine::Screen::width();
    screenHeight_ = engine::Screen::height();
    file_.header["screen_changes"] = nlohmann::json::array();
    return "";
}

// The frame's start is where the window backend has set the size for the frame.
void ReplayRecorder::NoteScreenSize(std::uint64_t frame) {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    if (width == screenWidth_ && height == screenHeight_) return;
    screenWidth_ = width;
    screenHeight_ = height;
    if (frame > 0) file_.header["screen_changes"].push_back({frame, width, height});
}

void ReplayRecorder::OnFrameEnd() {
    if (!recording_ || file_.frameSeconds.empty()) return;
    const std::uint64_t frames = file_.frameSeconds.size();
    if (frames % static_cast<std::uint64_t>(file_.digestEvery) == 0) file_.digests.push_back(StateDigest());
    if (frames % kSaveEvery == 0) saveProblem_ = Save();
}

std::string ReplayRecorder::Finish(const nlohmann::json& summary) {
    if (!recording_) return "";
    recording_ = false;
    engine::Engine::Current().clock().SetFrameTimeChooser(nullptr);
    file_.header["summary"] = summary;
    const std::string problem = Save();
    engine::Engine::Current().Service<engine::InputSystem>().StopCapture();
    return problem;
}

// The capture so far, with the frames played so far.
std::string ReplayRecorder::Save() {
    engine::InputSystem& input = engine::Engine::Current().Service<engine::InputSystem>();
    const engine::InputRecording& captured = input.capture();
    file_.input = captured;
    return WriteWhole(path_, file_.Encode());
}

}  // namespace app
