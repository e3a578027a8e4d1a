#pragma once

class QMainWindow;

// Placement of the main window in the settings ("MDI Settings"): state, size and position in twips.
constexpr int TwipsProPixel = 15;

// Reads the stored state (a stored minimised state is not restored) and the normal placement.
void LeseFensterposition(QMainWindow& fenster);
// A shown window in the normal state, frame included, is brought onto the screens (the frame is
// not known before the window is shown).
void FensterImBildHalten(QMainWindow& fenster);
// The same now and, where the window manager frames the window only later, once more as soon as
// the frame is known.
void FensterImBildHaltenNachRahmen(QMainWindow& fenster);
// Writes the state; the size and position only in the normal state.
void SpeichereFensterposition(const QMainWindow& fenster);
