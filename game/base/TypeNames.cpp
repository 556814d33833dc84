/*
 * Turns a type's run-time name into readable text without the project's namespaces, so
 * morvex::Foo<engine::Bar> comes out as Foo<Bar>.
 */
#include "game/base/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace morvex {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so std::free must release it.
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && raw ? raw.get() : type.name();
    // Drop namespaces and template arguments' namespaces alike.
    for (const char* ns : {"morvex::", "engine::"})
        for (size_t p; (p = name.find(ns)) != std::string::npos;) name.erase(p, std::char_traits<char>::length(ns));
    return name;
}

}  // namespace morvex
