// The material page in its instrument window: read-in on entry, the polling timer, the demo bus.
#include "WindowTestSupport.h"

#include "bus/RequestCodes.h"
#include "sim/DemoBus.h"
#include "widgets/ControlArray.h"
#include "window/model/FamilyTable.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {
// Looks the named control up on the Materialwahl page and stops the whole run with qFatal when it
// is absent, so every caller can use the pointer without a null check.
template <typename T> T* C(frm_KDX* w, const QString& name) {
    T* c = Control<T>(w->seiten[Seite::Materialwahl], name);
    if (!c)
        qFatal("control %s missing", qPrintable(name));
    return c;
}
// Returns radio button o of the option array, by the element name Feldelement builds from the base
// name and the index.
QRadioButton* Option(frm_KDX* w, int o) {
    return C<QRadioButton>(w, Feldelement("opt_46Materialwahl", o));
}
QComboBox* Favorit(frm_KDX* w, int k) {
    return C<QComboBox>(w, Feldelement("cmb_46Favorit", k));
}
} // namespace

class tst_MaterialWindow : public QObject {
    Q_OBJECT
private slots:
    // A polling tick that arrives while the page is still reading the instrument must not send
    // requests of its own, and it polls normally once the read is done.
    void timerSkipsTheWindowWhileThePageFills() {
        WindowBench bench;
        SimInstrument& i = bench.Instrument(5, 0x32700000, 11);
        // Both parameters are set before the window opens, so the read on entering the page finds
        // them already on the simulated instrument.
        i.parameters[12] = 10;
        i.parameters[17] = 2;
        frm_KDX* w = bench.Oeffne(5);
        QVERIFY(w->Register->isTabVisible(Seite::Materialwahl));
        // The log is cleared after the window opens, so the counts below hold only the requests
        // made by entering the page.
        bench.sim.bus.clearLog();
        int ticks = 0;
        // The hook runs on every bus request. On the first one it checks that the read is under
        // way and runs a timer tick inside it. If that tick polled, the log would hold more than
        // the 14 requests checked below.
        bench.sim.bus.onRequest = [&](const SimBus::LogEntry&) {
            if (ticks++ == 0) {
                QVERIFY(w->LesenAktiv());
                RunTick(*bench.mdi);
            }
        };
        w->Register->setCurrentIndex(Seite::Materialwahl);
        // The hook is removed before the next tick, so that tick is not run nested inside its own
        // requests.
        bench.sim.bus.onRequest = {};
        // The 14 parameter requests make up the whole log: the tick inside the read added nothing.
        QCOMPARE(bench.sim.bus.requests(Anfrage::Parameter).size(), 14);
        QCOMPARE(bench.sim.bus.log().size(), 14);
        QVERIFY(Option(w, 1)->isChecked());
        QVERIFY(!w->LesenAktiv());

        // Once the read has finished, one tick sends exactly one UhrLesen request.
        RunTick(*bench.mdi);
        QCOMPARE(bench.sim.bus.requests(Anfrage::UhrLesen).size(), 1);
    }

    void demoBusSession() {
        WindowBench bench;
        // BaueDemobus fills the bus with the demo instruments, and the window at base address 2
        // opens on one of them.
        BaueDemobus(bench.sim.bus);

        // The moisture meter with user curves: counts 8, 6, 4, 2 and 4 user curves (T = 20).
        frm_KDX* w = bench.Oeffne(2, QStringLiteral("moisture"));
        w->Register->setCurrentIndex(Seite::Materialwahl);
        QVERIFY(Option(w, 1)->isChecked());
        QCOMPARE(C<QComboBox>(w, "cmb_46Favoritenzahl")->currentText(), QStringLiteral("3"));
        QCOMPARE(Favorit(w, 0)->currentText(), QStringLiteral("h.  c"));
        QCOMPARE(Favorit(w, 1)->currentText(), QStringLiteral("b. 2"));
        QCOMPARE(Favorit(w, 2)->currentText(), QStringLiteral("usr. 1"));

        // With option 0 the favourite boxes are hidden. Going back to option 1 resets the
        // favourite count to 1, with only the first box enabled.
        QTest::mouseClick(Option(w, 0), Qt::LeftButton);
        QVERIFY(Option(w, 0)->isChecked());
        QVERIFY(Favorit(w, 0)->isHidden());
        QTest::mouseClick(Option(w, 1), Qt::LeftButton);
        QCOMPARE(C<QComboBox>(w, "cmb_46Favoritenzahl")->currentText(), QStringLiteral("1"));
        QVERIFY(Favorit(w, 0)->isEnabled() && !Favorit(w, 1)->isEnabled());
        // Choosing an entry writes at once. Parameters 17 and 18 of the instrument at base 2 then
        // hold 1 and 23, with no message shown.
        Favorit(w, 0)->setCurrentIndex(Favorit(w, 0)->findText(QStringLiteral("usr. 3")));
        QCOMPARE(Favorit(w, 0)->currentText(), QStringLiteral("usr. 3"));
        SimInstrument* feuchte = bench.sim.bus.instrumentAtBase(2);
        QCOMPARE(feuchte->parameters.value(17), quint16(1));
        QCOMPARE(feuchte->parameters.value(18), quint16(23));
        // On failure, the texts of any messages shown are printed, joined by '|'.
        QVERIFY2(bench.messages.messages.isEmpty(), qPrintable(bench.messages.texts().join(u'|')));

        // The material meter records: the timer finds the records, every change is refused.
        frm_KDX* m = bench.Oeffne(3, QStringLiteral("material"));
        // The tick runs before the page is entered, so the page already holds the state that the
        // polling found.
        RunTick(*bench.mdi);
        m->Register->setCurrentIndex(Seite::Materialwahl);
        QVERIFY(Option(m, 0)->isChecked());
        QVERIFY(bench.messages.messages.isEmpty());
        // The refused click shows text 748 under the window caption as title. It leaves option 0
        // checked and parameter 17 at 0.
        QTest::mouseClick(Option(m, 1), Qt::LeftButton);
        QCOMPARE(bench.messages.texts(), QStringList{TextFor(748)});
        QCOMPARE(bench.messages.messages[0].title, QStringLiteral("material"));
        QVERIFY(Option(m, 0)->isChecked());
        QCOMPARE(bench.sim.bus.instrumentAtBase(3)->parameters.value(17), quint16(0));
    }
};

QTEST_MAIN(tst_MaterialWindow)
#include "tst_materialwindow.moc"
