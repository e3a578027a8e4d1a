// The sensor-resistance measurement of a resistance thermometer (parameters 12 to 14).
#include "base/Clock.h"
#include "bus/RequestCodes.h"
#include "curves/resistance/model/Konstanten.h"
#include "curves/resistance/model/Lin41Kurve.h"
#include "sim/SimBus.h"
#include "sim/SimInternal.h"

#include <bit>
#include <cmath>

namespace {

// Program-clock milliseconds from a start write until the resistance halves can be read.
constexpr qint64 MessdauerMs = 8000;
// The word a half reads as while a measurement runs, or when no resistance was stored.
constexpr quint16 OhneWert = 0xFFFF;

// Joins the single-precision float kept in parameters erste (high word) and erste + 1 (low word).
float FloatAus(const SimInstrument& instrument, int erste) {
    const quint32 bits =
        (quint32(instrument.parameters.value(erste)) << 16) | instrument.parameters.value(erste + 1);
    return std::bit_cast<float>(bits);
}

// The resistance at which the instrument displays `celsius`: through its user curve when the
// curve is in use, else the standard curve.
std::optional<double> WiderstandZu(const SimInstrument& instrument, double celsius) {
    using namespace Lin41Parameter;
    // A clear switch bit means the user curve is off, so the standard Pt100 resistance is used.
    if ((instrument.parameters.value(Schalter) & SchalterBit) == 0)
        return Pt100Widerstand(celsius);
    const int anzahl = PunktzahlAusWort(instrument.parameters.value(Anzahl));
    if (anzahl < 2)
        return std::nullopt;
    // Finds the segment between points i and i + 1 (points count from 1): i advances while the
    // next point is still below celsius and stops at the last segment, so values beyond either end
    // are extrapolated from the outer segments. With points at 0, 10 and 20 °C and celsius 15, i
    // reaches 2 and the 10..20 segment is used.
    int i = 1;
    while (i < anzahl - 1 && FloatAus(instrument, Temperatur(i + 1)) < celsius)
        ++i;
    const double ta = FloatAus(instrument, Temperatur(i));
    const double tb = FloatAus(instrument, Temperatur(i + 1));
    const double ra = FloatAus(instrument, Widerstand(i));
    const double rb = FloatAus(instrument, Widerstand(i + 1));
    // Unreadable points, or equal temperatures that would divide by zero, give no resistance.
    if (!std::isfinite(ta) || !std::isfinite(tb) || !std::isfinite(ra) || !std::isfinite(rb) || tb == ta)
        return std::nullopt;
    return ra + (rb - ra) * (celsius - ta) / (tb - ta);
}

std::optional<double> Sensorwiderstand(const SimInstrument& instrument) {
    // A fixed sensorOhm wins; otherwise the first channel's displayed value is converted, the
    // third argument being whether that channel's jitter is above zero.
    if (instrument.sensorOhm)
        return instrument.sensorOhm;
    if (instrument.sensorFollowsDisplay && !instrument.channels.isEmpty())
        return WiderstandZu(instrument,
                            SimIntern::ChannelValue(instrument.channels[0], instrument.baseAddress,
                                                    instrument.channels[0].jitter > 0.0));
    return std::nullopt;
}

// Ends a measurement that has run its time: the halves take the resistance, or stay 65535.
void Fertigstellen(SimInstrument& instrument) {
    // A negative start means no measurement runs. The start is cleared before the resistance is
    // computed, so a measurement with no usable resistance still ends, and its halves stay
    // removed.
    if (instrument.sensorStartMs < 0 || Uhr().tickMs() - instrument.sensorStartMs < MessdauerMs)
        return;
    instrument.sensorStartMs = -1;
    const std::optional<double> ohm = Sensorwiderstand(instrument);
    if (!ohm || !std::isfinite(*ohm))
        return;
    const quint32 bits = std::bit_cast<quint32>(static_cast<float>(*ohm));
    instrument.parameters[Parameterzugriff::WiderstandErsteHaelfte] = static_cast<quint16>(bits >> 16);
    instrument.parameters[Parameterzugriff::WiderstandZweiteHaelfte] = static_cast<quint16>(bits & 0xFFFF);
}

} // namespace

namespace SimIntern {

std::optional<quint16> SensorResistanceRead(SimInstrument& instrument, int parameter) {
    if (!instrument.resistanceSensor || (parameter != Parameterzugriff::WiderstandErsteHaelfte &&
                                         parameter != Parameterzugriff::WiderstandZweiteHaelfte))
        return std::nullopt;
    // A due measurement is finished first, so the first read after 8 s already gets the value.
    Fertigstellen(instrument);
    if (instrument.sensorStartMs >= 0)
        return OhneWert;
    return instrument.parameters.value(parameter, OhneWert);
}

std::optional<qint16> SensorResistanceWrite(SimInstrument& instrument, int parameter, quint16 word) {
    if (!instrument.resistanceSensor || parameter != Parameterzugriff::WiderstandMessenNummer)
        return std::nullopt;
    // Only the start word begins a measurement; a repeated start resets the timer and drops the
    // previous result.
    if (word != Parameterzugriff::WiderstandMessenWort)
        return SimStatus::InvalidArgument;
    instrument.sensorStartMs = Uhr().tickMs();
    instrument.parameters.remove(Parameterzugriff::WiderstandErsteHaelfte);
    instrument.parameters.remove(Parameterzugriff::WiderstandZweiteHaelfte);
    return Status::Ok;
}

} // namespace SimIntern
