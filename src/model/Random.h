#pragma once

#include <cstdint>
#include <random>

namespace listora {

// The program's one pseudo-random generator of single-precision values in [0, 1). Reseeding
// mixes a value into the running state instead of restarting the sequence, so reseeding twice
// with the same value does not repeat the same draws.
class RandomSource {
public:
    explicit RandomSource(uint64_t seed = std::random_device{}()) : engine_(seed) {}

    void Reseed(uint64_t value) { engine_.seed(engine_() ^ (value * 0x9E3779B97F4A7C15ULL)); }

    float Next() {
        // 24 random bits give every float step in [0, 1) with equal weight.
        return static_cast<float>(engine_() >> 40) / static_cast<float>(1U << 24);
    }

private:
    std::mt19937_64 engine_;
};

} // namespace listora
