#pragma once

// Pieces of the simulator shared between its source files; not for use outside sim/.

#include "sim/SimInstrument.h"

#include <QString>
#include <optional>

class SimBus;

namespace SimIntern {

// Request 248 at the base address of an instrument.
qint16 ParameterRequest(SimInstrument& instrument, double* value, qint32* number);
// The calibration views of request 248 (Double n); nothing when the request is not theirs.
std::optional<qint16> CalibrationRequest(SimInstrument& instrument, int n, qint32* number);

// Moisture meters: a write of the material choice the instrument does not take. True when
// refused (the request answers -44); number then holds the value the parameter keeps.
bool MaterialWriteRefused(SimInstrument& instrument, int parameter, quint16 word, qint32* number);
// Pressure meters: a write of the tare parameter or of a clamped configuration parameter, or
// nothing when the plain parameter memory takes it. word comes back as applied.
std::optional<qint16> PressureWrite(SimInstrument& instrument, int parameter, quint16& word);
// Pressure meters: the tare on the measured value, the Double of the display unit.
void PressureAnswer(SimInstrument& instrument, int code, qint16 status, double* value);
// Moisture meters (SimMoisture.cpp): the word a read of the parameter gives, when the family
// answers it itself.
std::optional<quint16> MoistureRead(SimInstrument& instrument, int parameter);
// The word a write applies: the value sent, clamped where the instrument clamps it (status then
// -44); sets status.
quint16 ClampedWord(const SimInstrument& instrument, int parameter, qint32 value, qint16& status);
// After a write the instrument took: starts a .REF measurement, stamps a curve change.
void MoistureWritten(SimInstrument& instrument, int parameter, quint16 word);

// The sensor-resistance measurement of a thermometer (sim/SimSensorResistance.cpp): the answer to a
// read or write of one of its parameters, nothing for any other parameter or instrument.
std::optional<quint16> SensorResistanceRead(SimInstrument& instrument, int parameter);
std::optional<qint16> SensorResistanceWrite(SimInstrument& instrument, int parameter, quint16 word);

// The value of a channel, moving a little around its set value when `moving`.
double ChannelValue(const SimChannel& channel, int address, bool moving);

// A text as the library hands it out: Windows-1252, zero-terminated, at most 255 characters.
void PutText(const QString& text, quint8* buffer);

// Library texts by language (false = German).
QString StatusText(qint32 status, bool english);
QString ErrorValueText(double value, bool english);
QString UnitText(qint32 code, bool english);
QString KindText(qint32 code, bool english);
QString TypeText(qint32 identity);

// Sets the date of the last change when the parameter lies in the instrument's changeDate range.
void StampChange(SimInstrument& instrument, int parameter);

} // namespace SimIntern
