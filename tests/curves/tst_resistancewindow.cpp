// The resistance curve page in its instrument window: the demo thermometer's session, and the
// window during a curve read at a blocking bus latency.
#include "../window/WindowTestSupport.h"

#include "base/Einstellungen.h"
#include "base/Globales.h"
#include "base/Product.h"
#include "bus/BusFaden.h"
#include "bus/RequestCodes.h"
#include "curves/resistance/ResistanceCurvePage.h"
#include "curves/resistance/model/Konstanten.h"
#include "sim/DemoBus.h"
#include "sim/SimThermometer.h"
#include "window/model/FamilyTable.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {
// Builds a simulated instrument at the given base address, with a user curve stored through
// PutUserCurve at 0.05 and a fixed date, switch word parameters[0] set to 4, and zero offset and
// scale on channel 0.
SimInstrument Thermometer(int adresse) {
    SimInstrument i;
    i.baseAddress = adresse;
    i.identity = 0x32500000;
    i.version = 15;
    i.parameters[0] = 4;
    PutUserCurve(i, 0.05, QDateTime(QDate(2026, 1, 24), QTime(9, 30)));
    i.channels[0].offset.value = 0.0;
    i.channels[0].scale.value = 0.0;
    return i;
}

// The dynamic_cast yields null when the page at that tab is not a ResistanceCurvePage, which the
// callers check with QVERIFY.
ResistanceCurvePage* Kurvenseite(frm_KDX* w) {
    return dynamic_cast<ResistanceCurvePage*>(w->SeiteBei(Seite::Userkurve));
}

// Counts red foreground cells in columns 1 and 2 only, so each row adds 0 to 2 to the result.
int RoteZellen(QTableWidget* t) {
    int n = 0;
    for (int z = 0; z < t->rowCount(); ++z) {
        for (int s = 1; s <= 2; ++s)
            n += t->item(z, s)->foreground().color() == QColor(Qt::red);
    }
    return n;
}

// Posts the press and release instead of sending them, so they wait in the queue and take effect
// only when an event loop next processes events.
void Klicken(QWidget* knopf) {
    const QPoint mitte = knopf->rect().center();
    QCoreApplication::postEvent(knopf,
                                new QMouseEvent(QEvent::MouseButtonPress, mitte, knopf->mapToGlobal(mitte),
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(knopf,
                                new QMouseEvent(QEvent::MouseButtonRelease, mitte, knopf->mapToGlobal(mitte),
                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}
} // namespace

class ResistanceWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Drives the demo bus thermometer through loading, switching the curve, writing a standard
    // curve and reading it back.
    void demoThermometerSession() {
        WindowBench bench;
        BaueDemobus(bench.sim.bus);
        bench.sim.bus.logRequests = true;
        frm_KDX* w = bench.Oeffne(1, QStringLiteral("thermometer"));
        QVERIFY(w->Register->isTabVisible(Seite::Userkurve));
        ResistanceCurvePage* s = Kurvenseite(w);
        QVERIFY(s);
        QVERIFY(!w->BenutzertabelleHatPunkte());
        bench.mdi->Arbeitsbereich()->setActiveSubWindow(w);
        QVERIFY(!bench.mdi->KnopfAktiv(3));

        w->Register->setCurrentIndex(Seite::Userkurve);
        // Selecting the tab is what loads the table; before this BenutzertabelleHatPunkte was
        // false and print was inactive.
        QCOMPARE(s->grd_41DatenEdit->rowCount(), 50);
        QCOMPARE(s->grd_41DatenEdit->item(16, 1)->text(), QStringLiteral("100.05000"));
        QCOMPARE(RoteZellen(s->grd_41DatenEdit), 0);
        QVERIFY(w->BenutzertabelleHatPunkte());
        // Tool-bar button 3 (print) follows the table's points at once.
        QVERIFY(bench.mdi->KnopfAktiv(3));
        QVERIFY(!s->lbl_41LastChange->isHidden());

        // Standard curve and back: only the switch word changes, nothing is read again.
        SimInstrument* t = bench.sim.bus.instrumentAtBase(1);
        // Clearing the log limits the Parameter count below to the two switch clicks.
        bench.sim.bus.clearLog();
        QTest::mouseClick(s->opt_41User[1], Qt::LeftButton);
        QCOMPARE(t->parameters.value(0), 0);
        QVERIFY(!s->btn_41Pt100EN->isEnabled());
        QTest::mouseClick(s->opt_41User[0], Qt::LeftButton);
        QCOMPARE(t->parameters.value(0), 4);
        // The two clicks together give four Parameter requests, and no other request kind is
        // checked.
        QCOMPARE(bench.sim.bus.requests(Anfrage::Parameter).size(), 4);

        // The standard curve, written and read back unchanged with a new date.
        s->btn_41Pt100EN->click();
        // Right after the standard curve is loaded, 50 cells show red until the curve is written.
        QCOMPARE(RoteZellen(s->grd_41DatenEdit), 50);
        bench.clock.current = QDateTime(QDate(2026, 3, 6), QTime(10, 45));
        // The queued Ja answers confirmation text 771, which the write shows before it proceeds.
        bench.messages.answers = {MeldungAntwort::Ja};
        s->btn_41CopyEditToKDX->click();
        QCOMPARE(bench.messages.texts(), QStringList{TextFor(771)});
        // The expected label is derived from the fake clock set just above, not from the real
        // time.
        const QString datum = AenderungsdatumText(DatumZuTagen(bench.clock.current));
        QCOMPARE(s->lbl_41LastChange->text(), datum);
        // Captures the rows as written so the read back can be compared against them row for row.
        const QVector<Zeilentexte> geschrieben = s->Punktzeilen();
        s->btn_41UserTabOpen->click();
        QCOMPARE(s->Punktzeilen(), geschrieben);
        QCOMPARE(s->grd_41DatenEdit->item(0, 1)->text(), QStringLiteral("18.52008"));
        QCOMPARE(RoteZellen(s->grd_41DatenEdit), 0);
        QCOMPARE(s->lbl_41LastChange->text(), datum);
    }

    // At a blocking latency the read keeps the window served: the timer never polls this
    // instrument nor, between two of the read's requests, the other one; a click on the write
    // button never arrives and the window does not close.
    void readAtLatency() {
        WindowBench bench;
        bench.sim.bus.addInstrument(Thermometer(1));
        // A second instrument at address 5 gives the timer something else to poll during the read.
        bench.Instrument(5, 0x34100000);
        frm_KDX* w = bench.Oeffne(1, QStringLiteral("A"));
        bench.Oeffne(5, QStringLiteral("B"));
        ResistanceCurvePage* s = Kurvenseite(w);
        w->Register->setCurrentIndex(Seite::Userkurve);
        // Loading the standard curve fills the grid, which enables the write button that the
        // callback clicks.
        s->btn_41Pt100EN->click();
        QVERIFY(s->btn_41CopyEditToKDX->isEnabled());

        bench.sim.bus.clearLog();
        // With 20 ms per request and a 40 ms timer interval, the timer fires several times while
        // the read is running.
        bench.sim.bus.latencyMs = 20;
        bench.mdi->Timer()->setInterval(40);
        bench.mdi->Timer()->start();
        bool geposted = false;
        // Runs on every bus request but acts once, on the first Parameter request to address 1
        // whose rounded valueIn is at least 30, so the click and close are posted partway through
        // the read.
        bench.sim.bus.onRequest = [&](const SimBus::LogEntry& e) {
            if (geposted || e.address != 1 || e.code != Anfrage::Parameter || qRound(e.valueIn) < 30)
                return;
            geposted = true;
            QVERIFY(s->btn_41CopyEditToKDX->isEnabled());
            Klicken(s->btn_41CopyEditToKDX);
            QCoreApplication::postEvent(w, new QCloseEvent);
        };
        s->btn_41UserTabOpen->click();
        // The callback is cleared before processEvents so that it cannot fire on any later
        // request.
        bench.sim.bus.onRequest = nullptr;
        bench.mdi->Timer()->stop();
        bench.sim.bus.latencyMs = 0;
        // Delivers whatever posted events are still queued, so the checks below see their full
        // effect.
        QCoreApplication::processEvents();

        QVERIFY(geposted);
        // No message means the write's confirmation never appeared, so the posted click did not
        // reach the button.
        QVERIFY(bench.messages.messages.isEmpty());
        QVERIFY(w->isVisible());
        QVERIFY(!KDXZustand[w->MyIndex()].Geschlossen);
        const auto log = bench.sim.bus.log();
        // Finds the first and last Parameter requests to address 1, which bound the read's span in
        // the log.
        qsizetype erste = -1, letzte = -1;
        for (qsizetype k = 0; k < log.size(); ++k) {
            if (log[k].address == 1 && log[k].code == Anfrage::Parameter) {
                if (erste < 0)
                    erste = k;
                letzte = k;
            }
        }
        // The other instrument's polling pauses for the run in both ways of calling.
        for (qsizetype k = erste; k <= letzte; ++k) {
            QVERIFY2(log[k].address != 1 || log[k].code == Anfrage::Parameter, "polled during its read");
            QVERIFY2(log[k].address != 5, "the other instrument was polled between two requests of the read");
        }
        // The read still completes with all 50 rows despite the posted click and close.
        QCOMPARE(s->grd_41DatenEdit->rowCount(), 50);
    }

    void startUpBuildsTheStandardGrid() {
        // Runs before the bench exists, so the final comparison depends on loading to put the
        // standard grid into Stuetzpunkte.
        StuetzpunkteWerkskalibrierschein();
        // Reset at 182 once the bench has gone out of scope, so the pointer does not stay set
        // after this test.
        StandardtabellenBauen = &StuetzpunkteStandard;
        {
            WindowBench bench;
            // Stored language and port: no start-up dialogs.
            Einstellungen::SchreibeText(Produktname(), QStringLiteral("International"),
                                        QStringLiteral("Language"), QStringLiteral("ENG"));
            Einstellungen::SchreibeText(Produktname(), QStringLiteral("Interface"), QStringLiteral("Port"),
                                        QStringLiteral("1"));
            bench.mdi->Laden();
            // Stops the timer inside the block, before the bench is destroyed.
            bench.mdi->Timer()->stop();
        }
        StandardtabellenBauen = {};
        QCOMPARE(Stuetzpunkte, StandardGitter());
    }
};

QTEST_MAIN(ResistanceWindowTest)
#include "tst_resistancewindow.moc"
