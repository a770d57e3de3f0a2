#include "random_source.h"

#include <QByteArray>
#include <QtGlobal>

#include <cmath>

namespace lumivo::state {

namespace {
std::uint64_t entropySeed()
{
    std::random_device device;
    return (std::uint64_t(device()) << 32) ^ device();
}
} // namespace

std::optional<std::uint64_t> RandomSource::seedFromEnvironment()
{
    const QByteArray text = qgetenv("LUMIVO_RANDOM_SEED").trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qulonglong seed = text.toULongLong(&ok);
    if (!ok) {
        qWarning("LUMIVO_RANDOM_SEED is not a whole number; draws are not seeded");
        return std::nullopt;
    }
    return seed;
}

RandomSource::RandomSource()
    : RandomSource(seedFromEnvironment().value_or(entropySeed()))
{}

RandomSource::RandomSource(std::uint64_t seed)
    : m_seed(seed), m_engine(seed)
{}

double RandomSource::uniform()
{
    // The top 53 bits as a fraction: never 1.0.
    return double(m_engine() >> 11) * 0x1.0p-53;
}

int RandomSource::between(int low, int high)
{
    if (high < low)
        std::swap(low, high);
    const double span = double(high) - double(low) + 1.0;
    return int(std::floor(uniform() * span + low));
}

QString RandomSource::uuid()
{
    QByteArray bytes(16, Qt::Uninitialized);
    for (int i = 0; i < 16; i += 8) {
        const std::uint64_t word = m_engine();
        for (int b = 0; b < 8; ++b)
            bytes[i + b] = char((word >> (8 * b)) & 0xff);
    }
    bytes[6] = char((bytes[6] & 0x0f) | 0x40); // version 4
    bytes[8] = char((bytes[8] & 0x3f) | 0x80); // variant 1
    const QByteArray hex = bytes.toHex();
    return QString::fromLatin1(hex.mid(0, 8) + '-' + hex.mid(8, 4) + '-' + hex.mid(12, 4) + '-'
                               + hex.mid(16, 4) + '-' + hex.mid(20, 12));
}

} // namespace lumivo::state
