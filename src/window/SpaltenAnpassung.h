#pragma once

#include <QStringList>
#include <QVector>

class QTableWidget;

// Fits a grid's columns to their contents (resizeColumnsToContents), each column zugabe pixels
// wider. Measuring every cell's text is the expensive part and a window load fits the same grids
// several times over with nothing changed in between; so what the measuring depends on is kept
// (header and cell texts and fonts, the table's font, the rows in view, the widths the fit set):
// when none of it changed since the last fit, the columns stay as they are, which is what
// measuring again would give.
class SpaltenAnpassung {
public:
    // True when the columns were measured anew.
    bool Anpassen(QTableWidget* tabelle, int zugabe);

private:
    QStringList stand;
    QVector<int> breiten;
};
