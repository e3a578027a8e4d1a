// The built-in demo bus: one instrument of each family at fixed addresses.
#include "sim/DemoBus.h"

#include "base/Clock.h"
#include "base/Globales.h"
#include "bus/RequestCodes.h"
#include "sim/SimBus.h"
#include "sim/SimThermometer.h"

#include <cmath>

namespace {

// A writable item; a bound not given stays std::nullopt, as for the on/off switches built from a
// value alone.
template <typename T>
SimItem<T> Item(T value, std::optional<T> clampMin = std::nullopt, std::optional<T> clampMax = std::nullopt) {
    SimItem<T> item;
    item.value = value;
    item.clampMin = clampMin;
    item.clampMax = clampMax;
    return item;
}

// Sets no bounds; the write-protected items below are the moisture meter's power-off time and the
// material meter's alarm limits.
template <typename T> SimItem<T> ReadOnlyItem(T value) {
    SimItem<T> item;
    item.value = value;
    item.readOnly = true;
    return item;
}

// A date in two parameters: minutes of the day, then days since 1 January 2000.
void PutDate(SimInstrument& instrument, int minutesParameter, int daysParameter, const QDateTime& when) {
    // Example: 14:30 gives 14 * 60 + 30 = 870.
    instrument.parameters[minutesParameter] =
        static_cast<quint16>(when.time().hour() * 60 + when.time().minute());
    // Counts days from 1 January 2000, so 31 January 2000 gives 30; the value is stored as 16
    // bits.
    instrument.parameters[daysParameter] = static_cast<quint16>(QDate(2000, 1, 1).daysTo(when.date()));
}

// Lays the texts into count slots of length bytes each, zero-filled; texts past count are dropped
// and longer ones are cut to length. For the moisture meter, 4 slots of 16 give 64 bytes: "Lager
// Halle 1" takes 13 and leaves 3 zeros, and the fourth slot stays all zero.
QByteArray IdentifierBlock(const QStringList& texts, int count, int length) {
    QByteArray block(count * length, '\0');
    for (int i = 0; i < texts.size() && i < count; ++i) {
        const QByteArray text = texts[i].toLatin1().left(length);
        block.replace(i * length, text.size(), text);
    }
    return block;
}

// Marks the instrument as having a logger and sets its switch, its mode, its cycle in seconds and
// its state.
void Logger(SimInstrument& instrument, bool on, bool cyclic, qint32 cycleSeconds, qint32 state) {
    instrument.hasLogger = true;
    instrument.loggerOn = on;
    instrument.loggerCyclic = cyclic;
    instrument.cycleSeconds = cycleSeconds;
    instrument.loggerState = state;
}

// Resistance thermometer with a user curve of 50 points, 0.05 Ohm above Pt100.
SimInstrument Thermometer(const QDateTime& now) {
    SimInstrument t;
    t.baseAddress = 1;
    t.identity = 0x32512A07;
    t.version = 15;
    t.clockOffsetSeconds = -127;
    SimChannel& c = t.channels[0];
    c.kindCode = 1;
    c.unitCode = 1;
    c.decimals = 2;
    c.value = 21.37;
    c.jitter = 0.08;
    c.rangeMin = -200.0;
    c.rangeMax = 850.0;
    c.alarmOn = Item<qint32>(1);
    // The alarm limits are clamped to the channel's own range of -200 to 850.
    c.alarmMin = Item<double>(-20.0, -200.0, 850.0);
    c.alarmMax = Item<double>(80.0, -200.0, 850.0);
    c.alarmDelay = Item<qint32>(5, 0, 99);
    c.horn = Item<qint32>(0);
    c.offset = Item<double>(0.0, -10.0, 10.0);
    c.scale = Item<double>(0.0, -5.0, 5.0);
    c.surface = Item<double>(1.0, 0.5, 2.0);
    t.powerOff = Item<qint32>(30, 0, 120);
    Logger(t, true, true, 60, 0);

    t.parameters[0] = 4; // the user curve is in use
    t.resistanceSensor = true;
    t.sensorFollowsDisplay = true;
    PutUserCurve(t, 0.05, now.addDays(-40));
    return t;
}

// Moisture meter with four user curves and the material choice.
SimInstrument MoistureWithCurves(const QDateTime& now) {
    static const double factory[20] = {-0.49, 0.66,  2.67,  4.50,  6.51,  8.35,  10.35, 12.19, 14.20, 16.03,
                                       18.04, 19.87, 21.88, 23.71, 25.72, 27.55, 29.56, 31.39, 32.55, 33.40};
    SimInstrument m;
    m.baseAddress = 2;
    m.identity = 0x32800415;
    m.version = 12;
    SimChannel& c = m.channels[0];
    c.kindCode = 16;
    c.unitCode = 4;
    c.decimals = 1;
    c.value = 14.2;
    c.jitter = 0.15;
    c.rangeMin = 0.0;
    c.rangeMax = 100.0;
    c.alarmOn = Item<qint32>(0);
    c.alarmMin = Item<double>(8.0, 0.0, 100.0);
    c.alarmMax = Item<double>(25.0, 0.0, 100.0);
    c.horn = Item<qint32>(1);
    c.offset = Item<double>(0.0, -5.0, 5.0);
    c.scale = Item<double>(0.0, -2.0, 2.0);
    m.powerOff = ReadOnlyItem<qint32>(10);
    Logger(m, false, true, 300, 0);
    m.loggerIdCount = 4;
    m.loggerIdLength = 16;
    m.loggerIdTexts = IdentifierBlock({"Lager Halle 1", "Lager Halle 2", "Trockenkammer"}, 4, 16);

    m.parameters[12] = 8;
    m.parameters[13] = 6;
    m.parameters[14] = 4;
    m.parameters[15] = 2;
    m.parameters[16] = 4;
    m.parameters[17] = 3;
    m.parameters[18] = 2;
    m.parameters[19] = 9;
    m.parameters[20] = 21;
    // Stores a date three days before now in parameters 9 (minutes of the day) and 10 (days since
    // 2000).
    PutDate(m, 9, 10, now.addDays(-3));
    for (int i = 0; i < 4; ++i) {
        // Each curve takes a block of 46 parameters starting at 32 + 46 * i: three name words,
        // three single words, then 20 pairs from b + 38 to b + 77. The last block, i = 3, ends at
        // 138 + 77 = 215.
        const int b = 46 * i;
        const QByteArray name = QByteArray("USr.") + char('1' + i);
        // Two characters go in each word, the first in the low byte: U and S, then r and the dot,
        // then the digit with a space in the high byte.
        m.parameters[b + 32] = quint16(quint8(name[0]) | quint8(name[1]) << 8);
        m.parameters[b + 33] = quint16(quint8(name[2]) | quint8(name[3]) << 8);
        m.parameters[b + 34] = quint16(quint8(name[4]) | quint8(' ') << 8);
        m.parameters[b + 35] = 2000;
        m.parameters[b + 36] = 800;
        m.parameters[b + 37] = i == 3 ? 32767 : 0;
        for (int j = 1; j <= 20; ++j) {
            // Curve values are stored as hundredths in a signed 16-bit word: 2.67 gives 267, and
            // -0.49 gives -49, which reads as 65487 when taken as unsigned.
            const quint16 word = static_cast<quint16>(static_cast<qint16>(std::lround(factory[j - 1] * 100)));
            // Both words of a pair get the same value.
            m.parameters[b + 2 * j + 36] = word;
            m.parameters[b + 2 * j + 37] = word;
        }
    }
    // Protects parameters 32 to 215, exactly the four curve blocks laid out above.
    m.protectParameters(32, 215);
    m.stampCurveChanges = true;
    m.refValue = 1234;
    m.refSettleMs = 5000;
    return m;
}

// Moisture meter with the material choice only; its logger is recording.
SimInstrument MaterialMoisture(const QDateTime& now) {
    SimInstrument m;
    m.baseAddress = 3;
    m.identity = 0x32700233;
    m.version = 11;
    SimChannel& c = m.channels[0];
    c.kindCode = 16;
    c.unitCode = 4;
    c.decimals = 1;
    c.value = 9.8;
    c.jitter = 0.1;
    c.rangeMin = 0.0;
    c.rangeMax = 100.0;
    c.alarmOn = Item<qint32>(1);
    c.alarmMin = ReadOnlyItem<double>(5.0);
    c.alarmMax = ReadOnlyItem<double>(30.0);
    c.offset = Item<double>(0.0, -5.0, 5.0);
    c.scale = Item<double>(0.0, -2.0, 2.0);
    m.powerOff = Item<qint32>(20, 0, 60);
    Logger(m, true, true, 900, 1);
    m.records = 96;
    // 5 / 1440 of a day is five minutes, so the last record lies five minutes before now on the
    // day scale of DatumZuTagen.
    m.lastRecord = DatumZuTagen(now) - 5.0 / 1440.0;

    m.parameters[12] = 10;
    m.parameters[13] = 5;
    m.parameters[14] = 2;
    m.parameters[15] = 1;
    m.parameters[16] = 0;
    m.parameters[17] = 0;
    m.refValue = 987;
    return m;
}

// Conductivity meter with a temperature channel, a calibration history and a manual logger.
SimInstrument Conductivity(const QDateTime& now) {
    SimInstrument m;
    m.baseAddress = 4;
    m.identity = 0x34400891;
    m.version = 21;
    m.versionCode = 101;
    // Two channels: the conductivity and, with the same kindCode 1 as the thermometer, the
    // temperature.
    m.channels.resize(2);
    SimChannel& k = m.channels[0];
    k.kindCode = 8;
    k.unitCode = 11;
    k.decimals = 0;
    k.value = 1413;
    k.jitter = 3;
    k.rangeMin = 0.0;
    k.rangeMax = 19999.0;
    k.alarmOn = Item<qint32>(0);
    k.alarmMin = Item<double>(500.0, 0.0, 19999.0);
    k.alarmMax = Item<double>(2000.0, 0.0, 19999.0);
    k.alarmDelay = Item<qint32>(2, 0, 30);
    k.horn = Item<qint32>(0);
    k.offset = Item<double>(0.0, -100.0, 100.0);
    k.correctionDecimals = 0;
    SimChannel& t = m.channels[1];
    t.kindCode = 1;
    t.unitCode = 1;
    t.decimals = 1;
    t.value = 23.4;
    t.jitter = 0.05;
    t.rangeMin = -5.0;
    t.rangeMax = 105.0;
    t.offset = Item<double>(0.0, -5.0, 5.0);
    t.correctionDecimals = 1;
    m.powerOff = Item<qint32>(60, 0, 120);

    Logger(m, true, false, 0, 0);
    const double today = DatumZuTagen(now);
    // Record times on the day scale of now: 2 - 0.375 = 1.625 days (39 h), 0.5 day (12 h) and 1/24
    // day (1 h) earlier.
    m.manualRecordTimes = {today - 2.0 + 0.375, today - 1.0 + 0.5, today - 1.0 / 24.0};
    // The record count follows the list, here 3.
    m.records = static_cast<qint32>(m.manualRecordTimes.size());
    m.loggerIdCount = 10;
    m.loggerIdLength = 8;
    QStringList ids;
    // Nine texts for ten slots of 8 bytes: each text, such as "Becken 1", fills its slot with no
    // zero byte, and the tenth slot stays all zero.
    for (int i = 1; i <= 9; ++i)
        ids << QStringLiteral("Becken %1").arg(i);
    m.loggerIdTexts = IdentifierBlock(ids, 10, 8);

    // Calibration interval and three recorded calibrations: cell-constant range and raw value,
    // calibration value and its range.
    SimCalibration& history = m.calibration.emplace();
    // Interval 180 days, at most 730; the three entries lie 360 days, 240 days and three hours,
    // and 120 days before now.
    history.interval = 180;
    history.maxInterval = 730;
    history.add(now.addDays(-360), 1, 10000, 1413, 4);
    history.add(now.addDays(-240).addSecs(-3 * 3600), 0, 4750, 20, 0);
    history.add(now.addDays(-120), 1, 9980, 1408, 4);
    return m;
}

// pH meter with a calibration history and identifier texts of an odd length; its manual logger
// holds no records, so its identifiers can be written.
SimInstrument PhMeter(const QDateTime& now) {
    SimInstrument m;
    m.baseAddress = 7;
    m.identity = 0x33700412;
    m.version = 13;
    m.channels.resize(2);
    SimChannel& p = m.channels[0];
    p.kindCode = 7;
    p.unitCode = 8;
    p.decimals = 2;
    p.value = 7.02;
    p.jitter = 0.01;
    p.rangeMin = 0.0;
    p.rangeMax = 14.0;
    p.alarmOn = Item<qint32>(0);
    p.alarmMin = Item<double>(6.5, 0.0, 14.0);
    p.alarmMax = Item<double>(8.5, 0.0, 14.0);
    p.offset = Item<double>(0.0, -1.0, 1.0);
    SimChannel& t = m.channels[1];
    t.kindCode = 1;
    t.unitCode = 1;
    t.decimals = 1;
    t.value = 21.7;
    t.jitter = 0.05;
    t.rangeMin = -5.0;
    t.rangeMax = 80.0;
    m.powerOff = Item<qint32>(30, 0, 120);
    Logger(m, true, false, 0, 0);
    m.loggerIdCount = 6;
    m.loggerIdLength = 11;
    // Slots of 11 bytes for six identifiers: "Klaeranlage" fills its slot exactly, and slots five
    // and six stay zero.
    m.loggerIdTexts = IdentifierBlock({"Probe A", "Probe B", "Klaeranlage", "Zulauf"}, 6, 11);

    // Three calibrations: asymmetry in 1/20 mV (65516 is -1.00 mV), both slopes in -1/1000 mV/pH,
    // the rating in percent.
    SimCalibration& history = m.calibration.emplace();
    // Interval 90 days, at most 365; the entries lie 200 days, 110 days and 2 h 15 min, and 20
    // days before now.
    history.interval = 90;
    history.maxInterval = 365;
    history.add(now.addDays(-200), 300, 59160, 58940, 95);
    history.add(now.addDays(-110).addSecs(-2 * 3600 - 15 * 60), 65516, 58710, 58520, 91);
    history.add(now.addDays(-20), 120, 58330, 58050, 87);
    return m;
}

// Pressure meter with its configuration parameters.
SimInstrument Pressure() {
    SimInstrument m;
    m.baseAddress = 6;
    m.identity = 0x34100162;
    m.version = 14;
    SimChannel& c = m.channels[0];
    c.kindCode = 4;
    c.unitCode = 21;
    c.decimals = 1;
    c.value = 1013.2;
    c.jitter = 0.4;
    c.rangeMin = 0.0;
    c.rangeMax = 2000.0;
    c.allowedUnits = {0, 18, 19, 20, 21, 22, 24, 25, 27, 28};
    c.alarmOn = Item<qint32>(1);
    c.alarmMin = Item<double>(950.0, 0.0, 2000.0);
    c.alarmMax = Item<double>(1050.0, 0.0, 2000.0);
    c.alarmDelay = Item<qint32>(0, 0, 60);
    c.horn = Item<qint32>(1);
    c.offset = Item<double>(0.15, -50.0, 50.0);
    c.scale = Item<double>(0.0, -1.0, 1.0);
    m.powerOff = Item<qint32>(15, 0, 120);
    Logger(m, true, true, 10, 0);

    ConfigurePressure(m);
    return m;
}

} // namespace

void BaueDemobus(SimBus& bus) {
    // The clock is read once, so all dates of the demo bus share one now; when the library sets a
    // FesteUhr under KDX_SIM_FIXED_CLOCK before building, this now is that clock's fixed starting
    // point.
    const QDateTime now = Uhr().now();
    // Removing everything first lets the demo bus be rebuilt on a bus that already holds
    // instruments.
    bus.removeAll();
    // Six instruments, at addresses 1, 2, 3, 4, 6 and 7; none uses address 5.
    bus.addInstrument(Thermometer(now));
    bus.addInstrument(MoistureWithCurves(now));
    bus.addInstrument(MaterialMoisture(now));
    bus.addInstrument(Conductivity(now));
    bus.addInstrument(Pressure());
    bus.addInstrument(PhMeter(now));
    bus.movingValues = true;
    // The program polls the demo bus for as long as it runs: a log would grow without end.
    // Tests and the benchmark that count requests switch it on again.
    bus.logRequests = false;
}
