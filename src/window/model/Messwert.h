#pragma once

#include <QString>

// The value cell of a channel after request 0 (the lost instrument, -23, is the caller's):
// a failing status other than -36 shows the error prefix and the status, a value above 19999 the
// library's text for that error value, anything else the value with the channel's decimals in the
// user's locale, a blank and the unit.
QString MesswertText(qint16 status, double wert, qint32 stellen, const QString& einheit);

// Values above this are error values of the instrument, not measurements.
constexpr double HoechsterMesswert = 19999.0;
