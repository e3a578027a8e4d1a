// Moisture meters: the .REF measurement of parameter 8, the last change of the user curves and
// the parameters an instrument clamps.
#include "base/Clock.h"
#include "bus/RequestCodes.h"
#include "sim/SimInternal.h"

#include <QDate>
#include <QDateTime>

namespace {

constexpr int Reference = 8;                // parameter of the .REF measurement
constexpr quint16 ReferenceRunning = 32762; // written to start it, read while it runs
constexpr int LastChangeMinutes = 9;        // minutes of the day
constexpr int LastChangeDays = 10;          // days since 1 January 2000
constexpr int FirstCurveParameter = 32;     // four curves of 46 parameters
constexpr int LastCurveParameter = 215;

} // namespace

namespace SimIntern {

std::optional<quint16> MoistureRead(SimInstrument& instrument, int parameter) {
    if (parameter != Reference || !instrument.refValue || !instrument.refStartMs)
        return std::nullopt;
    // The instrument measures for a while; a poll that comes too early finds it still running.
    const qint64 elapsed = Uhr().tickMs() - *instrument.refStartMs;
    if (instrument.refSettleMs < 0 || elapsed < instrument.refSettleMs)
        return ReferenceRunning;
    instrument.refStartMs.reset();
    instrument.parameters[Reference] = *instrument.refValue;
    return *instrument.refValue;
}

quint16 ClampedWord(const SimInstrument& instrument, int parameter, qint32 value, qint16& status) {
    status = Status::Ok;
    if (const auto clamp = instrument.parameterClamp.find(parameter);
        clamp != instrument.parameterClamp.end()) {
        const qint32 applied = qBound(clamp->first, value, clamp->second);
        if (applied != value) {
            status = Status::AndererWert;
            value = applied;
        }
    }
    return static_cast<quint16>(value & 0xFFFF);
}

void MoistureWritten(SimInstrument& instrument, int parameter, quint16 word) {
    if (parameter == Reference && instrument.refValue && word == ReferenceRunning)
        instrument.refStartMs = Uhr().tickMs();
    if (instrument.stampCurveChanges && parameter >= FirstCurveParameter && parameter <= LastCurveParameter) {
        const QDateTime now = Uhr().now();
        instrument.parameters[LastChangeMinutes] =
            static_cast<quint16>(now.time().hour() * 60 + now.time().minute());
        instrument.parameters[LastChangeDays] = static_cast<quint16>(QDate(2000, 1, 1).daysTo(now.date()));
    }
}

} // namespace SimIntern
