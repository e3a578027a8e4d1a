/*
 * Builds and fills the grid of the measurements panel. BaueMesswerttabelle sizes the rows from the
 * channel count and writes channel numbers and measuring kinds. LeseMesswerte then reads kind,
 * unit and value per channel in one bus transfer and writes the value cells. Both use the
 * per-channel arrays of InstrumentFields, where channel k sits in grid row k - 1. Column widths
 * only grow while filling; Leeren and each new read narrow them again.
 */
#include "window/MeasurementsPanel.h"

#include "base/Globales.h"
#include "base/Messages.h"
#include "base/Texts.h"
#include "bus/KoralinDeklarationen.h"
#include "bus/RequestCodes.h"
#include "widgets/Twips.h"
#include "window/BusTransfer.h"
#include "window/InstrumentFields.h"
#include "window/model/Messwert.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

MeasurementsPanel::MeasurementsPanel(InstrumentFields& felder, QWidget* parent) : QFrame(parent), f(felder) {
    setObjectName(QStringLiteral("pic_Messungen"));
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Tw(70), Tw(60), Tw(70), Tw(60));
    lbl_Messungen = new QLabel(this);
    lbl_Messungen->setObjectName(QStringLiteral("lbl_Messungen"));
    layout->addWidget(lbl_Messungen);

    grd_Messungen = new QTableWidget(0, 3, this);
    grd_Messungen->setObjectName(QStringLiteral("grd_Messungen"));
    grd_Messungen->horizontalHeader()->hide();
    grd_Messungen->verticalHeader()->hide();
    grd_Messungen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_Messungen->setSelectionMode(QAbstractItemView::NoSelection);
    grd_Messungen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grd_Messungen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grd_Messungen->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(grd_Messungen);

    btn_Aktualisieren = new QPushButton(this);
    btn_Aktualisieren->setObjectName(QStringLiteral("btn_Aktualisieren"));
    layout->addWidget(btn_Aktualisieren);
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { LeseMesswerte(); });
}

void MeasurementsPanel::SetzeTexte() {
    lbl_Messungen->setText(TextFor(900));
    btn_Aktualisieren->setText(TextFor(218));
}

int MeasurementsPanel::Textbreite(const QString& text) const {
    // The cell draws its text inside a margin on both sides.
    const int rand =
        2 * (grd_Messungen->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grd_Messungen) + 1);
    return grd_Messungen->fontMetrics().horizontalAdvance(text) + rand;
}

void MeasurementsPanel::Verbreitern(int spalte, const QString& text) {
    const int breite = Textbreite(text);
    // Widths only grow. A widened column gets 10 twips more than the check needs, so a slightly
    // longer text next time does not widen it again.
    if (breite + Tw(80) > grd_Messungen->columnWidth(spalte))
        grd_Messungen->setColumnWidth(spalte, breite + Tw(90));
}

int MeasurementsPanel::Spaltensumme() const {
    int summe = 0;
    for (int s = 0; s < grd_Messungen->columnCount(); ++s)
        summe += grd_Messungen->columnWidth(s);
    return summe;
}

void MeasurementsPanel::Leeren() {
    grd_Messungen->setRowCount(0);
    // Column 0 is left alone; BaueMesswerttabelle sets it again from text 908.
    grd_Messungen->setColumnWidth(1, Tw(100));
    grd_Messungen->setColumnWidth(2, Tw(100));
}

void MeasurementsPanel::BaueMesswerttabelle() {
    // With no channels, the row count and height stay as they were.
    if (f.Kanalzahl > 0) {
        grd_Messungen->setRowCount(f.Kanalzahl);
        // Frame on both sides, every row, and 50 twips to spare, fixed so the grid shows all rows
        // without scrolling.
        int hoehe = 2 * grd_Messungen->frameWidth() + Tw(50);
        for (int r = 0; r < f.Kanalzahl; ++r)
            hoehe += grd_Messungen->rowHeight(r);
        grd_Messungen->setFixedHeight(hoehe);
    }
    grd_Messungen->setColumnWidth(0, Textbreite(TextFor(908)) + Tw(80));
    // The loop also stops at the array size, so a count above the arrays cannot index past them.
    for (int k = 1; k <= f.Kanalzahl && k < f.MessartTexte.size(); ++k) {
        grd_Messungen->setItem(k - 1, 0, new QTableWidgetItem(QString::number(k)));
        const QString art = f.MessartTexte[k];
        grd_Messungen->setItem(k - 1, 1, new QTableWidgetItem(art));
        if (Textbreite(art) + Tw(120) > grd_Messungen->columnWidth(1))
            grd_Messungen->setColumnWidth(1, Textbreite(art) + Tw(120));
        // The value cell is created only when it is missing, so a rebuild keeps values already
        // read.
        if (!grd_Messungen->item(k - 1, 2))
            grd_Messungen->setItem(k - 1, 2, new QTableWidgetItem);
    }
    btn_Aktualisieren->setVisible(f.Basisadresse != 0);
    if (Neuanordnen)
        Neuanordnen();
}

bool MeasurementsPanel::LeseMesswerte() {
    // A window without an instrument (none, or lost) reads nothing.
    if (f.Basisadresse <= 0)
        return false;
    BusTransfer::Optionen optionen;
    // The lost instrument: text 703, and the window has no bus address from now on.
    optionen.verlorenMeldung = [this](qint16) {
        Meldung(TextFor(703), f.Caption, MeldungSymbol::Information);
    };
    BusTransfer lauf(f, optionen);
    // Column 2 is narrowed first so that it fits this read's values, not wider older ones.
    grd_Messungen->setColumnWidth(2, Tw(100));
    for (int k = 1; k <= f.Kanalzahl && k < f.Messartcode.size(); ++k) {
        double wert = 0.0;
        qint32 zahl = 0;
        // Only the value's status tells a lost instrument; the kind and unit keep what they were.
        if (lauf.SendeUngeprueft(Anfrage::Messart, wert, zahl, k) == Status::Ok)
            f.Messartcode[k] = zahl;
        zahl = 0;
        if (lauf.SendeUngeprueft(Anfrage::Einheit, wert, zahl, k) == Status::Ok)
            f.Einheitcode[k] = zahl;
        // The texts are rebuilt from the codes even after a failed request, so they match the
        // codes that were kept.
        f.EinheitTexte[k] = EinheitText(f.Einheitcode[k]);
        f.MessartTexte[k] = MessartText(f.Messartcode[k]);

        if (k - 1 < grd_Messungen->rowCount()) {
            grd_Messungen->setItem(k - 1, 1, new QTableWidgetItem(f.MessartTexte[k]));
            Verbreitern(1, f.MessartTexte[k]);
        }

        wert = 0.0;
        qint32 stellen = 0;
        const qint16 status = lauf.SendeUngeprueft(Anfrage::Messwert, wert, stellen, k);
        // A loss the transfer found itself ends the read; its message is the one set in the
        // options.
        if (lauf.Verloren())
            return false;
        // A channel without a grid row ends the read as a success, skipping the window's width
        // rules.
        if (k - 1 >= grd_Messungen->rowCount())
            return true;
        if (status == Status::KeineAntwort) {
            // A missing answer to the value request is declared a loss through the transfer, which
            // clears the base address.
            lauf.Verlust(status);
            return false;
        }
        // Error statuses also go to MesswertText, which builds the cell text from status, value,
        // decimals and unit.
        const QString text = MesswertText(status, wert, stellen, f.EinheitTexte[k]);
        grd_Messungen->setItem(k - 1, 2, new QTableWidgetItem(text));
        Verbreitern(2, text);
    }
    if (PasseMesswertbreite)
        PasseMesswertbreite();
    return true;
}

QString MeasurementsPanel::Messbereich(int kanal) const {
    // Channels outside the range arrays give an empty text; KanaeleAnlegen sizes the decimals and
    // unit arrays with them.
    if (kanal < 1 || kanal >= f.BereichMin.size())
        return {};
    return FormatNachkomma(f.BereichMin[kanal], f.Nachkommastellen[kanal]) + QStringLiteral("..") +
           FormatNachkomma(f.BereichMax[kanal], f.Nachkommastellen[kanal]) + QLatin1Char(' ') +
           f.EinheitTexte[kanal];
}
