// The pressure meter's configuration parameters, tare and display-unit Double.
#include "sim/SimPressure.h"

#include "bus/RequestCodes.h"
#include "sim/SimBus.h"
#include "sim/SimInstrument.h"
#include "sim/SimInternal.h"

#include <QList>
#include <QPair>
#include <algorithm>

namespace {
// The tare parameter is handled before the limits and is never stored in the parameter memory.
constexpr int TareParameter = 32;
constexpr quint16 TareSet = 1;
constexpr quint16 TareReset = 2;
} // namespace

// Enables the family, clears the tare, sets the limits and loads the configuration words.
// unitValue is left as it was. Each configuration value lies within its own limit.
void ConfigurePressure(SimInstrument& m) {
    SimPressure& p = m.pressure;
    p.enabled = true;
    p.tare = 0.0;
    // Parameter number -> limits, as the instrument's configuration list gives them.
    p.limits = {{9, {4, 121}},       {8, {0, 3}},           {7, {0, 120}},       {10, {0, 1}},
                {11, {0, 4}},        {12, {-19999, 19999}}, {14, {0, 3}},        {15, {0, 2}},
                {16, {1, 60}},       {22, {0, 3}},          {28, {0, 4}},        {27, {100, 32000}},
                {21, {1000, 19999}}, {20, {-1000, 10000}},  {19, {1000, 19999}}, {23, {0, 2}},
                {24, {0, 1000}}};
    const QList<QPair<int, int>> configuration{
        {7, 0},      {8, 1},    {9, 30},     {10, 0}, {11, 2}, {12, 150}, {14, 0},    {15, 1}, {16, 10},
        {19, 10132}, {20, 200}, {21, 10000}, {22, 0}, {23, 1}, {24, 0},   {27, 1505}, {28, 2}};
    for (const auto& [parameter, value] : configuration)
        m.parameters[parameter] = static_cast<quint16>(value);
}

namespace SimIntern {

std::optional<qint16> PressureWrite(SimInstrument& instrument, int parameter, quint16& word) {
    SimPressure& p = instrument.pressure;
    if (!p.enabled)
        return std::nullopt;
    if (parameter == TareParameter) {
        // The tare is channel 0's set value, not the moving value. With no channels it is 0. Any
        // word other than set or reset is refused and leaves the tare as it was.
        if (word == TareSet)
            p.tare = instrument.channels.isEmpty() ? 0.0 : instrument.channels[0].value;
        else if (word == TareReset)
            p.tare = 0.0;
        else
            return SimStatus::InvalidArgument;
        return Status::Ok;
    }
    const auto limit = p.limits.constFind(parameter);
    // Parameters without a limit fall back to the plain memory.
    if (limit == p.limits.constEnd())
        return std::nullopt;
    // A negative minimum reads the word as signed. For parameter 20 (min −1000), 0xFFFF is −1 and
    // is kept. For parameter 27 (min 100), 0xFFFF is 65535 and is clamped to 32000.
    const qint32 value = limit->min < 0 ? qint32(qint16(word)) : qint32(word);
    const qint32 applied = std::clamp(value, limit->min, limit->max);
    instrument.parameters[parameter] = static_cast<quint16>(applied);
    if (applied == value)
        return Status::Ok;
    // For example, parameter 9 written with 200 stores 121 and hands back 121 as the applied word.
    word = static_cast<quint16>(applied);
    return Status::AndererWert;
}

void PressureAnswer(SimInstrument& instrument, int code, qint16 status, double* value) {
    const SimPressure& p = instrument.pressure;
    // Only an Ok or warning answer is adjusted. Any other status leaves the Double as the channel
    // left it.
    if (!p.enabled || (status != Status::Ok && status != Status::WertMitWarnung))
        return;
    // Values above 19999 pass through without the tare. The unit Double is replaced only on a
    // plain Ok.
    if (code == Anfrage::Messwert && *value <= 19999.0)
        *value -= p.tare;
    else if (code == Anfrage::Einheit && status == Status::Ok)
        *value = p.unitValue;
}

} // namespace SimIntern
