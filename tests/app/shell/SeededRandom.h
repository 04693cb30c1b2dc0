#pragma once

#include <cstdint>
#include <random>

namespace daybrook::exercise {

// The run's one source of chance: the same seed gives the same choices, on any machine.
class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed) : engine_(seed) {}

    // A whole number from 0 to count − 1 (0 when count is 0).
    int below(int count) {
        return count <= 0 ? 0 : static_cast<int>(engine_() % static_cast<uint64_t>(count));
    }
    // A whole number from low to high, both included.
    int between(int low, int high) { return low + below(high - low + 1); }
    // A number from 0 up to 1.
    double fraction() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
    bool chance(double probability) { return fraction() < probability; }

    template <typename List>
    const auto& pick(const List& list) {
        return list[static_cast<std::size_t>(below(static_cast<int>(list.size())))];
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace daybrook::exercise
