#pragma once

#include <QRect>
#include <QSize>
#include <QVector>

// Places for the arrange commands of the Window menu, inside the workspace rectangle.

// Tile vertically: n windows side by side, each the full height.
QVector<QRect> NebeneinanderAnordnen(const QRect& flaeche, int anzahl);
// Tile horizontally: n windows one below the other, each the full width.
QVector<QRect> UntereinanderAnordnen(const QRect& flaeche, int anzahl);
// Arrange icons: minimised windows of the given size in rows from the bottom left.
QVector<QRect> SymboleAnordnen(const QRect& flaeche, const QSize& symbol, int anzahl);
