// Remote settings read from a file of this machine.
#include "services/remoteconfig/LocalRemoteConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "services/core/LocalFiles.h"

namespace services {
namespace {

// Reads the settings file on a worker thread and puts its values in effect on the main thread. A
// fetch queues one job, which turns the file into a FileRead, posts Activate to the main thread's
// queue and then completes the task. Activate replaces the settings under mutex_ and raises the
// notification; GetText reads under the same mutex. A missing or damaged file still completes the
// task, with source Defaults and the reason in `problem`.
struct FileRead {
    std::map<std::string, std::string> values;
    ConfigResponse response;
    bool damaged = false;  // the file is there but cannot be used
};

FileRead ReadSettings(const std::filesystem::path& file) {
    FileRead read;
    std::string problem;
    const std::optional<std::string> text = ReadWholeFile(file, problem);
    if (!text) {
        read.response.problem = problem.empty() ? "no remote settings on this machine" : problem;
        read.damaged = !problem.empty();
        return read;
    }
    // With exceptions off, bad syntax gives a discarded value, which is not an object, so the
    // check below catches it too.
    const nlohmann::json settings = nlohmann::json::parse(*text, nullptr, false);
    if (!settings.is_object()) {
        read.response.problem = file.filename().string() + " is damaged: it must hold a JSON object of settings";
        read.damaged = true;
        return read;
    }
    for (auto it = settings.begin(); it != settings.end(); ++it) {
        const nlohmann::json& value = it.value();
        // dump() would leave the quotes around a string, and GetDouble would then refuse it. A
        // number written 1.30 becomes the text 1.3.
        if (value.is_string()) read.values[it.key()] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean()) read.values[it.key()] = value.dump();
        // Lists, objects and nulls are not settings; they are left out.
    }
    read.response.source = ConfigSource::Remote;
    return read;
}

}  // namespace

LocalRemoteConfig::LocalRemoteConfig(std::filesystem::path dataFolder) : file_(std::move(dataFolder) / kFileName) {}

Task<ConfigResponse> LocalRemoteConfig::FetchAndActivate(const UserAttributes&, const AppAttributes&) {
    TaskSource<ConfigResponse> source;
    // Weak, since the posted step may run after the config is gone; Activate is then skipped.
    std::weak_ptr<LocalRemoteConfig> self = weak_from_this();
    worker_.Run([file = file_, source, self]() mutable {
        FileRead read = ReadSettings(file);
        if (read.damaged) engine::Log::Error("Remote settings: " + read.response.problem + "; using the defaults");
        const ConfigResponse response = read.response;
        // Activated and announced on the main thread before the task's continuations run.
        engine::MainThreadQueue::Post([self, values = std::move(read.values), response]() mutable {
            if (auto config = self.lock()) config->Activate(std::move(values), response);
        });
        source.SetResult(response);
    });
    return source.task();
}

void LocalRemoteConfig::Activate(std::map<std::string, std::string> values, const ConfigResponse& response) {
    if (response.source == ConfigSource::Remote) {
        std::lock_guard lock(mutex_);
        active_ = std::move(values);
    }
    // Raised after the lock is released, so a handler can call GetText without a deadlock.
    fetchCompleted_.Raise(response);
}

std::optional<std::string> LocalRemoteConfig::GetText(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const auto found = active_.find(key);
    if (found == active_.end()) return std::nullopt;
    return found->second;
}

}  // namespace services
