// Stored placements of the main window against fixed screens: damaged or foreign values never
// give a window larger than the screen or one that no screen shows.
#include "shell/model/Fensterplatz.h"

#include <QTest>
#include <climits>

class FensterplatzTest : public QObject {
    Q_OBJECT
private slots:
    void fittedOntoTheScreens_data() {
        QTest::addColumn<QRect>("gespeichert");
        QTest::addColumn<bool>("zweiSchirme");
        QTest::addColumn<QRect>("ergebnis");
        // INT_MAX / 15 is 143165576, far larger than any screen in these rows.
        const int riesig = INT_MAX / 15; // SizeX of 2147483647 twips
        QTest::newRow("fits as stored") << QRect(100, 50, 600, 400) << false << QRect(100, 50, 600, 400);
        QTest::newRow("huge size") << QRect(0, 0, riesig, riesig) << false << QRect(0, 0, 1920, 1040);
        // With one screen, a window at x 2000 is moved left until its right edge meets 1920: 1920
        // - 600 = 1320.
        QTest::newRow("monitor gone") << QRect(2000, 0, 600, 400) << false << QRect(1320, 0, 600, 400);
        QTest::newRow("far off, negative")
            << QRect(-riesig, -riesig, 600, 400) << false << QRect(0, 0, 600, 400);
        QTest::newRow("title bar above the screen")
            << QRect(100, -20, 600, 400) << false << QRect(100, 0, 600, 400);
        // Half of its 600 pixels and its title bar stay on the screen, so the placement is kept.
        QTest::newRow("partly off, title bar shown")
            << QRect(-300, 100, 600, 400) << false << QRect(-300, 100, 600, 400);
        // Sizes below 320x200, negative ones included, grow to that minimum.
        QTest::newRow("too small") << QRect(100, 100, 10, 10) << false << QRect(100, 100, 320, 200);
        QTest::newRow("negative size") << QRect(100, 100, -50, -7) << false << QRect(100, 100, 320, 200);
        QTest::newRow("second screen") << QRect(2000, 100, 600, 400) << true << QRect(2000, 100, 600, 400);
        // The oversized window is fitted to the second screen, where its origin lies, not to the
        // first.
        QTest::newRow("huge on the second screen")
            << QRect(2000, 100, riesig, riesig) << true << QRect(1920, 0, 1280, 1024);
    }
    void fittedOntoTheScreens() {
        QFETCH(QRect, gespeichert);
        QFETCH(bool, zweiSchirme);
        QFETCH(QRect, ergebnis);
        // The first screen is 1920x1040; the optional second sits to its right at x 1920 and
        // measures 1280x1024.
        QList<QRect> schirme{QRect(0, 0, 1920, 1040)};
        if (zweiSchirme)
            schirme.append(QRect(1920, 0, 1280, 1024));
        // QRect keeps x2 = x + w - 1: negative sizes go in as they were stored.
        const QRect platz = FensterplatzEinpassen(gespeichert.x(), gespeichert.y(), gespeichert.width(),
                                                  gespeichert.height(), schirme);
        QCOMPARE(platz, ergebnis);
    }

    // A message box centred over its window, but wholly inside the screen's free area.
    void dialogStaysOnTheScreen_data() {
        QTest::addColumn<QPoint>("mitte");
        QTest::addColumn<QSize>("rahmen");
        QTest::addColumn<QPoint>("platz");
        // The box is centred: 640 - 300/2 = 490 and 500 - 120/2 = 440.
        QTest::newRow("room around it") << QPoint(640, 500) << QSize(300, 120) << QPoint(490, 440);
        // Centred, the left edge would be 88 - 150 = -62, so it is moved to 0; y stays 300 - 60 =
        // 240.
        QTest::newRow("window at the left edge") << QPoint(88, 300) << QSize(300, 120) << QPoint(0, 240);
        // Centred at 1100, 920 it would end at 1400, 1040, so it is pushed back to 1280 - 300 =
        // 980 and 984 - 120 = 864.
        QTest::newRow("window at the bottom right")
            << QPoint(1250, 980) << QSize(300, 120) << QPoint(980, 864);
        // A box larger than the area is placed at the area's top left.
        QTest::newRow("larger than the area") << QPoint(640, 500) << QSize(1400, 1000) << QPoint(0, 0);
    }
    void dialogStaysOnTheScreen() {
        QFETCH(QPoint, mitte);
        QFETCH(QSize, rahmen);
        QFETCH(QPoint, platz);
        QCOMPARE(DialogplatzEinpassen(mitte, rahmen, QRect(0, 0, 1280, 984)), platz);
    }

    void unknownStatesCountAsNormal() {
        QCOMPARE(FensterzustandAusSpeicher(0), 0);
        QCOMPARE(FensterzustandAusSpeicher(1), 1);
        QCOMPARE(FensterzustandAusSpeicher(2), 2);
        // Only 0, 1 and 2 are kept; any other stored state gives 0.
        QCOMPARE(FensterzustandAusSpeicher(3), 0);
        QCOMPARE(FensterzustandAusSpeicher(-1), 0);
        QCOMPARE(FensterzustandAusSpeicher(INT_MAX), 0);
    }
};

QTEST_APPLESS_MAIN(FensterplatzTest)
#include "tst_fensterplatz.moc"
