#pragma once

// Damaged resistance curve files, shared by the reader's and the page's tests. Columns: the file
// and the failure (0: text 724 alone, else the run-time error number).
#include <QByteArray>
#include <QTest>

inline const char* KopfWiderstand = "KDXKonfig\r\nx\r\ny\r\nKDX4150 Linearisierungstabelle\r\n";

inline void SchlechteWiderstandsdateien() {
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<int>("fehler"); // 0: text 724 alone
    const QByteArray k(KopfWiderstand);
    const QByteArray punkte = " 2 \r\n1 10.0 20.0\r\n2 11.0 21.0\r\n";
    QTest::newRow("no header") << QByteArray("KDXKonfig\r\n 2 \r\n1 10.0 20.0\r\n") << 0;
    QTest::newRow("header only") << k << 62;
    QTest::newRow("count 0") << k + " 0 \r\n" << 0;
    QTest::newRow("count 51") << k + " 51 \r\n" << 0;
    QTest::newRow("count -1") << k + "-1 \r\n" << 0;
    QTest::newRow("count 70000") << k + " 70000 \r\n" << 0;
    QTest::newRow("count abc") << k + " abc \r\n" << 13;
    QTest::newRow("two point lines of three") << k + " 3 \r\n1 10.0 20.0\r\n2 11.0 21.0\r\n" << 62;
    QTest::newRow("line without blank") << k + " 2 \r\n1 10.0 20.0\r\n2\r\n" << 0;
    QTest::newRow("second field without point") << k + " 1 \r\n1 10 20.0\r\n" << 0;
    QTest::newRow("no third field") << k + " 1 \r\n1 10.0\r\n" << 0;
    QTest::newRow("18.52008abc") << k + " 1 \r\n1 18.52008abc 20.0\r\n" << 0;
    QTest::newRow("more after the temperature") << k + " 1 \r\n1 18.5 20.0 x\r\n" << 0;
    QTest::newRow("reference count 3 with 2 lines")
        << k + punkte + "Abgleichpunkte\r\n 3 \r\n1.0 10.0 1.000\r\n2.0 11.0 2.000\r\n"
        << 62;
    QTest::newRow("reference count abc") << k + punkte + "Abgleichpunkte\r\nabc\r\n" << 13;
    QTest::newRow("reference without point in set temperature")
        << k + punkte + "Abgleichpunkte\r\n 1 \r\n1.0 10.0 1\r\n"
        << 0;
    QTest::newRow("reference of one field") << k + punkte + "Abgleichpunkte\r\n 1 \r\n1.0\r\n" << 0;
    QByteArray zufall(4096, 0);
    for (int i = 0; i < zufall.size(); ++i)
        zufall[i] = char((i * 7919 + 13) % 251);
    QTest::newRow("random bytes") << zufall << 0;
    QTest::newRow("2 MiB") << k + punkte + QByteArray(2 * 1024 * 1024, ' ') << 0;
    QTest::newRow("moisture file")
        << QByteArray("KDXKonfig\r\nx\r\ny\r\nKDX4650 Linearisierungstabelle\r\n 20 \r\n 1 \r\n"
                      "1             -0.49         -0.49\r\n")
        << 0;
}
