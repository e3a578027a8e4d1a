#pragma once

#include <QString>

// The bus library's text functions as texts.

// Fehlerpraefix, the status, ": " and the library's text for it.
QString FehlerText(qint32 status);
// The library's own text for a status, asked once per library and language (the bus monitor).
QString StatusText(qint32 status);
// The library's words for an error value an instrument sends in place of a measurement.
QString FehlerwertText(double value);
QString EinheitText(qint32 code);
QString MessartText(qint32 code);
// The library's type text; identities up to 0xFFFFF give "KDX 4xxx".
QString TypText(qint32 id);
// "KORALIN32e.DLL V" major "." minor, both hexadecimal, the minor with two digits.
QString DllVersionText();
