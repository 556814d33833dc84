#pragma once
// What the input fuzz targets share: the shipped input content, read once,
// and the stack a headless run plays input on (a world on a manual clock, a
// scripted source, raw input, the controller-input service).

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/ControllerInput.h"
#include "engine/input/InputContent.h"
#include "engine/input/KeyValueStore.h"
#include "engine/input/RawInput.h"
#include "engine/input/ScriptedInputSource.h"

namespace fuzz {

inline const engine::input::InputContent& ShippedInput() {
    static const engine::input::InputContent content =
        engine::input::InputContent::LoadFolder(engine::Content::Root() / "input").value_or(engine::input::InputContent{});
    return content;
}

// For LLVMFuzzerInitialize: no log on stderr, the content read before the first input.
inline void StartInputFuzzing() {
    engine::Log::SetStderr(false);
    (void)ShippedInput();
}

// A store of user data in memory, for a stored remap value.
struct MemoryStore final : engine::input::KeyValueStore {
    std::optional<std::string> GetString(std::string_view key) const override {
        auto it = values.find(std::string(key));
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    void SetString(std::string_view key, std::string_view value) override { values[std::string(key)] = std::string(value); }
    bool Save() override { return true; }
    std::map<std::string, std::string> values;
};

// Fresh statics, then the stack; Frames() steps it at 1/50 s (one fixed step a frame).
struct InputWorld {
    explicit InputWorld(engine::input::InputContent content = ShippedInput())
        : reset((engine::Statics::ResetAll(), engine::Time::Reset(), true)), service(world, raw, std::move(content)) {}

    template <class Each>
    void Frames(int count, Each each) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(0.02);
            world.Step();
            each();
        }
    }

    bool reset;
    engine::ManualClock clock;
    engine::World world{&clock};
    engine::input::ScriptedInputSource source;
    engine::input::RawInput raw{world, source};
    engine::input::ControllerInput service;
};

}  // namespace fuzz
