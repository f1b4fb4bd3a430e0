// The static progress-store facade.
#include "engine/prefs/PlayerPrefs.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Forwards each call to one shared store, held in a function-local static that is empty until Use
// fills it or Store starts a fallback. Since every read and write goes through Store, calls made
// before Use land in the in-memory fallback and are not carried over when Use replaces it.
std::unique_ptr<PrefsStore>& Current() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}

}  // namespace

// The assignment destroys the previous store, whose destructor makes a last attempt to save
// waiting changes, so references obtained from Store before this call are left dangling.
void PlayerPrefs::Use(std::unique_ptr<PrefsStore> store) { Current() = std::move(store); }

void PlayerPrefs::Reset() { Current().reset(); }

PrefsStore& PlayerPrefs::Store() {
    std::unique_ptr<PrefsStore>& store = Current();
    if (store == nullptr) {
        Log::Warning("PlayerPrefs used before a progress store was handed over; progress is kept in memory for this run");
        // store refers to the shared pointer itself, so later calls find this fallback and the
        // warning is not repeated.
        store = PrefsStore::OpenInMemory();
    }
    return *store;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }

bool PlayerPrefs::SetInt(std::string_view key, int value) { return Store().SetInt(key, value); }

bool PlayerPrefs::SetFloat(std::string_view key, float value) { return Store().SetFloat(key, value); }

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) { return Store().SetString(key, value); }

bool PlayerPrefs::DeleteKey(std::string_view key) { return Store().DeleteKey(key); }

bool PlayerPrefs::DeleteAll() { return Store().DeleteAll(); }

}  // namespace engine
