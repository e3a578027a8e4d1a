// Editing the user curve: the edit boxes, the comparison with the instrument's copy, the standard
// curve, the plot and the page's tables as texts.
#include "curves/resistance/ResistanceCurvePage.h"

#include "base/Globales.h"
#include "base/Texts.h"
#include "curves/resistance/model/Konstanten.h"
#include "window/InstrumentFields.h"
#include "window/plot/KurvenPlot.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <algorithm>

namespace {
// Text numbers looked up with TextFor for the axis titles and series names of the plot.
constexpr int TextWiderstand = 971;
constexpr int TextTemperatur = 982;
constexpr int TextKurveTabelle = 421;
constexpr int TextKurveMessgeraet = 422;
} // namespace

void ResistanceCurvePage::Hinweis(const QString& text, MeldungSymbol symbol) const {
    // Messages carry the page's caption.
    Meldung(text, f.Caption, symbol);
}

QString ResistanceCurvePage::Zelle(int zeile, int spalte) const {
    // zeile counts from 1, spalte from 0; a cell without an item reads as an empty string.
    const QTableWidgetItem* item = grd_41DatenEdit->item(zeile - 1, spalte);
    return item ? item->text() : QString();
}

void ResistanceCurvePage::ZeileSetzen(int zeile, const QString& nr, const QString& widerstand,
                                      const QString& temperatur) {
    const QString texte[3] = {nr, widerstand, temperatur};
    for (int s = 0; s < 3; ++s) {
        // Items are created only where none exists; an existing item keeps its flags, alignment
        // and colour, and only its text changes.
        QTableWidgetItem* item = grd_41DatenEdit->item(zeile - 1, s);
        if (!item) {
            item = new QTableWidgetItem;
            // Without ItemIsEditable the cells are read-only; values change only through the edit
            // boxes.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (s == 0) {
                // The fixed column.
                item->setBackground(grd_41DatenEdit->palette().button());
                item->setTextAlignment(Qt::AlignCenter);
            } else {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            // The table takes ownership of the item; zeile must lie within the current row count.
            grd_41DatenEdit->setItem(zeile - 1, s, item);
        }
        item->setText(texte[s]);
    }
}

void ResistanceCurvePage::Farbe(int zeile, int spalte, bool rot) {
    // Only cells that have an item are coloured; PlotAktualisieren reads the red back to mark
    // points.
    if (QTableWidgetItem* item = grd_41DatenEdit->item(zeile - 1, spalte))
        item->setForeground(rot ? QBrush(Qt::red) : grd_41DatenEdit->palette().text());
}

QVector<Zeilentexte> ResistanceCurvePage::Punktzeilen() const {
    // One entry per table row, in row order, each with number, resistance and temperature texts.
    QVector<Zeilentexte> zeilen(grd_41DatenEdit->rowCount());
    for (int z = 0; z < zeilen.size(); ++z)
        zeilen[z] = {Zelle(z + 1, 0), Zelle(z + 1, 1), Zelle(z + 1, 2)};
    return zeilen;
}

QVector<Zeilentexte> ResistanceCurvePage::Referenzzeilen() const {
    QVector<Zeilentexte> zeilen(grd_41Regression->rowCount());
    for (int z = 0; z < zeilen.size(); ++z) {
        for (int s = 0; s < 3; ++s) {
            const QTableWidgetItem* item = grd_41Regression->item(z, s);
            zeilen[z][s] = item ? item->text() : QString();
        }
    }
    return zeilen;
}

bool ResistanceCurvePage::BenutzertabelleHatPunkte() const {
    return grd_41DatenEdit->rowCount() > 0;
}

void ResistanceCurvePage::Lin41ZeileWaehlen(int zeile) {
    // A row outside the table is ignored; the edit row and the boxes stay as they were.
    if (zeile < 1 || zeile > grd_41DatenEdit->rowCount())
        return;
    Lin41EditZeile = static_cast<qint16>(zeile);
    txb_41nr->setText(Zelle(zeile, 0));
    txb_41Widerstand->setText(Zelle(zeile, 1));
    txb_41Temperatur->setText(Zelle(zeile, 2));
}

void ResistanceCurvePage::EditorNachFuellen() {
    // Leaving the editor would otherwise take its old texts into the new curve.
    const int zeile = std::min<int>(Lin41EditZeile, grd_41DatenEdit->rowCount());
    if (zeile >= 1)
        Lin41ZeileWaehlen(zeile);
}

void ResistanceCurvePage::ZurueckInBox(QLineEdit* box) {
    // The user stays in a box with an invalid entry, unless the page itself was left: a hidden
    // box that took the focus back would ask again at every focus change.
    if (box->isVisible())
        box->setFocus();
}

void ResistanceCurvePage::Lin41EditWiderstand() {
    // boxAktiv is true for the whole handler and returns to its old value on every exit.
    const QScopedValueRollback<bool> aktiv(boxAktiv, true);
    const Lin41Eingabe e = PruefeWiderstand(txb_41Widerstand->text());
    // The edit row stays inside the table, also when the table shrank meanwhile.
    if (e.angenommen && Lin41EditZeile >= 1 && Lin41EditZeile <= grd_41DatenEdit->rowCount()) {
        ZeileSetzen(Lin41EditZeile, Zelle(Lin41EditZeile, 0), e.zelle, Zelle(Lin41EditZeile, 2));
        grd_41DatenEdit->setCurrentCell(Lin41EditZeile - 1, 1);
    } else if (!e.angenommen) {
        // A rejected entry shows its message, with the information symbol only when the check asks
        // for one, and puts the user back into the box.
        Hinweis(e.meldung, e.mitSymbol ? MeldungSymbol::Information : MeldungSymbol::Keins);
        ZurueckInBox(txb_41Widerstand);
    }
    // Runs in every case, so colours, the copy button and the plot follow the table.
    Lin41Vergleichen();
}

void ResistanceCurvePage::Lin41EditTemp() {
    const QScopedValueRollback<bool> aktiv(boxAktiv, true);
    const Lin41Eingabe e = PruefeTemperatur(txb_41Temperatur->text());
    // The same as for the resistance, but for the temperature column; a refused temperature always
    // shows the information symbol.
    if (e.angenommen && Lin41EditZeile >= 1 && Lin41EditZeile <= grd_41DatenEdit->rowCount()) {
        ZeileSetzen(Lin41EditZeile, Zelle(Lin41EditZeile, 0), Zelle(Lin41EditZeile, 1), e.zelle);
        grd_41DatenEdit->setCurrentCell(Lin41EditZeile - 1, 2);
    } else if (!e.angenommen) {
        Hinweis(e.meldung, MeldungSymbol::Information);
        ZurueckInBox(txb_41Temperatur);
    }
    Lin41Vergleichen();
}

void ResistanceCurvePage::Lin41Vergleichen() {
    {
        // The colouring is no edit: the boxes' lost-focus handling stays out meanwhile.
        const QScopedValueRollback<bool> aktualisieren(f.TabelleAktualisieren, true);
        const QVector<Zeilenvergleich> v = Lin41Vergleich(Punktzeilen(), kopie);
        bool anders = false;
        for (int z = 0; z < v.size(); ++z) {
            // Cells that differ from the instrument's copy turn red; rows beyond the comparison
            // result keep their colour.
            Farbe(z + 1, 1, v[z].widerstandAnders);
            Farbe(z + 1, 2, v[z].temperaturAnders);
            anders = anders || v[z].widerstandAnders || v[z].temperaturAnders;
        }
        // The copy button is enabled and ungeschrieben set only while at least one cell differs.
        btn_41CopyEditToKDX->setEnabled(anders);
        ungeschrieben = anders;
    }
    PlotAktualisieren();
    // The menu check is called only when one is set.
    if (f.MenuesPruefen)
        f.MenuesPruefen();
    // Emitted on every comparison, changed or not.
    emit UngeschriebenesGeaendert();
}

void ResistanceCurvePage::btn_41Pt100EN_Click() {
    const auto& tabelle = StandardTabelle();
    // The table is resized to the standard point count first; StandardTabelle must hold at least
    // that many points.
    grd_41DatenEdit->setRowCount(Lin41Punktzahl);
    for (int i = 1; i <= Lin41Punktzahl; ++i) {
        const StandardPunkt& p = tabelle[i - 1];
        ZeileSetzen(i, QString::number(i), WiderstandText(p.widerstand), TemperaturText(p.temperatur));
    }
    // Refreshing the editor before the comparison keeps its boxes on the new values of the edit
    // row.
    EditorNachFuellen();
    Lin41Vergleichen();
}

void ResistanceCurvePage::chk_WerkskalibrierscheinRW_Click() {
    // Takes effect for every window at its next regression; the table stays.
    if (chk_WerkskalibrierscheinRW->isChecked())
        StuetzpunkteWerkskalibrierschein();
    else
        StuetzpunkteStandard();
}

Lin41Texte ResistanceCurvePage::Lin41TexteLesen() const {
    Lin41Texte t;
    // The point count comes from the instrument's copy, not from the table.
    t.Lin41Punkte = kopie.Lin41Punkte;
    t.punkte = Punktzeilen();
    t.referenzen = Referenzzeilen();
    return t;
}

void ResistanceCurvePage::Lin41TexteSetzen(const Lin41Texte& texte) {
    kopie.Lin41Punkte = texte.Lin41Punkte;
    // Rows kept by the resize keep their items and colours until Lin41Vergleichen recolours them.
    grd_41DatenEdit->setRowCount(static_cast<int>(texte.punkte.size()));
    for (int z = 0; z < texte.punkte.size(); ++z)
        ZeileSetzen(z + 1, texte.punkte[z][0], texte.punkte[z][1], texte.punkte[z][2]);
    if (Lin41EditZeile > grd_41DatenEdit->rowCount())
        Lin41EditZeile = static_cast<qint16>(grd_41DatenEdit->rowCount());
    EditorNachFuellen();
    grd_41Regression->setRowCount(static_cast<int>(texte.referenzen.size()));
    for (int z = 0; z < texte.referenzen.size(); ++z) {
        for (int s = 0; s < 3; ++s) {
            // The reference table gets new read-only items for every cell.
            auto* item = new QTableWidgetItem(texte.referenzen[z][s]);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grd_41Regression->setItem(z, s, item);
        }
    }
    // Buttons and layout are updated before the comparison, which ends by redrawing the plot.
    Lin41Referenzknoepfe();
    Lin41Layout();
    Lin41Vergleichen();
}

void ResistanceCurvePage::PlotAktualisieren() {
    // Without a plot widget nothing is drawn.
    if (!pic_41Kurve)
        return;
    PlotReihe tabelle;
    tabelle.name = TextFor(TextKurveTabelle);
    tabelle.farbe = QColor(0, 70, 160);
    tabelle.marker = true;
    for (int z = 1; z <= grd_41DatenEdit->rowCount(); ++z) {
        bool okR = false;
        bool okT = false;
        const double r = ZahlAusEingabe(Zelle(z, 1), &okR);
        const double t = ZahlAusEingabe(Zelle(z, 2), &okT);
        // "---" and other texts that are no number are left out.
        if (!okR || !okT)
            continue;
        const auto rot = [this, z](int s) {
            const QTableWidgetItem* item = grd_41DatenEdit->item(z - 1, s);
            return item && item->foreground().color() == QColor(Qt::red);
        };
        tabelle.punkte.append(QPointF(r, t));
        // A point is marked when either of its cells is red, so Farbe must run before this.
        tabelle.rot.append(rot(1) || rot(2));
    }
    PlotReihe messgeraet;
    messgeraet.name = TextFor(TextKurveMessgeraet);
    messgeraet.farbe = QColor(150, 150, 150);
    messgeraet.gestrichelt = true;
    // Only as many points as the shorter of the two arrays; pairs holding the missing-value marker
    // are skipped.
    const qsizetype n = qMin(kopie.Lin41Widerstand.size(), kopie.Lin41Temperatur.size());
    for (qsizetype i = 0; i < n; ++i) {
        const float r = kopie.Lin41Widerstand[i];
        const float t = kopie.Lin41Temperatur[i];
        if (r != Lin41Fehlwert && t != Lin41Fehlwert)
            messgeraet.punkte.append(QPointF(r, t));
    }
    // PlotErgaenzen receives the series and the titles before they are handed to the plot.
    QVector<PlotReihe> reihen{messgeraet, tabelle};
    QString titelX = TextFor(TextWiderstand);
    QString titelY = TextFor(TextTemperatur);
    PlotErgaenzen(reihen, titelX, titelY);
    // Ten steps of what the table resolves at least: no axis of rounding noise.
    pic_41Kurve->SetzeMindestspanneY(chk_41Abweichung && chk_41Abweichung->isChecked() ? 1e-3 : 0.0);
    pic_41Kurve->SetzeAchsentitel(titelX, titelY);
    pic_41Kurve->SetzeReihen(reihen);
}
