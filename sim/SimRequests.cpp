// The simulator's answers to KLTransmit and KLTransmitString.
#include "base/Clock.h"
#include "base/Globales.h"
#include "bus/RequestCodes.h"
#include "sim/SimBus.h"
#include "sim/SimInternal.h"

#include <QThread>
#include <QtMath>
#include <cmath>
#include <cstring>

namespace {

// A non-offered item leaves out untouched.
template <typename T> qint16 ReadItem(const SimItem<T>& item, T& out) {
    if (!item.offered())
        return Status::NichtAngeboten;
    out = *item.value;
    return Status::Ok;
}

// A write as the instrument takes it: refused, applied, or applied clamped with the applied value
// coming back in the argument.
template <typename T> qint16 WriteItem(SimItem<T>& item, T& argument) {
    // The checks run in order: offered, then read-only, then clamp. A read-only item answers its
    // configured writeStatus and keeps its value.
    if (!item.offered())
        return Status::NichtAngeboten;
    if (item.readOnly)
        return item.writeStatus;
    // Each bound is optional and applied independently. For example, with bounds 0 and 100 an
    // argument of 120 stores 100.
    T applied = argument;
    if (item.clampMin && applied < *item.clampMin)
        applied = *item.clampMin;
    if (item.clampMax && applied > *item.clampMax)
        applied = *item.clampMax;
    item.value = applied;
    // The clamped value is both stored and handed back, so the caller sees what the item now
    // holds.
    if (applied != argument) {
        argument = applied;
        return Status::AndererWert;
    }
    return Status::Ok;
}

qint16 ReadItemToInt(const SimItem<qint32>& item, qint32* number) {
    return ReadItem(item, *number);
}

// The channel's correctionDecimals go into number only when the read succeeded.
qint16 ReadCorrection(const SimItem<double>& item, const SimChannel& channel, double* value, qint32* number) {
    const qint16 status = ReadItem(item, *value);
    if (status == Status::Ok)
        *number = channel.correctionDecimals;
    return status;
}

// Time of logger record n (from 0) as a day count, or nothing.
std::optional<double> RecordTime(const SimInstrument& instrument, int n) {
    // A non-cyclic logger answers from its manual list of times. A cyclic one spaces the records
    // one cycle apart, ending at lastRecord.
    if (!instrument.loggerCyclic) {
        if (n >= 0 && n < instrument.manualRecordTimes.size())
            return instrument.manualRecordTimes[n];
        return std::nullopt;
    }
    if (n < 0 || n >= instrument.records)
        return std::nullopt;
    // For example, with 5 records, a 600 s cycle and n = 2, the time is lastRecord − 2 × 600 /
    // 86400 ≈ lastRecord − 0.0139 days. Record 4 gives lastRecord itself.
    return instrument.lastRecord - (instrument.records - 1 - n) * instrument.cycleSeconds / 86400.0;
}

// Clock reads and writes share this day count, so an offset set with one round-trips through the
// other.
double NowDays() {
    return DatumZuTagen(Uhr().now());
}

qint16 ChannelRequest(SimChannel& channel, int address, int code, double* value, qint32* number,
                      bool moving) {
    switch (code) {
    case Anfrage::Messwert:
        // The value and decimals are filled only for Ok or warning. Other statuses leave the
        // arguments as sent.
        if (channel.valueStatus == Status::Ok || channel.valueStatus == Status::WertMitWarnung) {
            *value = SimIntern::ChannelValue(channel, address, moving);
            *number = channel.decimals;
        }
        return channel.valueStatus;
    case Anfrage::Messart:
        *number = channel.kindCode;
        return Status::Ok;
    case Anfrage::BereichAnfang:
    case Anfrage::BereichEnde: {
        // A missing range end is answered as not offered, and value stays untouched.
        const std::optional<double>& end =
            code == Anfrage::BereichAnfang ? channel.rangeMin : channel.rangeMax;
        if (!end)
            return Status::NichtAngeboten;
        *value = *end;
        return Status::Ok;
    }
    case Anfrage::Einheit:
        *number = channel.unitCode;
        return Status::Ok;
    case Anfrage::Nachkommastellen:
        *number = channel.decimals;
        return Status::Ok;
    case Anfrage::AnzeigeeinheitSchreiben:
        // An empty allowedUnits list takes any code. A refused code keeps the unit and hands the
        // current unit back with AndererWert.
        if (!channel.allowedUnits.isEmpty() && !channel.allowedUnits.contains(*number)) {
            *number = channel.unitCode;
            return Status::AndererWert;
        }
        channel.unitCode = *number;
        return Status::Ok;
    case Anfrage::AlarmMinLesen:
        return ReadItem(channel.alarmMin, *value);
    case Anfrage::AlarmMaxLesen:
        return ReadItem(channel.alarmMax, *value);
    case Anfrage::AlarmDelayLesen:
        return ReadItemToInt(channel.alarmDelay, number);
    // Alarm limits travel in the Double, and the delay travels in the integer.
    case Anfrage::AlarmMinSchreiben:
        return WriteItem(channel.alarmMin, *value);
    case Anfrage::AlarmMaxSchreiben:
        return WriteItem(channel.alarmMax, *value);
    case Anfrage::AlarmDelaySchreiben:
        return WriteItem(channel.alarmDelay, *number);
    case Anfrage::ScaleLesen:
        return ReadCorrection(channel.scale, channel, value, number);
    case Anfrage::OffsetLesen:
        return ReadCorrection(channel.offset, channel, value, number);
    case Anfrage::OberflaecheLesen:
        return ReadCorrection(channel.surface, channel, value, number);
    case Anfrage::ScaleSchreiben:
        return WriteItem(channel.scale, *value);
    case Anfrage::OffsetSchreiben:
        return WriteItem(channel.offset, *value);
    case Anfrage::OberflaecheSchreiben:
        return WriteItem(channel.surface, *value);
    default:
        return Status::NichtAngeboten;
    }
}

// Requests 32 and 160: alarm items per channel, logger items at the base address.
qint16 ItemRequest(SimInstrument& instrument, SimChannel* channel, bool atBase, int code, double* value,
                   qint32* number) {
    // The item number is the rounded Double, and the integer carries the item's value both ways.
    const int item = static_cast<int>(std::lround(*value));
    const bool write = code == Anfrage::KonfigSchreiben;
    if (item == KonfigItem::AlarmAn || item == KonfigItem::Hupe) {
        // Alarm items need a channel, so an address past the last channel is not offered.
        if (!channel)
            return Status::NichtAngeboten;
        SimItem<qint32>& target = item == KonfigItem::AlarmAn ? channel->alarmOn : channel->horn;
        return write ? WriteItem(target, *number) : ReadItem(target, *number);
    }
    if (item == KonfigItem::LoggerEin || item == KonfigItem::LoggerModus) {
        // Logger items exist only at the base address of an instrument with a logger. Any nonzero
        // write sets the flag, and a read gives 1 or 0.
        if (!atBase || !instrument.hasLogger)
            return Status::NichtAngeboten;
        bool& flag = item == KonfigItem::LoggerEin ? instrument.loggerOn : instrument.loggerCyclic;
        if (write)
            flag = *number != 0;
        else
            *number = flag ? 1 : 0;
        return Status::Ok;
    }
    return Status::NichtAngeboten;
}

// Requests of the instrument, answered at its base address.
qint16 InstrumentRequest(SimInstrument& instrument, int code, double* value, qint32* number) {
    using namespace Anfrage;
    const bool logger = instrument.hasLogger;
    switch (code) {
    case Kennung:
        *number = static_cast<qint32>(instrument.identity);
        return Status::Ok;
    case Kanalzahl:
        *number = instrument.reportedChannels.value_or(static_cast<qint32>(instrument.channels.size()));
        return Status::Ok;
    case Firmware:
        *value = instrument.version;
        *number = instrument.versionCode;
        return Status::Ok;
    case UhrLesen:
        if (!instrument.hasClock)
            return Status::NichtAngeboten;
        // A clock fault is answered before any time is computed.
        if (instrument.clockStatus != Status::Ok)
            return instrument.clockStatus;
        *value = NowDays() + instrument.clockOffsetSeconds / 86400.0;
        return Status::Ok;
    case UhrStellen:
        if (!instrument.hasClock)
            return Status::NichtAngeboten;
        if (!std::isfinite(*value))
            return SimStatus::InvalidArgument;
        // Stores only the difference to now, so later reads keep running with real time. For
        // example, setting now + 1 day gives an offset of 86400 s.
        instrument.clockOffsetSeconds = (*value - NowDays()) * 86400.0;
        return Status::Ok;
    case LoggerZykluszeit:
        if (!logger)
            return Status::NichtAngeboten;
        *number = instrument.cycleSeconds;
        return Status::Ok;
    case LoggerDatensaetze:
        if (!logger)
            return Status::NichtAngeboten;
        *number = instrument.records;
        return Status::Ok;
    case LoggerStatus:
        if (!logger)
            return Status::NichtAngeboten;
        *number = instrument.loggerState;
        return Status::Ok;
    case LoggerLetzterDatensatz:
        if (!logger)
            return Status::NichtAngeboten;
        *value = instrument.lastRecord;
        return Status::Ok;
    case LoggerVorbereiten:
        return logger ? Status::Ok : Status::NichtAngeboten;
    case LoggerDatensatzZeit: {
        if (!logger)
            return Status::NichtAngeboten;
        // value points at two Doubles: record number in, its time out.
        if (*number != 2 || !std::isfinite(value[0]))
            return SimStatus::InvalidArgument;
        const std::optional<double> time = RecordTime(instrument, static_cast<int>(std::lround(value[0])));
        if (!time)
            return SimStatus::NoSuchRecord;
        value[1] = *time;
        return Status::Ok;
    }
    case LoggerIdAnzahl:
        // Without an identifier count, both identifier requests are not offered.
        if (!instrument.loggerIdCount)
            return Status::NichtAngeboten;
        *number = *instrument.loggerIdCount;
        return Status::Ok;
    case LoggerIdLaenge:
        if (!instrument.loggerIdCount)
            return Status::NichtAngeboten;
        *number = instrument.loggerIdLength;
        return Status::Ok;
    case PoffLesen:
        return ReadItem(instrument.powerOff, *number);
    case PoffSchreiben:
        return WriteItem(instrument.powerOff, *number);
    case Parameter:
        return SimIntern::ParameterRequest(instrument, value, number);
    default:
        return Status::NichtAngeboten;
    }
}

// Requests listed here go to the channel at the address. Every other request goes to the
// instrument or the item path.
bool IsChannelRequest(int code) {
    using namespace Anfrage;
    switch (code) {
    case Messwert:
    case Messart:
    case BereichAnfang:
    case BereichEnde:
    case Einheit:
    case Nachkommastellen:
    case AnzeigeeinheitSchreiben:
    case AlarmMinLesen:
    case AlarmMaxLesen:
    case AlarmDelayLesen:
    case AlarmMinSchreiben:
    case AlarmMaxSchreiben:
    case AlarmDelaySchreiben:
    case ScaleLesen:
    case ScaleSchreiben:
    case OffsetLesen:
    case OffsetSchreiben:
    case OberflaecheLesen:
    case OberflaecheSchreiben:
        return true;
    default:
        return false;
    }
}

} // namespace

// A request passes the port, the speed probe, the address and the faults before the instrument
// answers it.
qint16 SimBus::answerRequest(int address, int code, double* value, qint32* number) {
    if (!isOpen())
        return SimStatus::PortNotOpen;
    // The speed probe is answered before any instrument lookup. Only a measured-value request at
    // address 1 on a port opened at 4800 gets probeStatus.
    if (address == 1 && code == Anfrage::Messwert && probeStatus != 0 && openSpeed == 4800)
        return probeStatus;
    SimInstrument* instrument = instrumentAt(address);
    if (!instrument)
        return Status::KeineAntwort;
    // A negative answersLeft never runs out, and 0 means the instrument has gone silent. For
    // example, 2 gives two more answers, and after that every request gets lostStatus.
    if (!instrument->answering || instrument->answersLeft == 0)
        return instrument->lostStatus;
    if (instrument->answersLeft > 0)
        --instrument->answersLeft;
    // A forced status still uses up one answer, because the count was taken above.
    if (instrument->forcedStatus.contains(code))
        return instrument->forcedStatus.value(code);

    const int k = address - instrument->baseAddress;
    const bool atBase = k == 0;
    // Addresses past the last channel get no channel. The requests below then decide whether that
    // means not offered.
    SimChannel* channel = k < instrument->channels.size() ? &instrument->channels[k] : nullptr;
    // Configuration items come before the channel check because logger items need no channel.
    if (code == Anfrage::KonfigLesen || code == Anfrage::KonfigSchreiben)
        return ItemRequest(*instrument, channel, atBase, code, value, number);
    if (IsChannelRequest(code)) {
        if (!channel)
            return Status::NichtAngeboten;
        const qint16 status = ChannelRequest(*channel, address, code, value, number, movingValues);
        // The pressure tare and unit Double apply only to the channel at the base address.
        if (atBase)
            SimIntern::PressureAnswer(*instrument, code, status, value);
        return status;
    }
    // Secondary addresses answer only the identity.
    if (!atBase) {
        if (code == Anfrage::Kennung) {
            *number = static_cast<qint32>(secondaryIdentity(instrument->identity));
            return Status::Ok;
        }
        return Status::NichtAngeboten;
    }
    return InstrumentRequest(*instrument, code, value, number);
}

qint16 SimBus::KLTransmit(qint32 address, qint32 code, qint16*, double* value, qint32* number) {
    // Null pointers are replaced with locals so the answer code can always write. Two Doubles
    // cover request 260.
    double localValue[2] = {0.0, 0.0};
    qint32 localNumber = 0;
    if (!value)
        value = localValue;
    if (!number)
        number = &localNumber;
    LogEntry entry;
    entry.address = address;
    entry.code = code;
    entry.valueIn = value[0];
    entry.numberIn = *number;
    // The tick is taken after the latency, so the log shows when the answer began.
    Latenz();
    entry.tickMs = Uhr().tickMs();
    entry.status = answerRequest(address, code, value, number);
    // Request 260 answers in the second Double.
    entry.valueOut = code == Anfrage::LoggerDatensatzZeit && *number == 2 ? value[1] : value[0];
    entry.numberOut = *number;
    Protokolliere(entry);
    return entry.status;
}

qint16 SimBus::answerString(int address, int code, quint8* buffer, qint32* number) {
    if (!isOpen())
        return SimStatus::PortNotOpen;
    SimInstrument* instrument = instrumentAt(address);
    if (!instrument)
        return Status::KeineAntwort;
    // The same gates as answerRequest apply here, except for the speed probe.
    if (!instrument->answering || instrument->answersLeft == 0)
        return instrument->lostStatus;
    if (instrument->answersLeft > 0)
        --instrument->answersLeft;
    if (instrument->forcedStatus.contains(code))
        return instrument->forcedStatus.value(code);
    // Only the identifier string at the base address of an instrument with identifiers is offered.
    if (code != StringAnfrage::LoggerIds || address != instrument->baseAddress || !instrument->loggerIdCount)
        return Status::NichtAngeboten;
    if (!buffer)
        return SimStatus::InvalidArgument;
    // The identifiers one after another up to the length asked, zero-filled, never more than the
    // 1001 bytes of the receive buffer and never past the length asked.
    const qint64 total =
        qint64(std::max(0, *instrument->loggerIdCount)) * std::max(0, instrument->loggerIdLength);
    // For example, 3 identifiers of 8 bytes give a total of 24. A request for 100 bytes zeroes 100
    // and copies up to 24 of the held texts. number then says 100, the length asked, not the bytes
    // copied.
    const int length = static_cast<int>(std::clamp<qint64>(*number, 0, StringAnfrage::LoggerIdPuffer));
    std::memset(buffer, 0, static_cast<size_t>(length));
    const int available =
        static_cast<int>(std::min<qint64>({qint64(length), total, qint64(instrument->loggerIdTexts.size())}));
    std::memcpy(buffer, instrument->loggerIdTexts.constData(), static_cast<size_t>(available));
    *number = length;
    return Status::Ok;
}

qint16 SimBus::KLTransmitString(qint32 address, qint32 code, qint16*, quint8* buffer, qint32* number) {
    qint32 localNumber = 0;
    if (!number)
        number = &localNumber;
    LogEntry entry;
    entry.address = address;
    entry.code = code;
    entry.numberIn = *number;
    entry.isString = true;
    Latenz();
    entry.tickMs = Uhr().tickMs();
    entry.status = answerString(address, code, buffer, number);
    entry.numberOut = *number;
    Protokolliere(entry);
    return entry.status;
}

// latencyMs is read once, so the sleep and the recorded duration match even if it changes
// meanwhile.
void SimBus::Latenz() {
    // Blocks the caller like a call into the real library: no event is served meanwhile.
    const int ms = latencyMs;
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
    NimmAufrufdauer(ms);
}

void SimBus::NimmAufrufdauer(int ms) {
    // This is a lock-free maximum. On a failed exchange compare_exchange_weak reloads bisher, and
    // the loop ends once ms is no larger or the swap succeeded.
    int bisher = longestCallMs;
    while (ms > bisher && !longestCallMs.compare_exchange_weak(bisher, ms)) {
    }
}

namespace SimIntern {

// The value of a channel, moving a little around its set value on the demo bus.
double ChannelValue(const SimChannel& channel, int address, bool moving) {
    // The set value comes back unchanged when not moving, when there is no jitter, or above 19999.
    if (!moving || channel.jitter <= 0.0 || channel.value > 19999.0)
        return channel.value;
    const double seconds = Uhr().tickMs() / 1000.0;
    // The two waves have periods of 47 s and 13 s and weights summing to 1, so the value stays
    // within set value ± jitter. The address shifts the phase so channels differ.
    const double wave = std::sin(seconds * 2.0 * M_PI / 47.0 + address) * 0.7 +
                        std::sin(seconds * 2.0 * M_PI / 13.0 + 2.0 * address) * 0.3;
    return channel.value + channel.jitter * wave;
}

} // namespace SimIntern
