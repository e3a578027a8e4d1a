// The parameter memory of request 248 with the write-enable word and the instruments' behaviours.
#include "bus/RequestCodes.h"
#include "sim/SimBus.h"
#include "sim/SimInternal.h"

#include <cmath>

namespace {

// Only an instrument with a logger identifier count can open this mode. Once parameter 0 holds
// this word, writes to any other parameter number go into the identifier block and not into the
// parameter memory.
constexpr quint16 IdentifierWriteOpen = 1; // parameter 0 while an identifier write is open

// Both conditions must hold. A parameter 0 that was never written reads as 0 here, so the mode
// stays closed.
bool IdentifierWriteIsOpen(const SimInstrument& instrument) {
    return instrument.loggerIdCount && instrument.parameters.value(0) == IdentifierWriteOpen;
}

quint16 Read(SimInstrument& instrument, int parameter) {
    if (const auto word = SimIntern::SensorResistanceRead(instrument, parameter))
        return *word;
    if (const auto word = SimIntern::MoistureRead(instrument, parameter))
        return *word;
    return instrument.parameters.value(parameter, 0);
}

// Word f (from 1) of the identifier block, low byte first.
qint16 WriteIdentifierWord(SimInstrument& instrument, int f, quint16 word) {
    // The block holds count × length bytes, and word f covers bytes 2(f−1) and 2(f−1)+1. With 3
    // identifiers of 8 bytes, total is 24. Word 12 fills bytes 22 and 23, and word 13 starts at
    // 24, so it is refused.
    const int total = *instrument.loggerIdCount * instrument.loggerIdLength;
    const int first = 2 * (f - 1);
    if (f < 1 || first >= total)
        return SimStatus::InvalidArgument;
    // Pads the texts with zeros up to the full block so the index writes below stay in range. It
    // never shrinks them.
    if (instrument.loggerIdTexts.size() < total)
        instrument.loggerIdTexts.append(QByteArray(total - instrument.loggerIdTexts.size(), '\0'));
    instrument.loggerIdTexts[first] = static_cast<char>(word & 0xFF);
    // With an odd total the high byte of the last word is dropped. For total 5 and f = 3, only
    // byte 4 takes the low byte.
    if (first + 1 < total)
        instrument.loggerIdTexts[first + 1] = static_cast<char>(word >> 8);
    return Status::Ok;
}

qint16 Write(SimInstrument& instrument, int parameter, quint16& word) {
    // The write-enable parameter is always taken and stored. Only the exact enable word opens
    // writing, and any other word closes it again.
    if (parameter == Parameterzugriff::SchreibfreigabeNummer) {
        instrument.writeEnabled = word == Parameterzugriff::SchreibfreigabeWort;
        instrument.parameters[parameter] = word;
        return Status::Ok;
    }
    // Parameter 0 stays outside the identifier path so a write to it can still close the mode.
    // While the mode is open but not enabled, the word is refused and not stored.
    if (parameter != 0 && IdentifierWriteIsOpen(instrument)) {
        if (!instrument.writeEnabled)
            return SimStatus::WriteProtected;
        return WriteIdentifierWord(instrument, parameter, word);
    }
    // Sensor-resistance parameters are answered before the protection check, so
    // protectedParameters never blocks them.
    if (const auto status = SimIntern::SensorResistanceWrite(instrument, parameter, word))
        return *status;
    if (instrument.protectedParameters.contains(parameter) && !instrument.writeEnabled)
        return SimStatus::WriteProtected;
    // Protection is checked first, so the pressure limits only apply once a protected write is
    // enabled. A pressure answer returns here and skips the store, the change stamp and the
    // moisture follow-up below.
    if (const auto status = SimIntern::PressureWrite(instrument, parameter, word))
        return *status;
    instrument.parameters[parameter] = word;
    // The change date is stamped only while writing is enabled. MoistureWritten still runs for
    // every plain store.
    if (instrument.writeEnabled)
        SimIntern::StampChange(instrument, parameter);
    SimIntern::MoistureWritten(instrument, parameter, word);
    return Status::Ok;
}

} // namespace

namespace SimIntern {

// Double n < 256 reads parameter n into the integer; n + 256 writes the integer's low 16 bits
// into parameter n and gives back the word the instrument now holds.
qint16 ParameterRequest(SimInstrument& instrument, double* value, qint32* number) {
    // NaN and infinity are refused before lround, whose result for them is not usable.
    if (!std::isfinite(*value))
        return SimStatus::InvalidArgument;
    // Rounding picks the request. For example, 17.4 reads parameter 17, and Schreiben + 17 writes
    // it.
    const long n = std::lround(*value);
    // Forced answers are keyed by the rounded request number, so the read and write forms of one
    // parameter are separate entries. A one-time entry is removed on its first use, and number
    // stays as sent.
    if (const auto forced = instrument.forcedParameter.find(static_cast<int>(n));
        forced != instrument.forcedParameter.end()) {
        const qint16 status = forced->status;
        if (forced->once)
            instrument.forcedParameter.erase(forced);
        return status;
    }
    // An open and enabled identifier write takes every word of the block, 249 and 256 on included.
    if (n > Parameterzugriff::Schreiben && IdentifierWriteIsOpen(instrument) && instrument.writeEnabled) {
        const quint16 word = static_cast<quint16>(*number & 0xFFFF);
        const qint16 status =
            WriteIdentifierWord(instrument, static_cast<int>(n - Parameterzugriff::Schreiben), word);
        // number echoes the applied word only on success. A refused word leaves the caller's value
        // as sent.
        if (status == Status::Ok)
            *number = word;
        return status;
    }
    if (n < 0 || n >= 2 * Parameterzugriff::Schreiben)
        return Status::NichtAngeboten;
    // The calibration views get the first answer for both reads and writes in range.
    if (const auto status = SimIntern::CalibrationRequest(instrument, static_cast<int>(n), number))
        return *status;
    if (n < Parameterzugriff::Schreiben) {
        *number = Read(instrument, static_cast<int>(n));
        return Status::Ok;
    }
    const int parameter = static_cast<int>(n - Parameterzugriff::Schreiben);
    // A refused material write stores nothing; number already holds the value the parameter keeps.
    if (MaterialWriteRefused(instrument, parameter, static_cast<quint16>(*number & 0xFFFF), number))
        return Status::AndererWert;
    qint16 applied = Status::Ok;
    // The first clamp comes from parameterClamp and sets applied. Write may clamp again with the
    // pressure limits and change word a second time.
    quint16 word = SimIntern::ClampedWord(instrument, parameter, *number, applied);
    const qint16 status = Write(instrument, parameter, word);
    // Other failures, such as write protection, return with number unchanged.
    if (status != Status::Ok && status != Status::AndererWert)
        return status;
    *number = word;
    // Write's AndererWert wins, and otherwise the first clamp's status stands. For example, with
    // clamp [0, 100] and value 150, the word becomes 100, Write returns Ok, and the answer is
    // AndererWert with number 100.
    return status == Status::AndererWert ? status : applied;
}

} // namespace SimIntern
