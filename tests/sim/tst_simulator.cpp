// The simulator's answers that the program and the page tests rely on.
#include "TestBench.h"

#include "base/Globales.h"
#include "bus/Parameterzugriff.h"
#include "bus/RequestCodes.h"
#include "sim/DemoBus.h"

#include <QElapsedTimer>
#include <QTest>
#include <array>

namespace {

// KLTransmit writes through both pointers, so the status and both arguments are kept as they stand
// after the call.
struct Antwort {
    qint16 status;
    double value;
    qint32 number;
};

// The word argument always goes in as 0. The value and number go in by copy and come back as the
// instrument left them.
Antwort Senden(SimBus& bus, int address, int code, double value = 0, qint32 number = 0) {
    qint16 word = 0;
    const qint16 status = bus.KLTransmit(address, code, &word, &value, &number);
    return {status, value, number};
}

// A base address with two channels: the second channel answers at base + 1. The second channel
// shows 7.5, and the instrument has a logger.
SimInstrument Geraet(int address = 1) {
    SimInstrument g;
    g.baseAddress = address;
    g.identity = 0x34412345;
    g.channels.resize(2);
    g.channels[1].value = 7.5;
    g.hasLogger = true;
    return g;
}

// Chooses whether an item travels in the double or the integer argument. Q_DECLARE_METATYPE lets
// it be used as a data column.
enum class Wert { Double, Ganzzahl };

} // namespace

Q_DECLARE_METATYPE(Wert)

class SimulatorTest : public QObject {
    Q_OBJECT

    SimBus bus;
    TestClock uhr;

private slots:
    // The bus is a member shared by all tests, so it is reset here. Each test starts with no
    // instruments, an empty log, logging on, still values, no probe status, ports 1 to 3
    // available, and port 1 open at 4800.
    void init() {
        bus.removeAll();
        bus.clearLog();
        bus.logRequests = true;
        bus.movingValues = false;
        bus.probeStatus = 0;
        bus.ports = {1, 2, 3};
        bus.openStatusByPort.clear();
        bus.KLOpenCom(1, 4800, 8);
    }

    void instrumentThatStopsAnswering_data() {
        QTest::addColumn<bool>("answering");
        QTest::addColumn<int>("answersLeft");
        QTest::addColumn<int>("lostStatus");
        QTest::addColumn<QList<int>>("statuses");
        // An unplugged instrument answers every request with lostStatus. With answersLeft 2 it
        // answers twice and then returns lostStatus. A value of -1 sets no limit.
        QTest::newRow("unplugged") << false << -1 << -23 << QList<int>{-23, -23};
        QTest::newRow("unplugged, short frame") << false << -1 << -22 << QList<int>{-22};
        QTest::newRow("after two answers") << true << 2 << -23 << QList<int>{0, 0, -23, -23};
        QTest::newRow("answering") << true << -1 << -23 << QList<int>{0, 0, 0};
    }
    void instrumentThatStopsAnswering() {
        QFETCH(bool, answering);
        QFETCH(int, answersLeft);
        QFETCH(int, lostStatus);
        QFETCH(QList<int>, statuses);
        SimInstrument& g = bus.addInstrument(Geraet());
        g.answering = answering;
        g.answersLeft = answersLeft;
        g.lostStatus = static_cast<qint16>(lostStatus);
        QList<int> erhalten;
        for (int i = 0; i < statuses.size(); ++i)
            erhalten << Senden(bus, 2, Anfrage::Messwert).status; // the second channel counts too
        QCOMPARE(erhalten, statuses);
        QCOMPARE(Senden(bus, 9, Anfrage::Kennung).status, Status::KeineAntwort); // nobody there
    }

    void speedProbe_data() {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("status");
        // The probe status answers only address 1 at 4800. At the fallback speed, or at the second
        // channel's address, the request succeeds.
        QTest::newRow("4800 at address 1") << 4800 << 1 << -32;
        QTest::newRow("fallback speed") << 3840 << 1 << 0;
        QTest::newRow("other address") << 4800 << 2 << 0;
    }
    void speedProbe() {
        QFETCH(int, speed);
        QFETCH(int, address);
        QFETCH(int, status);
        bus.addInstrument(Geraet());
        bus.probeStatus = Status::Geschwindigkeit;
        // The third argument is 8 at 4800 and 10 at any other speed.
        bus.KLOpenCom(1, speed, speed == 4800 ? 8 : 10);
        QCOMPARE(int(Senden(bus, address, Anfrage::Messwert).status), status);
        QCOMPARE(bus.openSpeed, speed);
    }

    void portOpening() {
        // Only ports 2 and 5 exist, and port 5 is set to fail with -7.
        bus.ports = {2, 5};
        bus.openStatusByPort[5] = -7;
        const int vorher = bus.openCalls;
        QCOMPARE(bus.KLOpenCom(1, 4800, 8), qint32(SimStatus::PortNotAvailable));
        QVERIFY(Status::IstFehler(bus.KLOpenCom(5, 4800, 8)));
        QVERIFY(!bus.isOpen());
        // After two failed openings no port is open.
        QCOMPARE(Senden(bus, 1, Anfrage::Kennung).status, SimStatus::PortNotOpen);
        QCOMPARE(bus.KLOpenCom(2, 4800, 8), 0);
        QCOMPARE(bus.openPort, 2);
        // Failed openings count too: three calls.
        QCOMPARE(bus.openCalls, vorher + 3);
    }

    void itemReadsAndWrites_data() {
        QTest::addColumn<int>("lesen");
        QTest::addColumn<int>("schreiben");
        QTest::addColumn<Wert>("art");
        QTest::newRow("alarm minimum")
            << Anfrage::AlarmMinLesen << Anfrage::AlarmMinSchreiben << Wert::Double;
        QTest::newRow("alarm maximum")
            << Anfrage::AlarmMaxLesen << Anfrage::AlarmMaxSchreiben << Wert::Double;
        QTest::newRow("alarm delay") << Anfrage::AlarmDelayLesen << Anfrage::AlarmDelaySchreiben
                                     << Wert::Ganzzahl;
        QTest::newRow("offset") << Anfrage::OffsetLesen << Anfrage::OffsetSchreiben << Wert::Double;
        QTest::newRow("scale") << Anfrage::ScaleLesen << Anfrage::ScaleSchreiben << Wert::Double;
        QTest::newRow("surface") << Anfrage::OberflaecheLesen << Anfrage::OberflaecheSchreiben
                                 << Wert::Double;
        QTest::newRow("power-off") << Anfrage::PoffLesen << Anfrage::PoffSchreiben << Wert::Ganzzahl;
    }
    // Runs one item through its not-offered, read-only and clamped states. "ganz" decides which
    // argument carries the value.
    void itemReadsAndWrites() {
        QFETCH(int, lesen);
        QFETCH(int, schreiben);
        QFETCH(Wert, art);
        SimInstrument& g = bus.addInstrument(Geraet());
        const bool ganz = art == Wert::Ganzzahl;
        auto senden = [&](int code, double wert) {
            return ganz ? Senden(bus, 1, code, 0, qint32(wert)) : Senden(bus, 1, code, wert);
        };
        auto gelesen = [&](const Antwort& a) { return ganz ? double(a.number) : a.value; };
        SimItem<double> d;
        SimItem<qint32> i;
        // Assigns d or i to the field named by the row's read code. The default branch is
        // power-off, which belongs to the instrument rather than to channel 0.
        auto setzen = [&] {
            SimChannel& c = g.channels[0];
            switch (lesen) {
            case Anfrage::AlarmMinLesen:
                c.alarmMin = d;
                break;
            case Anfrage::AlarmMaxLesen:
                c.alarmMax = d;
                break;
            case Anfrage::OffsetLesen:
                c.offset = d;
                break;
            case Anfrage::ScaleLesen:
                c.scale = d;
                break;
            case Anfrage::OberflaecheLesen:
                c.surface = d;
                break;
            case Anfrage::AlarmDelayLesen:
                c.alarmDelay = i;
                break;
            default:
                g.powerOff = i;
                break;
            }
        };

        // Not offered: reads and writes answer -38.
        setzen();
        QCOMPARE(senden(lesen, 0).status, Status::NichtAngeboten);
        QCOMPARE(senden(schreiben, 5).status, Status::NichtAngeboten);

        // Read-only: the write test with the value just read is refused and changes nothing.
        d.value = 5;
        i.value = 5;
        d.readOnly = i.readOnly = true;
        d.writeStatus = i.writeStatus = -36;
        setzen();
        const Antwort a = senden(lesen, 0);
        QCOMPARE(a.status, Status::Ok);
        QCOMPARE(gelesen(a), 5.0);
        // Even writing back the value just read is refused with the item's write status.
        QCOMPARE(senden(schreiben, gelesen(a)).status, qint16(-36));
        QCOMPARE(senden(schreiben, 9).status, qint16(-36));
        QCOMPARE(gelesen(senden(lesen, 0)), 5.0);

        // Clamps: applied clamped, -44 with the applied value in the argument.
        d.readOnly = i.readOnly = false;
        // With limits 2 to 20, a write of 30 is applied as 20 and -4 as 2, both answered -44 with
        // the applied value. A write of 12 lies inside the limits and is answered Ok.
        d.clampMin = 2;
        d.clampMax = 20;
        i.clampMin = 2;
        i.clampMax = 20;
        setzen();
        Antwort b = senden(schreiben, 30);
        QCOMPARE(b.status, Status::AndererWert);
        QCOMPARE(gelesen(b), 20.0);
        QCOMPARE(gelesen(senden(lesen, 0)), 20.0);
        b = senden(schreiben, -4);
        QCOMPARE(b.status, Status::AndererWert);
        QCOMPARE(gelesen(b), 2.0);
        b = senden(schreiben, 12);
        QCOMPARE(b.status, Status::Ok);
        QCOMPARE(gelesen(senden(lesen, 0)), 12.0);
    }

    void correctionsComeWithTheirDecimals() {
        SimInstrument& g = bus.addInstrument(Geraet());
        g.channels[1].offset.value = 0.5;
        g.channels[1].correctionDecimals = 3;
        // The offset comes back as a double, with its decimal count in the integer.
        const Antwort a = Senden(bus, 2, Anfrage::OffsetLesen);
        QCOMPARE(a.status, Status::Ok);
        QCOMPARE(a.value, 0.5);
        QCOMPARE(a.number, 3);
    }

    void switchAndHornItems() {
        SimInstrument& g = bus.addInstrument(Geraet());
        g.channels[1].alarmOn.value = 0;
        // For configuration items the value argument names the item and the integer carries the
        // setting.
        QCOMPARE(Senden(bus, 2, Anfrage::KonfigSchreiben, KonfigItem::AlarmAn, 1).status, Status::Ok);
        QCOMPARE(Senden(bus, 2, Anfrage::KonfigLesen, KonfigItem::AlarmAn).number, 1);
        // Only the second channel has the alarm switch, and no channel has the horn.
        QCOMPARE(Senden(bus, 1, Anfrage::KonfigLesen, KonfigItem::AlarmAn).status, Status::NichtAngeboten);
        QCOMPARE(Senden(bus, 2, Anfrage::KonfigLesen, KonfigItem::Hupe).status, Status::NichtAngeboten);
    }

    void forcedStatusLeavesTheArguments() {
        SimInstrument& g = bus.addInstrument(Geraet());
        // A forced status for a request code is returned without touching either argument.
        g.forcedStatus[Anfrage::Kanalzahl] = -36;
        const Antwort a = Senden(bus, 1, Anfrage::Kanalzahl, 4.5, 77);
        QCOMPARE(a.status, qint16(-36));
        QCOMPARE(a.value, 4.5);
        QCOMPARE(a.number, 77);
    }

    void valueRequest() {
        SimInstrument& g = bus.addInstrument(Geraet());
        g.channels[0].value = 20001;
        g.channels[0].decimals = 2;
        Antwort a = Senden(bus, 1, Anfrage::Messwert);
        QCOMPARE(a.status, Status::Ok);
        QCOMPARE(a.value, 20001.0); // an error value passes unchanged
        // The integer carries the channel's decimal count.
        QCOMPARE(a.number, 2);
        QCOMPARE(Senden(bus, 2, Anfrage::Messwert).value, 7.5);
        // A channel's valueStatus replaces Ok on its value request.
        g.channels[1].valueStatus = Status::WertMitWarnung;
        QCOMPARE(Senden(bus, 2, Anfrage::Messwert).status, Status::WertMitWarnung);
        // Without a range maximum, the range-end request is not offered.
        g.channels[1].rangeMax.reset();
        QCOMPARE(Senden(bus, 2, Anfrage::BereichEnde).status, Status::NichtAngeboten);
    }

    void movingValuesFollowTheProgramClock() {
        SimInstrument& g = bus.addInstrument(Geraet());
        g.channels[0].value = 10;
        g.channels[0].jitter = 0.5;
        QCOMPARE(Senden(bus, 1, Anfrage::Messwert).value, 10.0); // not moving unless asked
        bus.movingValues = true;
        const double erst = Senden(bus, 1, Anfrage::Messwert).value;
        // While the program clock stands still, repeated reads return the same value.
        QCOMPARE(Senden(bus, 1, Anfrage::Messwert).value, erst);
        uhr.advance(9000);
        const double spaeter = Senden(bus, 1, Anfrage::Messwert).value;
        QVERIFY(spaeter != erst);
        // A moved value stays within the jitter of the base value.
        QVERIFY(qAbs(spaeter - 10) <= 0.5);
        bus.movingValues = false;
    }

    void instrumentRequestsAtASecondaryAddress() {
        bus.addInstrument(Geraet());
        QCOMPARE(Senden(bus, 1, Anfrage::Kanalzahl).number, 2);
        // At the secondary address the identity has its top four bits changed from 3 to 2.
        QCOMPARE(quint32(Senden(bus, 2, Anfrage::Kennung).number), 0x24412345u);
        // Firmware and parameter requests go only to the base address.
        QCOMPARE(Senden(bus, 2, Anfrage::Firmware).status, Status::NichtAngeboten);
        QCOMPARE(Senden(bus, 2, Anfrage::Parameter, 3).status, Status::NichtAngeboten);
    }

    void scan() {
        // The two-channel instrument at 4 gives addresses 4 and 5, the one-channel instrument at
        // 12 gives 12, and the extra participant adds 9. The silent instrument at 20 is not found,
        // so the scan counts 4.
        SimInstrument zweiKanaele = Geraet(4);
        bus.addInstrument(zweiKanaele);
        bus.addInstrument(Geraet(12)).channels.resize(1);
        SimInstrument stumm = Geraet(20);
        stumm.answering = false;
        bus.addInstrument(stumm);
        bus.extraParticipants = {{0x81000000u, 9}};
        QCOMPARE(bus.KLSysinit(0), qint16(4));
        QList<int> adressen;
        for (int i = 0; i < 4; ++i)
            adressen << bus.KLReadAddress(i);
        // Scanned addresses come back in ascending order.
        QCOMPARE(adressen, QList<int>({4, 5, 9, 12}));
        QCOMPARE(quint32(bus.KLReadID(0)), 0x34412345u);
        QCOMPARE(quint32(bus.KLReadID(1)) >> 28, 2u);
        QCOMPARE(quint32(bus.KLReadID(2)), 0x81000000u);
        // An index past the scan or a negative index reads as 0.
        QCOMPARE(bus.KLReadID(4), 0);
        QCOMPARE(bus.KLReadAddress(-1), 0);

        // A set sysinitStatus replaces the count as the scan's result.
        bus.sysinitStatus = -5;
        QCOMPARE(bus.KLSysinit(0), qint16(-5));
        bus.sysinitStatus.reset();
        bus.extraParticipants.clear();
        bus.KLCloseCom();
        QCOMPARE(bus.KLSysinit(0), SimStatus::PortNotOpen);
    }

    void clock() {
        SimInstrument& g = bus.addInstrument(Geraet());
        g.clockOffsetSeconds = 90;
        const double jetzt = DatumZuTagen(uhr.now());
        // A 90-second offset adds 90/86400 of a day to the program clock's date in days.
        QCOMPARE(Senden(bus, 1, Anfrage::UhrLesen).value, jetzt + 90 / 86400.0);
        // Setting the clock to the program's now cancels the offset.
        QCOMPARE(Senden(bus, 1, Anfrage::UhrStellen, jetzt).status, Status::Ok);
        QVERIFY(qAbs(g.clockOffsetSeconds) < 1e-3);
        // A clock status replaces the answer. Without a clock, both clock requests are not
        // offered.
        g.clockStatus = -36;
        QCOMPARE(Senden(bus, 1, Anfrage::UhrLesen).status, qint16(-36));
        g.hasClock = false;
        QCOMPARE(Senden(bus, 1, Anfrage::UhrLesen).status, Status::NichtAngeboten);
        QCOMPARE(Senden(bus, 1, Anfrage::UhrStellen, jetzt).status, Status::NichtAngeboten);
    }

    // Cyclic records count back from the last one by the cycle: record 0 of 3 lies 2 × 60 s before
    // 46000.5. Manual records come from manualRecordTimes, so record 1 is 46001.25. An index
    // outside the records answers NoSuchRecord and leaves the time at -1.
    void loggerRecordTimes_data() {
        QTest::addColumn<bool>("cyclic");
        QTest::addColumn<int>("record");
        QTest::addColumn<int>("status");
        QTest::addColumn<double>("time");
        const double letzter = 46000.5;
        QTest::newRow("cyclic first") << true << 0 << 0 << letzter - 2 * 60 / 86400.0;
        QTest::newRow("cyclic last") << true << 2 << 0 << letzter;
        QTest::newRow("cyclic past the end") << true << 3 << int(SimStatus::NoSuchRecord) << -1.0;
        QTest::newRow("manual second") << false << 1 << 0 << 46001.25;
        QTest::newRow("manual negative") << false << -1 << int(SimStatus::NoSuchRecord) << -1.0;
    }
    void loggerRecordTimes() {
        QFETCH(bool, cyclic);
        QFETCH(int, record);
        QFETCH(int, status);
        QFETCH(double, time);
        SimInstrument& g = bus.addInstrument(Geraet());
        g.loggerCyclic = cyclic;
        g.cycleSeconds = 60;
        g.records = 3;
        g.lastRecord = 46000.5;
        g.manualRecordTimes = {46000.0, 46001.25};
        // The first double carries the record index in, and the second receives its time.
        double werte[2] = {double(record), -1.0};
        qint32 zwei = 2;
        qint16 word = 0;
        QCOMPARE(int(bus.KLTransmit(1, Anfrage::LoggerDatensatzZeit, &word, werte, &zwei)), status);
        QCOMPARE(werte[1], time);
        // The logger mode reads 1 for cyclic and 0 for manual.
        QCOMPARE(Senden(bus, 1, Anfrage::KonfigLesen, KonfigItem::LoggerModus).number, cyclic ? 1 : 0);
    }

    // Request 3 fills the buffer up to the length asked, never past it and never past 1001 bytes.
    void loggerIdentifierTextsFillTheLengthAsked() {
        SimInstrument& g = bus.addInstrument(Geraet());
        // The identifier count is not offered until loggerIdCount is set.
        QCOMPARE(Senden(bus, 1, Anfrage::LoggerIdAnzahl).status, Status::NichtAngeboten);
        g.loggerIdCount = 25;
        g.loggerIdLength = 16;
        g.loggerIdTexts = QByteArray(400, 'x');
        std::array<quint8, 1100> puffer;
        // 0xEE marks bytes the call did not touch.
        puffer.fill(0xEE);
        qint32 anzahl = 400;
        qint16 word = 0;
        QCOMPARE(bus.KLTransmitString(1, StringAnfrage::LoggerIds, &word, puffer.data(), &anzahl),
                 Status::Ok);
        // Asking for 400 bytes fills exactly 400, so byte 400 stays at the marker.
        QCOMPARE(anzahl, 400);
        QCOMPARE(puffer[399], quint8('x'));
        QCOMPARE(puffer[400], quint8(0xEE));
        anzahl = 5000;
        QCOMPARE(bus.KLTransmitString(1, StringAnfrage::LoggerIds, &word, puffer.data(), &anzahl),
                 Status::Ok);
        // Asking for 5000 is cut to 1001. Bytes past the 400 stored ones are written as zero, and
        // byte 1001 is untouched.
        QCOMPARE(anzahl, 1001);
        QCOMPARE(puffer[400], quint8(0));
        QCOMPARE(puffer[1000], quint8(0));
        QCOMPARE(puffer[1001], quint8(0xEE));
        // Both calls are logged as string requests.
        QCOMPARE(bus.requests(StringAnfrage::LoggerIds).size(), 2);
        QVERIFY(bus.requests(StringAnfrage::LoggerIds)[0].isString);
    }

    void parameterMemory() {
        SimInstrument& g = bus.addInstrument(Geraet());
        // From parameter 20 on, writes need the write enable.
        g.protectParameters(20, 30);
        QCOMPARE(Senden(bus, 1, Anfrage::Parameter, 7).number, 0); // unset
        // 256 + 7 writes parameter 7. The value -5 is held as the 16-bit word 65536 - 5 = 65531.
        const Antwort frei = Senden(bus, 1, Anfrage::Parameter, 256 + 7, -5);
        QCOMPARE(frei.status, Status::Ok);
        QCOMPARE(frei.number, 65531); // the 16-bit word the instrument now holds
        QCOMPARE(g.parameters.value(7), quint16(65531));

        QCOMPARE(Senden(bus, 1, Anfrage::Parameter, 256 + 20, 9).status, SimStatus::WriteProtected);
        QVERIFY(!g.parameters.contains(20));
        // Parameter 249 took a word other than the enable word, so the protection stays.
        QCOMPARE(Senden(bus, 1, Anfrage::Parameter, 256 + 249, 0x1111).status, Status::Ok); // a wrong word
        QCOMPARE(Senden(bus, 1, Anfrage::Parameter, 256 + 20, 9).status, SimStatus::WriteProtected);
        // 505 is 256 + 249: the enable word written to parameter 249.
        Senden(bus, 1, Anfrage::Parameter, 505, Parameterzugriff::SchreibfreigabeWort);
        QVERIFY(g.writeEnabled);
        QCOMPARE(Senden(bus, 1, Anfrage::Parameter, 256 + 20, 0x12345).status, Status::Ok);
        // Only the low 16 bits of 0x12345 are kept.
        QCOMPARE(g.parameters.value(20), quint16(0x2345));
        bus.KLCloseCom();
        // Closing the port drops the write enable.
        QVERIFY(!g.writeEnabled);
        QCOMPARE(Senden(bus, 1, Anfrage::Parameter, 600).status, SimStatus::PortNotOpen);
        bus.KLOpenCom(1, 4800, 8);
        // With the port open again, parameter request 600 is answered not offered.
        QCOMPARE(Senden(bus, 1, Anfrage::Parameter, 600).status, Status::NichtAngeboten);
    }

    void identifierWriteGoesIntoTheTexts() {
        SimInstrument& g = bus.addInstrument(Geraet());
        g.loggerIdCount = 2;
        g.loggerIdLength = 4;
        // Parameter 1 must keep 99, showing that identifier writes bypass the parameter memory.
        g.parameters[1] = 99;
        // Writing 1 to parameter 0 opens the identifier write. It still needs the write enable.
        Senden(bus, 1, Anfrage::Parameter, 256, 1); // opens the write
        QCOMPARE(Senden(bus, 1, Anfrage::Parameter, 257, 0x4241).status, SimStatus::WriteProtected);
        Senden(bus, 1, Anfrage::Parameter, 505, Parameterzugriff::SchreibfreigabeWort);
        // Parameter n writes bytes 2(n-1) and 2(n-1)+1, low byte first. So 0x4241 at parameter 1
        // gives "AB", and 0x2043 at parameter 4 gives "C " at bytes 6 and 7.
        QCOMPARE(Senden(bus, 1, Anfrage::Parameter, 257, 0x4241).status, Status::Ok);
        QCOMPARE(Senden(bus, 1, Anfrage::Parameter, 260, 0x2043).status, Status::Ok);
        // Parameter 5 would write bytes 8 and 9, past the 2 × 4 bytes of text, so it is refused.
        QCOMPARE(Senden(bus, 1, Anfrage::Parameter, 261, 1).status, SimStatus::InvalidArgument);
        Senden(bus, 1, Anfrage::Parameter, 256, 0); // closes it
        QCOMPARE(g.loggerIdTexts, QByteArray("AB\0\0\0\0C ", 8));
        QCOMPARE(g.parameters.value(1), quint16(99));
    }

    // The .REF measurement settles by time on the program clock, not by the number of polls.
    void referenceMeasurement_data() {
        // Columns: the settle time (-1 for never), the clock advance before each poll, and the
        // values the polls read.
        QTest::addColumn<int>("settleMs");
        QTest::addColumn<int>("pauseMs");
        QTest::addColumn<QList<int>>("polls");
        // l is the start word written to parameter 8. It reads back until the settle time has
        // passed: with 9 s and 2 s pauses, the polls at 2, 4, 6 and 8 s still see l, and from 10 s
        // on they see refValue.
        const int l = 32762;
        QTest::newRow("9 s, polled every 2 s: the fifth")
            << 9000 << 2000 << QList<int>{l, l, l, l, 1234, 1234};
        QTest::newRow("polled without a pause") << 3000 << 0 << QList<int>{l, l, l, l};
        QTest::newRow("never settles") << -1 << 5000 << QList<int>{l, l, l};
    }
    void referenceMeasurement() {
        QFETCH(int, settleMs);
        QFETCH(int, pauseMs);
        QFETCH(QList<int>, polls);
        SimInstrument& g = bus.addInstrument(Geraet());
        g.refValue = 1234;
        g.refSettleMs = settleMs;
        QCOMPARE(Senden(bus, 1, Anfrage::Parameter, 256 + 8, 32762).status, Status::Ok);
        QList<int> gelesen;
        for (int i = 0; i < polls.size(); ++i) {
            uhr.advance(pauseMs);
            gelesen << Senden(bus, 1, Anfrage::Parameter, 8).number;
        }
        QCOMPARE(gelesen, polls);
    }

    // A clamped parameter answers -44 with the word it applied; a write into a user curve stamps
    // the last change with the program clock's now.
    void moistureCurveWrites() {
        SimInstrument& g = bus.addInstrument(Geraet());
        g.stampCurveChanges = true;
        // Parameter 37 has a signed range, so -700 is applied as -500.
        g.parameterClamp[35] = {0, 5000};
        g.parameterClamp[37] = {-500, 500};
        const Antwort nass = Senden(bus, 1, Anfrage::Parameter, 256 + 35, 6000);
        QCOMPARE(nass.status, Status::AndererWert);
        QCOMPARE(nass.number, 5000);
        const Antwort tk = Senden(bus, 1, Anfrage::Parameter, 256 + 37, -700);
        QCOMPARE(tk.status, Status::AndererWert);
        QCOMPARE(MitVorzeichen(tk.number), -500);
        // The value -49 lies inside the range and is held as the 16-bit word 65536 - 49 = 0xFFCF.
        QCOMPARE(Senden(bus, 1, Anfrage::Parameter, 256 + 37, -49).number, 0xFFCF);
        // The curve write stamped parameter 9 with the minutes of the clock's time (here 12:00)
        // and parameter 10 with the days since 1 January 2000.
        QCOMPARE(g.parameters.value(9), quint16(12 * 60));
        QCOMPARE(g.parameters.value(10), quint16(QDate(2000, 1, 1).daysTo(uhr.current.date())));
        // Outside the curves nothing is stamped.
        g.parameters.remove(9);
        Senden(bus, 1, Anfrage::Parameter, 256 + 20, 1);
        Senden(bus, 1, Anfrage::Parameter, 256 + 216, 1);
        QVERIFY(!g.parameters.contains(9));
    }

    void displayUnit() {
        SimInstrument& g = bus.addInstrument(Geraet());
        // Unit 71 is not among the allowed units. The write is answered -44 with the unit that
        // stays in force, which is 20 after the first write.
        g.channels[0].unitCode = 21;
        g.channels[0].allowedUnits = {20, 21};
        QCOMPARE(Senden(bus, 1, Anfrage::AnzeigeeinheitSchreiben, 0, 20).status, Status::Ok);
        const Antwort a = Senden(bus, 1, Anfrage::AnzeigeeinheitSchreiben, 0, 71);
        QCOMPARE(a.status, Status::AndererWert);
        QCOMPARE(a.number, 20);
        QCOMPARE(Senden(bus, 1, Anfrage::Einheit).number, 20);
    }

    void requestLog() {
        bus.addInstrument(Geraet());
        int gemeldet = 0;
        // onRequest is called once for each request.
        bus.onRequest = [&](const SimBus::LogEntry&) { ++gemeldet; };
        // Three requests at 40 ms each give at least 120 ms of wall time.
        bus.latencyMs = 40;
        QElapsedTimer dauer;
        dauer.start();
        Senden(bus, 1, Anfrage::AlarmMaxSchreiben, 3.5);
        Senden(bus, 2, Anfrage::Messwert);
        Senden(bus, 1, Anfrage::Messwert);
        bus.onRequest = nullptr;
        bus.latencyMs = 0;
        QCOMPARE(gemeldet, 3);
        // The latency blocks like a library call and does not run the program clock.
        QVERIFY(dauer.elapsed() >= 120);
        QCOMPARE(bus.requests(Anfrage::Messwert).size(), 2);
        const auto an2 = bus.requestsTo(2, Anfrage::Messwert);
        QCOMPARE(an2.size(), 1);
        // The log keeps what the instrument answered as well as what was sent.
        QCOMPARE(an2[0].valueOut, 7.5);
        const SimBus::LogEntry schreiben = bus.requests(Anfrage::AlarmMaxSchreiben).value(0);
        QCOMPARE(schreiben.valueIn, 3.5);
        // The test instrument does not offer the alarm maximum, yet the request is still logged
        // with its input value and status.
        QCOMPARE(schreiben.status, Status::NichtAngeboten);
    }

    // The program polls its demo bus for hours: it must not keep every request.
    void demoBusKeepsNoLog() {
        // BaueDemobus leaves the log empty even though init switched logging on.
        BaueDemobus(bus);
        bus.KLOpenCom(1, 4800, 8);
        for (int i = 0; i < 50; ++i)
            Senden(bus, 1, Anfrage::UhrLesen);
        QVERIFY(bus.log().isEmpty());
    }
};

QTEST_GUILESS_MAIN(SimulatorTest)
#include "tst_simulator.moc"
