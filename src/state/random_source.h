#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <random>

namespace lumivo::state {

// Every random draw of the application goes through one source, so that a seeded run
// (LUMIVO_RANDOM_SEED) can be replayed from a bug report.
class RandomSource
{
public:
    // Seeded from the environment variable LUMIVO_RANDOM_SEED when it holds a whole number,
    // else from the system's entropy.
    RandomSource();
    explicit RandomSource(std::uint64_t seed);

    std::uint64_t seed() const { return m_seed; }
    // Uniform in [0, 1).
    double uniform();
    // Uniform whole number in [low, high], as floor(u × (high − low + 1) + low).
    int between(int low, int high);
    // A version-4 UUID, lower case, without braces.
    QString uuid();

    // The seed LUMIVO_RANDOM_SEED asks for, if any.
    static std::optional<std::uint64_t> seedFromEnvironment();

private:
    std::uint64_t m_seed;
    std::mt19937_64 m_engine;
};

} // namespace lumivo::state
