// Taking the player's progress into a recording, and giving it back to a replay.
#include "app/ProgressSnapshot.h"

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"

namespace app {
namespace {

// Copies a fixed list of preferences between the current store and a JSON object. Both directions
// walk the same key list, so a key added there is recorded and restored alike, and one left out is
// missing from replays. The kind picks the getter or setter and the JSON type accepted on the way
// back. Taking a snapshot reads whichever store is current, so the right one must be in use first.
enum class Kind { Int, Float, Text };

struct Key {
    std::string name;
    Kind kind;
};

// Every key the game keeps in the progress store.
std::vector<Key> GameKeys() {
    std::vector<Key> keys{{"CoreXP", Kind::Int},
                          {"CoreCurrentXP", Kind::Float},
                          {"CoreSkillPoint", Kind::Int},
                          {"levelReached", Kind::Int},
                          {"levelReachedSurvival", Kind::Int},
                          {"CurrentPlayerScore", Kind::Int},
                          {"AudioLevel", Kind::Float},
                          {"DamageText", Kind::Int},
                          {"SetOneTimeOptionsData", Kind::Int},
                          {"messageArea" + std::string(engine::Application::version()), Kind::Int},
                          {"PlayerNickName", Kind::Text}};
    // Adds 5 times 3, so 15 whole-number keys, such as "MGTDamage".
    for (const char* turret : {"MGT", "LT", "QGT", "RT", "ST"}) {
        for (const char* skill : {"Damage", "Range", "RateOfFire"}) keys.push_back({std::string(turret) + skill, Kind::Int});
    }
    return keys;
}

}  // namespace

nlohmann::json TakeProgressSnapshot() {
    nlohmann::json snapshot = nlohmann::json::object();
    for (const Key& key : GameKeys()) {
        // An absent key is left out, not saved as a default, so it is absent in the replay too.
        if (!engine::PlayerPrefs::HasKey(key.name)) continue;
        switch (key.kind) {
            case Kind::Int: snapshot[key.name] = engine::PlayerPrefs::GetInt(key.name); break;
            case Kind::Float: snapshot[key.name] = engine::PlayerPrefs::GetFloat(key.name); break;
            case Kind::Text: snapshot[key.name] = engine::PlayerPrefs::GetString(key.name); break;
        }
    }
    return snapshot;
}

void UseProgressSnapshot(const nlohmann::json& snapshot) {
    // Swapping the store comes before the shape check, so even an unusable snapshot leaves an
    // empty store and not the player's own.
    engine::PlayerPrefs::Use(engine::PrefsStore::OpenInMemory());
    if (!snapshot.is_object()) return;
    for (const Key& key : GameKeys()) {
        const auto value = snapshot.find(key.name);
        if (value == snapshot.end()) continue;
        if (key.kind == Kind::Int && value->is_number_integer()) engine::PlayerPrefs::SetInt(key.name, value->get<int>());
        if (key.kind == Kind::Float && value->is_number()) engine::PlayerPrefs::SetFloat(key.name, value->get<float>());
        if (key.kind == Kind::Text && value->is_string()) engine::PlayerPrefs::SetString(key.name, value->get<std::string>());
    }
}

}  // namespace app
