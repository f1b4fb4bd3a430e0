// Recording and replaying a run: the replay takes the recorded settings, refuses a recording of
// another game version or of another build of this one, plays each frame for its recorded time,
// and finds the first frame where the zombies stand elsewhere than they did.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/SessionReplay.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/ReplayFile.h"

namespace {

namespace fs = std::filesystem;

class SessionReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("session-replay-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = (folder / "run.rec").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    void Write(const engine::ReplayFile& file) {
        std::ofstream out(path, std::ios::binary);
        out << file.Encode();
    }

    // A recording of the given version and build; a build of null leaves the build out, as the
    // recordings made before they named their build do.
    static engine::ReplayFile Recording(const std::string& version,
                                        const nlohmann::json& build = engine::Application::buildId()) {
        engine::ReplayFile file;
        file.header = {{"game_version", version}, {"seed", 77}, {"scene", 5}, {"level", nullptr}, {"offline", true}};
        if (!build.is_null()) file.header["build_id"] = build;
        file.frameSeconds = {0.02f, 0.05f};
        file.input.frameCount = 2;
        file.input.screenWidth = 800;
        file.input.screenHeight = 600;
        return file;
    }

    fs::path folder;
    std::string path;
};

TEST_F(SessionReplayTest, TakesTheSessionsSettingsFromTheRecording) {
    Write(Recording(std::string(engine::Application::version())));
    app::CommandLine options = app::ParseCommandLine({"--headless", "--replay", path}).options;
    app::SessionReplay replay;
    ASSERT_EQ(replay.Load(options), "");
    EXPECT_TRUE(replay.replaying());
    EXPECT_EQ(options.scene, 5);
    EXPECT_EQ(options.level, std::nullopt);
    EXPECT_EQ(options.seed, 77u);
    EXPECT_EQ(options.screenWidth, 800);
    EXPECT_EQ(options.screenHeight, 600);
    EXPECT_TRUE(options.offline) << "a replay never reaches anyone's online record";
    EXPECT_FALSE(options.autoplay);
}

TEST_F(SessionReplayTest, RefusesARecordingOfAnotherVersion) {
    Write(Recording("0.0.0-elsewhere"));
    app::CommandLine options = app::ParseCommandLine({"--replay", path}).options;
    EXPECT_EQ(app::SessionReplay().Load(options),
              "cannot replay " + path + ": it was recorded with core-defense 0.0.0-elsewhere; this is core-defense " +
                  std::string(engine::Application::version()) + ", which may play it differently");
}

// What SessionReplay::Load says of a recording made by another version or build, with and without
// --replay-any-build; an empty text: it is played.
struct OriginCase {
    const char* name;
    std::string version;  // empty: this build's
    nlohmann::json build;  // null: none named
    bool anyBuild;
    std::function<std::string()> problem;
};

// A failing case shows its name, not its bytes.
void PrintTo(const OriginCase& c, std::ostream* out) { *out << c.name; }

const std::string kOtherBuild = "0123456789abcdef";

std::string Ours() { return std::string(engine::Application::version()); }
std::string OurBuild() { return std::string(engine::Application::buildId()); }

class RecordingOriginTest : public SessionReplayTest, public ::testing::WithParamInterface<OriginCase> {};

TEST_P(RecordingOriginTest, IsRefusedOrPlayedAsTheCommandLineAsks) {
    const OriginCase& c = GetParam();
    ASSERT_NE(OurBuild(), kOtherBuild);
    Write(Recording(c.version.empty() ? Ours() : c.version, c.build));
    std::vector<std::string> arguments{"--headless", "--replay", path};
    if (c.anyBuild) arguments.push_back("--replay-any-build");
    const app::ParseResult parsed = app::ParseCommandLine(arguments);
    ASSERT_EQ(parsed.error, "");
    app::CommandLine options = parsed.options;
    app::SessionReplay replay;
    const std::string problem = c.problem();
    EXPECT_EQ(replay.Load(options), problem.empty() ? "" : "cannot replay " + path + ": " + problem);
    EXPECT_EQ(replay.replaying(), problem.empty());
    EXPECT_EQ(options.seed.has_value(), problem.empty()) << "a refused recording sets none of the run's settings";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecordingOriginTest,
    ::testing::Values(
        OriginCase{"ThisBuild", "", OurBuild(), false, [] { return std::string(); }},
        OriginCase{"OtherBuild", "", kOtherBuild, false,
                   [] {
                       return "it was recorded by build " + kOtherBuild + " of core-defense " + Ours() + "; this is build " +
                              OurBuild() + ", which may play it differently";
                   }},
        OriginCase{"NoBuildNamed", "", nullptr, false,
                   [] {
                       return "it does not name the build of core-defense " + Ours() + " that recorded it; this is build " +
                              OurBuild() + ", which may play it differently";
                   }},
        OriginCase{"BuildThatIsNotText", "", 42, false,
                   [] {
                       return "it does not name the build of core-defense " + Ours() + " that recorded it; this is build " +
                              OurBuild() + ", which may play it differently";
                   }},
        OriginCase{"BuildWithControlCharacters", "", "1a2b\x1b[2J", false,
                   [] {
                       return "it does not name the build of core-defense " + Ours() + " that recorded it; this is build " +
                              OurBuild() + ", which may play it differently";
                   }},
        OriginCase{"VersionWithControlCharacters", "0.1\x1b[2J", OurBuild(), false,
                   [] { return std::string("it does not say which version of the game recorded it"); }},
        OriginCase{"OtherBuildWithAnyBuild", "", kOtherBuild, true, [] { return std::string(); }},
        OriginCase{"NoBuildNamedWithAnyBuild", "", nullptr, true, [] { return std::string(); }},
        OriginCase{"OtherVersionWithAnyBuild", "0.0.0-elsewhere", OurBuild(), true,
                   [] {
                       return "it was recorded with core-defense 0.0.0-elsewhere; this is core-defense " + Ours() +
                              ", which may play it differently";
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// Played anyway, another build's recording is named in the log with both builds, once, as it starts.
TEST_F(SessionReplayTest, AnotherBuildsRecordingPlayedAnywaySaysSoInTheLog) {
    Write(Recording(Ours(), kOtherBuild));
    app::CommandLine options = app::ParseCommandLine({"--headless", "--replay", path, "--replay-any-build"}).options;
    app::SessionReplay replay;
    ASSERT_EQ(replay.Load(options), "");
    engine::MemoryLogSink log;
    engine::Engine replayed(engine::EngineOptions{3});
    ASSERT_EQ(replay.Start(options, 77), "");
    int warnings = 0;
    for (const auto& line : log.Lines()) {
        if (line.level != engine::LogLevel::Warning || !line.message.starts_with("Replay: ")) continue;
        ++warnings;
        EXPECT_NE(line.message.find("build " + kOtherBuild), std::string::npos) << line.message;
        EXPECT_NE(line.message.find("this is build " + OurBuild()), std::string::npos) << line.message;
    }
    EXPECT_EQ(warnings, 1);
}

// A recording made through the command line's --record names this build, and this build replays it.
TEST_F(SessionReplayTest, ARecordingNamesTheBuildThatMadeItAndThatBuildPlaysIt) {
    {
        engine::Engine recorded(engine::EngineOptions{3});
        const app::ParseResult parsed = app::ParseCommandLine({"--headless", "--scene", "4", "--record", path});
        ASSERT_EQ(parsed.error, "");
        app::SessionReplay recording;
        app::CommandLine options = parsed.options;
        ASSERT_EQ(recording.Load(options), "");
        ASSERT_EQ(recording.Start(options, 9), "");
        recorded.Frame(1.0f / 30.0f);
        nlohmann::json summary = {{"frames", 1}};
        ASSERT_EQ(recording.Finish(summary), 0);
    }
    engine::ReplayFile file;
    ASSERT_EQ(app::ReplayPlayer::Load(path, file), "");
    EXPECT_EQ(file.header.value("build_id", ""), OurBuild());
    EXPECT_EQ(file.header.value("game_version", ""), Ours());
    app::CommandLine options = app::ParseCommandLine({"--headless", "--replay", path}).options;
    EXPECT_EQ(app::SessionReplay().Load(options), "");
    EXPECT_EQ(options.scene, 4);
    EXPECT_EQ(options.seed, 9u);
}

TEST_F(SessionReplayTest, RefusesAMissingFile) {
    app::CommandLine options = app::ParseCommandLine({"--replay", path + ".gone"}).options;
    EXPECT_EQ(app::SessionReplay().Load(options), "cannot replay " + path + ".gone: it cannot be opened");
}

// A zombie walks a frame's time along x each frame; `detour` says from which frame on it
// steps aside.
void Walk(engine::Engine& engine, engine::GameObject& zombie, int frames, int detour, float measured) {
    for (int f = 0; f < frames; ++f) {
        engine.Frame(measured);
        const float step = engine.clock().unscaledDeltaTime();
        zombie.transform().SetPosition(zombie.transform().position() + engine::Vector3{step, f >= detour ? 0.5f : 0.0f, 0.0f});
    }
}

engine::GameObject& Zombie() {
    engine::GameObject* zombie = engine::GameObject::Create("Zombie");
    zombie->SetTag("Enemy");
    return *zombie;
}

TEST_F(SessionReplayTest, ReplaysTheRecordedFrameTimesAndFindsTheFirstFrameThatDiffers) {
    constexpr int kFrames = 95;
    {
        engine::Engine recorded(engine::EngineOptions{3});
        engine::GameObject& zombie = Zombie();
        auto& recorder = recorded.Service<app::ReplayRecorder>();
        ASSERT_EQ(recorder.Start(path, {{"note", "test"}}, true), "");
        Walk(recorded, zombie, kFrames, kFrames, 0.016712f);  // a window's frame: kept in tenths of a ms
        ASSERT_EQ(recorder.Finish({{"frames", kFrames}}), "");
    }
    engine::ReplayFile file;
    ASSERT_EQ(app::ReplayPlayer::Load(path, file), "");
    ASSERT_EQ(file.frameSeconds.size(), static_cast<std::size_t>(kFrames));
    EXPECT_FLOAT_EQ(file.frameSeconds[0], 0.0167f);

    struct Run {
        int detour;
        std::optional<std::uint64_t> divergence;
    };
    // The same walk stays on course (whatever this machine measures); a step aside at frame 40 is
    // found at the next fingerprint, after frame 59.
    for (const Run run : {Run{kFrames, std::nullopt}, Run{40, 59}}) {
        engine::Engine replayed(engine::EngineOptions{3});
        engine::GameObject& zombie = Zombie();
        auto& player = replayed.Service<app::ReplayPlayer>();
        player.Start(file);
        Walk(replayed, zombie, kFrames, run.detour, 0.5f);
        EXPECT_EQ(replayed.clock().unscaledDeltaTime(), file.frameSeconds.back()) << "detour " << run.detour;
        EXPECT_EQ(player.digestsChecked(), run.divergence ? 2u : 3u) << "detour " << run.detour;
        EXPECT_EQ(player.firstDivergence(), run.divergence) << "detour " << run.detour;
    }
}

// A game that breaks down before the end still leaves the recording of its frames up to the last
// save, which replays without a summary to compare.
TEST_F(SessionReplayTest, ARecordingNeverFinishedKeepsItsFramesUpToTheLastSave) {
    {
        engine::Engine recorded(engine::EngineOptions{3});
        engine::GameObject& zombie = Zombie();
        ASSERT_EQ(recorded.Service<app::ReplayRecorder>().Start(path, {{"note", "test"}}, false), "");
        Walk(recorded, zombie, static_cast<int>(app::ReplayRecorder::kSaveEvery) + 20, 1000, 1.0f / 30.0f);
    }  // no Finish: the engine goes as a crash would take it
    engine::ReplayFile file;
    ASSERT_EQ(app::ReplayPlayer::Load(path, file), "");
    EXPECT_EQ(file.input.frameCount, app::ReplayRecorder::kSaveEvery);
    EXPECT_FALSE(file.header.contains("summary"));
    EXPECT_FALSE(fs::exists(path + ".part")) << "the saves leave no half-written file beside it";
}

}  // namespace
