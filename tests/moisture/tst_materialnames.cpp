// Names of the material list and the list model the favourite lists share.
#include "curves/moisture/model/MaterialNames.h"

#include <QTest>

namespace {
// Passes the five counts in the order Materialzahlen takes them.
Materialzahlen Zahlen(qint32 h, qint32 b, qint32 p, qint32 s, qint32 u) {
    return Materialzahlen{h, b, p, s, u};
}
} // namespace

Q_DECLARE_METATYPE(Materialzahlen)

class tst_MaterialNames : public QObject {
    Q_OBJECT
private slots:
    void wholeList() {
        const Materialzahlen z = Zahlen(10, 5, 2, 1, 4);
        // With counts 10, 5, 2, 1 and 4 there are ten h names (four letters, AS and five numbers),
        // five b, two P and one S. .ref follows at index 18 = 10+5+2+1, then four user names; that
        // is 23 in all, so Letzter() is 22.
        const QStringList erwartet{"h.  A", "h.  b", "h.  c", "h.  d",  "h. AS",  "h. 1",   "h. 2",  "h. 3",
                                   "h. 4",  "h. 5",  "b. 1",  "b. 2",   "b. 3",   "b. 4",   "b. 5",  "P. 1",
                                   "P. 2",  "S. 1",  ".ref",  "usr. 1", "usr. 2", "usr. 3", "usr. 4"};
        QStringList namen;
        for (qint32 i = 0; i <= z.Letzter(); ++i)
            namen << KDX46_MaterialName(z, i);
        QCOMPARE(namen, erwartet);
    }

    void singleNames_data() {
        QTest::addColumn<Materialzahlen>("zahlen");
        QTest::addColumn<qint32>("index");
        QTest::addColumn<QString>("name");
        // Past the list, the name is the index as text, with a leading space unless the index is
        // negative.
        QTest::newRow("beyond T + U") << Zahlen(10, 5, 2, 1, 4) << 23 << " 23";
        QTest::newRow("far beyond") << Zahlen(10, 5, 2, 1, 4) << 40000 << " 40000";
        QTest::newRow("negative") << Zahlen(10, 5, 2, 1, 4) << -3 << "-3";
        // With h = 20, index 16 is numbered 16 - 4 = 12, because the four letter names come first.
        QTest::newRow("two-digit number") << Zahlen(20, 0, 0, 0, 0) << 16 << "h. 12";
        // With counts 3, 0, 0, 0, 0, .ref falls at index 3 = h+b+p+s, where the fixed names would
        // otherwise continue.
        QTest::newRow(".ref before the fixed names") << Zahlen(3, 0, 0, 0, 0) << 3 << ".ref";
        QTest::newRow("fixed names past a short h group") << Zahlen(3, 5, 0, 0, 0) << 4 << "h. AS";
        // The b group starts at index 3, but its first two entries sit under the fixed names at 3
        // and 4, so index 5 is b. 3.
        QTest::newRow("b group hidden by the fixed names") << Zahlen(3, 5, 0, 0, 0) << 5 << "b. 3";
        QTest::newRow("no user curves") << Zahlen(10, 5, 2, 1, 0) << 19 << " 19";
        // A group of zero takes no indices, so S. 1 follows the ten h names directly.
        QTest::newRow("empty groups") << Zahlen(10, 0, 0, 2, 0) << 10 << "S. 1";
    }
    void singleNames() {
        QFETCH(Materialzahlen, zahlen);
        QFETCH(qint32, index);
        QFETCH(QString, name);
        QCOMPARE(KDX46_MaterialName(zahlen, index), name);
    }

    void listWithExtraEntry() {
        Materialliste liste;
        const Materialzahlen z = Zahlen(10, 5, 2, 1, 4);
        // Setze alone gives one row per name, so index 25 has no row and Zeile returns -1.
        liste.Setze(z);
        QCOMPARE(liste.rowCount(), 23);
        QCOMPARE(liste.Zeile(25), -1);
        QCOMPARE(liste.data(liste.index(20)).toString(), QStringLiteral("usr. 2"));

        // An index outside the list gets one extra last row, named like any index past the list;
        // Zeile and Materialindex map between row 23 and index 25.
        liste.Setze(z, 25);
        QCOMPARE(liste.rowCount(), 24);
        QCOMPARE(liste.Zeile(25), 23);
        QCOMPARE(liste.Materialindex(23), 25);
        QCOMPARE(liste.data(liste.index(23)).toString(), QStringLiteral(" 25"));
        QCOMPARE(liste.Zeile(7), 7);

        // An index the list has needs no entry of its own.
        liste.Setze(z, 22);
        QCOMPARE(liste.rowCount(), 23);
        QCOMPARE(liste.Materialindex(22), 22);
    }
};

QTEST_GUILESS_MAIN(tst_MaterialNames)
#include "tst_materialnames.moc"
