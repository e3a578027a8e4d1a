// The alarm limit write without widgets: the order of the requests, the -44 answers and where a
// failure stops.
#include "bus/RequestCodes.h"
#include "pages/model/PageRequests.h"

#include <QMap>
#include <QTest>

namespace {
// An instrument's answers to the limit writes: a status per call (in order of the calls, 0 when
// none is given) and, for -44, the applied value.
struct Geraet {
    // Statuses handed out one per write in call order; once the list is used up, every further
    // write answers 0.
    QList<int> statusFolge;
    // Returned as the value of a write answered with Status::AndererWert; the tests use 33, so a
    // clamped limit is reported as "max 33" or "min 33".
    double angewandt = 0.0;
    // Each write as "code:value@channel", e.g. "103:40@2" for code 103 with 40 on channel 2; the
    // tests join it with blanks and compare it whole.
    QStringList gesendet;
    // The returned sender captures this, so the Geraet must stay alive and in place for as long as
    // the sender is called.
    KanalSender sender() {
        return [this](int kanal, qint32 code, double wert, qint32 zahl) {
            Q_UNUSED(zahl);
            gesendet << QStringLiteral("%1:%2@%3").arg(code).arg(wert).arg(kanal);
            Antwort a;
            a.wert = wert;
            a.status = statusFolge.isEmpty() ? 0 : static_cast<qint16>(statusFolge.takeFirst());
            // A Status::AndererWert answer (the -44 of the rows) carries the value the instrument
            // applied, angewandt, in place of the requested one.
            if (a.status == Status::AndererWert)
                a.wert = angewandt;
            return a;
        };
    }
};
} // namespace

class tst_PagesModel : public QObject {
    Q_OBJECT
private slots:
    // In every row the new pair is 10..40 and the stored old pair starts as 1 and 2; the last two
    // columns are that stored pair after the call.
    void alarmLimitWrite_data() {
        QTest::addColumn<double>("anfang");
        QTest::addColumn<double>("ende");
        QTest::addColumn<QList<int>>("statusFolge");
        QTest::addColumn<QString>("gesendet");
        QTest::addColumn<int>("fehler");
        QTest::addColumn<QString>("fokus");
        QTest::addColumn<QString>("angepasst");
        QTest::addColumn<double>("minAlt");
        QTest::addColumn<double>("maxAlt");
        // Range 0..100 opens with 102 then 103; a range whose start lies above its end the other way.
        QTest::newRow("written") << 0.0 << 100.0 << QList<int>{} << "102:0@2 103:100@2 103:40@2 102:10@2" << 0
                                 << ""
                                 << "" << 10.0 << 40.0;
        QTest::newRow("range reversed")
            << 100.0 << 0.0 << QList<int>{} << "103:100@2 102:0@2 103:40@2 102:10@2" << 0 << ""
            << "" << 10.0 << 40.0;
        // A -44 on the two opening writes neither stops the run nor reports anything; only the
        // limit writes report a clamp.
        QTest::newRow("opening clamped is fine")
            << 0.0 << 100.0 << QList<int>{-44, -44} << "102:0@2 103:100@2 103:40@2 102:10@2" << 0 << ""
            << "" << 10.0 << 40.0;
        // The third write (maximum 40) comes back as 33: it is reported, the stored maximum
        // becomes 33, and the minimum is still sent.
        QTest::newRow("maximum clamped, minimum still written")
            << 0.0 << 100.0 << QList<int>{0, 0, -44} << "102:0@2 103:100@2 103:40@2 102:10@2" << 0 << ""
            << "max 33" << 10.0 << 33.0;
        QTest::newRow("minimum clamped")
            << 0.0 << 100.0 << QList<int>{0, 0, 0, -44} << "102:0@2 103:100@2 103:40@2 102:10@2" << 0 << ""
            << "min 33" << 33.0 << 40.0;
        // A refusal stops at once: nothing more goes out, the status is returned as the error, and
        // both stored values keep 1 and 2.
        QTest::newRow("opening refused") << 0.0 << 100.0 << QList<int>{-41} << "102:0@2" << -41 << ""
                                         << "" << 1.0 << 2.0;
        QTest::newRow("maximum refused")
            << 0.0 << 100.0 << QList<int>{0, 0, -41} << "102:0@2 103:100@2 103:40@2" << -41 << "max"
            << "" << 1.0 << 2.0;
        // The maximum was already written, so the stored maximum is 40 while the refused minimum
        // keeps its old 1.
        QTest::newRow("minimum refused") << 0.0 << 100.0 << QList<int>{0, 0, 0, -41}
                                         << "102:0@2 103:100@2 103:40@2 102:10@2" << -41 << "min"
                                         << "" << 1.0 << 40.0;
    }
    void alarmLimitWrite() {
        QFETCH(double, anfang);
        QFETCH(double, ende);
        QFETCH(QList<int>, statusFolge);
        QFETCH(QString, gesendet);
        QFETCH(int, fehler);
        QFETCH(QString, fokus);
        QFETCH(QString, angepasst);
        QFETCH(double, minAlt);
        QFETCH(double, maxAlt);
        // Aggregate order: statuses, applied value 33, empty log.
        Geraet geraet{statusFolge, 33.0, {}};
        double altMin = 1.0;
        double altMax = 2.0;
        QString gemeldet;
        // Arguments: new minimum and maximum, the opening range, the stored old limits as in-out
        // references, the sender, channel 2 and the clamp callback.
        const GrenzenErgebnis e = AlarmgrenzenSchreiben(
            10.0, 40.0, anfang, ende, altMin, altMax, geraet.sender(), 2, [&](Grenze g, double wert) {
                // Told before the next write goes out.
                gemeldet = QStringLiteral("%1 %2").arg(g == Grenze::Max ? "max" : "min").arg(wert);
                geraet.gesendet << QStringLiteral("shown");
            });
        // The marker is only needed by maximumClampedIsShownBeforeTheMinimumIsWritten; it is
        // dropped here so the log holds writes alone.
        geraet.gesendet.removeAll(QStringLiteral("shown"));
        QCOMPARE(geraet.gesendet.join(u' '), gesendet);
        // Each row's stored pair (1 and 2) differs from 10..40, so every row sends.
        QVERIFY(e.gesendet);
        QCOMPARE(int(e.fehler), fehler);
        QCOMPARE(e.fokus ? (*e.fokus == Grenze::Max ? QStringLiteral("max") : QStringLiteral("min"))
                         : QString(),
                 fokus);
        QCOMPARE(gemeldet, angepasst);
        QCOMPARE(altMin, minAlt);
        QCOMPARE(altMax, maxAlt);
    }

    // The callback logs into the same list as the writes, so its place in the joined log shows it
    // ran after the maximum write and before the minimum write.
    void maximumClampedIsShownBeforeTheMinimumIsWritten() {
        Geraet geraet{{0, 0, -44}, 33.0, {}};
        double altMin = 0.0;
        double altMax = 0.0;
        AlarmgrenzenSchreiben(10.0, 40.0, 0.0, 100.0, altMin, altMax, geraet.sender(), 1,
                              [&](Grenze, double) { geraet.gesendet << QStringLiteral("shown"); });
        QCOMPARE(geraet.gesendet.join(u' '), QStringLiteral("102:0@1 103:100@1 103:40@1 shown 102:10@1"));
    }

    // When the stored pair already equals the new one, no write goes out and the null callback is
    // never reached.
    void unchangedPairSendsNothing() {
        Geraet geraet;
        double altMin = 10.0;
        double altMax = 40.0;
        const GrenzenErgebnis e =
            AlarmgrenzenSchreiben(10.0, 40.0, 0.0, 100.0, altMin, altMax, geraet.sender(), 1, nullptr);
        QVERIFY(!e.gesendet);
        QVERIFY(geraet.gesendet.isEmpty());
    }
};

// No application object is created; the write logic needs no widgets.
QTEST_APPLESS_MAIN(tst_PagesModel)
#include "tst_pagesmodel.moc"
