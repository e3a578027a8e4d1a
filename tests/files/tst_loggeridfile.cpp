/*
 * Checks the logger-ID file reader LoggerIdDateiLesen against a fixture expected to hold 10
 * entries of 8 characters: the fixture reads into ten strings of the form "NNN: " plus the padded
 * entry text. A table of damaged variants must each be refused with read error number 0. Most
 * variants are built by replacing one piece of the fixture text. A separate case checks that
 * AusAnsi followed by ZuAnsi returns a few byte values unchanged.
 */
#include "TestBench.h"

#include "files/model/LoggerIdDatei.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

namespace {

QByteArray Fixture() {
    return LeseFixture(KDX_FILES_FIXTURES, QStringLiteral("loggerids.lid"));
}

// qFatal stops the whole run when the fixture lacks the text, so a changed fixture cannot turn a
// refused row into an unchanged copy that would then be read without complaint.
// QByteArray::replace changes every occurrence, not only the first.
QByteArray Ersetzt(const QByteArray& alt, const QByteArray& neu) {
    QByteArray b = Fixture();
    if (!b.contains(alt))
        qFatal("fixture lacks %s", alt.constData());
    return b.replace(alt, neu);
}

} // namespace

class LoggerIdFileTest : public QObject {
    Q_OBJECT
private slots:
    void readsTheFixture() {
        // The 10 and 8 are the count and length the reader demands; the "another count" and
        // "another length" rows show that the file's own header values must match them. Each
        // entry's text is padded to 8 characters, for example "Zuläuf" plus two spaces.
        const auto inhalt = LoggerIdDateiLesen(Fixture(), 10, 8);
        QVERIFY(std::holds_alternative<QStringList>(inhalt));
        const QStringList e = std::get<QStringList>(inhalt);
        QCOMPARE(e.size(), 10);
        QCOMPARE(e[3], QStringLiteral("004: Zuläuf  "));
        QCOMPARE(e[4], QStringLiteral("005: A,B     ")); // quoted: taken whole
        QCOMPARE(e[9], QStringLiteral("010: 10\"     "));
        // Lines ending in LF alone read the same.
        QCOMPARE(std::get<QStringList>(LoggerIdDateiLesen(Fixture().replace("\r\n", "\n"), 10, 8)), e);
    }

    // Bytes the code page leaves free keep their value through a read and a write.
    void freeBytesSurvive() {
        const QByteArray frei("\x81\x8D\x8F\x90\x9D", 5);
        QCOMPARE(ZuAnsi(AusAnsi(frei)), frei);
    }

    void refused_data() {
        QTest::addColumn<QByteArray>("datei");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no header") << Ersetzt("Logger LID Strings File", "Logger LID File");
        QTest::newRow("another count") << Ersetzt("\r\n 10 \r\n", "\r\n 9 \r\n");
        QTest::newRow("another length") << Ersetzt("\r\n 8 \r\n", "\r\n 7 \r\n");
        QTest::newRow("count not a number") << Ersetzt("\r\n 10 \r\n", "\r\n abc \r\n");
        QTest::newRow("9 entries for 10") << Ersetzt("010: 10\"     \r\n", "");
        QTest::newRow("numbers out of order") << Ersetzt("003:", "004:");
        QTest::newRow("entry without its number") << Ersetzt("003:         ", "003          ");
        // A comma and a quote: written as it is; the reader splits it and never takes it.
        QTest::newRow("last entry with comma and quote") << Ersetzt("010: 10\"     ", "010: 1\",0    ");
        QTest::newRow("header only") << QByteArray("KDXKonfig\r\nLogger LID Strings File\r\n");
        // The fixed seed 18 makes the 4096 random bytes the same on every run.
        QByteArray zufall(4096, '\0');
        QRandomGenerator zahlen(18);
        for (char& c : zufall)
            c = static_cast<char>(zahlen.bounded(256));
        QTest::newRow("random bytes") << zufall;
        QTest::newRow("2 MiB") << Fixture() + QByteArray(2 * 1024 * 1024, ' ');
    }
    void refused() {
        QFETCH(QByteArray, datei);
        const auto inhalt = LoggerIdDateiLesen(datei, 10, 8);
        QVERIFY(std::holds_alternative<Lesefehler>(inhalt));
        // Every refused row here carries number 0, not a run-time error number.
        QCOMPARE(std::get<Lesefehler>(inhalt).nummer, 0);
    }
};

QTEST_GUILESS_MAIN(LoggerIdFileTest)
#include "tst_loggeridfile.moc"
