// The moisture curve page's behaviour: activation, comparison, factory curve, interpolation and
// the reference pairs.
#include "curves/moisture/MoisturePage.h"

#include "base/Globales.h"
#include "base/Messages.h"
#include "base/Texts.h"
#include "bus/CurrentBus.h"
#include "bus/KoralinDeklarationen.h"
#include "bus/Parameterzugriff.h"
#include "bus/RequestCodes.h"
#include "bus/Uebertragung.h"
#include "window/BusTransfer.h"
#include "window/CheckKorr.h"
#include "window/InstrumentFields.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Red, or else the application's text colour for this box.
void Faerben(QLineEdit* box, bool rot) {
    QPalette p = box->palette();
    p.setColor(QPalette::Text, rot ? QColor(Qt::red) : QApplication::palette(box).color(QPalette::Text));
    // A box that has this palette already is left alone: setting it again repaints the box.
    if (box->testAttribute(Qt::WA_SetPalette) && p == box->palette())
        return;
    box->setPalette(p);
}

// Clearing the role rather than setting a colour leaves the cell with no foreground data;
// Vergleichen(false) counts only cells with valid foreground data as marked.
void Faerben(QTableWidgetItem* zelle, bool rot) {
    if (rot)
        zelle->setForeground(QColor(Qt::red));
    else
        zelle->setData(Qt::ForegroundRole, QVariant());
}

} // namespace

void MoisturePage::Zuruecksetzen() {
    Lin465Geladen = false;
    boxenUngeschrieben = false;
    tabellenUngeschrieben = false;
    f.Lin465Anzahl = 0;
    Kennlinien = {};
    for (int i = 0; i < Lin465::Kurven; ++i) {
        const Kurve& k = kurven[i];
        // Blocks the check box's signals while it is cleared below.
        const QSignalBlocker ruhe(k.chk_465Holz);
        for (QLineEdit* box : {k.txb_465Name, k.txb_465Wet, k.txb_465Dry, k.txb_465TK}) {
            box->clear();
            Faerben(box, false);
        }
        k.chk_465Holz->setChecked(false);
        TabelleLeeren(i);
        // Only the first curve tab stays visible after a reset.
        reg_465UserTab->setTabVisible(i, i == 0);
    }
    reg_465UserTab->setCurrentIndex(0);
    lbl_465cLastChange->hide();
    lbl_465LastChange->hide();
    lbl_465LastChange->clear();
    txb_465_Ist->setText(QStringLiteral("---"));
    txb_465_Soll->setText(QStringLiteral("---"));
    grd_465Regression->setRowCount(0);
    Lin465UserTabElemente_Enabled(false);
    PlotsAktualisieren();
}

void MoisturePage::NachLaden() {
    // Every curve table shows its 20 points below the heading.
    for (int i = 0; i < Lin465::Kurven; ++i)
        TabelleLeeren(i);
    TabellenKoepfe();
}

// clearContents deletes the items, so ZelleSetzen creates new ones; column 0 gets the point
// numbers 1 to Punkte.
void MoisturePage::TabelleLeeren(int i) {
    QTableWidget* t = kurven[i].grd_465DatenEdit;
    t->clearContents();
    t->setRowCount(Lin465::Punkte);
    for (int j = 1; j <= Lin465::Punkte; ++j) {
        ZelleSetzen(i, j, 0, QString::number(j));
        ZelleSetzen(i, j, 1, QString());
        ZelleSetzen(i, j, 2, QString());
    }
}

// punkt is 1-based: point 1 is row 0. A missing item is created right-aligned.
void MoisturePage::ZelleSetzen(int i, int punkt, int spalte, const QString& text) {
    QTableWidget* t = kurven[i].grd_465DatenEdit;
    QTableWidgetItem* zelle = t->item(punkt - 1, spalte);
    if (!zelle) {
        zelle = new QTableWidgetItem;
        zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setItem(punkt - 1, spalte, zelle);
    }
    zelle->setText(text);
}

QString MoisturePage::Zelle(int i, int punkt, int spalte) const {
    const QTableWidgetItem* zelle = kurven[i].grd_465DatenEdit->item(punkt - 1, spalte);
    // A missing item reads as an empty text.
    return zelle ? zelle->text() : QString();
}

int MoisturePage::AnzahlKurven() const {
    // Clamps to 0..Kurven; a negative count gives 0 curves to compare or plot.
    return qBound<int>(0, f.Lin465Anzahl, Lin465::Kurven);
}

void MoisturePage::Lin465TabAktivieren() {
    // Kind and curve count in one run: a lost instrument is reported once and asked nothing more.
    BusTransfer t(f, {});
    Lin465CheckMessart(&t);
    // Only a positive count that was read replaces f.Lin465Anzahl, capped at Kurven.
    if (!Lin465Geladen && !t.Verloren()) {
        qint32 anzahl = 0;
        if (t.ParameterLesen(Lin465::AnzahlParameter, anzahl) == Status::Ok && anzahl > 0) {
            f.Lin465Anzahl = static_cast<qint16>(qMin(anzahl, Lin465::Kurven));
            for (int i = 0; i < f.Lin465Anzahl; ++i) {
                // A new caption lays the curve tabs out and repaints them all: only a change sets it.
                const QString titel = TextFor(976) + QLatin1Char(' ') + QString::number(i + 1);
                if (reg_465UserTab->tabText(i) != titel)
                    reg_465UserTab->setTabText(i, titel);
                // Clearing the curve data makes the comparison below mark the tables as differing.
                Kennlinien[i] = {};
            }
            // The comparison below marks the cleared curves; widths do not depend on marks.
            TabellenAnpassen();
        }
    }
    Lin465UserTabElemente_Enabled(Lin465Geladen);
    Lin465Vergleichen();
}

bool MoisturePage::Lin465CheckMessart(BusTransfer* t) {
    // Makes sure index 1 of Messartcode exists before it is read.
    if (f.Messartcode.size() < 2)
        f.KanaeleAnlegen();
    double wert = 0.0;
    qint32 art = f.Messartcode[1];
    // Without a base address the status stays KeineAntwort, so the known code is kept and checked.
    qint16 status = Status::KeineAntwort;
    // A window without an instrument checks the kind it knew.
    if (f.Basisadresse > 0) {
        status = t ? t->Sende(Anfrage::Messart, wert, art)
                   : Uebertrage(f.Basisadresse, Anfrage::Messart, wert, art);
        // Lost just now: the run told the user, and nothing follows.
        if (t && t->Verloren())
            return false;
    }
    if (status == Status::Ok)
        f.Messartcode[1] = art;
    // Only kind code 16 passes; any other code shows text 757.
    if (f.Messartcode[1] == 16)
        return true;
    Meldung(TextFor(757), f.Caption, MeldungSymbol::Ausruf);
    return false;
}

void MoisturePage::Lin465UserTabElemente_Enabled(bool v) {
    // Elements are enabled only if the caller asks for it and a read has succeeded.
    const bool e = v && Lin465Geladen;
    // The open button stays enabled in every state.
    btn_465UserTabOpen->setEnabled(true);
    for (const Kurve& k : kurven) {
        for (QWidget* w : std::initializer_list<QWidget*>{
                 k.btn_465load, k.btn_465save, k.btn_465Werkseinstellung, k.lbl_465Name, k.txb_465Name,
                 k.lbl_465Bewertung, k.lbl_465Wet, k.txb_465Wet, k.lbl_465UnitWet, k.lbl_465Dry, k.txb_465Dry,
                 k.lbl_465UnitDry, k.lbl_465TK, k.chk_465Holz})
            w->setEnabled(e);
        // The coefficient box and its label stay disabled while the wood curve is chosen.
        k.txb_465TK->setEnabled(e && !k.chk_465Holz->isChecked());
        k.lbl_465TKlin->setEnabled(e && !k.chk_465Holz->isChecked());
    }
    InterpolationFreigeben();
    btn_465CopyEditToKDX->setEnabled(e);
}

void MoisturePage::InterpolationFreigeben() {
    // Needs a successful read and at least two reference pairs.
    btn_465Interpol->setEnabled(Lin465Geladen && grd_465Regression->rowCount() >= 2);
}

void MoisturePage::Lin465Vergleichen() {
    Vergleichen(true);
}

void MoisturePage::Lin465EditVergleichen() {
    Vergleichen(false);
}

void MoisturePage::Vergleichen(bool tabellen) {
    const bool vorher = f.TabelleAktualisieren;
    f.TabelleAktualisieren = true;
    // The scope guard restores TabelleAktualisieren on every way out of this method.
    const auto ende = qScopeGuard([this, vorher] { f.TabelleAktualisieren = vorher; });
    bool unterschied = false;
    // Red texts are edits the instrument does not hold; a failed read's "---" and an empty box
    // or cell (nothing read yet, the wood curve's coefficient) are none.
    bool boxenRot = false;
    bool zellenRot = false;
    const auto bearbeitet = [](const QString& text) {
        return !text.isEmpty() && text != QStringLiteral("---");
    };
    // A box that is no number is only marked; the write refuses it.
    const auto box = [&](QLineEdit* b, double soll, bool alsFloat) {
        double wert = 0.0;
        const bool zahl = Lin465::Zahl(b->text(), wert);
        // Wet and Dry are compared as float, so a double that differs only beyond float precision
        // still matches; TK is compared exactly.
        const bool rot =
            !zahl || (alsFloat ? static_cast<float>(wert) != static_cast<float>(soll) : wert != soll);
        Faerben(b, rot);
        // A box that is not a number is marked red but does not enable the write button.
        unterschied = unterschied || (rot && zahl);
        boxenRot = boxenRot || (rot && bearbeitet(b->text()));
    };
    for (int i = 0; i < AnzahlKurven(); ++i) {
        const Lin465Kennlinie& kl = Kennlinien[i];
        const Kurve& k = kurven[i];
        const bool nameRot = k.txb_465Name->text() != kl.Name;
        Faerben(k.txb_465Name, nameRot);
        unterschied = unterschied || nameRot;
        boxenRot = boxenRot || nameRot;
        box(k.txb_465Wet, kl.Wet, true);
        box(k.txb_465Dry, kl.Dry, true);
        // Wood is chosen but the instrument's TK is not Lin465::Holz, so the box counts as changed
        // whatever it holds.
        if (k.chk_465Holz->isChecked() && kl.TK != Lin465::Holz) {
            Faerben(k.txb_465TK, true);
            unterschied = true;
            boxenRot = true;
        } else {
            box(k.txb_465TK, kl.TK, false);
        }
        if (!tabellen) {
            // The table keeps the marks of its last comparison (an interpolation, a factory
            // fill): they still count.
            for (int j = 1; j <= Lin465::Punkte && !unterschied; ++j)
                for (int spalte = 1; spalte <= 2; ++spalte)
                    if (const QTableWidgetItem* zelle = k.grd_465DatenEdit->item(j - 1, spalte);
                        zelle && zelle->data(Qt::ForegroundRole).isValid() &&
                        zelle->foreground().color() == QColor(Qt::red))
                        unterschied = true;
            continue;
        }
        for (int j = 1; j <= Lin465::Punkte; ++j) {
            for (int spalte = 1; spalte <= 2; ++spalte) {
                const double soll = spalte == 1 ? kl.RefWert[j - 1] : kl.Feuchte[j - 1];
                QTableWidgetItem* zelle = k.grd_465DatenEdit->item(j - 1, spalte);
                if (!zelle)
                    continue;
                // This compares text, so a cell matches only if it reads exactly as
                // FormatNachkomma formats the stored value with 2 decimals.
                const bool rot = zelle->text() != FormatNachkomma(soll, 2);
                Faerben(zelle, rot);
                unterschied = unterschied || rot;
                zellenRot = zellenRot || (rot && bearbeitet(zelle->text()));
            }
        }
    }
    // The boxes' comparison leaves the tables' marks as they are.
    boxenUngeschrieben = boxenRot;
    // Only a full comparison updates the table flag; a boxes-only comparison keeps the last one.
    if (tabellen)
        tabellenUngeschrieben = zellenRot;
    // Until a read succeeded there is nothing the page could write.
    btn_465CopyEditToKDX->setEnabled(unterschied && Lin465Geladen);
    // The plots show the tables with the marks just set.
    if (tabellen)
        PlotsAktualisieren();
    // Sent after each comparison, even when neither flag changed.
    emit UngeschriebenesGeaendert();
}

void MoisturePage::HolzSetzen(int i, bool holz) {
    const Kurve& k = kurven[i];
    {
        // Blocked so that setting the check box emits no toggled signal while HolzSetzen runs.
        const QSignalBlocker ruhe(k.chk_465Holz);
        k.chk_465Holz->setChecked(holz);
    }
    // The check box being disabled keeps the coefficient disabled too, even without wood.
    const bool frei = !holz && k.chk_465Holz->isEnabled();
    k.txb_465TK->setEnabled(frei);
    k.lbl_465TKlin->setEnabled(frei);
}

void MoisturePage::HolzClick(int i) {
    const Kurve& k = kurven[i];
    const bool holz = k.chk_465Holz->isChecked();
    // Choosing wood empties the coefficient box, which the comparison treats as no edit; clearing
    // wood sets it to 0.
    k.txb_465TK->setText(holz ? QString() : QStringLiteral("0"));
    HolzSetzen(i, holz);
    Lin465EditVergleichen();
}

void MoisturePage::Werkseinstellung(int k) {
    for (int i = 0; i < Lin465::Kurven; ++i) {
        const Kurve& c = kurven[i];
        // The factory name and values go to every curve's boxes, but only curve k's table gets
        // factory points.
        c.txb_465Name->setText(Lin465::Werksname(i));
        c.txb_465Wet->setText(FormatNachkomma(Lin465::WerksWet, 2));
        c.txb_465Dry->setText(FormatNachkomma(Lin465::WerksDry, 2));
        c.txb_465TK->setText(QStringLiteral("0"));
    }
    if (k >= 0 && k < Lin465::Kurven) {
        for (int j = 1; j <= Lin465::Punkte; ++j) {
            // Both columns get the same factory value for each point.
            const QString wert = FormatNachkomma(Lin465::Werkskurve[j - 1], 2);
            ZelleSetzen(k, j, 1, wert);
            ZelleSetzen(k, j, 2, wert);
        }
    }
    Lin465Vergleichen();
}

void MoisturePage::Interpolation() {
    {
        // CheckKorr gets its own transfer, which ends before the local work below.
        BusTransfer t(f, {});
        CheckKorr(f, &t);
    }
    const int k = reg_465UserTab->currentIndex();
    bool gekuerzt = false;
    const QVector<Lin465Paar> zeilen = Lin465Interpolation(Paare(), &gekuerzt);
    // The message is shown even when the current tab is invalid or no rows came back.
    if (gekuerzt)
        // The same German words in every language.
        Meldung(TextFor(450), f.Caption, MeldungSymbol::Information);
    if (k < 0 || k >= Lin465::Kurven || zeilen.isEmpty())
        return;
    for (int j = 1; j <= Lin465::Punkte; ++j) {
        ZelleSetzen(k, j, 1, zeilen[j - 1].ref);
        ZelleSetzen(k, j, 2, zeilen[j - 1].feuchte);
    }
    Lin465Vergleichen();
}

QVector<Lin465Paar> MoisturePage::Paare() const {
    QVector<Lin465Paar> paare;
    for (int r = 0; r < grd_465Regression->rowCount(); ++r) {
        const QTableWidgetItem* a = grd_465Regression->item(r, 0);
        const QTableWidgetItem* b = grd_465Regression->item(r, 1);
        // A missing cell reads as an empty text, so every row yields a pair.
        paare.append({a ? a->text() : QString(), b ? b->text() : QString()});
    }
    return paare;
}

void MoisturePage::PaareSetzen(const QVector<Lin465Paar>& paare) {
    grd_465Regression->clearContents();
    // All rows are rebuilt from paare, so the table ends up with exactly paare.size() rows.
    grd_465Regression->setRowCount(static_cast<int>(paare.size()));
    for (int r = 0; r < paare.size(); ++r) {
        const QString texte[2] = {paare[r].ref, paare[r].feuchte};
        for (int s = 0; s < 2; ++s) {
            auto* zelle = new QTableWidgetItem(texte[s]);
            zelle->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grd_465Regression->setItem(r, s, zelle);
        }
    }
}

void MoisturePage::ReferenzUebernehmen() {
    {
        BusTransfer t(f, {});
        CheckKorr(f, &t);
        // A wrong measurement kind stops the method before any input is checked.
        if (!Lin465CheckMessart(&t))
            return;
    }
    double ist = 0.0;
    double soll = 0.0;
    QVector<Lin465Paar> paare = Paare();
    // An input that is no number shows text 714 and moves focus there; the existing pairs are
    // still sorted and written back.
    if (!Lin465::Zahl(txb_465_Ist->text(), ist)) {
        Meldung(TextFor(714), f.Caption, MeldungSymbol::Ausruf);
        txb_465_Ist->setFocus();
    } else if (!Lin465::Zahl(txb_465_Soll->text(), soll)) {
        Meldung(TextFor(714), f.Caption, MeldungSymbol::Ausruf);
        txb_465_Soll->setFocus();
    } else {
        paare.append({FormatNachkomma(ist, 2), FormatNachkomma(soll, 2)});
    }
    // Sorted by the internal value whichever column the user selected.
    Lin465PaareSortieren(paare);
    PaareSetzen(paare);
    InterpolationFreigeben();
    TabellenAnpassen();
    PlotsAktualisieren();
}

void MoisturePage::ReferenzLoeschen() {
    const int zeile = grd_465Regression->currentRow();
    // currentRow is -1 when no row is selected, and then nothing is removed.
    if (zeile >= 0 && zeile < grd_465Regression->rowCount())
        grd_465Regression->removeRow(zeile);
    InterpolationFreigeben();
    TabellenAnpassen();
    // The plots take the pairs from the table, so they are redrawn after the row is removed.
    PlotsAktualisieren();
}
