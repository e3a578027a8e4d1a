/*
 * Tests the calibration history page against a simulated instrument on a simulated bus. The Aufbau
 * bench builds the page for a pH or a conductivity instrument whose records come from Messgeraet.
 * Each test then clicks the page's buttons and checks the grid, the chart, the request log, the
 * messages and the saved or copied text. Anfragen turns the bus log into short strings so that
 * whole request sequences can be compared. init and cleanup reset the global text settings and the
 * file dialog responder around every test function.
 */
#include "LogcalBench.h"
#include "PageBench.h"

#include "base/Globales.h"
#include "base/Product.h"
#include "base/ProgramState.h"
#include "base/RuntimeErrors.h"
#include "base/Texts.h"
#include "bus/RequestCodes.h"
#include "pages/CalibrationHistoryPage.h"
#include "pages/model/Kalibrierung.h"
#include "widgets/CommonDialogs.h"
#include "window/model/FamilyTable.h"
#include "window/plot/KurvenPlot.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <optional>

namespace {
// Passed as the first PageBench argument in every bench.
constexpr int Basis = 7;
// The two instrument identities: PhId gives the six-column pH history and LeitfaehigkeitId the
// four-column conductivity one, as conductivityColumns and noRecordsEmptiesTheRows check.
constexpr quint32 PhId = 0x33700412;
constexpr quint32 LeitfaehigkeitId = 0x34400891;

// Erste has a time of day, so its cell shows the time; Zweite is at midnight, so its cell shows
// the date alone ("20/01/2026").
const QDateTime Erste(QDate(2025, 10, 8), QTime(14, 30));
const QDateTime Zweite(QDate(2026, 1, 20), QTime(0, 0));

// Builds an instrument with an interval of 90 and a maximum of 730 days for four-column identities
// or 365 for the others; intervalValidation relies on those limits.
SimInstrument Messgeraet(quint32 id, int datensaetze) {
    SimInstrument i;
    i.identity = id;
    SimCalibration& c = i.calibration.emplace();
    const bool leit = VierspaltigeKalibrierung(static_cast<qint32>(id));
    c.interval = 90;
    c.maxInterval = leit ? 730 : 365;
    for (int r = 0; r < datensaetze; ++r) {
        // Record 0 is dated Erste and record r ≥ 1 is dated Zweite plus r−1 days; for example,
        // record 2 falls on 21 Jan 2026.
        const QDateTime wann = r == 0 ? Erste : Zweite.addDays(r - 1);
        // Conductivity records all read 1.0000 1/cm and 1413 µS/cm; pH record 0 gives 15.00 mV and
        // record r ≥ 1 gives -1.00 mV, as readShowsTheHistory expects.
        if (leit)
            c.add(wann, 1, 10000, 1413, 4);
        else if (r == 0)
            c.add(wann, 300, 59160, 58940, 95);
        else
            c.add(wann, 65516, 58710, 58520, 91);
    }
    return i;
}

// Returns the file's bytes, or a marker when the file cannot be opened.
QByteArray Lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Declaration order matters: the English locale guard is built before the page, so the page is
// constructed under it.
struct Aufbau : PageBench {
    LocaleGuard locale{QLocale(QLocale::English, QLocale::UnitedKingdom)};
    CalibrationHistoryPage page{f};
    explicit Aufbau(quint32 id = PhId, int datensaetze = 2)
        : PageBench(Basis, Messgeraet(id, datensaetze), QStringLiteral("pH"), QStringLiteral("pH")) {
        f.GeraeteID = static_cast<qint32>(id);
        // Runs after GeraeteID is set; conductivityColumns sees four columns before any load
        // click.
        page.NachLaden();
    }
    QString Zelle(int zeile, int spalte) const {
        const QTableWidgetItem* z = page.grd_KalData->item(zeile, spalte);
        return z ? z->text() : QStringLiteral("<none>");
    }
    QStringList Zeile(int zeile) const {
        QStringList l;
        for (int s = 0; s < page.grd_KalData->columnCount(); ++s)
            l << Zelle(zeile, s);
        return l;
    }
    // Request 248 as "Double/value" for writes and "Double" for reads.
    QStringList Anfragen() const {
        // Numbers of 256 and above appear with their value ("256/2"), smaller ones alone ("2"),
        // which is the form readShowsTheHistory lists.
        QStringList l;
        for (const auto& e : sim.bus.requests(Anfrage::Parameter))
            l << (e.valueIn >= 256 ? QStringLiteral("%1/%2").arg(e.valueIn).arg(e.numberIn)
                                   : QString::number(e.valueIn));
        return l;
    }
};

} // namespace

// Lets std::optional<double> values be carried in QTest data, as in the daten column of
// chartSeries_data.
Q_DECLARE_METATYPE(std::optional<double>)

class CalibrationHistoryPageTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so each one starts from the same text offsets, error prefix
    // and program file name.
    void init() {
        LanguageOffset = 2000;
        BusTextOffset = 4096;
        Fehlerpraefix = TextFor(702) + QLatin1Char(' ');
        SetzeProgrammdateiname(QStringLiteral("KDXKonfig"));
    }
    // Drops the dialog responder, whose lambda in historyFile captures locals by reference and
    // must not outlive that test.
    void cleanup() { SetzeDateiDialogResponder({}); }

    // The cell texts in an English and a German locale.
    void cellTexts_data() {
        QTest::addColumn<QString>("ist");
        QTest::addColumn<QString>("erwartet");
        using namespace Kalibrierung;
        // Each case is formatted once under each locale; fall.f() is called while the locale guard
        // is alive, so the stored text reflects that locale.
        struct Fall {
            const char* name;
            std::function<QString()> f;
            const char* en;
            const char* de;
        };
        // The expected texts follow raw/20 mV for asymmetry, with raws above 16000 taken as
        // raw−65536: 16001 gives (16001−65536)/20 = -2476.75. Slope is −raw/1000. Range codes 5
        // and value code 8 give empty text.
        const Fall faelle[] = {
            {"asymmetry below zero", [] { return Asymmetrie(65516); }, "-1.00 mV", "-1,00 mV"},
            {"asymmetry", [] { return Asymmetrie(300); }, "15.00 mV", "15,00 mV"},
            {"asymmetry 16000", [] { return Asymmetrie(16000); }, "800.00 mV", "800,00 mV"},
            {"asymmetry 16001", [] { return Asymmetrie(16001); }, "-2476.75 mV", "-2476,75 mV"},
            {"slope", [] { return Steilheit(59160); }, "-59.160 mV/pH", "-59,160 mV/pH"},
            {"slope 0", [] { return Steilheit(0); }, "0.000 mV/pH", "0,000 mV/pH"},
            {"rating", [] { return Bewertung(95); }, "095 %", "095 %"},
            {"cell constant range 1", [] { return Zellkonstante(1, 10000); }, "1.0000 1/cm", "1,0000 1/cm"},
            {"cell constant range 0", [] { return Zellkonstante(0, 4750); }, "4.750 1/cm", "4,750 1/cm"},
            {"cell constant range 3", [] { return Zellkonstante(3, 12345); }, "0.012345 1/cm",
             "0,012345 1/cm"},
            {"cell constant range 5", [] { return Zellkonstante(5, 4750); }, "", ""},
            {"value code 4", [] { return Kalibrierwert(1413, 4); }, "1413 µS/cm", "1413 µS/cm"},
            {"value code 0", [] { return Kalibrierwert(20, 0); }, "200.0 mS/cm", "200,0 mS/cm"},
            {"value code 7", [] { return Kalibrierwert(1413, 7); }, "1.413 µS/cm", "1,413 µS/cm"},
            {"value code 8", [] { return Kalibrierwert(1413, 8); }, "", ""},
            {"midnight", [] { return Datum(46042.0); }, "20/01/2026", "20.01.26"},
            {"time of day", [] { return Datum(45938.0 + 14.5 / 24); }, "08/10/2025 14:30:00",
             "08.10.25 14:30:00"},
        };
        for (const Fall& fall : faelle) {
            for (const bool deutsch : {false, true}) {
                // Day values without a fraction give the date alone; German output uses a
                // two-digit year.
                LocaleGuard g(deutsch ? QLocale(QLocale::German, QLocale::Germany)
                                      : QLocale(QLocale::English, QLocale::UnitedKingdom));
                QTest::addRow("%s %s", fall.name, deutsch ? "de" : "en")
                    << fall.f() << QString::fromUtf8(deutsch ? fall.de : fall.en);
            }
        }
    }
    void cellTexts() {
        QFETCH(QString, ist);
        QFETCH(QString, erwartet);
        QCOMPARE(ist, erwartet);
    }

    // Before any read, the interval frame is hidden, the box shows a disabled "-" and saving is
    // off.
    void readShowsTheHistory() {
        Aufbau a(PhId, 2);
        QVERIFY(a.page.frm_CalInt->isHidden());
        QCOMPARE(a.page.txb_CalInterval->text(), QStringLiteral("-"));
        QVERIFY(!a.page.txb_CalInterval->isEnabled());
        QVERIFY(!a.page.btn_KalData_saveFile->isEnabled());
        ProgressRecorder fortschritt;
        a.page.btn_KalData_laden->click();

        // For two records: switch to view 0, read 2, switch to view 2, read 1 and 2, then eight
        // reads per record (record 1 reads 3 to 10, record 2 reads 11 to 18), and finally switch
        // back to view 0.
        QStringList erwartet{"256/0", "2", "256/2", "1", "2"};
        for (int p = 3; p <= 18; ++p)
            erwartet << QString::number(p);
        erwartet << QStringLiteral("256/0");
        QCOMPARE(a.Anfragen(), erwartet);
        QVERIFY(a.meldungen.messages.isEmpty());
        QCOMPARE(a.page.grd_KalData->rowCount(), 2);
        QCOMPARE(a.Zeile(0), (QStringList{"01", "08/10/2025 14:30:00", "15.00 mV", "-59.160 mV/pH",
                                          "-58.940 mV/pH", "095 %"}));
        QCOMPARE(a.Zeile(1),
                 (QStringList{"02", "20/01/2026", "-1.00 mV", "-58.710 mV/pH", "-58.520 mV/pH", "091 %"}));
        QVERIFY(a.page.frm_CalInt->isVisibleTo(&a.page));
        QCOMPARE(a.page.txb_CalInterval->text(), QStringLiteral("90"));
        QVERIFY(a.page.txb_CalInterval->isEnabled());
        // The interval write button stays off until the box is edited.
        QVERIFY(!a.page.btn_CalInterval_speichern->isEnabled());
        QVERIFY(a.page.btn_KalData_saveFile->isEnabled());
        QCOMPARE(a.page.KalAnzahl, 2);
        QCOMPARE(a.page.KalIntervall, 90);
        // A single progress caption; progress ends at 100 with nothing left open, and
        // TransferAktiv drops back to 0.
        QCOMPARE(fortschritt.captions, QStringList{TextFor(784)});
        QCOMPARE(fortschritt.staende.last(), 100);
        QCOMPARE(fortschritt.offen, 0);
        QCOMPARE(a.f.TransferAktiv, 0);
        QCOMPARE(a.geraet->parameters.value(0), quint16(0)); // back in the interval view
    }

    // The four-column layout is already set from the identity before the load, with heading 2
    // being the cell constant text.
    void conductivityColumns() {
        Aufbau a(LeitfaehigkeitId, 1);
        QCOMPARE(a.page.grd_KalData->columnCount(), 4);
        QCOMPARE(a.page.grd_KalData->horizontalHeaderItem(2)->text(), TextFor(794));
        a.page.btn_KalData_laden->click();
        QCOMPARE(a.Zeile(0), (QStringList{"01", "08/10/2025 14:30:00", "1.0000 1/cm", "1413 µS/cm"}));
    }

    // A failing step ends the read with the error-point message; the pages keep what they had.
    void failingStep_data() {
        QTest::addColumn<int>("nach"); // the request (counted from 1) that fails
        QTest::addColumn<int>("punkt");
        QTest::addColumn<bool>("rahmen"); // interval frame shown afterwards
        QTest::addColumn<int>("zeilen");  // rows afterwards (the earlier read had 1)
        QTest::newRow("interval view") << 1 << 1 << false << 1;
        QTest::newRow("interval") << 2 << 1 << false << 1;
        QTest::newRow("history view") << 3 << 1 << true << 1;
        QTest::newRow("count") << 4 << 2 << true << 1;
        // With the record added before the read there are two records, so the read makes 5 + 2·8 +
        // 1 = 22 requests, and this row fails the last one, the closing switch back to view 0.
        // Both rows are already filled, which is why 2 rows remain and the save button is enabled.
        QTest::newRow("closing") << 5 + 1 + 2 * 8 << 100 << true << 2;
    }
    void failingStep() {
        QFETCH(int, nach);
        QFETCH(int, punkt);
        QFETCH(bool, rahmen);
        QFETCH(int, zeilen);
        // A first read shows the frame and fills a row. Zuruecksetzen and one row then stand in
        // for an earlier state, and clearing the log makes the request counting start at zero.
        Aufbau a(PhId, 1);
        a.page.btn_KalData_laden->click();
        a.page.Zuruecksetzen();
        a.page.grd_KalData->setRowCount(1);
        a.geraet->calibration->add(Zweite, 1, 2, 3, 4);
        a.sim.bus.clearLog();
        int gezaehlt = 0;
        // After request nach−1 is logged, the parameter of request nach is forced to fail. For
        // example, nach = 3 looks up 256 and breaks the switch to view 2; positions beyond the
        // list default to 256, the closing write.
        a.sim.bus.onRequest = [&](const SimBus::LogEntry&) {
            if (++gezaehlt == nach - 1) {
                const auto naechste = QList<int>{256, 2, 256, 1, 2}.value(nach - 1, 256);
                a.geraet->forceParameter(naechste, -41, true);
            }
        };
        // The first request has no earlier request to hook, so its failure is forced before the
        // click.
        if (nach == 1)
            a.geraet->forceParameter(256, -41, true);
        a.page.btn_KalData_laden->click();
        QCOMPARE(a.meldungen.texts(), QStringList{QStringLiteral("Fehler -41 bei ErrPoint %1").arg(punkt)});
        QCOMPARE(a.meldungen.messages[0].title, QStringLiteral("KalData_laden"));
        QCOMPARE(a.meldungen.messages[0].icon, MeldungSymbol::Fehler);
        // The read stops at the failing request, so exactly nach requests are logged.
        QCOMPARE(a.sim.bus.requests(Anfrage::Parameter).size(), nach);
        QCOMPARE(a.page.frm_CalInt->isVisibleTo(&a.page), rahmen);
        QCOMPARE(a.page.grd_KalData->rowCount(), zeilen);
        QCOMPARE(a.page.btn_KalData_saveFile->isEnabled(), punkt == 100);
    }

    // A read that finds no records removes the rows but keeps the six pH headings, turns saving
    // off and shows no message.
    void noRecordsEmptiesTheRows() {
        Aufbau a(PhId, 2);
        a.page.btn_KalData_laden->click();
        QCOMPARE(a.page.grd_KalData->rowCount(), 2);
        a.geraet->calibration->records.clear();
        a.page.btn_KalData_laden->click();
        QCOMPARE(a.page.grd_KalData->rowCount(), 0);
        QCOMPARE(a.page.grd_KalData->columnCount(), 6);
        QCOMPARE(a.page.grd_KalData->horizontalHeaderItem(5)->text(), TextFor(788));
        QVERIFY(!a.page.btn_KalData_saveFile->isEnabled());
        QVERIFY(a.meldungen.messages.isEmpty());
    }

    // Record 32 would read parameters from 258 on: writes with whatever the value holds.
    void moreThan31RecordsReadsThe31() {
        // With record base b = 2 + 8·(r−1), record 31 reads 243 to 250; record 32 would reach 258,
        // the number written as the interval in intervalWrite. The read therefore stops at 31 and
        // reports 40 against 31 with an information icon.
        Aufbau a(PhId, 40);
        ProgressRecorder fortschritt;
        a.page.btn_KalData_laden->click();
        QCOMPARE(a.page.grd_KalData->rowCount(), 31);
        QCOMPARE(a.Zelle(30, 0), QStringLiteral("31"));
        QStringList schreib;
        // Only the three view switches may be writes; nothing at 258 or above is sent for the
        // extra records.
        for (const auto& e : a.sim.bus.requests(Anfrage::Parameter)) {
            if (e.valueIn >= 256)
                schreib << QStringLiteral("%1/%2").arg(e.valueIn).arg(e.numberIn);
        }
        QCOMPARE(schreib, (QStringList{"256/0", "256/2", "256/0"}));
        QCOMPARE(a.meldungen.texts(), QStringList{TextFor(495).arg(40).arg(31)});
        QCOMPARE(a.meldungen.messages[0].icon, MeldungSymbol::Information);
        // Progress never passes 100, although the instrument reports 40 records.
        QVERIFY(*std::max_element(fortschritt.staende.begin(), fortschritt.staende.end()) <= 100);
    }

    void failingFieldShowsDashesAndGoesOn() {
        Aufbau a(PhId, 2);
        // These forced failures carry no third argument; unlike failingStep, they give a per-field
        // message instead of ending the read.
        a.geraet->forceParameter(10 + 5, -41); // record 2 (b = 10), asymmetry
        a.geraet->forceParameter(3, -41);      // record 1, date
        a.page.btn_KalData_laden->click();
        // The messages follow the read order (record 1 before record 2), not the order in which
        // the failures were forced, and they carry no icon.
        QCOMPARE(a.meldungen.texts(), (QStringList{"Fehler -41 bei 1", "Fehler -41 bei 2"}));
        QCOMPARE(a.meldungen.messages[0].icon, MeldungSymbol::Keins);
        QCOMPARE(a.Zeile(0),
                 (QStringList{"01", "---", "15.00 mV", "-59.160 mV/pH", "-58.940 mV/pH", "095 %"}));
        QCOMPARE(a.Zelle(1, 2), QStringLiteral("---"));
        QCOMPARE(a.Zelle(1, 3), QStringLiteral("-58.710 mV/pH"));
        QVERIFY(a.page.btn_KalData_saveFile->isEnabled());
    }

    // One record means 5 + 8 + 1 = 14 requests; k answers are given before the connection is lost,
    // so every request position is tried once.
    void lostInstrumentAtEveryRequest() {
        const int anzahl = 5 + 8 + 1;
        for (int k = 0; k < anzahl; ++k) {
            Aufbau a(PhId, 1);
            ProgressRecorder fortschritt;
            a.geraet->answersLeft = k;
            a.page.btn_KalData_laden->click();
            const QString fall = QStringLiteral("after %1").arg(k);
            QVERIFY2(a.meldungen.texts() == QStringList{TextFor(703)}, qPrintable(fall));
            const auto log = a.sim.bus.log();
            // The log ends at the request that lost the connection; after that, the base address,
            // transfer flag and progress must all be reset.
            QCOMPARE(log.size(), k + 1);
            QVERIFY2(Status::IstVerbindungVerloren(log.last().status), qPrintable(fall));
            QCOMPARE(a.f.Basisadresse, 0);
            QCOMPARE(a.f.TransferAktiv, 0);
            QCOMPARE(fortschritt.offen, 0);
        }
    }

    // The chart's series from the grid's cells: rows in date order, x in days from the earliest
    // date, cells without a value and rows without a date left out; one record and equal dates
    // give finite points.
    void chartSeries_data() {
        QTest::addColumn<QList<QStringList>>("zeilen");
        QTest::addColumn<QVector<std::optional<double>>>("daten");
        QTest::addColumn<QString>("erwartet"); // per series "x:y x:y", series joined by " | "
        using Daten = QVector<std::optional<double>>;
        const QStringList a{"01", "d", "15.00 mV", "-59.160 mV/pH", "-58.940 mV/pH", "095 %"};
        const QStringList b{"02", "d", "-1.00 mV", "-58.710 mV/pH", "-58.520 mV/pH", "091 %"};
        const QStringList luecken{"03", "d", "---", "", "-58.000 mV/pH", "090 %"};
        // Row b has the later day, so the rows are sorted to a, b and b lands at 46042 − 45938.5 =
        // 103.5 days.
        QTest::newRow("date order") << QList<QStringList>{b, a} << Daten{46042.0, 45938.5}
                                    << "0:15 103.5:-1 | 0:-59.16 103.5:-58.71 | 0:-58.94 103.5:-58.52";
        QTest::newRow("one record") << QList<QStringList>{a} << Daten{45938.5}
                                    << "0:15 | 0:-59.16 | 0:-58.94";
        QTest::newRow("equal dates keep the row order")
            << QList<QStringList>{a, b} << Daten{45938.5, 45938.5}
            << "0:15 0:-1 | 0:-59.16 0:-58.71 | 0:-58.94 0:-58.52";
        // "---" and "" are skipped per cell: the third row still adds its second slope at x = 2.
        QTest::newRow("cells without a value") << QList<QStringList>{a, luecken} << Daten{45938.5, 45940.5}
                                               << "0:15 | 0:-59.16 | 0:-58.94 2:-58";
        // A date of nullopt or -1e9 drops its row, leaving only b, which becomes x = 0.
        QTest::newRow("rows without a date")
            << QList<QStringList>{a, b, luecken} << Daten{std::nullopt, 45940.5, -1e9}
            << "0:-1 | 0:-58.71 | 0:-58.52";
        // Three series are always returned, so no rows gives three empty strings joined by " | ".
        QTest::newRow("no rows") << QList<QStringList>{} << Daten{} << " |  | ";
    }
    void chartSeries() {
        QFETCH(QList<QStringList>, zeilen);
        QFETCH(QVector<std::optional<double>>, daten);
        QFETCH(QString, erwartet);
        LocaleGuard englisch(QLocale(QLocale::English, QLocale::UnitedKingdom));
        const Kalibrierung::Verlauf v =
            Kalibrierung::Verlaufsreihen(zeilen, daten, Kalibrierung::Verlaufsspalten(false));
        QStringList reihen;
        for (const QVector<QPointF>& reihe : v.reihen) {
            QStringList punkte;
            for (const QPointF& p : reihe) {
                // A single record or equal dates give a zero date span; the points must still be
                // finite.
                QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
                punkte << QStringLiteral("%1:%2").arg(p.x()).arg(p.y());
            }
            reihen << punkte.join(u' ');
        }
        QCOMPARE(reihen.join(QStringLiteral(" | ")), erwartet);
    }

    // Beside the grid: the pH history (asymmetry above, both slopes below) and the conductivity
    // history (cell constant, calibration value), read in a German locale; a new read replaces
    // the chart, one without records empties it.
    void chartBesideTheGrid() {
        Aufbau a(PhId, 2);
        // Set after the bench is built, so the reads below run under a German locale.
        LocaleGuard deutsch(QLocale(QLocale::German, QLocale::Germany));
        const auto* oben = a.page.findChild<KurvenPlot*>(QStringLiteral("pic_KalVerlauf(0)"));
        const auto* unten = a.page.findChild<KurvenPlot*>(QStringLiteral("pic_KalVerlauf(1)"));
        QVERIFY(oben && unten);
        // Before a read, the upper chart already holds one empty series.
        QCOMPARE(oben->Reihen().size(), 1);
        QVERIFY(oben->Reihen()[0].punkte.isEmpty());
        a.page.btn_KalData_laden->click();
        // daysTo counts calendar days (104 from 8 Oct 2025 to 20 Jan 2026), and Erste starts at
        // 14:30, so the second point lies at 104 − 14.5/24 ≈ 103.396.
        const double tage = Erste.daysTo(Zweite) - 14.5 / 24; // from 14:30
        QCOMPARE(oben->Reihen()[0].name, TextFor(785));
        QCOMPARE(oben->Reihen()[0].punkte, (QVector<QPointF>{{0, 15.0}, {tage, -1.0}}));
        QCOMPARE(oben->TitelX(), TextFor(909));
        QCOMPARE(oben->TitelY(), QStringLiteral("mV"));
        QCOMPARE(unten->Reihen().size(), 2);
        QCOMPARE(unten->Reihen()[0].name, TextFor(786));
        QCOMPARE(unten->Reihen()[0].punkte, (QVector<QPointF>{{0, -59.16}, {tage, -58.71}}));
        QCOMPARE(unten->Reihen()[1].name, TextFor(787));
        QCOMPARE(unten->Reihen()[1].punkte, (QVector<QPointF>{{0, -58.94}, {tage, -58.52}}));
        QCOMPARE(unten->TitelY(), QStringLiteral("mV/pH"));

        // A read without records empties the points but keeps the series, so index 1 of the lower
        // chart is still valid.
        a.geraet->calibration->records.clear();
        a.page.btn_KalData_laden->click();
        QVERIFY(oben->Reihen()[0].punkte.isEmpty() && unten->Reihen()[1].punkte.isEmpty());

        Aufbau l(LeitfaehigkeitId, 1);
        l.page.btn_KalData_laden->click();
        // The charts are looked up again on the conductivity page; the earlier pointers belong to
        // the pH page.
        oben = l.page.findChild<KurvenPlot*>(QStringLiteral("pic_KalVerlauf(0)"));
        unten = l.page.findChild<KurvenPlot*>(QStringLiteral("pic_KalVerlauf(1)"));
        QCOMPARE(oben->Reihen()[0].name, TextFor(794));
        QCOMPARE(oben->Reihen()[0].punkte, (QVector<QPointF>{{0, 1.0}}));
        QCOMPARE(unten->Reihen().size(), 1);
        QCOMPARE(unten->Reihen()[0].name, TextFor(795));
        QCOMPARE(unten->Reihen()[0].punkte, (QVector<QPointF>{{0, 1413.0}}));
        QCOMPARE(unten->TitelY(), QStringLiteral("µS/cm"));
        // One record: the axes get a range of their own; the dates label the ticks.
        l.page.resize(900, 600);
        // Rendering at a real size runs the paint path for a single point; a null pixmap would
        // mean the page could not be drawn.
        QVERIFY(!l.page.grab().isNull());
    }

    void intervalValidation_data() {
        QTest::addColumn<quint32>("id");
        QTest::addColumn<bool>("deutsch");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("wert"); // KalIntervall afterwards; -1: invalid, the button disabled
        const quint32 ph = PhId;
        const quint32 leit = LeitfaehigkeitId;
        QTest::newRow("400 conductivity") << leit << false << "400" << 400;
        QTest::newRow("400 pH") << ph << false << "400" << -1;
        QTest::newRow("365 pH") << ph << false << "365" << 365;
        QTest::newRow("730 conductivity") << leit << false << "730" << 730;
        QTest::newRow("731 conductivity") << leit << false << "731" << -1;
        QTest::newRow("0") << ph << false << "0" << 0;
        QTest::newRow("12.5") << leit << false << "12.5" << -1;
        QTest::newRow("12,5 de") << leit << true << "12,5" << -1;
        QTest::newRow("-1") << leit << false << "-1" << -1;
        QTest::newRow("abc") << leit << false << "abc" << -1;
        QTest::newRow("empty") << leit << false << "" << -1;
        QTest::newRow("12,0 de") << ph << true << "12,0" << 12;
    }
    void intervalValidation() {
        QFETCH(quint32, id);
        QFETCH(bool, deutsch);
        QFETCH(QString, text);
        QFETCH(int, wert);
        // No records are needed: the load only has to enable the box and read the interval limit.
        Aufbau a(id, 0);
        // The locale decides the decimal separator: "12,0" is taken as 12 in German, while "12.5"
        // and "12,5" are refused as non-whole numbers.
        LocaleGuard g(deutsch ? QLocale(QLocale::German, QLocale::Germany) : QLocale(QLocale::English));
        a.page.btn_KalData_laden->click();
        // Setting 7 first gives a known accepted value, so a rejected text can be seen to leave
        // KalIntervall at 7.
        a.page.txb_CalInterval->setText(QStringLiteral("7"));
        a.page.txb_CalInterval->setText(text);
        QCOMPARE(a.page.btn_CalInterval_speichern->isEnabled(), wert >= 0);
        QCOMPARE(a.page.KalIntervall, wert >= 0 ? wert : 7);
    }

    void intervalWrite_data() {
        QTest::addColumn<int>("hoechstens");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("meldungen");
        QTest::newRow("taken") << 730 << "400" << QStringList{};
        // The page accepted 400 under the 730 limit it read, but the instrument now clamps the
        // value to 300. The page reports -44 at ErrPoint 1 and shows the stored 300.
        QTest::newRow("clamped") << 300 << "300" << QStringList{"Fehler -44 bei ErrPoint 1"};
    }
    void intervalWrite() {
        QFETCH(int, hoechstens);
        QFETCH(QString, box);
        QFETCH(QStringList, meldungen);
        Aufbau a(LeitfaehigkeitId, 0);
        a.page.btn_KalData_laden->click();
        // Lowered after the read, so the page's own validation still lets 400 through and only the
        // instrument limits it.
        a.geraet->calibration->maxInterval = hoechstens;
        a.page.txb_CalInterval->setText(QStringLiteral("400"));
        a.sim.bus.clearLog();
        a.page.btn_CalInterval_speichern->click();
        // Only two requests are made: the switch to view 0 and the write of 400 to 258.
        QCOMPARE(a.Anfragen(), (QStringList{"256/0", "258/400"}));
        QCOMPARE(a.page.txb_CalInterval->text(), box);
        QCOMPARE(a.geraet->calibration->interval, box.toInt());
        QCOMPARE(a.meldungen.texts(), meldungen);
        if (!meldungen.isEmpty()) {
            QCOMPARE(a.meldungen.messages[0].title, QStringLiteral("KalData_speichern"));
            QCOMPARE(a.meldungen.messages[0].icon, MeldungSymbol::Fehler);
        }
    }

    // When the view switch fails, the interval is never sent and the box keeps the typed 400.
    void intervalWriteRefusedAtTheView() {
        Aufbau a(LeitfaehigkeitId, 0);
        a.page.btn_KalData_laden->click();
        a.page.txb_CalInterval->setText(QStringLiteral("400"));
        a.geraet->forceParameter(256, -41, true);
        a.sim.bus.clearLog();
        a.page.btn_CalInterval_speichern->click();
        QCOMPARE(a.Anfragen(), QStringList{"256/0"});
        QCOMPARE(a.meldungen.texts(), QStringList{"Fehler -41 bei ErrPoint 1"});
        QCOMPARE(a.page.txb_CalInterval->text(), QStringLiteral("400"));
    }

    // A pH history of two records against the hand-written file: four header lines, then the
    // heading row and the rows, every cell padded to its print zone and followed by a TAB.
    void historyFile() {
        // Keeps the clock fixed for the whole save, so the written file can match the stored one
        // byte for byte.
        TestClock uhr;
        Aufbau a(PhId, 2);
        LocaleGuard englisch(QLocale(QLocale::English, QLocale::UnitedStates));
        a.page.btn_KalData_laden->click();
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("history.txt"));
        QStringList dialoge;
        // The responder records each dialog's arguments and answers with the temporary path. The
        // expected record shows a save dialog with title TextFor(6), filter TextFor(407) and an
        // empty start.
        SetzeDateiDialogResponder(
            [&](bool speichern, const QString& titel, const QString& filter, const QString& start) {
                dialoge << QStringLiteral("%1|%2|%3|%4").arg(speichern).arg(titel, filter, start);
                return pfad;
            });
        a.page.btn_KalData_saveFile->click();
        QCOMPARE(dialoge, QStringList{QStringLiteral("1|%1|%2|").arg(TextFor(6), TextFor(407))});
        QCOMPARE(Lesen(pfad), Lesen(QStringLiteral(KDX_FILES_FIXTURES "/phhistory.txt")));
        // The chosen path is remembered in Filename.
        QCOMPARE(a.f.Filename, pfad);
        QVERIFY(a.meldungen.messages.isEmpty());
    }

    void conductivityFileIsWindows1252() {
        TestClock uhr;
        Aufbau a(LeitfaehigkeitId, 1);
        a.page.btn_KalData_laden->click();
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("history.txt"));
        // Calls the save directly, bypassing the dialog; 0 means success.
        QCOMPARE(a.page.pHHistorieSpeichern(pfad), 0);
        // µ is written as the single byte 0xB5, not as its two-byte UTF-8 form.
        QVERIFY(Lesen(pfad).contains("1413 \xB5S/cm"));
    }

    // A save that cannot complete keeps the old file byte for byte (the name leaves no room for
    // the save file's temporary name beside it).
    void failingSaveKeepsTheOldFile() {
        QTemporaryDir ordner;
        // 250 h characters plus ".txt" make a 254-character name.
        const QString pfad = ordner.filePath(QString(250, u'h') + QStringLiteral(".txt"));
        {
            QFile alt(pfad);
            QVERIFY(alt.open(QIODevice::WriteOnly));
            alt.write("old contents");
        }
        Aufbau a(PhId, 2);
        a.page.btn_KalData_laden->click();
        QCOMPARE(a.page.pHHistorieSpeichern(pfad), Laufzeitfehler::PfadZugriffsfehler);
        QCOMPARE(a.meldungen.texts(), QStringList{Laufzeitfehler::Meldungstext(75)});
        QCOMPARE(a.meldungen.messages[0].title, TextFor(6));
        QCOMPARE(a.meldungen.messages[0].icon, MeldungSymbol::Fehler);
        QCOMPARE(Lesen(pfad), QByteArray("old contents"));
        // Only the old file remains, so no temporary file is left behind.
        QCOMPARE(QDir(ordner.path()).entryList(QDir::Files).size(), 1);
    }

    // A disk that fills up during the save fails it the same way.
    void fullDiskKeepsTheOldFile() {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("history.txt"));
        {
            QFile alt(pfad);
            QVERIFY(alt.open(QIODevice::WriteOnly));
            alt.write("old contents");
        }
        Aufbau a(PhId, 2);
        a.page.btn_KalData_laden->click();
        int ergebnis = 0;
        {
            // The size limit is scoped to the save call, so it no longer applies when the files
            // are read afterwards.
            const DateigroessenGrenze vollePlatte(64);
            ergebnis = a.page.pHHistorieSpeichern(pfad);
        }
        QCOMPARE(ergebnis, Laufzeitfehler::PfadZugriffsfehler);
        QCOMPARE(a.meldungen.texts(), QStringList{Laufzeitfehler::Meldungstext(75)});
        QCOMPARE(a.meldungen.messages[0].title, TextFor(6));
        QCOMPARE(Lesen(pfad), QByteArray("old contents"));
        // Hidden files are listed too, so a leftover hidden temporary file would break the
        // equality.
        QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"history.txt"});
    }

    // Rows 3 to 5 selected downward or upward copy the same: headings and three rows.
    void copy_data() {
        QTest::addColumn<int>("anfang");
        QTest::addColumn<int>("ende");
        QTest::newRow("down") << 2 << 4;
        QTest::newRow("up") << 4 << 2;
    }
    void copy() {
        QFETCH(int, anfang);
        QFETCH(int, ende);
        // Six conductivity records give rows 0 to 5, so rows 2 to 4 exist.
        Aufbau a(LeitfaehigkeitId, 6);
        a.page.btn_KalData_laden->click();
        QTableWidget* grid = a.page.grd_KalData;
        // The selection runs from its anchor to the current row.
        grid->setCurrentCell(anfang, 1);
        grid->setRangeSelected(QTableWidgetSelectionRange(qMin(anfang, ende), 0, qMax(anfang, ende), 3),
                               true);
        // NoUpdate moves the current cell without touching the selection, making ende the moving
        // end and anfang the anchor.
        grid->setCurrentCell(ende, 1, QItemSelectionModel::NoUpdate);
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        // Every cell, headings included, is followed by a TAB and every line ends in CRLF; rows
        // appear top to bottom whichever way the selection ran.
        const QString koepfe =
            TextFor(908) + "\t" + TextFor(909) + "\t" + TextFor(794) + "\t" + TextFor(795) + "\t\r\n";
        QString erwartet = koepfe;
        for (int r = 2; r <= 4; ++r)
            erwartet += a.Zeile(r).join(u'\t') + "\t\r\n";
        QCOMPARE(QGuiApplication::clipboard()->text(), erwartet);
        // The first copied row is grid row 2, numbered "03".
        QVERIFY(erwartet.contains(QStringLiteral("\r\n03\t")));
        QVERIFY(erwartet.endsWith(QStringLiteral("µS/cm\t\r\n")));
    }
};

// Creates the application object that the widgets and the clipboard need, and runs every private
// slot as a test.
QTEST_MAIN(CalibrationHistoryPageTest)
#include "tst_calibrationhistorypage.moc"
