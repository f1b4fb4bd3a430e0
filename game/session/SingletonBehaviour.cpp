// Helpers of the scene-singleton base.
#include "game/session/SingletonBehaviour.h"

namespace UpdateManagerLibrary {

// Demangles the type's name, or keeps the raw one if that fails, and cuts through the last "::"
// before any "<": `a::B<c::D>` gives `B<c::D>`.
std::string SimpleTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : type.name();
    std::free(demangled);
    const auto template_start = name.find('<');
    const auto scope = name.rfind("::", template_start);
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace UpdateManagerLibrary
