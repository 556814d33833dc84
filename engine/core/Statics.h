#pragma once
// Statics: every static state of the game registers a reset here, so the test
// harness can put the process back to its start-up state between tests.
//
//   static engine::StaticReset reset{"GameManager", [] { gameTime = 0; }};
//
// Registration may happen at static-init time or on first use (templates).

#include <functional>
#include <string>

namespace engine {

class Statics {
public:
    static void Register(std::string name, std::function<void()> reset);
    // Runs every registered reset, in registration order.
    static void ResetAll();
    static int Count();
};

struct StaticReset {
    StaticReset(std::string name, std::function<void()> reset) { Statics::Register(std::move(name), std::move(reset)); }
};

}  // namespace engine
