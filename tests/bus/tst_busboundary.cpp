// Behaviour of the bus boundary, run against the in-process simulator and against the
// simulator's shared library loaded like the maker's library.
#include "TestBench.h"

#include "base/Globales.h"
#include "bus/LoadedBusLibrary.h"
#include "bus/RequestCodes.h"
#include "sim/DemoBus.h"

#include <QTest>
#include <array>
#include <cmath>

namespace {

using Puffer = std::array<quint8, BusLibrary::BufferSize>;

// The search's filter: bits 28 and 29 both set, or bit 30, or bits 31 and 28.
bool Akzeptiert(quint32 id) {
    // Each flag tests one bit of the 32-bit id. For example, 0x30000000 sets bits 28 and 29 and is
    // accepted, while 0x10000000 sets bit 28 alone and fails all three terms.
    const bool b28 = id & (1u << 28), b29 = id & (1u << 29), b30 = id & (1u << 30), b31 = id & (1u << 31);
    return (b28 && b29) || b30 || (b31 && b28);
}

// This enum picks which of the four text calls libraryTexts makes for a row.
enum class Textart { Status, Fehlerwert, Einheit, Messart };

} // namespace

// Q_DECLARE_METATYPE lets QTest::addColumn<Textart> and QFETCH keep the enum in the data table.
Q_DECLARE_METATYPE(Textart)

class BusBoundaryTest : public QObject {
    Q_OBJECT
public:
    // The same slots run against whichever BusLibrary is passed in. Only a reference is kept, so
    // the library must outlive the test object, as it does in main.
    explicit BusBoundaryTest(BusLibrary& bus) : bus(bus) {}

private:
    BusLibrary& bus;

    // Every case starts on an open port and leaves it closed.
    struct OffenerPort {
        // This opens port 1 at 4800 with 8 and keeps the status for the case to check instead of
        // failing here. The destructor closes the port even when a failed QCOMPARE returns early
        // from the slot.
        explicit OffenerPort(BusLibrary& b) : bus(b) { status = bus.KLOpenCom(1, 4800, 8); }
        ~OffenerPort() { bus.KLCloseCom(); }
        BusLibrary& bus;
        qint32 status;
    };

    // The word is a discarded local, while value and number are references, so the library's
    // answer lands in the caller's variables.
    qint16 Senden(int address, int code, double& value, qint32& number) {
        qint16 word = 0;
        return bus.KLTransmit(address, code, &word, &value, &number);
    }

    // The parameter number travels in the double value, and the parameter's content comes back in
    // number. The status reaches the caller only when a pointer is given; otherwise a failed read
    // shows only as whatever the library left in number, which starts at 0.
    qint32 Parameter(int address, int n, qint16* status = nullptr) {
        double value = n;
        qint32 number = 0;
        const qint16 s = Senden(address, Anfrage::Parameter, value, number);
        if (status)
            *status = s;
        return number;
    }

    // A write is a Parameter request whose number is offset by Parameterzugriff::Schreiben, with
    // the new content passed in number. Because wert is a by-value copy, the caller's variable is
    // never changed by the answer.
    qint16 ParameterSchreiben(int address, int n, qint32 wert) {
        double value = n + Parameterzugriff::Schreiben;
        return Senden(address, Anfrage::Parameter, value, wert);
    }

private slots:
    void openAndClose() {
        // 16-bit port numbers, a 32-bit count (through the loaded library as well).
        std::array<qint16, 8> ports{};
        // The count goes in as the array's capacity and comes back as the number of ports filled.
        qint32 count = static_cast<qint32>(ports.size());
        bus.SearchForComPorts(ports.data(), &count);
        QCOMPARE(count, 3);
        QCOMPARE(ports[0], qint16(1));
        QCOMPARE(ports[2], qint16(3));
        // With a capacity of 2 and three ports present, the count comes back as 2, not 3.
        count = 2;
        bus.SearchForComPorts(ports.data(), &count);
        QCOMPARE(count, 2); // never more than the capacity

        // Ports 0 and 9 are refused. A request with no port open fails, and so does one after the
        // guard's scope has closed the port again.
        QVERIFY(Status::IstFehler(bus.KLOpenCom(0, 4800, 8)));
        QVERIFY(Status::IstFehler(bus.KLOpenCom(9, 4800, 8)));
        double value = 0;
        qint32 number = 0;
        QVERIFY(Status::IstFehler(Senden(1, Anfrage::Kennung, value, number)));
        {
            OffenerPort port(bus);
            QCOMPARE(port.status, 0);
            QCOMPARE(Senden(1, Anfrage::Kennung, value, number), Status::Ok);
            // The id is shifted right by 20, so only its top 12 bits are compared; these are the
            // same bits the scan collects as families.
            QCOMPARE(quint32(number) >> 20, 0x325u);
        }
        QVERIFY(Status::IstFehler(Senden(1, Anfrage::Kennung, value, number)));
    }

    void scanListsTheDemoBusInAddressOrder() {
        // Sysinit fails before any port is open. After the port is opened it returns the
        // instrument count, which bounds the indices 0 to count-1 for KLReadAddress and KLReadID.
        QVERIFY(Status::IstFehler(bus.KLSysinit(0))); // no port open
        OffenerPort port(bus);
        const qint16 count = bus.KLSysinit(0);
        QCOMPARE(count, qint16(8));
        QList<int> addresses, accepted;
        QList<quint32> families;
        for (int i = 0; i < count; ++i) {
            addresses << bus.KLReadAddress(i);
            const quint32 id = static_cast<quint32>(bus.KLReadID(i));
            if (Akzeptiert(id)) {
                accepted << bus.KLReadAddress(i);
                families << (id >> 20);
            }
        }
        QCOMPARE(addresses, QList<int>({1, 2, 3, 4, 5, 6, 7, 8}));
        QCOMPARE(accepted, QList<int>({1, 2, 3, 4, 6, 7})); // 5 and 8 are the second channels of 4 and 7
        QCOMPARE(families, QList<quint32>({0x325, 0x328, 0x327, 0x344, 0x341, 0x337}));
        // One past the last index yields id 0 rather than a failure status.
        QCOMPARE(bus.KLReadID(count), 0);
    }

    void valueOfEachChannel() {
        OffenerPort port(bus);
        double value = 0;
        qint32 decimals = 0;
        // For the measured value, number carries the decimals and value the reading. The 0.1
        // tolerance allows a reading that is not exactly 21.37.
        QCOMPARE(Senden(1, Anfrage::Messwert, value, decimals), Status::Ok);
        QCOMPARE(decimals, 2);
        QVERIFY2(std::abs(value - 21.37) <= 0.1, qPrintable(QString::number(value)));

        qint32 kind = 0, unit = 0;
        QCOMPARE(Senden(5, Anfrage::Messart, value, kind), Status::Ok);
        QCOMPARE(Senden(5, Anfrage::Einheit, value, unit), Status::Ok);
        QCOMPARE(kind, 1);
        QCOMPARE(unit, 1);
        qint32 channels = 0;
        QCOMPARE(Senden(4, Anfrage::Kanalzahl, value, channels), Status::Ok);
        QCOMPARE(channels, 2);
        // Address 9 lies beyond the eight scanned instruments, so the answer is KeineAntwort in
        // particular, not just any error.
        QCOMPARE(Senden(9, Anfrage::Kennung, value, channels), Status::KeineAntwort);
    }

    void itemNotOffered() {
        OffenerPort port(bus);
        double value = 1.5;
        qint32 number = 0;
        // A request the channel does not offer returns NichtAngeboten and leaves value untouched;
        // the last compare checks this with the 1.5 it started with.
        QCOMPARE(Senden(5, Anfrage::AlarmMinLesen, value, number), Status::NichtAngeboten);
        QCOMPARE(Senden(2, Anfrage::OberflaecheLesen, value, number), Status::NichtAngeboten);
        QCOMPARE(value, 1.5);
    }

    void clampedWriteGivesTheAppliedValue() {
        OffenerPort port(bus);
        double value = 5000;
        qint32 number = 0;
        // The status AndererWert reports that the written 5000 was not applied as given. Value is
        // overwritten with the applied 850, and the read-back confirms it; writing 80 afterwards
        // returns Ok.
        QCOMPARE(Senden(1, Anfrage::AlarmMaxSchreiben, value, number), Status::AndererWert);
        QCOMPARE(value, 850.0);
        value = 0;
        QCOMPARE(Senden(1, Anfrage::AlarmMaxLesen, value, number), Status::Ok);
        QCOMPARE(value, 850.0);
        value = 80;
        QCOMPARE(Senden(1, Anfrage::AlarmMaxSchreiben, value, number), Status::Ok);
    }

    void bulkWriteNeedsTheWriteEnableWord() {
        // The case restores the old content of this parameter at the end, so later cases see the
        // same curve.
        const int punkt = 22; // first word of the user curve
        {
            OffenerPort port(bus);
            const qint32 vorher = Parameter(1, punkt);
            // Without the write-enable word the write fails and the parameter keeps its earlier
            // content.
            QVERIFY(Status::IstFehler(ParameterSchreiben(1, punkt, 0x1234)));
            QCOMPARE(Parameter(1, punkt), vorher);

            // Writing SchreibfreigabeWort to SchreibfreigabeNummer unlocks the following parameter
            // writes on this open port.
            QCOMPARE(ParameterSchreiben(1, Parameterzugriff::SchreibfreigabeNummer,
                                        Parameterzugriff::SchreibfreigabeWort),
                     Status::Ok);
            QCOMPARE(ParameterSchreiben(1, punkt, 0x1234), Status::Ok);
            QCOMPARE(Parameter(1, punkt), 0x1234);
            QCOMPARE(ParameterSchreiben(1, punkt, vorher), Status::Ok);
        }
        // Closing the port ends the permission.
        OffenerPort port(bus);
        QVERIFY(Status::IstFehler(ParameterSchreiben(1, punkt, 0x1234)));
        // The selector parameter takes a write without the word.
        const qint32 schalter = Parameter(1, 0);
        QCOMPARE(ParameterSchreiben(1, 0, schalter), Status::Ok);
    }

    // Each row holds one code and two texts: the German one for the code itself and the English
    // one for the code plus 4096, since libraryTexts tries both.
    void libraryTexts_data() {
        QTest::addColumn<Textart>("art");
        QTest::addColumn<double>("code");
        QTest::addColumn<QString>("deutsch");
        QTest::addColumn<QString>("englisch");
        QTest::newRow("-38") << Textart::Status << -38.0 << "Funktion wird vom Gerät nicht unterstützt"
                             << "function not supported by the instrument";
        QTest::newRow("-23") << Textart::Status << -23.0 << "Gerät antwortet nicht"
                             << "instrument does not answer";
        QTest::newRow("-44") << Textart::Status << -44.0 << "Wert wurde vom Gerät geändert"
                             << "value was changed by the instrument";
        QTest::newRow("unknown status") << Textart::Status << -77.0 << "unbekannter Fehler"
                                        << "unknown error";
        QTest::newRow("sensor break") << Textart::Fehlerwert << 20002.0 << "Fühlerbruch"
                                      << "sensor break";
        QTest::newRow("overrange") << Textart::Fehlerwert << 20000.0 << "Messbereichsüberschreitung"
                                   << "overrange";
        QTest::newRow("°C") << Textart::Einheit << 1.0 << "°C"
                            << "°C";
        QTest::newRow("µS/cm") << Textart::Einheit << 11.0 << "µS/cm"
                               << "µS/cm";
        QTest::newRow("moisture") << Textart::Messart << 16.0 << "Materialfeuchte"
                                  << "material moisture";
        QTest::newRow("conductivity") << Textart::Messart << 8.0 << "Leitfähigkeit"
                                      << "conductivity";
    }
    void libraryTexts() {
        QFETCH(Textart, art);
        QFETCH(double, code);
        QFETCH(QString, deutsch);
        QFETCH(QString, englisch);
        // Offset 0 asks for German and 4096 for English. For example, status -38 is sent as 4058
        // for the English text.
        for (const int offset : {0, 4096}) {
            Puffer puffer;
            // Filling with 0xEE makes a missing terminator visible: the search for a zero byte
            // fails when the library wrote none within the buffer.
            puffer.fill(0xEE);
            const qint32 c = static_cast<qint32>(code) + offset;
            switch (art) {
            case Textart::Status:
                bus.GetErrorMessageRet(c, puffer.data());
                break;
            case Textart::Fehlerwert:
                // Error values use the double parameter, so the offset is added in floating point;
                // for example, 20002 becomes 24098.0.
                bus.GetErrorMessageFL(code + offset, puffer.data());
                break;
            case Textart::Einheit:
                bus.GetUnit(c, puffer.data());
                break;
            case Textart::Messart:
                bus.GetMeasurement(c, puffer.data());
                break;
            }
            QVERIFY(std::find(puffer.begin(), puffer.end(), 0) != puffer.end()); // zero-terminated
            QCOMPARE(BytesZuText(puffer.data(), BusLibrary::BufferSize), offset ? englisch : deutsch);
        }
    }

    void germanTextsAreWindows1252() {
        // Zero-initialising the buffer bounds the QByteArray built from the pointer. The bytes E4
        // and FC are the single-byte Windows-1252 forms of ä and ü, not UTF-8 pairs.
        Puffer puffer{};
        bus.GetErrorMessageRet(Status::NichtAngeboten, puffer.data());
        const QByteArray bytes(reinterpret_cast<const char*>(puffer.data()));
        QVERIFY(bytes.contains("Ger\xE4t"));
        QVERIFY(bytes.contains("unterst\xFCtzt"));
    }

    void typeText() {
        Puffer puffer{};
        bus.GetType(0x32512A07, puffer.data());
        QCOMPARE(BytesZuText(puffer.data(), BusLibrary::BufferSize), QStringLiteral("KDX 3250 thermometer"));
        bus.GetType(0x34400891, puffer.data());
        QCOMPARE(BytesZuText(puffer.data(), BusLibrary::BufferSize),
                 QStringLiteral("KDX 3440 conductivity meter"));
        QCOMPARE(bus.GetVersionNumber(), qint16(0x0214));
    }

    void conversions() {
        qint16 hoch = 0, tief = 0;
        // Per the existing comment, the float's bit pattern is split with the high word first.
        // 0x7F80 high with 0 low is the IEEE pattern of infinity, which the reverse conversion
        // refuses with a nonzero return.
        QCOMPARE(bus.ConvertFloatToInts(138.5f, &hoch, &tief), 0);
        QCOMPARE(quint16(hoch), quint16(0x430A)); // 138.5f = 0x430A8000, high word first
        QCOMPARE(quint16(tief), quint16(0x8000));
        float zurueck = 0;
        QCOMPARE(bus.ConvertIntsToFloat(hoch, tief, &zurueck), 0);
        QCOMPARE(zurueck, 138.5f);
        QVERIFY(bus.ConvertIntsToFloat(qint16(0x7F80), 0, &zurueck) != 0); // infinity is no value

        double datum = 0;
        // The date takes days since 2000-01-01 as a 16-bit count (9560 for 2026-03-05) and minutes
        // since midnight (12:30 is 750). TageZuDatum turns the returned double back into a date
        // and time.
        QCOMPARE(
            bus.ConvertIntsToDate(qint16(QDate(2000, 1, 1).daysTo(QDate(2026, 3, 5))), 12 * 60 + 30, &datum),
            0);
        QCOMPARE(TageZuDatum(datum), QDateTime(QDate(2026, 3, 5), QTime(12, 30)));
    }
};

// The two empty subclasses run the same slots under different class names, so the output of the
// two qExec runs can be told apart.
class InProcessBus : public BusBoundaryTest {
    Q_OBJECT
public:
    using BusBoundaryTest::BusBoundaryTest;
};

class LoadedSimulatorLibrary : public BusBoundaryTest {
    Q_OBJECT
public:
    using BusBoundaryTest::BusBoundaryTest;
};

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // The in-process simulator is filled with the demo bus and tested first. Then the shared
    // library named by KDX_BUS_SIM_PATH is loaded and the same cases run through it. A failed load
    // ends with exit code 1 before the second run; otherwise the two results are ORed, so any
    // failure gives a nonzero code.
    SimBus simulator;
    BaueDemobus(simulator);
    InProcessBus inProcess(simulator);
    int result = QTest::qExec(&inProcess, argc, argv);

    LoadedBusLibrary geladen;
    QString fehler;
    if (!geladen.Laden(qEnvironmentVariable("KDX_BUS_SIM_PATH"), &fehler)) {
        qCritical("%s", qPrintable(fehler));
        return 1;
    }
    LoadedSimulatorLibrary loaded(geladen);
    result |= QTest::qExec(&loaded, argc, argv);
    return result;
}

#include "tst_busboundary.moc"
