// The moisture curve page in an instrument window: the .REF wait keeps the timer off this
// instrument only, and its Cancel button is the one input that passes.
#include "../window/WindowTestSupport.h"

#include "MoistureBench.h"

#include "window/model/FamilyTable.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

QWidget* Fortschrittsfenster() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("frm_WaitProgress") && w->isVisible())
            return w;
    }
    return nullptr;
}

} // namespace

class MoistureWindowTest : public QObject {
    Q_OBJECT
private slots:
    void timerPollsOthersDuringTheWait() {
        WindowBench w;
        w.Instrument(1);
        SimInstrument feuchte = DemoFeuchtemesser();
        feuchte.refSettleMs = 9000;
        w.sim.bus.addInstrument(feuchte);
        w.Oeffne(1, QStringLiteral("Address 01"));
        frm_KDX* fenster = w.Oeffne(2, QStringLiteral("Address 02"));
        auto* reg = Control<QTabWidget>(fenster, QStringLiteral("Register"));
        reg->setCurrentIndex(Seite::Feuchtekurven);
        w.messages.clear();
        w.sim.bus.clearLog();
        // A timer tick comes due while the page waits for the instrument to settle.
        w.sim.bus.onRequest = [&](const SimBus::LogEntry& e) {
            if (e.address == 2 && e.code == 248)
                QTimer::singleShot(0, w.mdi.get(), [&] { w.mdi->TimerTick(); });
        };
        Control<QPushButton>(fenster, QStringLiteral("btn_465ReadR"))->click();
        w.sim.bus.onRequest = {};
        QVERIFY(w.messages.messages.isEmpty());
        QCOMPARE(Control<QLineEdit>(fenster, QStringLiteral("txb_465_Ist"))->text(), QStringLiteral("12.34"));

        const auto& log = w.sim.bus.log();
        int start = -1;
        int ende = -1;
        for (int k = 0; k < log.size(); ++k) {
            if (log[k].address == 2 && log[k].code == 248) {
                start = start < 0 ? k : start;
                ende = k;
            }
        }
        QVERIFY(start >= 0);
        int andere = 0;
        for (int k = start; k <= ende; ++k) {
            if (log[k].address == 1)
                ++andere;
            else
                QCOMPARE(log[k].code, 248);
        }
        // The other window was polled during the wait; how many of its requests fit in depends on
        // how soon the bus thread gets the processor on a loaded machine.
        QVERIFY2(andere >= 1, qPrintable(QString::number(andere)));
    }

    // The progress window's Cancel ends the wait; a click elsewhere meanwhile is dropped.
    void cancelButtonPassesTheInputFilter() {
        WindowBench w;
        SimInstrument feuchte = DemoFeuchtemesser();
        feuchte.refSettleMs = -1;
        w.sim.bus.addInstrument(feuchte);
        frm_KDX* fenster = w.Oeffne(2, QStringLiteral("Address 02"));
        Control<QTabWidget>(fenster, QStringLiteral("Register"))->setCurrentIndex(Seite::Feuchtekurven);
        auto* ist = Control<QLineEdit>(fenster, QStringLiteral("txb_465_Ist"));
        auto* soll = Control<QLineEdit>(fenster, QStringLiteral("txb_465_Soll"));
        ist->setText(QStringLiteral("3"));
        soll->setText(QStringLiteral("9"));
        w.messages.clear();
        w.sim.bus.clearLog();
        int polls = 0;
        bool abbrechenSichtbar = false;
        w.sim.bus.onRequest = [&](const SimBus::LogEntry& e) {
            if (e.code != 248 || e.valueIn != 8 || ++polls != 2)
                return;
            QWidget* fortschritt = Fortschrittsfenster();
            QVERIFY(fortschritt);
            auto* abbrechen = Control<QPushButton>(fortschritt, QStringLiteral("btn_cancel"));
            abbrechenSichtbar = abbrechen->isVisible() && abbrechen->text() == TextFor(201);
            QTest::mouseClick(Control<QPushButton>(fenster, QStringLiteral("btn_465GetRef")), Qt::LeftButton);
            QTest::mouseClick(abbrechen, Qt::LeftButton);
        };
        Control<QPushButton>(fenster, QStringLiteral("btn_465ReadR"))->click();
        w.sim.bus.onRequest = {};
        QVERIFY(abbrechenSichtbar);
        QCOMPARE(polls, 2);
        QVERIFY(w.messages.messages.isEmpty());
        QCOMPARE(ist->text(), QStringLiteral("3"));
        QCOMPARE(Control<QTableWidget>(fenster, QStringLiteral("grd_465Regression"))->rowCount(), 0);
        QVERIFY(!Fortschrittsfenster());
        // Afterwards the page works as before.
        Control<QPushButton>(fenster, QStringLiteral("btn_465GetRef"))->click();
        QCOMPARE(Control<QTableWidget>(fenster, QStringLiteral("grd_465Regression"))->rowCount(), 1);
    }
};

QTEST_MAIN(MoistureWindowTest)
#include "tst_moisturewindow.moc"
