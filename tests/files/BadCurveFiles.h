/*
 * Builds QTest data tables of damaged curve files for the reader's and the page's tests.
 * SchlechteWiderstandsdateien and SchlechteFeuchtedateien each add the columns "datei" and
 * "fehler" and then one row per broken file. Most rows keep a good header and break only what
 * comes after it, so each row tests one fault. Feuchtedatei builds a well-formed moisture file
 * with a chosen number of point lines and a tail, and the moisture rows damage that file. In
 * "fehler", 0 means only text 724 is expected; any other value is the run-time error number.
 */
#pragma once

// Damaged resistance curve files, shared by the reader's and the page's tests. Columns: the file
// and the failure (0: text 724 alone, else the run-time error number).
#include <QByteArray>
#include <QTest>

// Four CRLF lines that end in the kind line. Rows append to this header, so the failure always
// lies past it.
inline const char* KopfWiderstand = "KDXKonfig\r\nx\r\ny\r\nKDX4150 Linearisierungstabelle\r\n";

// The column names must match the QFETCH names in the calling test slots.
inline void SchlechteWiderstandsdateien() {
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<int>("fehler"); // 0: text 724 alone
    const QByteArray k(KopfWiderstand);
    // A count of 2 followed by two good point lines. The reference rows build on it, so they can
    // fail only after "Abgleichpunkte".
    const QByteArray punkte = " 2 \r\n1 10.0 20.0\r\n2 11.0 21.0\r\n";
    QTest::newRow("no header") << QByteArray("KDXKonfig\r\n 2 \r\n1 10.0 20.0\r\n") << 0;
    // The file ends right after the kind line. Running out of lines is reported as run-time error
    // 62, not as a format failure.
    QTest::newRow("header only") << k << 62;
    // Counts of 0, 51, -1 and 70000 are all format failures, while the counts 1 to 3 used
    // elsewhere are read.
    QTest::newRow("count 0") << k + " 0 \r\n" << 0;
    QTest::newRow("count 51") << k + " 51 \r\n" << 0;
    QTest::newRow("count -1") << k + "-1 \r\n" << 0;
    QTest::newRow("count 70000") << k + " 70000 \r\n" << 0;
    // A count that is not a number gives 13, unlike a count that is out of range.
    QTest::newRow("count abc") << k + " abc \r\n" << 13;
    // The count asks for three lines but the file has two. This runs out of lines like "header
    // only" and gives 62.
    QTest::newRow("two point lines of three") << k + " 3 \r\n1 10.0 20.0\r\n2 11.0 21.0\r\n" << 62;
    // Each point line needs three blank-separated fields. The second and third need a decimal
    // point and nothing after their digits, and nothing may follow the third.
    QTest::newRow("line without blank") << k + " 2 \r\n1 10.0 20.0\r\n2\r\n" << 0;
    QTest::newRow("second field without point") << k + " 1 \r\n1 10 20.0\r\n" << 0;
    QTest::newRow("no third field") << k + " 1 \r\n1 10.0\r\n" << 0;
    QTest::newRow("18.52008abc") << k + " 1 \r\n1 18.52008abc 20.0\r\n" << 0;
    QTest::newRow("more after the temperature") << k + " 1 \r\n1 18.5 20.0 x\r\n" << 0;
    // The reference section follows the same rule as the points: a count larger than the lines
    // present gives 62.
    QTest::newRow("reference count 3 with 2 lines")
        << k + punkte + "Abgleichpunkte\r\n 3 \r\n1.0 10.0 1.000\r\n2.0 11.0 2.000\r\n"
        << 62;
    QTest::newRow("reference count abc") << k + punkte + "Abgleichpunkte\r\nabc\r\n" << 13;
    QTest::newRow("reference without point in set temperature")
        << k + punkte + "Abgleichpunkte\r\n 1 \r\n1.0 10.0 1\r\n"
        << 0;
    QTest::newRow("reference of one field") << k + punkte + "Abgleichpunkte\r\n 1 \r\n1.0\r\n" << 0;
    // The same 4096 bytes on every run, each in 0..250. For example, i=0 gives 13 and i=1 gives
    // 7932 % 251 = 151.
    QByteArray zufall(4096, 0);
    for (int i = 0; i < zufall.size(); ++i)
        zufall[i] = char((i * 7919 + 13) % 251);
    QTest::newRow("random bytes") << zufall << 0;
    // The points before the blanks are valid. Only the size of about 2 MiB makes this file a
    // format failure.
    QTest::newRow("2 MiB") << k + punkte + QByteArray(2 * 1024 * 1024, ' ') << 0;
    // A well-formed file of the moisture kind is still rejected by the resistance reader.
    QTest::newRow("moisture file")
        << QByteArray("KDXKonfig\r\nx\r\ny\r\nKDX4650 Linearisierungstabelle\r\n 20 \r\n 1 \r\n"
                      "1             -0.49         -0.49\r\n")
        << 0;
}

inline const char* KopfFeuchte = "KDXKonfig\r\nx\r\ny\r\nKDX4650 Linearisierungstabelle\r\n";

// A moisture curve file with the given number of point lines (of the 20) and what follows them.
inline QByteArray Feuchtedatei(int punktzeilen = 20, const QByteArray& danach = QByteArray()) {
    QByteArray datei = QByteArray(KopfFeuchte) + " 20 \r\n 1 \r\n";
    for (int j = 1; j <= punktzeilen; ++j)
        datei += QByteArray::number(j) + "             " + QByteArray::number(j) + ".00         " +
                 QByteArray::number(2 * j) + ".50\r\n";
    return datei + danach;
}

// Damaged moisture curve files. Columns: the file and the failure (0: text 724 alone, else the
// run-time error number, reported alone).
inline void SchlechteFeuchtedateien() {
    QTest::addColumn<QByteArray>("datei");
    QTest::addColumn<int>("fehler");
    const QByteArray k(KopfFeuchte);
    // Writes 19 good point lines and uses the given text as the 20th, so only that line is broken.
    const auto mitPunkt = [](const QByteArray& zeile) { return Feuchtedatei(19, zeile + "\r\n"); };
    // Writes all 20 point lines, then the reference section with the given count and pair lines.
    const auto mitPaaren = [](const QByteArray& teil) {
        return Feuchtedatei(20, "Abgleichpunkte\r\n" + teil);
    };
    // Without the header lines before the kind line, the file is a format failure.
    QTest::newRow("no kind header") << QByteArray("KDXKonfig\r\n 20 \r\n 1 \r\n1 1.00 2.00\r\n") << 0;
    QTest::newRow("resistance file")
        << QByteArray("KDXKonfig\r\nx\r\ny\r\nKDX4150 Linearisierungstabelle\r\n 3 \r\n"
                      "1             18.52008      -200.000\r\n2             100.00000     0.000\r\n"
                      "3             138.50550     100.000\r\n")
        << 0;
    QTest::newRow("header only") << k << 62;
    QTest::newRow("curve number abc") << k + " 20 \r\nabc\r\n" << 13;
    // The count line says 20, so one line short runs out and gives 62.
    QTest::newRow("19 point lines") << Feuchtedatei(19) << 62;
    QTest::newRow("point line without blank") << mitPunkt("20") << 0;
    QTest::newRow("point line without point") << mitPunkt("20 12 3.00") << 0;
    QTest::newRow("empty point line") << mitPunkt("") << 0;
    QTest::newRow("minus inside") << mitPunkt("1  1-2.5  3.00") << 0;
    QTest::newRow("trailing text") << mitPunkt("20 1.5 2.25 x") << 0;
    QTest::newRow("no moisture") << mitPunkt("20 1.5") << 0;
    // A comma decimal is rejected as a format failure, whatever the locale.
    QTest::newRow("German comma") << mitPunkt("20 1,5 2,25") << 0;
    QTest::newRow("pair count 3 with 2 lines") << mitPaaren(" 3 \r\n3.00 9.00\r\n4.00 10.00\r\n") << 62;
    // The largest int as a count still ends in 62 after the single pair line, just as with count
    // 3.
    QTest::newRow("pair count 2147483647") << mitPaaren(" 2147483647 \r\n3.00 9.00\r\n") << 62;
    // A pair count that is not a number gives 13, like the resistance reference count.
    QTest::newRow("pair count abc") << mitPaaren("abc\r\n3.00 9.00\r\n") << 13;
    QTest::newRow("pair line 3.00 abc") << mitPaaren(" 1 \r\n3.00 abc\r\n") << 0;
    QTest::newRow("pair line without point") << mitPaaren(" 1 \r\n3 9.00\r\n") << 0;
    QTest::newRow("pair line of one field") << mitPaaren(" 1 \r\n3.00\r\n") << 0;
    QTest::newRow("pair line of three fields") << mitPaaren(" 1 \r\n3.00 9.00 1.00\r\n") << 0;
    QByteArray zufall(4096, 0);
    for (int i = 0; i < zufall.size(); ++i)
        zufall[i] = char((i * 7919 + 13) % 251);
    QTest::newRow("random bytes") << zufall << 0;
    // A complete good moisture file, made too large by about 2 MiB of trailing blanks.
    QTest::newRow("2 MiB") << Feuchtedatei() + QByteArray(2 * 1024 * 1024, ' ') << 0;
}
