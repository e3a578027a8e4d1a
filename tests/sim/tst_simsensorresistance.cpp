// The sensor-resistance measurement of the simulated thermometers (parameters 12 to 14).
#include "TestBench.h"

#include "bus/RequestCodes.h"
#include "sim/DemoBus.h"

#include <QTest>
#include <bit>

namespace {

// Sends a Parameter request for parameter n. "wert" carries the value in and the answer out.
qint16 Parameter(SimBus& bus, int address, int n, qint32& wert) {
    qint16 word = 0;
    double d = n;
    return bus.KLTransmit(address, Anfrage::Parameter, &word, &d, &wert);
}

// Writes a word to the measurement-start parameter. The default word starts a measurement; any
// other word, such as 0x1234, is refused with InvalidArgument.
qint16 Ausloesen(SimBus& bus, int address, quint16 wort = Parameterzugriff::WiderstandMessenWort) {
    qint32 wert = wort;
    return Parameter(bus, address, Parameterzugriff::WiderstandMessenNummer + Parameterzugriff::Schreiben,
                     wert);
}

// Both halves as the instrument answers them now.
QPair<qint32, qint32> Haelften(SimBus& bus, int address) {
    // Both halves start at -1 so an unanswered read would show.
    qint32 a = -1;
    qint32 b = -1;
    Parameter(bus, address, Parameterzugriff::WiderstandErsteHaelfte, a);
    Parameter(bus, address, Parameterzugriff::WiderstandZweiteHaelfte, b);
    return {a, b};
}

float AlsFloat(QPair<qint32, qint32> h) {
    // The first half supplies the high 16 bits and the second half the low 16 bits of an IEEE
    // float. For example, 109.7355 has the high word 0x42DB.
    return std::bit_cast<float>((quint32(h.first) << 16) | quint32(h.second));
}

// Both halves read 0xFFFF while no measured value is available.
const QPair<qint32, qint32> KeinWert{65535, 65535};

} // namespace

class SimSensorResistanceTest : public QObject {
    Q_OBJECT

    TestClock uhr;

private slots:
    // The result appears exactly 8 s after the trigger. At 7999 ms both halves still read
    // KeinWert; at 8000 ms they hold the value.
    void resistanceAppearsAfterEightSeconds() {
        SimBus bus;
        SimInstrument t;
        t.resistanceSensor = true;
        t.sensorOhm = 109.7355;
        bus.addInstrument(t);
        bus.KLOpenCom(1, 9600, 0);

        QCOMPARE(Haelften(bus, 1), KeinWert);
        QCOMPARE(Ausloesen(bus, 1), Status::Ok);
        uhr.advance(7999);
        QCOMPARE(Haelften(bus, 1), KeinWert);
        uhr.advance(1);
        const auto h = Haelften(bus, 1);
        QCOMPARE(h.first, 0x42DB); // high word first
        QCOMPARE(AlsFloat(h), 109.7355f);
        // The value stays until the next measurement starts.
        uhr.advance(60000);
        QCOMPARE(Haelften(bus, 1), h);
        QCOMPARE(Ausloesen(bus, 1), Status::Ok);
        // A new trigger clears the old value at once.
        QCOMPARE(Haelften(bus, 1), KeinWert);
    }

    void otherWordsAndInstruments() {
        SimBus bus;
        SimInstrument ohneWert;
        ohneWert.resistanceSensor = true;
        bus.addInstrument(ohneWert);
        SimInstrument feuchte;
        feuchte.baseAddress = 2;
        // At address 2 the start word lands in the moisture meter's own parameter 12, which later
        // reads back as 3.
        feuchte.parameters[12] = 8; // a moisture meter keeps its own parameter 12
        bus.addInstrument(feuchte);
        bus.KLOpenCom(1, 9600, 0);

        QCOMPARE(Ausloesen(bus, 1, 0x1234), SimStatus::InvalidArgument);
        QCOMPARE(Ausloesen(bus, 1), Status::Ok);
        uhr.advance(9000);
        // This instrument has a resistance sensor but no sensorOhm set, so even after 9 s nothing
        // is reported.
        QCOMPARE(Haelften(bus, 1), KeinWert); // no sensor value

        QCOMPARE(Ausloesen(bus, 2, 3), Status::Ok);
        qint32 wert = 0;
        QCOMPARE(Parameter(bus, 2, 12, wert), Status::Ok);
        QCOMPARE(wert, 3);
    }

    // The demo thermometer's resistance is the one at which its curve shows its displayed value.
    void demoThermometerMatchesItsDisplay() {
        SimBus bus;
        BaueDemobus(bus);
        bus.KLOpenCom(1, 9600, 0);
        SimInstrument* t = bus.instrumentAtBase(1);
        QVERIFY(t);
        QCOMPARE(Ausloesen(bus, 1), Status::Ok);
        uhr.advance(8000);
        qint16 word = 0;
        double angezeigt = 0.0;
        qint32 stellen = 0;
        QCOMPARE(bus.KLTransmit(1, Anfrage::Messwert, &word, &angezeigt, &stellen), Status::Ok);
        const float ohm = AlsFloat(Haelften(bus, 1));

        // The demo curve's points: the segment around the displayed value.
        auto punkt = [&](int erste) {
            // A curve value is a float stored in two parameter words, high word first, as AlsFloat
            // reads the halves.
            return std::bit_cast<float>((quint32(t->parameters.value(erste)) << 16) |
                                        t->parameters.value(erste + 1));
        };
        // Parameter 20 holds the number of curve points. Segment i has its resistance at 4i+18 and
        // its temperature at 4i+20; the next point follows 4 words later.
        const int anzahl = t->parameters.value(20);
        bool gefunden = false;
        for (int i = 1; i < anzahl && !gefunden; ++i) {
            const double ta = punkt(4 * i + 20), tb = punkt(4 * i + 24);
            if (angezeigt >= ta && angezeigt <= tb) {
                const double ra = punkt(4 * i + 18), rb = punkt(4 * i + 22);
                QVERIFY(ohm > ra && ohm < rb);
                // Interpolating linearly from the measured resistance back along the segment must
                // give the displayed value within 0.001.
                const double zurueck = ta + (tb - ta) * (ohm - ra) / (rb - ra);
                QVERIFY2(qAbs(zurueck - angezeigt) < 0.001, qPrintable(QString::number(zurueck)));
                gefunden = true;
            }
        }
        QVERIFY(gefunden);
        // It moves with the display.
        QCOMPARE(Ausloesen(bus, 1), Status::Ok);
        // The extra 5 s lets more time pass on the clock before the new reading. The new
        // resistance must differ from the first.
        uhr.advance(8000 + 5000);
        QVERIFY(AlsFloat(Haelften(bus, 1)) != ohm);
    }
};

QTEST_GUILESS_MAIN(SimSensorResistanceTest)
#include "tst_simsensorresistance.moc"
