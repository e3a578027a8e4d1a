// The pressure configuration page on a simulated pressure meter: read, boxes and frames, input
// check, write with the instrument's refusals, tare, and the lost instrument at every request.
#include "PressureBench.h"

#include "base/Texts.h"
#include "bus/KoralinDeklarationen.h"
#include "bus/RequestCodes.h"
#include "pressure/PressurePage.h"
#include "window/BusTransfer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

class PressurePageTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function, so every test starts with the same language
    // offset.
    void init() { LanguageOffset = 2000; }

    void readFillsTableAndBoxes() {
        Aufbau a;
        // Before any read the configuration frame is hidden while the load button shows.
        QVERIFY(!a.sichtbar("frm_KDX82Konf"));
        QVERIFY(a.sichtbar("btn_82Konf_laden"));
        a.page.KDX82_KonfigLaden();

        QVERIFY(a.meldungen.messages.isEmpty());
        // 19 requests in a fixed order; the fifth uses another request code, and the last is
        // parameter 24.
        QCOMPARE(a.anfragen(),
                 (QStringList{"248/256/0", "248/9/0", "248/8/0", "248/7/0", "202/7/0", "248/10/0", "248/11/0",
                              "248/12/0", "248/14/0", "248/15/0", "248/16/0", "248/22/0", "248/28/0",
                              "248/27/0", "248/21/0", "248/20/0", "248/19/0", "248/23/0", "248/24/0"}));
        QCOMPARE(a.fortschritt.captions, QStringList{QStringLiteral("Daten vom Gerät laden")});
        // One progress step per request, 19 of 19, and the window is closed at the end.
        QCOMPARE(a.fortschritt.schritte, 19);
        QCOMPARE(a.fortschritt.letzterSchritt, 19);
        QCOMPARE(a.fortschritt.offen, 0);
        QCOMPARE(a.mindesthoehe, 11000);

        const KDX82Tabelle& t = a.page.Tabelle();
        QCOMPARE(t.KDX82_KonfigWert[3], 21);
        QCOMPARE(t.KDX82_KonfigReal[3], 3.25);
        // Integer values are kept unscaled in the table: this 1505 shows in box 12 as 150.5.
        QCOMPARE(t.KDX82_KonfigWert[12], 1505);
        QCOMPARE(t.KDX82_KonfigName[0], TextFor(603));
        QCOMPARE(t.KDX82_KonfigName[16], TextFor(920) + QStringLiteral(" (dP)"));

        QVERIFY(a.sichtbar("frm_KDX82Konf"));
        QVERIFY(a.C<QRadioButton>("opt_backlight(1)")->isChecked());
        // Box 0 comes from parameter 9 (readFailures sets 45 there and sees 45) and is enabled
        // because opt_backlight(1) is checked.
        QCOMPARE(a.box(0)->currentText(), QStringLiteral("30"));
        QVERIFY(a.box(0)->isEnabled());
        QCOMPARE(a.box(1)->currentIndex(), 1);
        QCOMPARE(a.box(2)->currentText(), TextFor(891));
        // Box 2 stays disabled and shows text 891 while chk_82tAVG is unchecked.
        QVERIFY(!a.box(2)->isEnabled());
        QVERIFY(!a.C<QCheckBox>("chk_82tAVG")->isChecked());
        QCOMPARE(a.box(3)->currentIndex(), 0);
        // Index 0 of box 3 is unit code 21, the value the table holds at index 3.
        QCOMPARE(a.box(3)->currentText(), EinheitText(21));
        QCOMPARE(a.box(6)->currentText(), QStringLiteral("1.50"));
        QCOMPARE(a.box(11)->currentIndex(), 2);
        QCOMPARE(a.box(12)->currentText(), QStringLiteral("150.5"));
        QCOMPARE(a.box(13)->currentText(), QStringLiteral("1.0000"));
        QCOMPARE(a.box(14)->currentText(), QStringLiteral("20.0"));
        QCOMPARE(a.box(15)->currentText(), QStringLiteral("1013.2"));
        QCOMPARE(a.box(17)->currentText(), QStringLiteral("0.0"));
        QCOMPARE(a.C<QLabel>("LabelComment(14)")->text(), EinheitText(1));
        // With CALC at index 0 and a listed unit every optional frame is hidden.
        for (const char* rahmen :
             {"frm_USER", "frm_CALC(1)", "frm_CALC(2)", "frm_CALC(3)", "frm_CALC_SpedFlo"})
            QVERIFY2(!a.sichtbar(rahmen), rahmen);
        QVERIFY(a.C("btn_82Konf_speichern")->isEnabled());
        QVERIFY(a.C("btn_82Konf_save")->isEnabled());
    }

    void signedWordsAreCorrected() {
        Aufbau a;
        a.geraet->parameters[12] = 65531; // FACt -5
        a.geraet->parameters[11] = 0;     // decimals "0000"
        a.geraet->parameters[20] = 65436; // t -10.0
        // The read turns each 16-bit word above 32767 into its negative: 65531 - 65536 = -5 and
        // 65436 - 65536 = -100, shown as -10.0 in tenths.
        a.page.KDX82_KonfigLaden();
        QVERIFY(a.meldungen.messages.isEmpty());
        QCOMPARE(a.box(6)->currentText(), QStringLiteral("-5"));
        QCOMPARE(a.page.Tabelle().KDX82_KonfigWert[6], -5);
        QCOMPARE(a.box(14)->currentText(), QStringLiteral("-10.0"));
        QCOMPARE(a.page.Tabelle().KDX82_KonfigWert[14], -100);
    }

    // -1 in a forced column means no forced answer for that column.
    void readFailures_data() {
        QTest::addColumn<int>("erzwungenDouble"); // parameter access answered -41
        QTest::addColumn<int>("erzwungenCode");   // request code answered -38
        QTest::addColumn<int>("rate");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<bool>("rahmen");
        // The ErrPoint is the position of the failing request in the read list: parameter 256 is
        // first, code 202 is fifth and parameter 24 is the 19th.
        QTest::newRow("opening refused") << 256 << -1 << 1 << "Fehler -41 bei ErrPoint 1" << false;
        QTest::newRow("unit not offered") << -1 << 202 << 1 << "Fehler -38 bei ErrPoint 5" << false;
        QTest::newRow("Strt refused") << 24 << -1 << 1 << "Fehler -41 bei ErrPoint 19" << false;
        // Rate 2 is answered but lies outside the box's list, so the error is 0 at the last point,
        // after the frame is already shown.
        QTest::newRow("rate 2 outside its list") << -1 << -1 << 2 << "Fehler 0 bei ErrPoint 19" << true;
    }
    void readFailures() {
        QFETCH(int, erzwungenDouble);
        QFETCH(int, erzwungenCode);
        QFETCH(int, rate);
        QFETCH(QString, meldung);
        QFETCH(bool, rahmen);
        Aufbau a;
        // A complete read first: a failing read must not leave its boxes writable.
        a.lesen();
        QVERIFY(a.C("btn_82Konf_speichern")->isEnabled());
        // An unsaved edit shows whether the failed read got as far as box 0.
        a.box(0)->setEditText(QStringLiteral("99"));
        if (erzwungenDouble >= 0)
            a.geraet->forceParameter(erzwungenDouble, -41);
        if (erzwungenCode >= 0)
            a.geraet->forcedStatus[erzwungenCode] = -38;
        a.geraet->parameters[8] = static_cast<quint16>(rate);
        // A read that reaches box 0 shows 45 in place of the edit.
        a.geraet->parameters[9] = 45;
        // Set to 0 so the test sees that a failed read leaves it unchanged.
        a.mindesthoehe = 0;

        a.page.KDX82_KonfigLaden();
        QCOMPARE(a.meldungen.texts(), QStringList{meldung});
        QCOMPARE(a.meldungen.messages[0].title, QStringLiteral("KDX82_KonfigLaden"));
        QCOMPARE(a.meldungen.messages[0].icon, MeldungSymbol::Fehler);
        QCOMPARE(a.sichtbar("frm_KDX82Konf"), rahmen);
        // Box 0 comes before the rate: filled when the filling began.
        QCOMPARE(a.box(0)->currentText(), rahmen ? QStringLiteral("45") : QStringLiteral("99"));
        // Both writing buttons are off after any failed read, even when the frame shows.
        QVERIFY(!a.C("btn_82Konf_speichern")->isEnabled());
        QVERIFY(!a.C("btn_82Konf_save")->isEnabled());
        QCOMPARE(a.fortschritt.offen, 0);
        QCOMPARE(a.mindesthoehe, 0);
    }

    void framesFollowUnitAndCalculation() {
        Aufbau a;
        a.lesen();
        // Unit index 10 shows the user frame; another unit hides it.
        a.box(3)->setCurrentIndex(10);
        QVERIFY(a.sichtbar("frm_USER"));
        a.box(3)->setCurrentIndex(2);
        QVERIFY(!a.sichtbar("frm_USER"));

        const QStringList rahmen{"frm_CALC(1)", "frm_CALC(2)", "frm_CALC(3)", "frm_CALC_SpedFlo"};
        // Row k gives the frames visible for CALC index k; indices 2 and 3 share the SpedFlo
        // frame.
        const QList<QList<bool>> erwartet{{false, false, false, false},
                                          {true, false, false, false},
                                          {false, true, false, true},
                                          {false, false, true, true}};
        // The order also goes from 0 back to 3, so frames hidden by index 0 must show again.
        for (int k : {1, 2, 3, 0, 3}) {
            a.box(7)->setCurrentIndex(k);
            for (int r = 0; r < rahmen.size(); ++r)
                QVERIFY2(a.sichtbar(rahmen[r]) == erwartet[k][r],
                         qPrintable(QStringLiteral("%1 %2").arg(k).arg(rahmen[r])));
        }

        // Backlight 0 disables box 0 and backlight 1 enables it again.
        a.klick("opt_backlight(0)");
        QVERIFY(!a.box(0)->isEnabled());
        a.klick("opt_backlight(1)");
        QVERIFY(a.box(0)->isEnabled());
        // Checking tAVG enables box 2 with the text 1; unchecking disables it and brings text 891
        // back.
        a.klick("chk_82tAVG");
        QVERIFY(a.box(2)->isEnabled());
        QCOMPARE(a.box(2)->currentText(), QStringLiteral("1"));
        a.klick("chk_82tAVG");
        QVERIFY(!a.box(2)->isEnabled());
        QCOMPARE(a.box(2)->currentText(), TextFor(891));
        // Frame and box changes send nothing to the instrument.
        QVERIFY(a.sim.bus.log().isEmpty());
    }

    // The user's round: CALC to SPEd, new COEF and air temperature, write, read again.
    void writeAndReadBack() {
        Aufbau a;
        a.lesen();
        a.box(7)->setCurrentIndex(2);
        a.box(13)->setEditText(QStringLiteral("0.85"));
        a.box(14)->setEditText(QStringLiteral("25.5"));
        a.klick("btn_82Konf_speichern");

        QVERIFY(a.meldungen.messages.isEmpty());
        QCOMPARE(a.fortschritt.captions, QStringList{TextFor(791)});
        QCOMPARE(a.fortschritt.offen, 0);
        // A write is 20 requests: one opening request, parameters as read number plus 256 (265 is
        // 9 + 256) and one unit request with 3.25 and 21; box 13's 0.85 goes as 8500 and box 14's
        // 25.5 as 255 tenths.
        QCOMPARE(a.anfragen(),
                 (QStringList{"228/0/0",      "248/256/0",   "248/265/30",    "248/264/1",   "248/263/0",
                              "194/3.25/21",  "248/266/0",   "248/267/2",     "248/268/150", "248/270/2",
                              "248/271/1",    "248/272/10",  "248/278/0",     "248/284/2",   "248/283/1505",
                              "248/277/8500", "248/276/255", "248/275/10132", "248/279/1",   "248/280/0"}));
        QCOMPARE(int(a.geraet->parameters[14]), 2);
        QCOMPARE(int(a.geraet->parameters[21]), 8500);
        QCOMPARE(int(a.geraet->parameters[20]), 255);

        // Box 13 and CALC are cleared so the read must bring both back from the instrument.
        a.box(13)->setEditText(QString());
        a.box(7)->setCurrentIndex(0);
        a.page.KDX82_KonfigLaden();
        QCOMPARE(a.box(7)->currentIndex(), 2);
        QVERIFY(a.sichtbar("frm_CALC_SpedFlo"));
        QCOMPARE(a.box(13)->currentText(), QStringLiteral("0.8500"));
        QCOMPARE(a.box(14)->currentText(), QStringLiteral("25.5"));
    }

    // A unit code outside the list keeps its own entry: a write sends it unchanged, another unit
    // chosen goes as chosen, and no configuration file is written with it.
    void unknownUnitIsKept() {
        Aufbau a;
        // Unit 33 is not in the box's list but the channel allows it.
        a.geraet->channels[0].unitCode = 33;
        a.geraet->channels[0].allowedUnits << 33;
        a.lesen();
        // The box gets a twelfth entry at index 11 for the unknown code, text 480 with 33.
        QCOMPARE(a.box(3)->count(), 12);
        QCOMPARE(a.box(3)->currentIndex(), 11);
        QCOMPARE(a.box(3)->currentText(), TextFor(480).arg(33));
        a.klick("btn_82Konf_speichern");
        QVERIFY(a.meldungen.messages.isEmpty());
        // The unit request sends 33 back unchanged.
        QVERIFY(a.anfragen().contains(QStringLiteral("194/3.25/33")));
        QCOMPARE(a.geraet->channels[0].unitCode, 33);

        // Saving a file with that unit is refused by text 481, and DateiInhalt gives nothing.
        a.klick("btn_82Konf_save");
        QCOMPARE(a.meldungen.texts(), QStringList{TextFor(481).arg(33)});
        QVERIFY(!a.page.DateiInhalt());

        a.page.SetzeTexte(); // another language keeps the entry
        QCOMPARE(a.box(3)->currentIndex(), 11);
        a.box(3)->setCurrentIndex(0);
        a.sim.bus.clearLog();
        a.meldungen.clear();
        a.klick("btn_82Konf_speichern");
        // Choosing index 0 sends unit 21.
        QVERIFY(a.anfragen().contains(QStringLiteral("194/3.25/21")));
        a.page.KDX82_KonfigLaden();
        // After a read with a listed unit the extra entry is gone, leaving 11.
        QCOMPARE(a.box(3)->count(), 11);
        QCOMPARE(a.box(3)->currentIndex(), 0);
    }

    // The comparison takes what a write would send: the boxes as they stand.
    void compareTakesTheBoxes() {
        Aufbau a;
        a.lesen();
        QVERIFY(a.C<QAbstractButton>(QStringLiteral("btn_82Konf_vergleichen"))->isEnabled());
        a.box(14)->setEditText(QStringLiteral("26.5"));
        a.klick("btn_82Konf_vergleichen");
        auto* liste = a.page.findChild<QTableWidget*>(QStringLiteral("grd_82Vergleich"));
        QVERIFY(liste);
        // Only box 14 differs, and the row shows the box text 26.5 rather than the instrument's
        // value.
        QCOMPARE(liste->rowCount(), 1);
        QCOMPARE(liste->item(0, 2)->text(), QStringLiteral("26.5"));
        liste->window()->close();

        // Text that fails the input check stops the comparison with message 714.
        a.box(14)->setEditText(QStringLiteral("abc"));
        a.klick("btn_82Konf_vergleichen");
        QCOMPARE(a.meldungen.texts(), QStringList{TextFor(714)});
    }

    void negativeValuesTravelAsWords() {
        Aufbau a;
        a.lesen();
        // Box 6 keeps two decimals, so -1.25 is -125 and goes as the word 65536 - 125; box 14 in
        // tenths turns -7 into -70.
        a.box(6)->setEditText(QStringLiteral("-1.25"));
        a.box(14)->setEditText(QStringLiteral("-7"));
        a.klick("btn_82Konf_speichern");
        QVERIFY(a.meldungen.messages.isEmpty());
        QCOMPARE(int(a.geraet->parameters[12]), 65536 - 125);
        QCOMPARE(int(a.geraet->parameters[20]), 65536 - 70);
        // Reading the words back turns them into the same negatives.
        a.page.KDX82_KonfigLaden();
        QCOMPARE(a.box(6)->currentText(), QStringLiteral("-1.25"));
        QCOMPARE(a.box(14)->currentText(), QStringLiteral("-7.0"));
    }

    void invalidBoxWritesNothing() {
        Aufbau a;
        a.lesen();
        // Shown and active so that focus can be checked.
        a.page.show();
        QVERIFY(QTest::qWaitForWindowActive(&a.page));
        a.box(3)->setCurrentIndex(10); // "user": the FACt box is visible and takes the focus
        // 200.00 fails the check for box 6.
        a.box(6)->setEditText(QStringLiteral("200.00"));
        a.klick("btn_82Konf_speichern");
        QCOMPARE(a.meldungen.texts(), QStringList{TextFor(714)});
        QCOMPARE(a.meldungen.messages[0].title, QStringLiteral("KDX at 6 6"));
        QCOMPARE(a.meldungen.messages[0].icon, MeldungSymbol::Ausruf);
        // Only the opening request went out; the check stops the write before any parameter.
        QCOMPARE(a.anfragen(), QStringList{"228/0/0"});
        // Focus moves to the failing box.
        QVERIFY(a.box(6)->hasFocus());
        QCOMPARE(int(a.page.KDX82_KonfigWert_CheckEingaben()), 8);
    }

    void loggerDataRefusesTheWrite() {
        Aufbau a;
        a.lesen();
        // With records in the logger the write is refused with text 772 before the input check,
        // since box 13's abc would otherwise give 714.
        a.geraet->records = 5;
        a.box(13)->setEditText(QStringLiteral("abc"));
        a.klick("btn_82Konf_speichern");
        QCOMPARE(a.meldungen.texts(), QStringList{TextFor(772)});
        QCOMPARE(a.meldungen.messages[0].icon, MeldungSymbol::Ausruf);
        QCOMPARE(a.meldungen.messages[0].title, a.f.Caption);
        QCOMPARE(a.anfragen(), QStringList{"228/0/0"});
    }

    void unitRefusedOnWrite_data() {
        QTest::addColumn<bool>("erzwungen");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("-44 sensor")
            << false
            << "Einheit konnte nicht umsetzt werden, angeschlossener Sensor oder Logger "
               "lässt diese nicht zu";
        QTest::newRow("-38 logger")
            << true
            << "Einheit konnte nicht umsetzt werden, Logger enthält Daten und lässt dies "
               "nicht zu";
    }
    void unitRefusedOnWrite() {
        QFETCH(bool, erzwungen);
        QFETCH(QString, meldung);
        Aufbau a;
        a.lesen();
        if (erzwungen)
            a.geraet->forcedStatus[Anfrage::AnzeigeeinheitSchreiben] = -38;
        a.box(3)->setCurrentIndex(7); // unit 71, which the sensor refuses
        // Box 15 at 1500.0 goes as 15000 to parameter 19, written after the unit.
        a.box(15)->setEditText(QStringLiteral("1500.0"));
        a.klick("btn_82Konf_speichern");
        QCOMPARE(a.meldungen.texts(), QStringList{meldung});
        QCOMPARE(a.meldungen.messages[0].icon, MeldungSymbol::Ausruf);
        // -44 brings the instrument's unit back into box and table; -38 leaves them.
        QCOMPARE(a.box(3)->currentIndex(), erzwungen ? 7 : 0);
        QCOMPARE(a.page.Tabelle().KDX82_KonfigWert[3], erzwungen ? 71 : 21);
        // The parameters after the unit are still written.
        QCOMPARE(a.anfragen().size(), 20);
        QCOMPARE(int(a.geraet->parameters[19]), 15000);
    }

    void clampedValueComesBack() {
        Aufbau a;
        // Limits on parameter 21 clamp box 13's 0.95 (9500) to 9000.
        a.geraet->pressure.limits[21] = {1000, 9000};
        a.lesen();
        a.box(13)->setEditText(QStringLiteral("0.95"));
        a.box(15)->setEditText(QStringLiteral("1000.0"));
        a.klick("btn_82Konf_speichern");
        // Only -44 is reported; box 15's 1000.0 goes through as 10000.
        QCOMPARE(a.meldungen.texts(), QStringList{FehlerText(-44)});
        QCOMPARE(a.box(13)->currentText(), QStringLiteral("0.9000"));
        QCOMPARE(a.page.Tabelle().KDX82_KonfigWert[13], 9000);
        QCOMPARE(int(a.geraet->parameters[21]), 9000);
        QCOMPARE(int(a.geraet->parameters[19]), 10000);
    }

    void otherWriteFailuresAreReportedOneByOne() {
        Aufbau a;
        a.lesen();
        // Two parameters fail, each with its own message, and the write still goes on to all 20
        // requests.
        a.geraet->forceParameter(9 + 256, -41);
        a.geraet->forceParameter(24 + 256, -42);
        a.klick("btn_82Konf_speichern");
        QCOMPARE(a.meldungen.texts(), (QStringList{FehlerText(-41), FehlerText(-42)}));
        QCOMPARE(a.anfragen().size(), 20);

        a.meldungen.clear();
        a.sim.bus.clearLog();
        // A failure on parameter 256, the first after the opening request, ends the write after 2
        // requests with one message.
        a.geraet->forceParameter(256, -41);
        a.klick("btn_82Konf_speichern");
        QCOMPARE(a.meldungen.texts(), QStringList{FehlerText(-41)});
        QCOMPARE(a.anfragen(), (QStringList{"228/0/0", "248/256/0"}));
    }

    // The instrument stops answering at request k of a read (19 requests) or a write (20): one
    // message, nothing sent after, the progress window closed, the window without instrument.
    void lostInstrumentAtEveryRequest() {
        for (bool schreiben : {false, true}) {
            const int anzahl = schreiben ? 20 : 19;
            for (int k = 0; k < anzahl; ++k) {
                Aufbau a;
                // For a write the read comes first with all answers, so k counts only the write's
                // requests.
                if (schreiben)
                    a.lesen();
                // k requests are answered, so the log holds k + 1 entries, the last one
                // unanswered.
                a.geraet->answersLeft = k;
                if (schreiben)
                    a.klick("btn_82Konf_speichern");
                else
                    a.page.KDX82_KonfigLaden();
                const QString fall = QStringLiteral("%1 at %2").arg(schreiben ? "write" : "read").arg(k);
                QVERIFY2(a.meldungen.texts() == QStringList{TextFor(703)}, qPrintable(fall));
                QCOMPARE(a.meldungen.messages[0].title, a.f.Caption);
                QVERIFY2(a.sim.bus.log().size() == k + 1, qPrintable(fall));
                QCOMPARE(a.sim.bus.log().last().status, Status::KeineAntwort);
                // The lost instrument resets the base address and the transfer state, and the
                // progress window is closed.
                QCOMPARE(a.f.Basisadresse, 0);
                QCOMPARE(a.fortschritt.offen, 0);
                QCOMPARE(a.f.TransferAktiv, 0);
                if (!schreiben)
                    QVERIFY(!a.sichtbar("frm_KDX82Konf"));
            }
        }
    }

    void tare_data() {
        // k picks the button and wert is the value sent to parameter 288.
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("wert");
        QTest::newRow("set") << 0 << 1;
        QTest::newRow("reset") << 1 << 2;
    }
    void tare() {
        QFETCH(int, k);
        QFETCH(int, wert);
        Aufbau a;
        // A starting tare of 500 shows that both set and reset change it.
        a.geraet->pressure.tare = 500.0;
        // Before any read: the page frame is hidden, the tare buttons work.
        QVERIFY(!a.sichtbar("frm_KDX82Konf"));
        a.klick(QStringLiteral("btn_82Konfig_TareSet(%1)").arg(k));
        QCOMPARE(a.anfragen(), QStringList{QStringLiteral("248/288/%1").arg(wert)});
        QVERIFY(a.meldungen.messages.isEmpty());
        QVERIFY(a.fortschritt.captions.isEmpty());
        // Set makes the tare 1013.2, the untared reading seen in tareMovesTheReading; reset makes
        // it 0.
        QCOMPARE(a.geraet->pressure.tare, k == 0 ? 1013.2 : 0.0);

        // A refused tare request gives one message titled Tare Set/Reset.
        a.geraet->forceParameter(288, -41);
        a.klick(QStringLiteral("btn_82Konfig_TareSet(%1)").arg(k));
        QCOMPARE(a.meldungen.texts(), QStringList{FehlerText(-41)});
        QCOMPARE(a.meldungen.messages[0].title, QStringLiteral("Tare Set/Reset"));
        QCOMPARE(a.meldungen.messages[0].icon, MeldungSymbol::Ausruf);
    }

    void tareMovesTheReading() {
        Aufbau a;
        // After set the reading is 0; after reset it is the untared 1013.2.
        a.klick("btn_82Konfig_TareSet(0)");
        double wert = 0.0;
        qint32 stellen = 0;
        QCOMPARE(a.sim.bus.KLTransmit(Basis, Anfrage::Messwert, nullptr, &wert, &stellen), Status::Ok);
        QCOMPARE(wert, 0.0);
        a.klick("btn_82Konfig_TareSet(1)");
        QCOMPARE(a.sim.bus.KLTransmit(Basis, Anfrage::Messwert, nullptr, &wert, &stellen), Status::Ok);
        QCOMPARE(wert, 1013.2);
    }

    void germanLocale() {
        // The German locale puts decimal commas into the boxes and reads them from input.
        LocaleGuard deutsch(QLocale(QLocale::German, QLocale::Germany));
        Aufbau a;
        a.lesen();
        QCOMPARE(a.box(15)->currentText(), QStringLiteral("1013,2"));
        QCOMPARE(a.box(12)->currentText(), QStringLiteral("150,5"));
        // 2500,4 is parsed with the comma; afterwards the box shows 2500 and parameter 27 holds
        // 20500.
        a.box(12)->setEditText(QStringLiteral("2500,4"));
        a.box(13)->setEditText(QStringLiteral("0,85"));
        a.klick("btn_82Konf_speichern");
        QVERIFY(a.meldungen.messages.isEmpty());
        QCOMPARE(a.box(12)->currentText(), QStringLiteral("2500"));
        QCOMPARE(int(a.geraet->parameters[27]), 20500);
        // 0,85 goes as 8500.
        QCOMPARE(int(a.geraet->parameters[21]), 8500);
    }
};

QTEST_MAIN(PressurePageTest)
#include "tst_pressurepage.moc"
