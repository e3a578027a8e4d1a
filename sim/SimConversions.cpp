// The library's conversions between 16-bit words, single-precision values and dates.
#include "sim/SimBus.h"

#include <bit>
#include <cmath>

namespace {
// Day count of 1 January 2000 (days since 30 December 1899).
constexpr double Year2000 = 36526.0;
constexpr int MinutesPerDay = 1440;
} // namespace

// word1 = high word, word2 = low word of the IEEE single-precision value.
qint32 SimBus::ConvertIntsToFloat(qint16 word1, qint16 word2, float* result) {
    const quint32 bits = (quint32(quint16(word1)) << 16) | quint16(word2);
    const float value = std::bit_cast<float>(bits);
    if (!std::isfinite(value))
        return SimStatus::InvalidArgument;
    if (result)
        *result = value;
    return 0;
}

qint32 SimBus::ConvertFloatToInts(float value, qint16* word1, qint16* word2) {
    if (!std::isfinite(value))
        return SimStatus::InvalidArgument;
    const quint32 bits = std::bit_cast<quint32>(value);
    if (word1)
        *word1 = static_cast<qint16>(bits >> 16);
    if (word2)
        *word2 = static_cast<qint16>(bits & 0xFFFF);
    return 0;
}

// word1 = days since 1 January 2000 (unsigned), word2 = minutes of the day (0..1439).
qint32 SimBus::ConvertIntsToDate(qint16 word1, qint16 word2, double* result) {
    const int days = quint16(word1);
    const int minutes = quint16(word2);
    if (minutes >= MinutesPerDay)
        return SimStatus::InvalidArgument;
    if (result)
        *result = Year2000 + days + double(minutes) / MinutesPerDay;
    return 0;
}
