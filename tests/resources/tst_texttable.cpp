/*
 * Checks the text table from three sides. The .tsv files compiled into the resources under :/texts
 * are parsed directly, and each row must be well formed with a number used only once across all
 * files. Every TextFor call with a literal number in the sources under src must name a text that
 * the table holds. A few entries read through TextEntry must come back with their exact
 * characters, including blanks and non-ASCII letters. The second check needs KDX_SOURCE_DIR to
 * point at the source root.
 */
#include "base/Texts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// The text table is data: these checks catch a broken row, a duplicate number, a text the code asks
// for that no table holds, and a table that lost its encoding.
class TextTableTest : public QObject {
    Q_OBJECT

private slots:
    void everyRowHasThreeTextsAndAUniqueNumber();
    void everyNumberTheSourcesAskForIsInTheTable();
    void languageNamesAndSpotChecks();
};

// Rows starting with 'L' are language-name rows and need two fields and a label used only once.
// Every other row needs a number from 0 to 994 and three non-empty texts. For example,
// "12\ta\t\tc" is reported for an empty column 2. A repeated number names the place of its first
// row. All errors are collected first and reported together.
void TextTableTest::everyRowHasThreeTextsAndAUniqueNumber() {
    const QDir ordner(QStringLiteral(":/texts"));
    const QStringList dateien = ordner.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    QVERIFY(dateien.contains(QStringLiteral("main.tsv")));

    QHash<int, QString> herkunft; // number -> file:line of its first row
    QSet<QString> sprachnamen;
    QStringList fehler;
    for (const QString& name : dateien) {
        QFile datei(ordner.filePath(name));
        QVERIFY2(datei.open(QIODevice::ReadOnly), qPrintable(name));
        // Splitting on '\n' and chopping a trailing '\r' reads files with LF or CRLF endings
        // alike; the reported line is i + 1.
        const QStringList zeilen = QString::fromUtf8(datei.readAll()).split(u'\n');
        for (qsizetype i = 0; i < zeilen.size(); ++i) {
            QString zeile = zeilen[i];
            if (zeile.endsWith(u'\r'))
                zeile.chop(1);
            if (zeile.isEmpty() || zeile.startsWith(u'#'))
                continue;
            const QString ort = QStringLiteral("%1:%2").arg(name).arg(i + 1);
            const QStringList felder = zeile.split(u'\t');
            if (zeile.startsWith(u'L')) {
                if (felder.size() != 2 || felder[1].isEmpty() || sprachnamen.contains(felder[0]))
                    fehler << ort + QStringLiteral(" bad or repeated language name row");
                sprachnamen.insert(felder[0]);
                continue;
            }
            bool ok = false;
            const int n = felder[0].toInt(&ok);
            // Four fields: the number and one text per language column.
            if (felder.size() != 4 || !ok || n < 0 || n > 994) {
                fehler << ort + QStringLiteral(" needs number 0..994 and exactly three texts");
                continue;
            }
            for (int sprache = 1; sprache <= 3; ++sprache)
                if (felder[sprache].isEmpty())
                    fehler << ort + QStringLiteral(" empty text in column %1").arg(sprache);
            if (herkunft.contains(n))
                fehler << ort + QStringLiteral(" repeats %1 of %2").arg(n).arg(herkunft.value(n));
            else
                herkunft.insert(n, ort);
        }
    }
    QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(u'\n')));
    // Exactly one name row for each of the three language columns.
    QCOMPARE(sprachnamen, (QSet<QString>{QStringLiteral("L0"), QStringLiteral("L1"), QStringLiteral("L2")}));
}

void TextTableTest::everyNumberTheSourcesAskForIsInTheTable() {
    const QString wurzel = qEnvironmentVariable("KDX_SOURCE_DIR");
    QVERIFY2(!wurzel.isEmpty(), "KDX_SOURCE_DIR is not set (CTest sets it)");
    // Matches only literal decimal arguments such as "TextFor( 714 )". A call with a variable or
    // an expression is not seen.
    const QRegularExpression aufruf(QStringLiteral(R"(\bTextFor\(\s*(\d+)\s*\))"));

    QStringList fehlend;
    int aufrufe = 0;
    QDirIterator it(wurzel + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        QFile datei(pfad);
        QVERIFY2(datei.open(QIODevice::ReadOnly), qPrintable(pfad));
        const QString inhalt = QString::fromUtf8(datei.readAll());
        for (const auto& treffer : aufruf.globalMatch(inhalt)) {
            ++aufrufe;
            const int n = treffer.captured(1).toInt();
            if (!TextVorhanden(n))
                fehlend << QStringLiteral("%1 in %2").arg(n).arg(QDir(wurzel).relativeFilePath(pfad));
        }
    }
    // Zero matches points to a wrong source root rather than to a complete table.
    QVERIFY2(aufrufe > 0, "no TextFor(<number>) found under src: wrong KDX_SOURCE_DIR?");
    // Repeated calls of the same missing number in the same file are reported once.
    fehlend.removeDuplicates();
    QVERIFY2(fehlend.isEmpty(), qPrintable(QStringLiteral("missing texts:\n") + fehlend.join(u'\n')));
}

void TextTableTest::languageNamesAndSpotChecks() {
    // As these checks show, the thousands digit of a TextEntry argument picks the language column
    // (1 German, 2 English, 3 Czech), and the rest is the row number.
    QCOMPARE(TextEntry(0), QStringLiteral("deutsch / german / německy"));
    QCOMPARE(TextEntry(1), QStringLiteral("english / englisch / anglicky"));
    QCOMPARE(TextEntry(2), QStringLiteral("Česky / czech / tschechisch"));

    // The language dialog reads these three entries directly.
    QCOMPARE(TextEntry(1799), QStringLiteral("Bitte Sprache wählen:"));
    QCOMPARE(TextEntry(2799), QStringLiteral("Please choose language:"));
    // Any Czech accented letter proves that the table was read as UTF-8 and not as a one-byte
    // encoding.
    QVERIFY(TextEntry(3799).contains(QRegularExpression(QStringLiteral("[áčďéěíňóřšťúůýž]"))));

    QCOMPARE(TextEntry(1702), QStringLiteral("Fehler"));
    QCOMPARE(TextEntry(3702), QStringLiteral("Chyba"));
    QVERIFY(TextEntry(1748).contains(u'ä'));
    QVERIFY(TextEntry(2982).contains(QStringLiteral("°C")));
    QCOMPARE(TextEntry(1000), QStringLiteral("KDXKonfig"));
    // Blanks and doubled ampersands are part of the texts.
    QCOMPARE(TextEntry(2733), QStringLiteral(" or alarm deactivated"));
    QCOMPARE(TextEntry(2743), QStringLiteral("at least "));
    for (int sprache = 1000; sprache <= 3000; sprache += 1000)
        QCOMPARE(TextEntry(sprache + 992), QStringLiteral(" "));
    // The doubled ampersand is stored as written.
    QCOMPARE(TextEntry(2994), QStringLiteral("hand-held series NPX && NTX"));
}

// Texts only; no widgets are needed, so the test runs without a GUI.
QTEST_GUILESS_MAIN(TextTableTest)
#include "tst_texttable.moc"
