#include "engine/core/UniqueId.h"

#include <sys/random.h>

#include <cerrno>
#include <random>

namespace engine {

void UniqueId::Fill(std::span<uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::getrandom(bytes.data() + done, bytes.size() - done, 0);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && errno != EINTR) {
            // A kernel without getrandom: the library's device reads the same entropy.
            std::random_device device;
            for (; done < bytes.size(); ++done) bytes[done] = static_cast<uint8_t>(device());
        }
    }
}

std::array<uint8_t, 16> UniqueId::NewGuid() {
    std::array<uint8_t, 16> g{};
    Fill(g);
    g[7] = static_cast<uint8_t>((g[7] & 0x0F) | 0x40);  // version 4 (in the GUID's little-endian third field)
    g[8] = static_cast<uint8_t>((g[8] & 0x3F) | 0x80);  // variant
    return g;
}

int UniqueId::Range(int a, int b) {
    if (b <= a) return a;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Rejection keeps every value equally likely.
    uint64_t limit = (0x100000000ull / span) * span;
    uint32_t v;
    do Fill(std::span(reinterpret_cast<uint8_t*>(&v), sizeof v));
    while (v >= limit);
    return static_cast<int>(a + static_cast<int64_t>(v % span));
}

}  // namespace engine
