// Rules of the instrument window and the search that need no widget.
#include "base/Texts.h"
#include "bus/SearchEntries.h"
#include "window/LoggerState.h"
#include "window/TypeLine.h"
#include "window/WindowArrangement.h"
#include "window/model/FamilyTable.h"

#include <QDateTime>
#include <QTest>

class tst_WindowLogic : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { LanguageOffset = 2000; }

    void familyPages_data() {
        QTest::addColumn<quint32>("id");
        QTest::addColumn<double>("version");
        // Each expected string lists, in ascending order, the digits of the pages among 1, 2, 3, 6
        // and 7 that the table shows, so "23" means pages 2 and 3 and "" means none of them.
        QTest::addColumn<QString>("pages"); // pages of 1, 2, 3, 6, 7 the table shows

        // Versions are given in tenths, so 19.0 is v1.9; the 925 family loses page 1 from 20.0 on,
        // while the 325 family gains it from 10.0 on.
        QTest::newRow("925 v1.9 curve") << 0x92512345u << 19.0 << "1";
        QTest::newRow("925 v2.0 no curve") << 0x92512345u << 20.0 << "";
        QTest::newRow("325 v0.9 no curve") << 0x32500000u << 9.0 << "";
        QTest::newRow("325 v1.0 curve") << 0x32500000u << 10.0 << "1";
        QTest::newRow("328 moisture and material") << 0x32800001u << 15.0 << "23";
        QTest::newRow("327 material only") << 0x32700001u << 15.0 << "3";
        QTest::newRow("928") << 0x92800000u << 15.0 << "23";
        QTest::newRow("344 conductivity") << 0x34400000u << 15.0 << "6";
        QTest::newRow("337 pH") << 0x33700000u << 15.0 << "6";
        QTest::newRow("370") << 0x37000000u << 15.0 << "6";
        QTest::newRow("441 pressure") << 0x44100000u << 15.0 << "7";
        QTest::newRow("372 pressure") << 0x37200000u << 15.0 << "7";
        QTest::newRow("other family") << 0x33300000u << 15.0 << "";
        // The family sits in the upper bits of the identity, so 0x325 in the lowest bits matches
        // no family.
        QTest::newRow("family in the low bits only") << 0x00000325u << 15.0 << "";
    }
    void familyPages() {
        QFETCH(quint32, id);
        QFETCH(double, version);
        QFETCH(QString, pages);
        QString shown;
        for (int page : {1, 2, 3, 6, 7}) {
            // Identities with the top bit set, such as 0x925…, become negative after the cast to
            // qint32, so the rule must hold for negative values too.
            if (FamilieZeigtSeite(page, static_cast<qint32>(id), version))
                shown += QString::number(page);
        }
        QCOMPARE(shown, pages);
        // Pages 0, 4, 5 and 8 are not the table's to decide.
        for (int page : {0, 4, 5, 8})
            QVERIFY(!FamilieZeigtSeite(page, static_cast<qint32>(id), version));
    }

    void fourColumnCalibration() {
        for (quint32 id : {0x34400000u, 0x34500000u, 0x37300000u, 0x94500000u})
            QVERIFY(VierspaltigeKalibrierung(static_cast<qint32>(id)));
        for (quint32 id : {0x33700000u, 0x93700000u, 0x33800000u, 0x37000000u})
            QVERIFY(!VierspaltigeKalibrierung(static_cast<qint32>(id)));
    }

    void identityFilter() {
        const QString accepted = QStringLiteral("345679BCDEF");
        for (int digit = 0; digit < 16; ++digit) {
            // Only the top hex digit varies while the rest stays 0x0250001, so the identity is
            // listed exactly when that digit appears in the accepted set; for example, digit 0xA
            // gives 0xA0250001, which is not listed.
            const quint32 id = (quint32(digit) << 28) | 0x0250001u;
            const QString hex = QString::number(digit, 16).toUpper();
            QCOMPARE(IdentitaetGelistet(id), accepted.contains(hex));
        }
    }

    void listText() {
        // The number is padded to two digits after the text for 2, and a three-digit number is
        // kept whole.
        QCOMPARE(Listentext(1, QStringLiteral("KDX 4xxx")), TextFor(2) + QStringLiteral(" 01 KDX 4xxx"));
        QCOMPARE(Listentext(12, QStringLiteral("T")), TextFor(2) + QStringLiteral(" 12 T"));
        QCOMPARE(Listentext(123, QStringLiteral("T")), TextFor(2) + QStringLiteral(" 123 T"));
    }

    void typeLine() {
        // The identity is written as eight uppercase hex digits and the version as tenths, so 13.0
        // becomes V1.3 and 0x12 becomes #00000012.
        QCOMPARE(Typzeile(QStringLiteral("KDX 4125"), 0x32500A1B, 13.0, false),
                 QStringLiteral("KDX 4125 #32500A1B V1.3"));
        QCOMPARE(Typzeile(QStringLiteral("KDX 4xxx"), 0x12, 20.0, false),
                 QStringLiteral("KDX 4xxx #00000012 V2.0"));
        // The NPXKonfig form leaves the identity out.
        QCOMPARE(Typzeile(QStringLiteral("KDX 4125"), 0x32500A1B, 13.0, true),
                 QStringLiteral("KDX 4125 V1.3"));
    }

    void cyclicFirstRecord() {
        const QDateTime letzter(QDate(2026, 3, 5), QTime(12, 3, 0));
        // Days counted from 1899-12-30 plus a fraction of a day; 12.05 hours is 12:03:00.
        const double tage = letzter.date().toJulianDay() - QDate(1899, 12, 30).toJulianDay() + 12.05 / 24.0;
        const double erster = ErsterZyklischerDatensatz(tage, 3, 60);
        // 12:03:00 less two cycles of 60 s.
        QVERIFY(qAbs((tage - erster) * 86400.0 - 120.0) < 1e-3);
        // A single record has no earlier cycle, so the first record's time is the last one's.
        QCOMPARE(ErsterZyklischerDatensatz(tage, 1, 60), tage);
    }

    void arrangement() {
        // A width of 301 does not divide by 3, so the checks below test that the columns still
        // cover 0..300 without gaps and take the full height.
        const QRect flaeche(0, 0, 301, 200);
        const QVector<QRect> nebeneinander = NebeneinanderAnordnen(flaeche, 3);
        QCOMPARE(nebeneinander.size(), 3);
        QCOMPARE(nebeneinander[0].left(), 0);
        QCOMPARE(nebeneinander[2].right(), 300);
        QCOMPARE(nebeneinander[1].left(), nebeneinander[0].right() + 1);
        QCOMPARE(nebeneinander[1].height(), 200);
        const QVector<QRect> untereinander = UntereinanderAnordnen(flaeche, 2);
        // Two rows share the height of 200, so the second row starts at 100 and keeps the full
        // width of 301.
        QCOMPARE(untereinander[1].top(), 100);
        QCOMPARE(untereinander[1].width(), 301);
        // Icons of 150×30 are placed from the bottom, and two fit in a row of 301; the third goes
        // one row up, so its bottom is 199 − 30 = 169.
        const QVector<QRect> symbole = SymboleAnordnen(flaeche, QSize(150, 30), 3);
        QCOMPARE(symbole[0].bottom(), 199);
        QCOMPARE(symbole[1].left(), 150);
        QCOMPARE(symbole[2].bottom(), 169); // second row
        // A count of zero gives no rectangles at all.
        QVERIFY(NebeneinanderAnordnen(flaeche, 0).isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_WindowLogic)
#include "tst_windowlogic.moc"
