#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The instruments' and the files' code page, Windows-1252, by table: decoding through a
// converter of the system would load a conversion library and its data into every window
// that reads a text from the instrument, for 32 characters.

// Text to Windows-1252; a character the code page lacks becomes "?".
QByteArray ZuAnsi(const QString& text);
// Windows-1252 to text (a byte the code page leaves free stands for the control character of
// its own value).
QString AusAnsi(QByteArrayView bytes);
