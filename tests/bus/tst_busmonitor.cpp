// The bus monitor's recording: the ring keeps the last calls, and what it recorded of a window's
// load and of a curve write is what the instrument saw, in order.
#include "../curves/ResistanceBench.h"
#include "../window/WindowTestSupport.h"

#include "bus/Busfenster.h"
#include "bus/Busmitschnitt.h"
#include "bus/Mitschnittformat.h"

#include <QPushButton>
#include <QTest>

namespace {

// One exchange on the wire as both sides can tell it.
struct Austausch {
    int adresse = 0;
    int code = 0;
    int status = 0;
    int zahlEin = 0;
    int zahlAus = 0;
    double wertEin = 0.0;
    // The string flag marks a KLTransmitString call, and toString prints it as an S prefix.
    bool string = false;
    // The defaulted comparison lets QCOMPARE match two vectors field by field, and toString below
    // supplies the text QTest prints on a mismatch.
    bool operator==(const Austausch&) const = default;
};

// QTest picks this overload to print an Austausch in failure output. The qstrdup copy is handed to
// QTest, which frees it.
char* toString(const Austausch& a) {
    return qstrdup(qPrintable(QStringLiteral("%1%2@%3 -> %4 (%5/%6, %7)")
                                  .arg(a.string ? QStringLiteral("S") : QString())
                                  .arg(a.code)
                                  .arg(a.adresse)
                                  .arg(a.status)
                                  .arg(a.zahlEin)
                                  .arg(a.zahlAus)
                                  .arg(a.wertEin)));
}

// This takes the monitor's records after number nach and keeps only KLTransmit and
// KLTransmitString. From each it uses slot 1 of the number in and out and slot 0 of the value in.
// When fenster is given, it receives one caption per kept record, in the same order.
QVector<Austausch> Aufgezeichnet(quint64 nach, QStringList* fenster = nullptr) {
    QVector<Austausch> ergebnis;
    for (const BusAufrufEintrag& e : Mitschnitt().Seit(nach)) {
        const BusAufruf& a = e.aufruf;
        const bool string = a.funktion == BusFunktion::KLTransmitString;
        if (a.funktion != BusFunktion::KLTransmit && !string)
            continue;
        ergebnis << Austausch{a.adresse, a.code, a.ergebnis, a.ein[1], a.aus[1], a.wertEin[0], string};
        if (fenster)
            *fenster << BusfensterCaption(a.fenster);
    }
    return ergebnis;
}

// This builds the same shape from the simulator's own log, so the monitor's record can be compared
// with what the instrument received.
QVector<Austausch> Protokolliert(const SimBus& bus) {
    QVector<Austausch> ergebnis;
    for (const SimBus::LogEntry& e : bus.log())
        ergebnis << Austausch{e.address, e.code, e.status, e.numberIn, e.numberOut, e.valueIn, e.isString};
    return ergebnis;
}

// This is a bare KLTransmit record whose code doubles as its label in the ring tests.
BusAufruf Aufruf(qint32 code) {
    BusAufruf a;
    a.funktion = BusFunktion::KLTransmit;
    a.code = code;
    return a;
}

} // namespace

class tst_BusMonitor : public QObject {
    Q_OBJECT
private slots:
    void ringKeepsExactlyTheLastCalls_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("calls");
        QTest::newRow("fewer than it holds") << 5 << 3;
        QTest::newRow("full") << 5 << 5;
        QTest::newRow("past full twice") << 5 << 12;
        QTest::newRow("the program's ring")
            << Busmitschnitt::Standardgroesse << Busmitschnitt::Standardgroesse + 7;
    }
    void ringKeepsExactlyTheLastCalls() {
        QFETCH(int, size);
        QFETCH(int, calls);
        Busmitschnitt ring(size);
        for (int i = 1; i <= calls; ++i) {
            const QByteArray text = QByteArray::number(i);
            // Each call stores its own number as output bytes. With size 5 and 12 calls, the kept
            // entries are 8 to 12, from nummer = 12 - 5 + 1 + k.
            ring.Aufnehmen(Aufruf(i), nullptr, 0, reinterpret_cast<const quint8*>(text.constData()),
                           static_cast<int>(text.size()));
        }
        const QVector<BusAufrufEintrag> alle = ring.Seit();
        const int behalten = qMin(size, calls);
        QCOMPARE(alle.size(), behalten);
        for (int k = 0; k < behalten; ++k) {
            const int nummer = calls - behalten + 1 + k;
            QCOMPARE(alle[k].aufruf.nummer, quint64(nummer));
            QCOMPARE(alle[k].aufruf.code, nummer);
            QCOMPARE(alle[k].aus, QByteArray::number(nummer));
        }
        // What came after a number the window took last; nothing after the last one.
        QCOMPARE(ring.Seit(quint64(calls - 1)).size(), 1);
        QVERIFY(ring.Seit(quint64(calls)).isEmpty());
        ring.Leeren();
        QVERIFY(ring.Seit().isEmpty());
        // After Leeren the numbering continues, so the next record gets calls + 1, not 1.
        ring.Aufnehmen(Aufruf(0), nullptr, 0, nullptr, 0);
        QCOMPARE(ring.Seit().size(), 1);
        QCOMPARE(ring.Seit().first().aufruf.nummer, quint64(calls + 1));
    }

    void bytesOverwrittenAreMarkedNeverWrong() {
        // A byte store for four strings of 200: the older calls keep their record, not their bytes.
        Busmitschnitt ring(10, 1024);
        // Eight inputs of 200 bytes need 1600 bytes, more than the 1024 in store, so the earliest
        // entries lose their bytes while the newest keep them.
        for (int i = 0; i < 8; ++i) {
            const QByteArray bytes(200, char('a' + i));
            ring.Aufnehmen(Aufruf(i), reinterpret_cast<const quint8*>(bytes.constData()), 200, nullptr, 0);
        }
        const QVector<BusAufrufEintrag> alle = ring.Seit();
        QCOMPARE(alle.size(), 8);
        for (const BusAufrufEintrag& e : alle) {
            // An entry either keeps exactly its own bytes or is marked lost with empty bytes; it
            // never shows another call's bytes.
            if (e.bytesVerloren)
                QVERIFY(e.ein.isEmpty());
            else
                QCOMPARE(e.ein, QByteArray(200, char('a' + e.aufruf.code)));
        }
        QVERIFY(alle.first().bytesVerloren);
        QVERIFY(!alle.last().bytesVerloren);
        // With its bytes gone, the first entry's input column shows only the call's zero-valued
        // word, value and number.
        QCOMPARE(MitschnittFeld(alle.first(), Mitschnittspalte::Ein, {}, QLocale::c()),
                 QString("word=0 value=0 number=0"));
    }

    void windowLoadIsRecordedAsTheInstrumentSawIt() {
        WindowBench bench;
        SimInstrument& geraet = bench.Instrument(5, 0x32500001);
        geraet.channels.append(SimChannel{});
        bench.sim.bus.KLOpenCom(PortNummer, 4800, 8);
        // Clearing the simulator's log and taking the monitor's last number before the window
        // opens makes both lists start at the same call.
        bench.sim.bus.clearLog();
        const quint64 vorher = Mitschnitt().LetzteNummer();
        frm_KDX* fenster = bench.Oeffne(5, QStringLiteral("Address 05 test"));
        QVERIFY(fenster);

        QStringList captions;
        const QVector<Austausch> aufgezeichnet = Aufgezeichnet(vorher, &captions);
        QVERIFY(aufgezeichnet.size() > 10);
        // Equal lists mean the monitor dropped, added or reordered no request of the load.
        QCOMPARE(aufgezeichnet, Protokolliert(bench.sim.bus));
        // Both channels' requests belong to the window (the first, the channel count, too).
        QCOMPARE(captions, QStringList(captions.size(), QStringLiteral("Address 05 test")));
        // The instrument was given a second channel, and the load must include requests to address
        // 6.
        QVERIFY(std::any_of(aufgezeichnet.begin(), aufgezeichnet.end(),
                            [](const Austausch& a) { return a.adresse == 6; }));

        // The polling's requests too (with the bus thread they go to it without waiting).
        bench.sim.bus.clearLog();
        const quint64 vorDemTakt = Mitschnitt().LetzteNummer();
        RunTick(*bench.mdi);
        const QVector<Austausch> takt = Aufgezeichnet(vorDemTakt);
        QVERIFY(!takt.isEmpty());
        QCOMPARE(takt, Protokolliert(bench.sim.bus));

        // Closed, its address no longer names it.
        fenster->close();
        // Once the window is closed, address 5 maps to 0.
        QCOMPARE(BusfensterZuAdresse(5), quint16(0));
    }

    void curveWriteIsRecordedAsTheInstrumentSawIt() {
        KurvenBench b(13.0);
        b.lesen();
        // The number is taken after lesen, so the read's own requests are not counted. The answers
        // are set before the click so the confirmation is answered Ja.
        const quint64 vorher = Mitschnitt().LetzteNummer();
        b.seite->btn_41Pt100EN->click();
        b.meldungen.answers = {MeldungAntwort::Ja};
        b.seite->btn_41CopyEditToKDX->click();
        const QVector<Austausch> aufgezeichnet = Aufgezeichnet(vorher);
        QVERIFY(aufgezeichnet.size() > 200); // 50 points of four words each
        QCOMPARE(aufgezeichnet, Protokolliert(b.sim.bus));
    }
};

QTEST_MAIN(tst_BusMonitor)
#include "tst_busmonitor.moc"
