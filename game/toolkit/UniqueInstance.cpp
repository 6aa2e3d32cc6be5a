#include "game/toolkit/UniqueInstance.h"

#include <cxxabi.h>
#include <memory>

namespace VARN::Toolkit {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    // Show the type's own name, as a reader knows it, without its namespaces.
    auto pos = name.rfind("::");
    return pos == std::string::npos ? name : name.substr(pos + 2);
}

} // namespace VARN::Toolkit
