// The demo moisture meters take the material choice as an instrument does.
#include "TestBench.h"

#include "bus/RequestCodes.h"
#include "sim/DemoBus.h"

#include <QTest>

class tst_SimMaterial : public QObject {
    Q_OBJECT
private slots:
    void materialWrites_data() {
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("parameter");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("held"); // what the parameter holds afterwards and comes back
        // Address 2: counts 8, 6, 4, 2 and 4 user curves (T + U = 24), 3 favourites, first is 2.
        QTest::newRow("free choice") << 2 << 17 << 0 << 0 << 0;
        QTest::newRow("eight favourites") << 2 << 17 << 8 << 0 << 8;
        QTest::newRow("nine favourites") << 2 << 17 << 9 << -44 << 3;
        QTest::newRow("negative count") << 2 << 17 << 0xFFFF << -44 << 3;
        QTest::newRow("last user curve") << 2 << 18 << 24 << 0 << 24;
        QTest::newRow("beyond the list") << 2 << 18 << 25 << -44 << 2;
        QTest::newRow("last favourite") << 2 << 25 << 7 << 0 << 7;
        // Address 3: counts 10, 5, 2, 1 and no user curves (T + U = 18).
        QTest::newRow("material meter .ref") << 3 << 18 << 18 << 0 << 18;
        QTest::newRow("material meter beyond") << 3 << 18 << 19 << -44 << 0;
        // Parameter 17 of the thermometer is part of a date, not a material choice.
        QTest::newRow("other family") << 1 << 17 << 900 << 0 << 900;
    }
    void materialWrites() {
        QFETCH(int, address);
        QFETCH(int, parameter);
        QFETCH(int, value);
        QFETCH(int, status);
        QFETCH(int, held);
        TestClock uhr;
        SimBus bus;
        BaueDemobus(bus);
        bus.KLOpenCom(1, 9600, 0);
        qint16 wort = 0;
        double nummer = parameter + 256;
        qint32 zahl = value;
        QCOMPARE(bus.KLTransmit(address, Anfrage::Parameter, &wort, &nummer, &zahl), qint16(status));
        QCOMPARE(zahl, held);
        QCOMPARE(int(bus.instrumentAtBase(address)->parameters.value(parameter)), held);
    }
};

QTEST_GUILESS_MAIN(tst_SimMaterial)
#include "tst_simmaterial.moc"
