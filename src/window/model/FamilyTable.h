#pragma once

#include <QtGlobal>

// Which pages of the instrument window an instrument gets, by the family in the top twelve bits
// of its identity number.

// The pages of the tab control Register.
namespace Seite {
constexpr int Instrument = 0;
constexpr int Userkurve = 1;
constexpr int Feuchtekurven = 2;
constexpr int Materialwahl = 3;
constexpr int Alarm = 4;
constexpr int LoggerIds = 5;
constexpr int Kalibrierhistorie = 6;
constexpr int Druck = 7;
constexpr int Weiteres = 8;
constexpr int Anzahl = 9;
} // namespace Seite

// The family: the identity shifted right by 20, taken as unsigned.
quint32 Familie(qint32 geraeteId);

// Whether the family table shows the page (pages 1, 2, 3, 6, 7). Page 1 also needs a firmware
// version (x 10) from 10 to 19. Pages 0, 4, 8 are always shown; page 5 depends on the instrument's
// answer, so both give false here.
bool FamilieZeigtSeite(int seite, qint32 geraeteId, double version);

// Conductivity families: the calibration grid has four columns instead of the pH grid's six.
bool VierspaltigeKalibrierung(qint32 geraeteId);
