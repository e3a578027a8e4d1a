#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where a stored normal placement of the main window may go. The settings file is not trusted:
// a window larger than the screen, or one left on a monitor that is gone, is brought back.
namespace Fensterplatz {
// The strip along the top of the window (its title bar) that must lie on a screen, in pixels:
// this high, and this wide or as wide as the window.
constexpr int Titelleiste = 30;
constexpr int SichtbareBreite = 100;
// Smaller than this a window is of no use.
constexpr QSize Mindestgroesse{320, 200};
} // namespace Fensterplatz

// Fits a stored placement (pixels) into the available areas of the screens: the size is at least
// the minimum and at most the area of the screen it goes to (the one its title-bar strip lies on
// most, else the one it overlaps most, else the first). A window that was too large, or whose
// title-bar strip lies on no screen, is moved wholly onto that screen; one that fits and shows
// its strip keeps its position. Without screens only the minimum applies.
QRect FensterplatzEinpassen(int links, int oben, int breite, int hoehe, const QList<QRect>& flaechen);

// The stored window state: 0 normal, 1 minimised, 2 maximised; any other value counts as normal.
int FensterzustandAusSpeicher(int gespeichert);

// Where a dialog of this frame size goes: centred on the point, then moved wholly into the
// available area (its top-left corner first when it is larger than the area).
QPoint DialogplatzEinpassen(QPoint mitte, QSize rahmen, const QRect& verfuegbar);
