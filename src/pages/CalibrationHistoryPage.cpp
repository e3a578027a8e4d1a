/*
 * Shows the instrument's calibration history. A button reads the calibration interval and then
 * each stored record over the bus into a table, and the charts beside it are redrawn from the
 * table's rows. Before each group of reads, the page writes parameter 0 to select what the other
 * parameters mean: the interval view for the interval, the history view for the count and the
 * records, and the interval view again at the end. The interval can be edited and written back,
 * and the text last shown is kept so the page can report unwritten edits. Rows can be copied to
 * the clipboard or saved to a text file, and the column set depends on whether the device uses
 * four-column calibration.
 */
#include "pages/CalibrationHistoryPage.h"

#include "base/Globales.h"
#include "base/Messages.h"
#include "base/RuntimeErrors.h"
#include "base/Texts.h"
#include "bus/Parameterzugriff.h"
#include "bus/RequestCodes.h"
#include "files/model/DateiSicherung.h"
#include "files/model/Textdatei.h"
#include "pages/Seitendateien.h"
#include "pages/model/Kalibrierung.h"
#include "widgets/BusyCursor.h"
#include "widgets/CommonDialogs.h"
#include "widgets/ControlArray.h"
#include "widgets/Twips.h"
#include "window/BusTransfer.h"
#include "window/InstrumentFields.h"
#include "window/model/FamilyTable.h"
#include "window/plot/KurvenPlot.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Statuses below 0 fail a step; the others pass.
qint16 Negativ(qint16 status) {
    // Only a negative status is passed on: -3 stays -3, while 0 or any positive status becomes 0.
    return status < 0 ? status : qint16(0);
}

// Parameter 0 selects what the other parameters mean.
constexpr int Ansicht = 0;
constexpr qint32 IntervallAnsicht = 0;
constexpr qint32 HistorienAnsicht = 2;
// In the interval view parameter 2 holds the interval; in the history view parameter 1 holds the
// record count and parameter 2 is read but its value is unused.
constexpr int IntervallParameter = 2;
constexpr int AnzahlParameter = 1;
constexpr int HistorienWert = 2;

} // namespace

// The table and the charts share the lower area at a 3:2 stretch.
CalibrationHistoryPage::CalibrationHistoryPage(InstrumentFields& felder, QWidget* parent)
    : InstrumentPage(felder, parent) {
    auto* seite = new QVBoxLayout(this);
    frm_KalData = new QGroupBox(this);
    frm_KalData->setObjectName(QStringLiteral("frm_KalData"));
    seite->addWidget(frm_KalData);
    auto* spalte = new QVBoxLayout(frm_KalData);

    auto* oben = new QHBoxLayout;
    btn_KalData_laden = new QPushButton(frm_KalData);
    btn_KalData_laden->setObjectName(QStringLiteral("btn_KalData_laden"));
    btn_KalData_saveFile = new QPushButton(frm_KalData);
    btn_KalData_saveFile->setObjectName(QStringLiteral("btn_KalData_saveFile"));
    oben->addWidget(btn_KalData_laden);
    oben->addWidget(btn_KalData_saveFile);
    oben->addStretch(1);
    spalte->addLayout(oben);

    frm_CalInt = new QGroupBox(frm_KalData);
    frm_CalInt->setObjectName(QStringLiteral("frm_CalInt"));
    auto* intervall = new QHBoxLayout(frm_CalInt);
    lbl_CalInterval = new QLabel(frm_CalInt);
    lbl_CalInterval->setObjectName(QStringLiteral("lbl_CalInterval"));
    txb_CalInterval = new QLineEdit(frm_CalInt);
    txb_CalInterval->setObjectName(QStringLiteral("txb_CalInterval"));
    txb_CalInterval->setAlignment(Qt::AlignRight);
    txb_CalInterval->setFixedWidth(Tw(800));
    lbl_CalIntervalDays = new QLabel(frm_CalInt);
    lbl_CalIntervalDays->setObjectName(QStringLiteral("lbl_CalIntervalDays"));
    btn_CalInterval_speichern = new QPushButton(frm_CalInt);
    btn_CalInterval_speichern->setObjectName(QStringLiteral("btn_CalInterval_speichern"));
    intervall->addWidget(lbl_CalInterval);
    intervall->addWidget(txb_CalInterval);
    intervall->addWidget(lbl_CalIntervalDays);
    intervall->addWidget(btn_CalInterval_speichern);
    intervall->addStretch(1);
    spalte->addWidget(frm_CalInt);

    // The six columns here fit the pH layout; Koepfe sets the real count. The event filter lets
    // the copy key reach KalDataKopieren.
    grd_KalData = new QTableWidget(0, 6, frm_KalData);
    grd_KalData->setObjectName(QStringLiteral("grd_KalData"));
    grd_KalData->verticalHeader()->hide();
    grd_KalData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd_KalData->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd_KalData->installEventFilter(this);
    auto* unten = new QHBoxLayout;
    unten->addWidget(grd_KalData, 3);
    auto* verlauf = new QVBoxLayout;
    for (int k = 0; k < int(pic_KalVerlauf.size()); ++k) {
        pic_KalVerlauf[k] = new KurvenPlot(frm_KalData);
        pic_KalVerlauf[k]->setObjectName(Feldelement("pic_KalVerlauf", k));
        verlauf->addWidget(pic_KalVerlauf[k], 1);
    }
    unten->addLayout(verlauf, 2);
    spalte->addLayout(unten, 1);

    connect(btn_KalData_laden, &QPushButton::clicked, this, [this] { btn_KalData_laden_Click(); });
    connect(btn_KalData_saveFile, &QPushButton::clicked, this, [this] { pHHistorieSpeichernUnter(); });
    // setText from IntervallZeigen also fires this, so the handler runs on programmatic changes
    // too.
    connect(txb_CalInterval, &QLineEdit::textChanged, this, [this] { txb_CalInterval_Change(); });
    connect(btn_CalInterval_speichern, &QPushButton::clicked, this,
            [this] { btn_CalInterval_speichern_Click(); });

    // SetzeTexte runs Koepfe, which needs the table and the charts, so it comes after every widget
    // exists.
    SetzeTexte();
    Zuruecksetzen();
}

bool CalibrationHistoryPage::Leitfaehigkeit() const {
    return VierspaltigeKalibrierung(f.GeraeteID);
}

void CalibrationHistoryPage::SetzeTexte() {
    btn_KalData_laden->setText(TextFor(784));
    btn_KalData_saveFile->setText(TextFor(783));
    lbl_CalInterval->setText(TextFor(789));
    lbl_CalIntervalDays->setText(TextFor(790));
    btn_CalInterval_speichern->setText(TextFor(791));
    Koepfe();
}

void CalibrationHistoryPage::Zuruecksetzen() {
    // The rows and dates are emptied before VerlaufZeigen so that the charts come out empty.
    grd_KalData->setRowCount(0);
    kalDaten.clear();
    VerlaufZeigen();
    KalIntervall = 0;
    KalAnzahl = 0;
    frm_CalInt->hide();
    IntervallZeigen(QStringLiteral("-"));
    // These come after IntervallZeigen, whose text change runs txb_CalInterval_Change, which can
    // enable the save button. With the box disabled, HatUngeschriebenes returns false.
    txb_CalInterval->setEnabled(false);
    btn_CalInterval_speichern->setEnabled(false);
    btn_KalData_saveFile->setEnabled(false);
}

void CalibrationHistoryPage::NachLaden() {
    // The device may have changed, and with it the column layout.
    Koepfe();
}

void CalibrationHistoryPage::Koepfe() {
    struct Spalte {
        int text;
        int breite;
    };
    // Pairs of heading text id and base width. The pH layout has six columns and the conductivity
    // layout has four.
    static const Spalte ph[] = {{908, 300}, {909, 1700}, {785, 1200}, {786, 1450}, {787, 1450}, {788, 1000}};
    static const Spalte leitfaehigkeit[] = {{908, 300}, {909, 1700}, {794, 2000}, {795, 1450}};
    const bool vier = Leitfaehigkeit();
    const Spalte* spalten = vier ? leitfaehigkeit : ph;
    const int anzahl = vier ? int(std::size(leitfaehigkeit)) : int(std::size(ph));
    grd_KalData->setColumnCount(anzahl);
    QStringList koepfe;
    // Each column keeps its width unless its heading in this language is wider.
    const QFontMetrics kopf(grd_KalData->horizontalHeader()->font());
    for (int s = 0; s < anzahl; ++s) {
        koepfe << TextFor(spalten[s].text);
        grd_KalData->setColumnWidth(s,
                                    qMax(Tw(spalten[s].breite), kopf.horizontalAdvance(koepfe[s]) + Tw(250)));
    }
    grd_KalData->setHorizontalHeaderLabels(koepfe);
    // The chart series take their names from these headings, so the charts are redrawn.
    VerlaufZeigen();
}

void CalibrationHistoryPage::VerlaufZeigen() {
    const bool leitfaehigkeit = Leitfaehigkeit();
    const QVector<int> spalten = Kalibrierung::Verlaufsspalten(leitfaehigkeit);
    // Tabelle's first element is the heading row, which mid(1) drops. On an empty table
    // rowCount()-1 is -1, so no data rows remain.
    const Kalibrierung::Verlauf v =
        Kalibrierung::Verlaufsreihen(Tabelle(0, grd_KalData->rowCount() - 1).mid(1), kalDaten, spalten);
    static const QColor farben[] = {Qt::darkBlue, Qt::darkRed, Qt::darkGreen};
    // The first column on the upper chart, the others (of one unit) on the lower.
    std::array<QVector<PlotReihe>, 2> reihen;
    // At most three columns are plotted, one per colour. Column spalten[0] goes on the upper chart
    // and the rest on the lower one.
    for (int s = 0; s < spalten.size() && s < int(std::size(farben)); ++s) {
        PlotReihe r;
        const QTableWidgetItem* kopf = grd_KalData->horizontalHeaderItem(spalten[s]);
        r.name = kopf ? kopf->text() : QString();
        r.punkte = v.reihen.value(s);
        r.farbe = farben[s];
        r.marker = true;
        reihen[s == 0 ? 0 : 1].append(r);
    }
    const QString einheiten[2] = {leitfaehigkeit ? QStringLiteral("1/cm") : QStringLiteral("mV"),
                                  leitfaehigkeit ? QStringLiteral("µS/cm") : QStringLiteral("mV/pH")};
    const double erstesDatum = v.erstesDatum;
    for (int k = 0; k < int(pic_KalVerlauf.size()); ++k) {
        if (!pic_KalVerlauf[k])
            continue;
        pic_KalVerlauf[k]->SetzeAchsentitel(TextFor(909), einheiten[k]);
        // x counts days after the first date. With x = 30, the label is the first date plus 30
        // days in the short locale format.
        pic_KalVerlauf[k]->SetzeMarkenTextX([erstesDatum](double x) {
            return QLocale().toString(TageZuDatum(erstesDatum + x).date(), QLocale::ShortFormat);
        });
        pic_KalVerlauf[k]->SetzeReihen(reihen[k]);
    }
}

void CalibrationHistoryPage::btn_KalData_laden_Click() {
    const bool leitfaehigkeit = Leitfaehigkeit();
    // The chart follows the rows however the read ends.
    const auto verlauf = qScopeGuard([this] { VerlaufZeigen(); });
    qint32 gemeldet = 0;
    bool verloren = false;
    {
        BusTransfer::Optionen optionen;
        optionen.titel = QStringLiteral("KalData_laden");
        optionen.fortschritt = TextFor(784);
        optionen.erledigt = TextFor(498);
        // t lives only in this block, so the transfer has ended before the count notice below is
        // shown.
        BusTransfer t(f, optionen);

        qint32 wert = IntervallAnsicht;
        if (!t.Schritt(1, Negativ(t.ParameterSchreiben(Ansicht, wert))))
            return;
        qint32 intervall = 0;
        if (!t.Schritt(1, Negativ(t.ParameterLesen(IntervallParameter, intervall))))
            return;
        KalIntervall = intervall;
        IntervallZeigen(QString::number(KalIntervall));
        frm_CalInt->show();
        txb_CalInterval->setEnabled(true);
        // This comes after IntervallZeigen, whose text change may have enabled the button.
        btn_CalInterval_speichern->setEnabled(false);

        wert = HistorienAnsicht;
        if (!t.Schritt(1, Negativ(t.ParameterSchreiben(Ansicht, wert))))
            return;
        // A refused count is not a count.
        qint32 anzahl = 0;
        if (!t.Schritt(2, Negativ(t.ParameterLesen(AnzahlParameter, anzahl))))
            return;
        qint32 unbenutzt = 0;
        // The value is read and discarded; only a lost connection stops the read here.
        t.ParameterLesen(HistorienWert, unbenutzt);
        if (t.Verloren())
            return;

        gemeldet = anzahl;
        // The table is capped at HoechsteAnzahl rows, while gemeldet keeps the reported count for
        // the notice. A report of HoechsteAnzahl + 5 shows HoechsteAnzahl rows and names both
        // numbers.
        KalAnzahl = qMin(anzahl, qint32(Kalibrierung::HoechsteAnzahl));
        // Each read replaces the rows: records the instrument no longer holds do not stay.
        grd_KalData->setRowCount(0);
        kalDaten.clear();
        btn_KalData_saveFile->setEnabled(false);
        if (KalAnzahl >= 1) {
            grd_KalData->setRowCount(KalAnzahl);
            kalDaten.resize(KalAnzahl);
            for (int i = 1; i <= KalAnzahl; ++i) {
                Kalibrierung::Felder felder;
                // Each record has eight fields at parameters Basis(i)+1 to Basis(i)+8, stored in
                // felder[0] to felder[7]. A field whose status is not Ok stays unset, and only a
                // negative status is announced, with the record number.
                for (int k = 1; k <= 8; ++k) {
                    qint32 feld = 0;
                    const qint16 status = t.ParameterLesen(Kalibrierung::Basis(i) + k, feld);
                    if (t.Verloren())
                        return;
                    if (status == Status::Ok)
                        felder[k - 1] = static_cast<quint16>(feld);
                    else if (status < 0)
                        Meldung(QStringLiteral("Fehler %1 bei %2").arg(status).arg(i), f.Caption,
                                MeldungSymbol::Keins);
                }
                std::optional<double> datum;
                double tage = 0.0;
                // A date exists only when the first two fields were read and IntsZuDatum returns
                // 0. Otherwise the record's entry in kalDaten stays empty and the chart has no x
                // value for it.
                if (felder[0] && felder[1] && IntsZuDatum(*felder[1], *felder[0], tage) == 0)
                    datum = tage;
                kalDaten[i - 1] = datum;
                const QStringList zellen = Kalibrierung::Zeile(i, leitfaehigkeit, felder, datum);
                for (int s = 0; s < zellen.size() && s < grd_KalData->columnCount(); ++s)
                    grd_KalData->setItem(i - 1, s, new QTableWidgetItem(zellen[s]));
                // Progress in percent: record 3 of 12 gives 3*100/12 = 25.
                t.Stand(i * 100 / KalAnzahl);
            }
            btn_KalData_saveFile->setEnabled(true);
        }

        wert = IntervallAnsicht;
        // This switches the instrument back to the interval view. Afterwards only a lost
        // connection changes what follows.
        t.Schritt(100, Negativ(t.ParameterSchreiben(Ansicht, wert)));
        verloren = t.Verloren();
    }
    // Nothing is announced when the connection was lost, even if the count exceeded the cap.
    if (gemeldet > Kalibrierung::HoechsteAnzahl && !verloren)
        Meldung(TextFor(495).arg(gemeldet).arg(Kalibrierung::HoechsteAnzahl), f.Caption,
                MeldungSymbol::Information);
}

void CalibrationHistoryPage::txb_CalInterval_Change() {
    emit UngeschriebenesGeaendert();
    // Parsing depends on the layout. Invalid text disables saving and leaves KalIntervall at the
    // last valid value, which is what the save button sends.
    const std::optional<qint32> wert = Kalibrierung::Intervall(txb_CalInterval->text(), Leitfaehigkeit());
    btn_CalInterval_speichern->setEnabled(wert.has_value());
    if (wert)
        KalIntervall = *wert;
}

void CalibrationHistoryPage::btn_CalInterval_speichern_Click() {
    BusTransfer::Optionen optionen;
    optionen.titel = QStringLiteral("KalData_speichern");
    optionen.erledigt = TextFor(499);
    BusTransfer t(f, optionen);
    qint32 ansicht = IntervallAnsicht;
    // The interval parameter means the interval only in the interval view, so the view is selected
    // first.
    if (!t.Schritt(1, Negativ(t.ParameterSchreiben(Ansicht, ansicht))))
        return;
    qint32 wert = KalIntervall;
    const qint16 status = t.ParameterSchreiben(IntervallParameter, wert);
    if (t.Verloren())
        return;
    // What the instrument applied, also when it applied another value than the one sent.
    if (status == Status::Ok || status == Status::AndererWert)
        IntervallZeigen(QString::number(wert));
    // The status is handed to Schritt after the shown text is updated, and only a negative status
    // fails the step.
    t.Schritt(1, Negativ(status));
}

void CalibrationHistoryPage::IntervallZeigen(const QString& text) {
    // The stored text is the reference for HatUngeschriebenes. The signal is emitted after
    // setText, whose change handler has already emitted once with the old reference.
    intervallGezeigt = text;
    txb_CalInterval->setText(text);
    emit UngeschriebenesGeaendert();
}

bool CalibrationHistoryPage::HatUngeschriebenes() const {
    // True only while the interval is editable and its text differs from what was last shown or
    // applied.
    return txb_CalInterval->isEnabled() && txb_CalInterval->text() != intervallGezeigt;
}

// The heading row always comes first. Rows von..bis are clipped to the table, and cells without an
// item become empty strings, so Tabelle(2, 1) returns only the headings.
QList<QStringList> CalibrationHistoryPage::Tabelle(int von, int bis) const {
    QList<QStringList> zeilen;
    QStringList koepfe;
    for (int s = 0; s < grd_KalData->columnCount(); ++s) {
        const QTableWidgetItem* kopf = grd_KalData->horizontalHeaderItem(s);
        koepfe << (kopf ? kopf->text() : QString());
    }
    zeilen << koepfe;
    for (int r = qMax(von, 0); r <= bis && r < grd_KalData->rowCount(); ++r) {
        QStringList zeile;
        for (int s = 0; s < grd_KalData->columnCount(); ++s) {
            const QTableWidgetItem* zelle = grd_KalData->item(r, s);
            zeile << (zelle ? zelle->text() : QString());
        }
        zeilen << zeile;
    }
    return zeilen;
}

void CalibrationHistoryPage::KalDataKopieren() {
    // The flag blocks a second copy while one runs; the guard clears it on every exit.
    if (kopieren)
        return;
    kopieren = true;
    const auto ende = qScopeGuard([this] { kopieren = false; });
    BusyCursor sanduhr;
    QClipboard* ablage = QGuiApplication::clipboard();
    ablage->clear();
    // From the smaller to the larger of the current row and the selection's end, whichever way the
    // user selected.
    int von = grd_KalData->currentRow();
    int bis = von;
    for (const QTableWidgetSelectionRange& bereich : grd_KalData->selectedRanges()) {
        // With current row 5 and a selection of rows 2 to 7, von becomes 2 and bis 7. With no
        // current row, von starts at -1 and takes the first range's top.
        von = von < 0 ? bereich.topRow() : qMin(von, bereich.topRow());
        bis = qMax(bis, bereich.bottomRow());
    }
    // When no row is found, bis becomes -1, so only the headings are copied.
    ablage->setText(Kalibrierung::Kopiertext(Tabelle(von, von < 0 ? -1 : bis)));
}

bool CalibrationHistoryPage::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt == grd_KalData && ereignis->type() == QEvent::KeyPress) {
        auto* taste = static_cast<QKeyEvent*>(ereignis);
        // The copy key is consumed here; every other event goes to the base class.
        if (taste->matches(QKeySequence::Copy)) {
            KalDataKopieren();
            return true;
        }
    }
    return InstrumentPage::eventFilter(objekt, ereignis);
}

int CalibrationHistoryPage::pHHistorieSpeichernUnter() {
    // The caption is offered as the file name only when Basisadresse is 0.
    const QString vorschlag = f.Basisadresse != 0 ? QString() : f.Caption;
    const QString pfad = DateiSpeichernDialog(this, TextFor(6), TextFor(407), vorschlag);
    if (pfad.isEmpty())
        return 2;
    return pHHistorieSpeichern(pfad);
}

int CalibrationHistoryPage::pHHistorieSpeichern(const QString& path) {
    int fehler = 0;
    {
        BusyCursor sanduhr;
        TextdateiSchreiber s;
        s.Kopfzeilen();
        s.Zeile({TextFor(782)});
        // Headings and every row are written as tab-separated lines after the header lines and the
        // title line.
        for (const QStringList& zeile : Tabelle(0, grd_KalData->rowCount() - 1))
            s.TabZeile(zeile);
        fehler = DateiSichern(path, s.Bytes());
    }
    // A nonzero error code is shown as a message and returned; 0 means saved, after
    // NachDemSpeichern has run.
    if (fehler != 0) {
        Meldung(Laufzeitfehler::Meldungstext(fehler), TextFor(6), MeldungSymbol::Fehler);
        return fehler;
    }
    NachDemSpeichern(f, this, path);
    return 0;
}
