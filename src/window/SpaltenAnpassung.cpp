/*
 * Refits a grid's columns only when something the measuring depends on has changed. Eintrag turns
 * one cell into text, Stand joins all cells with the table-wide state, and Breiten reads the
 * column widths. Anpassen compares both with what was kept from the last fit and measures again
 * only on a difference.
 */
#include "window/SpaltenAnpassung.h"

#include <QFont>
#include <QHeaderView>
#include <QTableWidget>

namespace {

QString Eintrag(const QTableWidgetItem* zelle) {
    if (!zelle)
        return QStringLiteral("-");
    QString e = zelle->data(Qt::DisplayRole).toString();
    for (int rolle :
         {int(Qt::FontRole), int(Qt::DecorationRole), int(Qt::CheckStateRole), int(Qt::SizeHintRole)}) {
        const QVariant wert = zelle->data(rolle);
        // The separator goes in for every role, valid or not, so a role that loses its value still
        // changes the string. The type id keeps apart values that print alike, such as 1 as an
        // integer and "1" as text.
        e += QLatin1Char('\x1f');
        if (wert.isValid())
            e += wert.toString() + QLatin1Char(':') + QString::number(wert.typeId());
    }
    return e;
}

QStringList Stand(QTableWidget* t, int zugabe) {
    const QHeaderView* zeilen = t->verticalHeader();
    QStringList s;
    s << QString::number(zugabe) << t->font().key() << t->horizontalHeader()->font().key()
      << QString::number(t->isVisible()) << QString::number(t->rowCount())
      << QString::number(t->columnCount()) << QString::number(t->viewport()->height())
      << QString::number(zeilen->visualIndexAt(0))
      << QString::number(zeilen->visualIndexAt(t->viewport()->height()));
    for (int c = 0; c < t->columnCount(); ++c)
        s << QString::number(t->isColumnHidden(c)) + Eintrag(t->horizontalHeaderItem(c));
    for (int r = 0; r < t->rowCount(); ++r) {
        QString zeile = QString::number(t->isRowHidden(r));
        for (int c = 0; c < t->columnCount(); ++c)
            zeile += QLatin1Char('\x1e') + Eintrag(t->item(r, c));
        s << zeile;
    }
    return s;
}

QVector<int> Breiten(const QTableWidget* t) {
    QVector<int> b;
    for (int c = 0; c < t->columnCount(); ++c)
        b << t->columnWidth(c);
    return b;
}

} // namespace

bool SpaltenAnpassung::Anpassen(QTableWidget* tabelle, int zugabe) {
    QStringList jetzt = Stand(tabelle, zugabe);
    // The widths must match too, so a column resized by other code since the last fit is measured
    // again.
    if (jetzt == stand && Breiten(tabelle) == breiten)
        return false;
    tabelle->resizeColumnsToContents();
    // zugabe is added after measuring: with zugabe 6, a column measured at 80 pixels ends at 86. A
    // different zugabe also changes the snapshot.
    for (int c = 0; c < tabelle->columnCount(); ++c)
        tabelle->setColumnWidth(c, tabelle->columnWidth(c) + zugabe);
    // What this measuring saw; when the fit changes it (a scroll bar comes or goes), the next fit
    // measures again.
    stand = std::move(jetzt);
    breiten = Breiten(tabelle);
    return true;
}
