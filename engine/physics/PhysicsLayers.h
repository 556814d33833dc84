#pragma once
// PhysicsLayers: the names of the 32 object layers (Object::layer), the layer
// masks built from them, and the collision matrix that decides which layers
// touch (solid contacts and trigger contacts alike; queries use masks instead).
//
// Content sets both in "physics/layers.json" (see content/physics/README.md);
// until a file is loaded layer 0 is "Default", the others have no name and
// every pair of layers touches. A file that does not validate is refused as a
// whole with an error line, and the current table stays.
//
// Process-wide; reset between tests through Statics. Main thread only.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class PhysicsLayers {
public:
    static constexpr int kCount = 32;
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed layer or an index out of range.
    static std::string LayerToName(int layer);
    // The mask of the named layers; an unknown name adds nothing and warns.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static uint32_t MaskOf(int layer) { return layer >= 0 && layer < kCount ? (1u << layer) : 0u; }

    // The collision matrix (symmetric). Out-of-range layers never touch.
    static bool Collides(int a, int b);
    static void SetCollision(int a, int b, bool collide);

    // {"layers": {"Name": index, ...}, "ignore": [["A", "B"], ...]}
    // Replaces names and matrix; false (and an error line) when refused.
    static bool Load(const nlohmann::json& data, std::string_view source = "layers");
    static bool LoadFile(const std::filesystem::path& path);

    // Back to the start-up table (also registered with Statics).
    static void Reset();
};

}  // namespace engine
