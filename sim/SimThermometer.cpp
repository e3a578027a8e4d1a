// The resistance thermometer's user curve: the demo curve and the date of the last change.
#include "sim/SimThermometer.h"
#include "base/Clock.h"
#include "curves/resistance/model/Konstanten.h"
#include "sim/SimInternal.h"

#include <bit>

namespace {

// The count sits at the first curve parameter, so it is write protected along with the points.
constexpr int CountParameter = 20;
constexpr int ReservedParameter = 21;
constexpr int FirstCurveParameter = 20;
constexpr int LastCurveParameter = 221;
// Where the curve's change date goes; StampChange later updates the same two parameters.
constexpr int MinutesParameter = 17;
constexpr int DaysParameter = 18;

// A single-precision value in two parameters, high word first.
void PutFloat(SimInstrument& instrument, int first, float value) {
    const quint32 bits = std::bit_cast<quint32>(value);
    instrument.parameters[first] = static_cast<quint16>(bits >> 16);
    instrument.parameters[first + 1] = static_cast<quint16>(bits & 0xFFFF);
}

void PutDate(SimInstrument& instrument, int minutesParameter, int daysParameter, const QDateTime& when) {
    // Minutes since midnight, so 13:45 gives 825; days count from 1 January 2000.
    instrument.parameters[minutesParameter] =
        static_cast<quint16>(when.time().hour() * 60 + when.time().minute());
    instrument.parameters[daysParameter] = static_cast<quint16>(QDate(2000, 1, 1).daysTo(when.date()));
}

} // namespace

namespace SimIntern {

void StampChange(SimInstrument& instrument, int parameter) {
    // Only instruments given a change range are stamped, and only for parameters inside it, using
    // the program clock's now, so a test clock controls the date.
    if (!instrument.changeDate)
        return;
    const SimInstrument::ChangeDate& c = *instrument.changeDate;
    if (parameter >= c.first && parameter <= c.last)
        PutDate(instrument, c.minutesParameter, c.daysParameter, Uhr().now());
}

} // namespace SimIntern

void PutUserCurve(SimInstrument& instrument, double ohmAbove, const QDateTime& changed) {
    instrument.parameters[CountParameter] = Lin41Punktzahl;
    instrument.parameters[ReservedParameter] = 0;
    const Temperaturgitter& grid = StandardGitter();
    for (int i = 1; i <= Lin41Punktzahl; ++i) {
        const double celsius = grid[i - 1];
        // Point i fills 4i+18..4i+21, resistance then temperature: point 1 uses 22..25, and with
        // 50 points the last ends at 221.
        PutFloat(instrument, 4 * i + 18, static_cast<float>(Pt100Widerstand(celsius) + ohmAbove));
        PutFloat(instrument, 4 * i + 20, static_cast<float>(celsius));
    }
    PutDate(instrument, MinutesParameter, DaysParameter, changed);
    // Protection and the change range both cover the count, the reserved word and every point.
    instrument.protectParameters(FirstCurveParameter, LastCurveParameter);
    instrument.changeDate =
        SimInstrument::ChangeDate{FirstCurveParameter, LastCurveParameter, MinutesParameter, DaysParameter};
}
