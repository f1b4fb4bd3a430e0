// Reading remote settings as numbers.
#include "services/remoteconfig/RemoteConfig.h"

#include <cmath>
#include <cstdlib>
#include <locale>
#include <sstream>

namespace services {

double RemoteConfig::GetDouble(const std::string& key, double fallback) const {
    const std::optional<std::string> text = GetText(key);
    if (!text) return fallback;
    // Read with the classic locale: "1.3" is one point three on every device.
    std::istringstream in(*text);
    in.imbue(std::locale::classic());
    double value = 0.0;
    in >> std::ws >> value;
    if (in.fail() || !std::isfinite(value)) return fallback;
    in >> std::ws;
    return in.eof() ? value : fallback;
}

}  // namespace services
