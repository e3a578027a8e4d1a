#pragma once

#include <QString>

// Rules of the instrument search that need no dialog.

// Whether a scan participant is an instrument to list: bits 28 and 29 both set, or bit 30 set,
// or bits 31 and 28 both set (top hexadecimal digits 3-7, 9, B-F).
bool IdentitaetGelistet(quint32 id);

// "Address", a blank, the address with at least two digits, a blank, the type text.
QString Listentext(int adresse, const QString& typText);
