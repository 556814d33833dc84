#pragma once
// ContentPump: the per-frame step of the content module's asynchronous work
// (scene loads and unloads, bundle deliveries). Installed on the current
// world as an Input system the first time something needs it; every task runs
// once per frame, at the start of the frame, until it returns false.

#include <functional>

namespace engine::detail {

class ContentPump {
public:
    // `step` returns true while it has more to do.
    static void Add(std::function<bool()> step);
    static int Pending();
};

}  // namespace engine::detail
