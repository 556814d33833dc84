/*
 * Keeps one process-wide table of layer names and a 32 by 32 collision matrix stored as bit rows.
 * Lookups, masks and SetCollision work on the live table, while Load fills a separate one and
 * swaps it in only after all checks pass. The matrix has to stay symmetric, so each change writes
 * both rows.
 */
#include "engine/core/JsonInt.h"
#include "engine/physics/PhysicsLayers.h"

#include <array>
#include <cstdint>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace engine {

namespace {

struct Table {
    std::array<std::string, PhysicsLayers::kCount> names;
    std::array<uint32_t, PhysicsLayers::kCount> collides;  // row a: bit b set when a and b touch

    Table() {
        names[0] = "Default";
        collides.fill(PhysicsLayers::kAllLayers);
    }
};

// Built on first use, so it is ready even for a call made while other statics are still being
// initialised.
Table& Current() {
    static Table table;
    return table;
}

const StaticReset kReset{"PhysicsLayers", [] { PhysicsLayers::Reset(); }};

bool InRange(int layer) { return layer >= 0 && layer < PhysicsLayers::kCount; }

}  // namespace

int PhysicsLayers::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so without this test an empty name would match the
    // first of them.
    if (name.empty()) return -1;
    const Table& t = Current();
    for (int i = 0; i < kCount; ++i)
        if (t.names[i] == name) return i;
    return -1;
}

std::string PhysicsLayers::LayerToName(int layer) { return InRange(layer) ? Current().names[layer] : std::string(); }

uint32_t PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            Log::Warning("PhysicsLayers: no layer named '" + std::string(n) + "' for a mask");
            continue;
        }
        // The 1 is unsigned so that layer 31 can use the top bit. Names at indexes 0 and 5 give 1
        // | 32 = 33.
        mask |= 1u << layer;
    }
    return mask;
}

bool PhysicsLayers::Collides(int a, int b) {
    // Checked before the shift as well as the array access: shifting a 32-bit value by 32 or more,
    // or by a negative count, is undefined.
    if (!InRange(a) || !InRange(b)) return false;
    return (Current().collides[a] >> b) & 1u;
}

void PhysicsLayers::SetCollision(int a, int b, bool collide) {
    if (!InRange(a) || !InRange(b)) {
        Log::Warning("PhysicsLayers: layer out of range in SetCollision");
        return;
    }
    Table& t = Current();
    if (collide) {
        // For layers 1 and 3 this sets bit 3 in row 1 and bit 1 in row 3, so Collides answers the
        // same in either order.
        t.collides[a] |= 1u << b;
        t.collides[b] |= 1u << a;
    } else {
        t.collides[a] &= ~(1u << b);
        t.collides[b] &= ~(1u << a);
    }
}

bool PhysicsLayers::Load(const nlohmann::json& data, std::string_view source) {
    auto refuse = [&](const std::string& why) {
        Log::Error("PhysicsLayers: " + std::string(source) + " refused: " + why);
        return false;
    };
    if (!data.is_object()) return refuse("not a JSON object");
    // Starts with every pair touching, so nothing carries over from an earlier load, including
    // changes made through SetCollision.
    Table next;
    // Frees index 0 for a name from the data; otherwise the shared-index check below would refuse
    // it against "Default".
    next.names[0].clear();
    if (data.contains("layers")) {
        const auto& layers = data["layers"];
        if (!layers.is_object()) return refuse("\"layers\" is not an object of name: index");
        for (auto it = layers.begin(); it != layers.end(); ++it) {
            if (!it.value().is_number_integer()) return refuse("layer '" + it.key() + "' has no integer index");
            // A huge index must be refused, not wrapped onto a real layer.
            const std::optional<int> read = JsonInt(it.value());
            if (!read || *read < 0 || *read >= PhysicsLayers::kCount)
                return refuse("layer '" + it.key() + "' has index " + it.value().dump() + " outside 0..31");
            const int index = *read;
            if (it.key().empty()) return refuse("a layer has an empty name");
            if (!next.names[index].empty())
                return refuse("layers '" + next.names[index] + "' and '" + it.key() + "' share index " + std::to_string(index));
            next.names[index] = it.key();
        }
    }
    if (next.names[0].empty()) next.names[0] = "Default";
    // Searches the new table, since NameToLayer would look in the live one and miss names defined
    // by this same data.
    auto find = [&](const std::string& name) {
        for (int i = 0; i < kCount; ++i)
            if (next.names[i] == name) return i;
        return -1;
    };
    if (data.contains("ignore")) {
        const auto& ignore = data["ignore"];
        if (!ignore.is_array()) return refuse("\"ignore\" is not a list of pairs");
        for (const auto& pair : ignore) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
                return refuse("an \"ignore\" entry is not a pair of layer names");
            int a = find(pair[0].get<std::string>());
            int b = find(pair[1].get<std::string>());
            if (a < 0) return refuse("\"ignore\" names the unknown layer '" + pair[0].get<std::string>() + "'");
            if (b < 0) return refuse("\"ignore\" names the unknown layer '" + pair[1].get<std::string>() + "'");
            // Ignoring layers 1 and 3 clears 0x8 in row 1 and 0x2 in row 3; a pair naming one
            // layer twice stops that layer touching itself.
            next.collides[a] &= ~(1u << b);
            next.collides[b] &= ~(1u << a);
        }
    }
    // The only write to the live table here; every refusal has returned before it.
    Current() = next;
    return true;
}

bool PhysicsLayers::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Error("PhysicsLayers: cannot open " + path.string());
        return false;
    }
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value,
    // tested next.
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded()) {
        Log::Error("PhysicsLayers: " + path.string() + " is not valid JSON");
        return false;
    }
    return Load(data, path.string());
}

void PhysicsLayers::Reset() { Current() = Table(); }

}  // namespace engine
