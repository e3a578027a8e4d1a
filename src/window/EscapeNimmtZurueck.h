#pragma once

#include <QString>

class QLineEdit;

// Escape in a text box puts back the text the box showed before the user edited it and sends
// nothing; the box keeps the focus. What the box showed is every text the program put there
// (setText); a page whose write took the typed text as it stands says so with Merken.
namespace EscapeNimmtZurueck {
// Watches the box (the watcher lives as long as the box).
void Einrichten(QLineEdit* box);
// The box's text now is what it shows for the instrument.
void Merken(QLineEdit* box);
// The user typed a text into the box that differs from what it shows for the instrument.
bool Abweichend(const QLineEdit* box);
} // namespace EscapeNimmtZurueck
