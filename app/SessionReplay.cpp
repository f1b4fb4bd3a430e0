// Recording a run and replaying one, as the command line asks.
#include "app/SessionReplay.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <utility>

#include "app/ProgressSnapshot.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace app {
namespace {

using nlohmann::json;

// The summary's figures that the built-in player counts itself rather than the session: a replay
// has no player of its own, so it shows the recorded ones.
constexpr const char* kPlayerFigures[] = {"strategy",     "levels_won",    "skills_bought", "built",
                                          "upgrades",     "slots_bought",  "effect_levels", "money_spent"};

bool WholeAtLeast(const json& header, const char* key, std::int64_t least) {
    const auto value = header.find(key);
    return value != header.end() && value->is_number_integer() && value->get<std::int64_t>() >= least;
}

// Whether the header's `key` is a short text of printable characters: a version or build named in
// a refusal goes to the player's terminal as it stands, so a file's control characters or a
// megabyte of text never do.
bool ShortText(const json& header, const char* key) {
    const auto value = header.find(key);
    if (value == header.end() || !value->is_string()) return false;
    const auto& text = value->get_ref<const std::string&>();
    return !text.empty() && text.size() <= 64 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

// Why the recording was made by another version of the game, or an empty text.
std::string OtherVersion(const json& h) {
    const auto version = h.find("game_version");
    if (!ShortText(h, "game_version")) return "it does not say which version of the game recorded it";
    if (version->get<std::string>() != engine::Application::version())
        return "it was recorded with core-defense " + version->get<std::string>() + "; this is core-defense " +
               std::string(engine::Application::version()) + ", which may play it differently";
    return "";
}

// Why the recording was made by another build of this version, or an empty text. Two builds of
// one version that differ in any source may play the same taps differently, and a recording that
// names no build (written before recordings named theirs) cannot be trusted to match either.
std::string OtherBuild(const json& h) {
    const std::string ours(engine::Application::buildId());
    const std::string version(engine::Application::version());
    const auto build = h.find("build_id");
    if (!ShortText(h, "build_id"))
        return "it does not name the build of core-defense " + version + " that recorded it; this is build " + ours +
               ", which may play it differently";
    if (build->get<std::string>() != ours)
        return "it was recorded by build " + build->get<std::string>() + " of core-defense " + version +
               "; this is build " + ours + ", which may play it differently";
    return "";
}

// The recorded settings, or why they cannot be used.
std::string ReadSettings(const engine::ReplayFile& file, CommandLine& options) {
    const json& h = file.header;
    const auto seed = h.find("seed");
    const auto level = h.find("level");
    if (!WholeAtLeast(h, "scene", 0) || seed == h.end() || !seed->is_number_unsigned() || level == h.end() ||
        !(level->is_null() || WholeAtLeast(h, "level", 0)) || file.input.screenWidth < 1 || file.input.screenHeight < 1 ||
        file.input.screenWidth > 16384 || file.input.screenHeight > 16384)
        return "its header lacks the session's settings";
    options.scene = h["scene"].get<int>();
    options.level = level->is_null() ? std::nullopt : std::optional<int>(level->get<int>());
    options.seed = seed->get<std::uint64_t>();
    options.screenWidth = file.input.screenWidth;
    options.screenHeight = file.input.screenHeight;
    options.autoplay.reset();
    options.offline = true;  // a replay never reaches anyone's online record
    return "";
}

// The first of the summary's keys whose value differs, or an empty text.
std::string FirstDifference(const json& recorded, const json& replayed) {
    for (const auto& [key, value] : recorded.items()) {
        if (!replayed.contains(key) || replayed[key] != value) return key;
    }
    for (const auto& [key, value] : replayed.items()) {
        if (!recorded.contains(key)) return key;
    }
    return "";
}

// Whether the recording can be written where it is to go, asked before anything else is opened.
std::string CanWrite(const std::string& path) {
    const std::string trial = path + ".part";
    std::FILE* file = std::fopen(trial.c_str(), "wb");
    if (!file) return "cannot record to " + path + " (" + std::strerror(errno) + ")";
    std::fclose(file);
    std::remove(trial.c_str());
    return "";
}

}  // namespace

std::string SessionReplay::Load(CommandLine& options) {
    if (options.record) return CanWrite(*options.record);
    if (!options.replay) return "";
    path_ = *options.replay;
    engine::ReplayFile file;
    std::string problem = ReplayPlayer::Load(path_, file);
    if (problem.empty()) problem = OtherVersion(file.header);
    if (problem.empty()) {
        otherBuild_ = OtherBuild(file.header);
        if (!options.replayAnyBuild) problem = otherBuild_;
    }
    if (problem.empty()) problem = ReadSettings(file, options);
    if (!problem.empty()) return "cannot replay " + path_ + ": " + problem;
    file_ = std::move(file);
    replaying_ = true;
    return "";
}

void SessionReplay::UseRecordedProgress() {
    const json none = json::object();
    const json& header = file_ ? file_->header : none;
    UseProgressSnapshot(header.contains("progress") ? header["progress"] : none);
}

void SessionReplay::NoteProgress() { progress_ = TakeProgressSnapshot(); }

std::string SessionReplay::Start(const CommandLine& options, std::uint64_t seed) {
    engine::Engine& engine = engine::Engine::Current();
    if (file_) {
        if (file_->header.value("offline", true) == false)
            engine::Log::Info("Replay: the session was recorded online; the replay runs offline, so what the "
                                 "online services answered then is not played again.");
        if (!otherBuild_.empty())
            engine::Log::Warning("Replay: " + otherBuild_ + "; it is played anyway (--replay-any-build), and the replay "
                                 "line tells the first frame where it parts from the recording.");
        player_ = &engine.Service<ReplayPlayer>();
        player_->Start(std::move(*file_));
        file_.reset();
        return "";
    }
    if (!options.record) return "";
    json header = {{"game_version", engine::Application::version()},
                   {"build_id", engine::Application::buildId()},
                   {"seed", seed},
                   {"scene", options.scene},
                   {"level", options.level ? json(*options.level) : json(nullptr)},
                   {"offline", options.offline},
                   {"headless", options.headless},
                   {"player", options.autoplay ? json(StrategyName(*options.autoplay)) : json("person")},
                   {"progress", progress_}};
    recorder_ = &engine.Service<ReplayRecorder>();
    path_ = *options.record;
    if (std::string problem = recorder_->Start(path_, std::move(header), !options.headless); !problem.empty())
        return "cannot record to " + path_ + " (" + problem + ")";
    return "";
}

void SessionReplay::Limit(std::optional<std::int64_t>& frames) const {
    if (!player_) return;
    const auto recorded = static_cast<std::int64_t>(player_->frameCount());
    frames = frames ? std::min(*frames, recorded) : recorded;
}

int SessionReplay::Finish(json& summary) {
    if (player_) return FinishReplay(summary);
    if (!recorder_) return 0;
    if (const std::string problem = recorder_->Finish(summary); !problem.empty()) {
        std::fprintf(stderr, "core-defense: cannot write the recording %s (%s)\n", path_.c_str(), problem.c_str());
        return 1;
    }
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path_, error);
    std::cout << "recording " << json{{"file", path_}, {"frames", summary["frames"]}, {"bytes", error ? 0 : bytes}}.dump()
              << std::endl;
    return 0;
}

int SessionReplay::FinishReplay(json& summary) {
    const json& header = player_->header();
    const json recorded = header.value("summary", json());
    for (const char* figure : kPlayerFigures) {
        if (recorded.is_object() && recorded.contains(figure)) summary[figure] = recorded[figure];
    }
    const bool whole = summary.value("frames", std::int64_t{-1}) == static_cast<std::int64_t>(player_->frameCount());
    std::string compared = "not compared";
    std::string difference;
    if (whole && recorded.is_object()) {
        difference = FirstDifference(recorded, summary);
        compared = difference.empty() ? "same" : "different";
    }
    const auto& divergence = player_->firstDivergence();
    json line = {{"file", path_},
                 {"frames", summary.value("frames", 0)},
                 {"recorded_frames", player_->frameCount()},
                 {"digests_checked", player_->digestsChecked()},
                 {"first_divergence", divergence ? json(*divergence) : json(nullptr)},
                 {"summary", compared}};
    std::cout << "replay " << line.dump() << std::endl;
    if (!difference.empty())
        std::fprintf(stderr, "core-defense: the replay's summary differs from the recorded one in \"%s\"\n",
                     difference.c_str());
    return divergence || !difference.empty() ? kDivergedStatus : 0;
}

}  // namespace app
