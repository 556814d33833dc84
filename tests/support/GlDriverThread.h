#pragma once
// MesaDriverThreadRuns: whether a Mesa GL driver's submission thread (the
// one GlRenderDevice::UseDriverThread asks for) runs in this process. Mesa
// names it after the process, ending in ":gl0".

#include <filesystem>
#include <fstream>
#include <string>

namespace engine::test {

inline bool MesaDriverThreadRuns() {
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.ends_with(":gl0")) return true;
    }
    return false;
}

}  // namespace engine::test
