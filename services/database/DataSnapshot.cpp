// Reading a snapshot of the realtime database.
#include "services/database/DataSnapshot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "services/database/DatabaseKey.h"

namespace services {
namespace {

// Reads a JSON tree through shared handles. children and Child hand out snapshots that point at
// nodes inside the same tree, so no subtree is copied. A missing node becomes an empty snapshot
// whose value() is this one shared null, which lets the typed reads work without a check of their
// own.
const nlohmann::json& NullValue() {
    static const nlohmann::json kNull;
    return kNull;
}

}  // namespace

DataSnapshot::DataSnapshot(std::string key, nlohmann::json value)
    : key_(std::move(key)), node_(std::make_shared<const nlohmann::json>(std::move(value))) {}

DataSnapshot::DataSnapshot(std::string key, std::shared_ptr<const nlohmann::json> node)
    : key_(std::move(key)), node_(std::move(node)) {}

bool DataSnapshot::exists() const { return node_ && !node_->is_null(); }

const nlohmann::json& DataSnapshot::value() const { return node_ ? *node_ : NullValue(); }

std::vector<DataSnapshot> DataSnapshot::children() const {
    std::vector<DataSnapshot> list;
    // A list counts as having no children: childrenCount gives 0 and Child finds nothing, while
    // value() still holds the elements.
    if (!node_ || !node_->is_object()) return list;
    list.reserve(node_->size());
    for (auto it = node_->begin(); it != node_->end(); ++it) {
        // The aliasing pointer keeps the whole tree alive while pointing at the child.
        list.push_back(DataSnapshot(it.key(), std::shared_ptr<const nlohmann::json>(node_, &it.value())));
    }
    // The JSON object iterates its keys as plain strings, "10" before "2"; this puts 2 before 10.
    std::stable_sort(list.begin(), list.end(),
                     [](const DataSnapshot& a, const DataSnapshot& b) { return KeyOrderLess(a.key_, b.key_); });
    return list;
}

std::size_t DataSnapshot::childrenCount() const { return node_ && node_->is_object() ? node_->size() : 0; }

bool DataSnapshot::HasChild(std::string_view key) const { return Child(key).exists(); }

DataSnapshot DataSnapshot::Child(std::string_view key) const {
    // A path is not walked: "a/b" is refused for its slash, so callers go down one key at a time.
    if (!node_ || !node_->is_object() || KeyProblem(key)) return DataSnapshot();
    const auto found = node_->find(std::string(key));
    if (found == node_->end()) return DataSnapshot();
    return DataSnapshot(std::string(key), std::shared_ptr<const nlohmann::json>(node_, &*found));
}

std::optional<std::int64_t> DataSnapshot::ValueAsInt() const {
    const nlohmann::json& v = value();
    // is_number_integer is true for unsigned numbers too. They are left to the next branch,
    // because a value above the signed maximum has to be refused, not converted.
    if (v.is_number_integer() && !v.is_number_unsigned()) return v.get<std::int64_t>();
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // 2^63 is the first double past the 64-bit range.
        if (!std::isfinite(d) || std::trunc(d) != d || d < -9.2233720368547758e18 || d >= 9.2233720368547758e18)
            return std::nullopt;
        // The range check has to come first, as casting a double that does not fit is undefined.
        // 3.0 gives 3, 3.5 gives none, and -2^63 itself still fits.
        return static_cast<std::int64_t>(d);
    }
    return std::nullopt;
}

std::string DataSnapshot::ValueAsText() const {
    const nlohmann::json& v = value();
    if (v.is_null()) return "";
    if (v.is_string()) return v.get<std::string>();
    // Stored values are checked to be UTF-8; replace rather than throw should one not be.
    return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace services
