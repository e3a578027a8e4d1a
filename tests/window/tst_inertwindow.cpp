// A window without its instrument changes nothing on the bus, and no answer of an instrument
// (a lost connection, a channel count out of all reason, a missing identity) and no closing
// question lets a window reach another instrument or the closed port.
#include "WindowTestSupport.h"

#include "bus/KoralinDeklarationen.h"
#include "bus/RequestCodes.h"
#include "window/ClockPanel.h"
#include "window/model/FamilyTable.h"
#include "window/MeasurementsPanel.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <climits>

namespace {
// A channel with every alarm item and correction, writable.
SimChannel VollerKanal(double max) {
    SimChannel k;
    k.alarmOn.value = 1;
    k.alarmMin.value = 5.0;
    k.alarmMax.value = max;
    k.alarmDelay.value = 2;
    k.horn.value = 0;
    k.offset.value = 0.5;
    k.scale.value = 0.0;
    k.surface.value = 1.0;
    return k;
}

template <typename T = QWidget> T* C(QWidget* fenster, const QString& name) {
    T* w = Control<T>(fenster, name);
    if (!w)
        qFatal("control %s missing", qPrintable(name));
    return w;
}

// The user types into a box and leaves it.
void Eingeben(QWidget* fenster, const QString& name, const QString& text) {
    auto* box = C<QLineEdit>(fenster, name);
    box->setText(text);
    QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box, &weg);
}

QString Seiten(frm_KDX* w) {
    QString s;
    for (int k = 0; k < w->Register->count(); ++k) {
        if (w->Register->isTabVisible(k))
            s += QString::number(k);
    }
    return s;
}
} // namespace

class tst_InertWindow : public QObject {
    Q_OBJECT
private slots:
    // Instrument A at 1, a two-channel instrument B at 5. B is lost while its alarm and
    // correction rows are built: editing them must reach neither A (at 0 + 2 - 1 = 1) nor 0.
    void lostInstrumentWritesNowhere() {
        WindowBench bench;
        SimInstrument& a = bench.Instrument(1);
        a.channels = {VollerKanal(50.0)};
        a.powerOff.value = 30;
        SimInstrument& b = bench.Instrument(5);
        b.channels = {VollerKanal(60.0), VollerKanal(70.0)};
        b.powerOff.value = 20;
        bench.Oeffne(1, QStringLiteral("A"));
        frm_KDX* wb = bench.Oeffne(5, QStringLiteral("B"));
        wb->Register->setCurrentIndex(Seite::Alarm);
        wb->Register->setCurrentIndex(Seite::Weiteres);
        QVERIFY(C(wb, "txb_MaxAlarm(2)")->isEnabled());
        QVERIFY(C(wb, "txb_Offset(2)")->isEnabled());
        QVERIFY(bench.messages.messages.isEmpty());

        bench.sim.bus.instrumentAtBase(5)->answering = false;
        QVERIFY(!wb->LeseMesswerte());
        QCOMPARE(bench.messages.texts(), QStringList{TextFor(703)});
        QCOMPARE(wb->felder.Basisadresse, 0);
        bench.messages.clear();
        bench.sim.bus.clearLog();

        Eingeben(wb, "txb_MaxAlarm(2)", "99");
        Eingeben(wb, "txb_MinAlarm(1)", "1");
        Eingeben(wb, "txb_AlarmDelay(2)", "9");
        C<QCheckBox>(wb, "chk_AlarmAn(1)")->click();
        C<QCheckBox>(wb, "chk_AlarmHupe(2)")->click();
        Eingeben(wb, "txb_Offset(2)", "1.5");
        Eingeben(wb, "txb_Scale(1)", "0.5");
        Eingeben(wb, "txb_Poff", "45");
        QTest::mouseClick(wb->pic_Messungen->btn_Aktualisieren, Qt::LeftButton);
        wb->pic_Echtzeit->Gleichsetzen();
        // The page read-ins run on a page change and clear the rows.
        wb->Register->setCurrentIndex(Seite::Alarm);
        QVERIFY(C(wb, "txb_MaxAlarm(1)")->isHidden());
        wb->Register->setCurrentIndex(Seite::Weiteres);
        QVERIFY(C(wb, "txb_Offset(1)")->isHidden());

        QVERIFY2(bench.sim.bus.log().isEmpty(), qPrintable(QStringLiteral("request %1 to %2")
                                                               .arg(bench.sim.bus.log().value(0).code)
                                                               .arg(bench.sim.bus.log().value(0).address)));
        QVERIFY(bench.messages.messages.isEmpty());
        // The timer polls A alone.
        bench.mdi->TimerTick();
        for (const SimBus::LogEntry& e : bench.sim.bus.log()) {
            QCOMPARE(e.address, 1);
            QVERIFY(e.code == Anfrage::UhrLesen || e.code == Anfrage::LoggerDatensaetze);
        }
        QCOMPARE(*a.channels[0].alarmMax.value, 50.0);
        QCOMPARE(*a.channels[0].offset.value, 0.5);
        QCOMPARE(*a.powerOff.value, 30);
    }

    // The channel count of the logger read is brought into 1..255 before anything is sized by
    // it; the page read-ins then end at the first channel that does not answer.
    void channelCountOutOfAllReason_data() {
        QTest::addColumn<qint32>("gemeldet");
        QTest::newRow("5000") << 5000;
        QTest::newRow("INT_MAX - 1") << INT_MAX - 1;
        QTest::newRow("INT_MAX") << INT_MAX;
    }
    void channelCountOutOfAllReason() {
        QFETCH(qint32, gemeldet);
        WindowBench bench;
        SimInstrument& i = bench.Instrument(5);
        i.channels = {VollerKanal(60.0)};
        i.hasLogger = true;
        i.loggerOn = true;
        frm_KDX* w = bench.Oeffne(5);
        QCOMPARE(w->felder.Kanalzahl, 1);

        bench.sim.bus.instrumentAtBase(5)->reportedChannels = gemeldet;
        w->LeseLoggerzustand();
        QCOMPARE(w->felder.Kanalzahl, 255);
        QCOMPARE(w->felder.Nachkommastellen.size(), 256);
        QCOMPARE(w->felder.MessartTexte.size(), 256);

        bench.sim.bus.clearLog();
        w->Register->setCurrentIndex(Seite::Alarm);
        w->Register->setCurrentIndex(Seite::Weiteres);
        QVERIFY2(bench.sim.bus.log().size() < 40, qPrintable(QString::number(bench.sim.bus.log().size())));
        QVERIFY(bench.sim.bus.requestsTo(7, Anfrage::AlarmMinLesen).isEmpty());
        // The channel that answers still has its row.
        QVERIFY(!C(w, "txb_MaxAlarm(1)")->isHidden());
    }

    // While the closing question of a window with unsaved data is open, and after the user kept
    // the window, the timer sends nothing to the closed port and declares nothing lost.
    void closingKeepsTheTimerOffTheClosedPort() {
        WindowBench bench;
        bench.Instrument(5);
        frm_KDX* w = bench.Oeffne(5, QStringLiteral("kept"));
        KDXZustand[w->MyIndex()].Geaendert = true;
        bench.messages.answers = {MeldungAntwort::Ja}; // save on the page: the closing is cancelled
        int waehrendFrage = -1;
        bench.messages.onMessage = [&](const ScriptedMessages::Message& m) {
            if (m.text != TextFor(722))
                return;
            bench.sim.bus.clearLog();
            bench.mdi->TimerTick();
            waehrendFrage = bench.sim.bus.log().size();
        };
        QVERIFY(!bench.mdi->close());
        QCOMPARE(waehrendFrage, 0);
        QVERIFY(!bench.sim.bus.isOpen());

        bench.sim.bus.clearLog();
        bench.mdi->TimerTick();
        bench.mdi->TimerTick();
        QVERIFY(bench.sim.bus.log().isEmpty());
        QCOMPARE(bench.messages.texts(), QStringList{TextFor(722)});
        QVERIFY(w->isVisible());
        QVERIFY(!KDXZustand[w->MyIndex()].Geschlossen);
    }

    // An instrument that does not say what it is gets no pages of a guessed family: the failure
    // message, and the window stays open without an instrument.
    void failedIdentityLeavesTheWindowWithoutInstrument() {
        WindowBench bench;
        SimInstrument& i = bench.Instrument(5, 0x32800001);
        i.forcedStatus[Anfrage::Kennung] = -38;
        frm_KDX* w = bench.Oeffne(5, QStringLiteral("unknown"));
        QCOMPARE(bench.messages.texts(), QStringList{FehlerText(-38)});
        QCOMPARE(bench.messages.messages[0].title, QStringLiteral("unknown"));
        QCOMPARE(bench.messages.messages[0].icon, MeldungSymbol::Information);
        QVERIFY(w->isVisible());
        QCOMPARE(w->felder.Basisadresse, 0);
        QCOMPARE(Seiten(w), QStringLiteral("048"));
        QVERIFY(w->lbl_Typ->text().isEmpty());

        bench.sim.bus.clearLog();
        bench.mdi->TimerTick();
        w->Register->setCurrentIndex(Seite::Alarm);
        w->Register->setCurrentIndex(Seite::Weiteres);
        QVERIFY(bench.sim.bus.log().isEmpty());
    }

    // A refused channel count: one channel, the same kind of message, and the load goes on.
    void failedChannelCountReadsOneChannel() {
        WindowBench bench;
        SimInstrument& i = bench.Instrument(5, 0x32800001);
        i.channels.append(SimChannel{});
        i.forcedStatus[Anfrage::Kanalzahl] = -38;
        frm_KDX* w = bench.Oeffne(5, QStringLiteral("one"));
        QCOMPARE(bench.messages.texts(), QStringList{FehlerText(-38)});
        QCOMPARE(bench.messages.messages[0].title, QStringLiteral("one"));
        QCOMPARE(bench.messages.messages[0].icon, MeldungSymbol::Information);
        QCOMPARE(w->felder.Kanalzahl, 1);
        QCOMPARE(w->felder.Basisadresse, 5);
        QCOMPARE(Seiten(w), QStringLiteral("02348"));
    }
};

QTEST_MAIN(tst_InertWindow)
#include "tst_inertwindow.moc"
