/*
 * Tests the alarm page against one simulated instrument at address 5, using the window fields a
 * loaded window holds. Reading the page builds one row of alarm controls per channel that offers
 * alarms, and it hides or disables controls according to what each channel answers. Leaving a box
 * writes to the instrument. The page then remembers what the instrument holds in AlarmMinAlt,
 * AlarmMaxAlt and AlarmDelayAlt, so an unchanged value is not sent again. Each test clears the bus
 * log after reading and then checks the requests, their order and values, and the messages shown.
 */
#include "PageBench.h"

#include "base/Texts.h"
#include "bus/KoralinDeklarationen.h"
#include "bus/RequestCodes.h"
#include "pages/AlarmPage.h"
#include "window/InstrumentFields.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {
// Channel k answers at Basis + k - 1, as the header of channel 3 and the address of its writes
// show.
constexpr int Basis = 5;

// A channel that answers every alarm request: switch on, limits 10 to 50, delay 2, horn off.
SimChannel AlarmKanal() {
    SimChannel c;
    c.alarmOn.value = 1;
    c.alarmMin.value = 10.0;
    c.alarmMax.value = 50.0;
    c.alarmDelay.value = 2;
    c.horn.value = 0;
    return c;
}

// One instrument at Basis with the window fields of a loaded window; per-channel ranges for the
// opening of the limits.
struct Aufbau : PageBench {
    // One alarm channel unless others are given; every channel shows °C and Temperature.
    explicit Aufbau(QVector<SimChannel> kanaele = {AlarmKanal()})
        : PageBench(Basis, Mit(kanaele), QStringLiteral("°C"), QStringLiteral("Temperature")) {
        for (int k = 1; k <= f.Kanalzahl; ++k) {
            // One decimal, so 12.34 shows as 12.3. The range -50 to 150 is what writing a pair
            // first opens the limits to.
            f.Nachkommastellen[k] = 1;
            f.BereichMin[k] = -50.0;
            f.BereichMax[k] = 150.0;
        }
    }
    static SimInstrument Mit(const QVector<SimChannel>& kanaele) {
        SimInstrument i;
        i.channels = kanaele;
        return i;
    }
    // Codes and values of the requests since the last clearLog.
    QList<QPair<int, double>> anfragen() const {
        QList<QPair<int, double>> a;
        for (const auto& e : sim.bus.log())
            a.append({e.code, e.valueIn});
        return a;
    }
    QList<int> codes() const {
        QList<int> a;
        for (const auto& e : sim.bus.log())
            a.append(e.code);
        return a;
    }
};

// Header of a row: text 915, the channel's address and the measuring kind.
QString Kopf(int adresse) {
    return TextFor(915) + QStringLiteral(" %1: Temperature").arg(adresse);
}

// Looks up element k of a control array by its name array(k); a missing control stops the run with
// that name, instead of failing later on a null pointer.
template <typename T = QWidget> T* C(QWidget* page, const char* array, int k) {
    T* w = Control<T>(page, QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(k));
    if (!w)
        qFatal("control %s(%d) missing", array, k);
    return w;
}

// The thirteen control arrays that make up one alarm row.
const char* const Arrays[] = {"lbl_AlarmKanal", "chk_AlarmAn",   "lbl_AlarmMax",   "txb_MaxAlarm",
                              "lbl_Unit1",      "lbl_AlarmMin",  "txb_MinAlarm",   "lbl_Unit2",
                              "lbl_AlarmHupe",  "chk_AlarmHupe", "lbl_AlarmDelay", "txb_AlarmDelay",
                              "lbl_minute"};

} // namespace

class AlarmPageTest : public QObject {
    Q_OBJECT
private slots:
    // Qt calls init before every test function, so each test starts with LanguageOffset 2000.
    void init() { LanguageOffset = 2000; }

    void withoutInstrumentShowsNothing() {
        Aufbau a;
        // Without a base address the page sends no request and hides every control of row 1.
        a.f.Basisadresse = 0;
        AlarmPage page(a.f);
        page.AlarmSeiteLesen();
        QCOMPARE(C<QLabel>(&page, "lbl_AlarmKanal", 1)->text(), QString());
        for (const char* array : Arrays)
            QVERIFY2(C(&page, array, 1)->isHidden(), array);
        QVERIFY(a.sim.bus.log().isEmpty());
    }

    void firmwareWithoutAlarmData_data() {
        QTest::addColumn<double>("version");
        QTest::addColumn<bool>("rowShown");
        QTest::newRow("3.1 has none") << 31.0 << false;
        QTest::newRow("2.0 has none") << 20.0 << false;
        QTest::newRow("3.2 has alarms") << 32.0 << true;
    }
    void firmwareWithoutAlarmData() {
        QFETCH(double, version);
        QFETCH(bool, rowShown);
        Aufbau a;
        // VersionCode 209 with a version below 32 is firmware without alarm data: the header shows
        // texts 732 and 733 on two lines, the controls stay hidden and no maximum is read.
        a.f.VersionCode = 209;
        a.f.Version = version;
        AlarmPage page(a.f);
        page.AlarmSeiteLesen();
        const QString kopf = C<QLabel>(&page, "lbl_AlarmKanal", 1)->text();
        if (rowShown) {
            QCOMPARE(kopf, Kopf(Basis));
            QVERIFY(!C(&page, "txb_MaxAlarm", 1)->isHidden());
        } else {
            QCOMPARE(kopf, TextFor(732) + QLatin1Char('\n') + TextFor(733));
            QVERIFY(!C(&page, "lbl_AlarmKanal", 1)->isHidden());
            QVERIFY(C(&page, "chk_AlarmAn", 1)->isHidden());
            QVERIFY(C(&page, "txb_MaxAlarm", 1)->isHidden());
            QVERIFY(a.sim.bus.requests(Anfrage::AlarmMaxLesen).isEmpty());
        }
        QVERIFY(a.meldungen.messages.isEmpty());
    }

    void noChannelAnswersShowsNoAlarm() {
        // A channel with no values answers no alarm request, so no row is built and the header
        // shows the same two texts.
        SimChannel ohne;
        Aufbau a({ohne});
        AlarmPage page(a.f);
        page.AlarmSeiteLesen();
        QCOMPARE(C<QLabel>(&page, "lbl_AlarmKanal", 1)->text(),
                 TextFor(732) + QLatin1Char('\n') + TextFor(733));
        QCOMPARE(page.AlarmZeilen, 0);
    }

    void rowShowsWhatTheInstrumentOffers() {
        SimChannel k = AlarmKanal();
        k.alarmOn.value.reset(); // -38 on the switch
        k.alarmMin.value = 12.34;
        k.horn.value = 1;
        Aufbau a({k});
        AlarmPage page(a.f);
        page.AlarmSeiteLesen();
        QCOMPARE(page.AlarmZeilen, 1);
        QCOMPARE(C<QLabel>(&page, "lbl_AlarmKanal", 1)->text(), Kopf(Basis));
        // The switch that does not answer is hidden while the rest of the row is shown.
        QVERIFY(C(&page, "chk_AlarmAn", 1)->isHidden());
        auto* min = C<QLineEdit>(&page, "txb_MinAlarm", 1);
        QVERIFY(!min->isHidden() && min->isEnabled());
        QCOMPARE(min->text(), QStringLiteral("12.3")); // the channel's one decimal
        QCOMPARE(C<QLineEdit>(&page, "txb_MaxAlarm", 1)->text(), QStringLiteral("50.0"));
        QCOMPARE(C<QLabel>(&page, "lbl_Unit1", 1)->text(), QStringLiteral("°C"));
        QVERIFY(!C(&page, "lbl_Unit2", 1)->isHidden());
        QCOMPARE(C<QLineEdit>(&page, "txb_AlarmDelay", 1)->text(), QStringLiteral("2"));
        QCOMPARE(C<QLabel>(&page, "lbl_minute", 1)->text(), QStringLiteral("min"));
        QVERIFY(C<QLineEdit>(&page, "txb_AlarmDelay", 1)->isEnabled());
        QVERIFY(C<QCheckBox>(&page, "chk_AlarmHupe", 1)->isChecked());
        QVERIFY(!C(&page, "lbl_AlarmHupe", 1)->isHidden());
        // Reading writes nothing new: every write test sends back what was read.
        for (const auto& e : a.sim.bus.requests(Anfrage::AlarmMinSchreiben))
            QCOMPARE(e.valueIn, 12.34);
        // The instrument still holds the unrounded 12.34, not the shown 12.3.
        QCOMPARE(a.kanal(1).alarmMin.value, 12.34);
        QVERIFY(a.meldungen.messages.isEmpty());
        QVERIFY(!a.f.AlarmLesenAktiv);
    }

    void readFailureWarnsAndStops() {
        Aufbau a;
        // The maximum read fails with status -23.
        a.geraet->forcedStatus[Anfrage::AlarmMaxLesen] = -23;
        AlarmPage page(a.f);
        page.AlarmSeiteLesen();
        // One warning with the library's text of -23, under the window caption; reading stops
        // before the delay.
        QCOMPARE(a.meldungen.texts(), QStringList{FehlerText(-23)});
        QCOMPARE(a.meldungen.messages[0].icon, MeldungSymbol::Ausruf);
        QCOMPARE(a.meldungen.messages[0].title, a.f.Caption);
        QVERIFY(a.sim.bus.requests(Anfrage::AlarmDelayLesen).isEmpty());
        // AlarmLesen returns the failing status.
        QCOMPARE(page.AlarmLesen(1), -23);
        // The reading flag is cleared again after the failure.
        QVERIFY(!a.f.AlarmLesenAktiv);
    }

    void limitsThatCannotBeWrittenStayDisabled() {
        SimChannel k = AlarmKanal();
        // With both limits read-only, their boxes are shown but disabled.
        k.alarmMin.readOnly = true;
        k.alarmMax.readOnly = true;
        Aufbau a({k});
        AlarmPage page(a.f);
        page.AlarmSeiteLesen();
        auto* max = C<QLineEdit>(&page, "txb_MaxAlarm", 1);
        QVERIFY(!max->isHidden());
        QVERIFY(!max->isEnabled());
        QVERIFY(!C(&page, "txb_MinAlarm", 1)->isEnabled());
        QVERIFY(C(&page, "txb_AlarmDelay", 1)->isEnabled());
        a.sim.bus.clearLog();
        max->setText(QStringLiteral("70"));
        QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(max, &weg);
        // Writing limits that cannot be written returns true and sends nothing.
        QVERIFY(page.AlarmGrenzenSchreiben(1));
        QVERIFY(a.sim.bus.log().isEmpty());
    }

    // Leaving a box writes the pair after opening the limits to the range; leaving it again
    // unchanged, even after the page was read again, sends nothing.
    void leavingTheBoxWritesThePairOnce() {
        Aufbau a;
        AlarmPage page(a.f);
        page.AlarmSeiteLesen();
        a.sim.bus.clearLog();
        auto* max = C<QLineEdit>(&page, "txb_MaxAlarm", 1);
        max->setText(QStringLiteral("60"));
        QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(max, &weg);
        // Minimum -50 and maximum 150 open the range first; then the new maximum 60 and the
        // unchanged minimum 10 are written.
        const QList<QPair<int, double>> erwartet{{Anfrage::AlarmMinSchreiben, -50.0},
                                                 {Anfrage::AlarmMaxSchreiben, 150.0},
                                                 {Anfrage::AlarmMaxSchreiben, 60.0},
                                                 {Anfrage::AlarmMinSchreiben, 10.0}};
        QCOMPARE(a.anfragen(), erwartet);
        QCOMPARE(a.kanal(1).alarmMax.value, 60.0);
        QCOMPARE(a.kanal(1).alarmMin.value, 10.0);
        // The remembered pair is what the instrument now holds.
        QCOMPARE(page.AlarmMaxAlt[1], 60.0);
        QCOMPARE(page.AlarmMinAlt[1], 10.0);

        a.sim.bus.clearLog();
        // Enter in the minimum box with nothing changed sends no request.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(C(&page, "txb_MinAlarm", 1), &enter);
        QVERIFY(a.sim.bus.log().isEmpty());

        // Reading the page again keeps the remembered pair, so writing the unchanged pair sends
        // nothing.
        page.AlarmSeiteLesen();
        a.sim.bus.clearLog();
        QVERIFY(page.AlarmGrenzenSchreiben(1));
        QVERIFY(a.sim.bus.log().isEmpty());
        QVERIFY(a.meldungen.messages.isEmpty());

        // Another window coming to the front is not leaving the box.
        max->setText(QStringLiteral("61"));
        QFocusEvent fenster(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(max, &fenster);
        QVERIFY(a.sim.bus.log().isEmpty());
    }

    // The user types into a shown page and moves on to the next box.
    void typingAndMovingOnInAShownPage() {
        Aufbau a;
        AlarmPage page(a.f);
        page.show();
        // Focus only moves between widgets of a shown, active window, so the page is shown and
        // activated first.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.activateWindow();
        page.AlarmSeiteLesen();
        auto* max = C<QLineEdit>(&page, "txb_MaxAlarm", 1);
        max->setFocus();
        max->selectAll();
        QTest::keyClicks(max, QStringLiteral("70"));
        // Moving the focus on leaves the maximum box, which writes 70.
        C<QLineEdit>(&page, "txb_MinAlarm", 1)->setFocus();
        QCOMPARE(a.kanal(1).alarmMax.value, 70.0);
        QVERIFY(a.meldungen.messages.isEmpty());
    }

    // Escape puts back what the box showed and sends nothing, also after a write that went
    // through (the box then showed what the instrument holds).
    void escapePutsBackWhatTheBoxShowed_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("written"); // typed and written by leaving the box
        QTest::newRow("maximum") << "txb_MaxAlarm"
                                 << "50.0"
                                 << "40";
        QTest::newRow("minimum") << "txb_MinAlarm"
                                 << "10.0"
                                 << "20";
        QTest::newRow("delay") << "txb_AlarmDelay"
                               << "2"
                               << "5";
    }
    void escapePutsBackWhatTheBoxShowed() {
        QFETCH(QString, box);
        QFETCH(QString, shown);
        QFETCH(QString, written);
        Aufbau a;
        AlarmPage page(a.f);
        page.AlarmSeiteLesen();
        a.sim.bus.clearLog();
        auto* feld = C<QLineEdit>(&page, qPrintable(box), 1);
        // Typing appends to the shown text, and Escape restores that text without sending a
        // request.
        QTest::keyClicks(feld, QStringLiteral("7"));
        QCOMPARE(feld->text(), shown + QStringLiteral("7"));
        QTest::keyClick(feld, Qt::Key_Escape);
        QCOMPARE(feld->text(), shown);
        QVERIFY(a.sim.bus.log().isEmpty());

        feld->selectAll();
        QTest::keyClicks(feld, written);
        QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
        // Leaving the box writes the typed value, and the box then shows it.
        QCoreApplication::sendEvent(feld, &weg);
        QVERIFY(!a.sim.bus.log().isEmpty());
        a.sim.bus.clearLog();
        QTest::keyClicks(feld, QStringLiteral("9"));
        QTest::keyClick(feld, Qt::Key_Escape);
        // Escape now restores the written value, not the value first shown.
        QCOMPARE(feld->text(), written);
        QVERIFY(a.sim.bus.log().isEmpty());
        QVERIFY(a.meldungen.messages.isEmpty());
    }

    void rangeOpensInItsOwnOrder_data() {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<int>("firstCode");
        QTest::addColumn<int>("secondCode");
        QTest::newRow("rising") << -50.0 << 150.0 << int(Anfrage::AlarmMinSchreiben)
                                << int(Anfrage::AlarmMaxSchreiben);
        QTest::newRow("start above end")
            << 150.0 << -50.0 << int(Anfrage::AlarmMaxSchreiben) << int(Anfrage::AlarmMinSchreiben);
    }
    void rangeOpensInItsOwnOrder() {
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(int, firstCode);
        QFETCH(int, secondCode);
        Aufbau a;
        // With the start above the end, the maximum is written first.
        a.f.BereichMin[1] = start;
        a.f.BereichMax[1] = end;
        AlarmPage page(a.f);
        page.AlarmSeiteLesen();
        a.sim.bus.clearLog();
        QVERIFY(page.AlarmGrenzenSchreiben(1));
        const auto anfragen = a.anfragen();
        // Four writes: the two that open the range, then the pair; only the first two are checked
        // here.
        QCOMPARE(anfragen.size(), 4);
        QCOMPARE(anfragen[0], qMakePair(firstCode, start));
        QCOMPARE(anfragen[1], qMakePair(secondCode, end));
    }

    void maximumAboveWhatTheInstrumentAllows() {
        SimChannel k = AlarmKanal();
        // The instrument holds no maximum above 80.
        k.alarmMax.clampMax = 80.0;
        Aufbau a({k});
        AlarmPage page(a.f);
        page.AlarmSeiteLesen();
        a.sim.bus.clearLog();
        auto* max = C<QLineEdit>(&page, "txb_MaxAlarm", 1);
        C<QLineEdit>(&page, "txb_MinAlarm", 1)->setText(QStringLiteral("5"));
        max->setText(QStringLiteral("120"));
        // The instrument clamps 120 to 80, so the box shows 80.0 and information message 735
        // follows; the minimum 5 is still written last.
        QVERIFY(page.AlarmGrenzenSchreiben(1));
        QCOMPARE(max->text(), QStringLiteral("80.0"));
        QCOMPARE(a.meldungen.texts(), QStringList{TextFor(735)});
        QCOMPARE(a.meldungen.messages[0].icon, MeldungSymbol::Information);
        QCOMPARE(a.anfragen().last(), qMakePair(int(Anfrage::AlarmMinSchreiben), 5.0));
        QCOMPARE(a.kanal(1).alarmMin.value, 5.0);
        // The remembered maximum is the clamped 80, which is what the instrument holds.
        QCOMPARE(page.AlarmMaxAlt[1], 80.0);
        // The pair as the instrument holds it now is the one last written.
        a.sim.bus.clearLog();
        QVERIFY(page.AlarmGrenzenSchreiben(1));
        QVERIFY(a.sim.bus.log().isEmpty());
    }

    void minimumChangedAndWriteFailure() {
        SimChannel k = AlarmKanal();
        // The instrument holds no minimum below 0, so -20 comes back as 0.0 with message 736.
        k.alarmMin.clampMin = 0.0;
        Aufbau a({k});
        AlarmPage page(a.f);
        page.AlarmSeiteLesen();
        auto* min = C<QLineEdit>(&page, "txb_MinAlarm", 1);
        min->setText(QStringLiteral("-20"));
        QVERIFY(page.AlarmGrenzenSchreiben(1));
        QCOMPARE(min->text(), QStringLiteral("0.0"));
        QCOMPARE(a.meldungen.texts(), QStringList{TextFor(736)});
        QCOMPARE(page.AlarmMinAlt[1], 0.0);

        a.meldungen.clear();
        // A failing maximum write makes the call return false and warn with the library's text of
        // -41.
        a.geraet->forcedStatus[Anfrage::AlarmMaxSchreiben] = -41;
        C<QLineEdit>(&page, "txb_MaxAlarm", 1)->setText(QStringLiteral("70"));
        QVERIFY(!page.AlarmGrenzenSchreiben(1));
        QCOMPARE(a.meldungen.texts(), QStringList{FehlerText(-41)});
        QCOMPARE(a.meldungen.messages[0].icon, MeldungSymbol::Ausruf);
    }

    // German takes a comma and English a point; a grouping comma or the other locale's separator
    // is refused, and so are letters and an empty box.
    void typedLimitsFollowTheLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("value");
        QTest::newRow("German comma") << "de_DE"
                                      << "12,5" << true << 12.5;
        QTest::newRow("German point") << "de_DE"
                                      << "12.5" << false << 0.0;
        QTest::newRow("German point, three decimals") << "de_DE"
                                                      << "0.500" << false << 0.0;
        QTest::newRow("English grouping") << "en_US"
                                          << "1,500" << false << 0.0;
        QTest::newRow("English point") << "en_US"
                                       << "12.5" << true << 12.5;
        QTest::newRow("English comma") << "en_US"
                                       << "12,5" << false << 0.0;
        QTest::newRow("letters") << "de_DE"
                                 << "abc" << false << 0.0;
        QTest::newRow("empty") << "en_US"
                               << "" << false << 0.0;
    }
    void typedLimitsFollowTheLocale() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(double, value);
        LocaleGuard sprache{QLocale(locale)};
        Aufbau a;
        AlarmPage page(a.f);
        page.AlarmSeiteLesen();
        a.sim.bus.clearLog();
        C<QLineEdit>(&page, "txb_MinAlarm", 1)->setText(text);
        QCOMPARE(page.AlarmGrenzenSchreiben(1), accepted);
        if (accepted) {
            QCOMPARE(a.anfragen().last(), qMakePair(int(Anfrage::AlarmMinSchreiben), value));
            QVERIFY(a.meldungen.messages.isEmpty());
        } else {
            // A refused text sends nothing and shows information message 737.
            QVERIFY(a.sim.bus.log().isEmpty());
            QCOMPARE(a.meldungen.texts(), QStringList{TextFor(737)});
            QCOMPARE(a.meldungen.messages[0].icon, MeldungSymbol::Information);
        }
    }

    void germanLocaleShowsComma() {
        LocaleGuard sprache{QLocale(QLocale::German, QLocale::Germany)};
        Aufbau a;
        AlarmPage page(a.f);
        page.AlarmSeiteLesen();
        // Shown values use the locale's separator, so 50.0 reads 50,0.
        QCOMPARE(C<QLineEdit>(&page, "txb_MaxAlarm", 1)->text(), QStringLiteral("50,0"));
    }

    // Delays are whole numbers. 2.5 rounds half to even to 2, the remembered value, so nothing is
    // sent; 3.5 rounds to 4. 30 is sent, the instrument clamps it to 10 and status -44 is shown,
    // while letters show text 714.
    void delay_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("sent"); // -1: nothing sent
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("message"); // < 0: FehlerText of that status, > 0: text number
        QTest::newRow("whole") << "5" << 5 << "5" << 0;
        QTest::newRow("half to even down") << "2.5" << -1 << "2.5" << 0; // 2 is what it holds
        QTest::newRow("half to even up") << "3.5" << 4 << "4" << 0;
        QTest::newRow("clamped") << "30" << 30 << "10" << -44;
        QTest::newRow("letters") << "x" << -1 << "x" << 714;
    }
    void delay() {
        QFETCH(QString, text);
        QFETCH(int, sent);
        QFETCH(QString, shown);
        QFETCH(int, message);
        SimChannel k = AlarmKanal();
        k.alarmDelay.clampMax = 10;
        Aufbau a({k});
        AlarmPage page(a.f);
        page.AlarmSeiteLesen();
        page.AlarmDelayAlt[1] = 2; // written before from this window
        a.sim.bus.clearLog();
        auto* box = C<QLineEdit>(&page, "txb_AlarmDelay", 1);
        box->setText(text);
        // Focus lost to a mouse click counts as leaving the box, unlike a change of window.
        QFocusEvent weg(QEvent::FocusOut, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(box, &weg);
        const auto gesendet = a.sim.bus.requests(Anfrage::AlarmDelaySchreiben);
        if (sent < 0) {
            QVERIFY(gesendet.isEmpty());
        } else {
            QCOMPARE(gesendet.size(), 1);
            QCOMPARE(gesendet[0].numberIn, sent);
            // After a write, the remembered delay is what the instrument holds: 10 for the clamped
            // 30.
            QCOMPARE(page.AlarmDelayAlt[1], a.kanal(1).alarmDelay.value.value());
        }
        QCOMPARE(box->text(), shown);
        // Meldungstext turns a negative number into the library's text of that status.
        QCOMPARE(a.meldungen.texts(), message ? QStringList{Meldungstext(message)} : QStringList{});
        if (message)
            QCOMPARE(a.meldungen.messages[0].icon, MeldungSymbol::Information);
    }

    // Channel 2 offers no alarms: the rows show channels 1 and 3, one block below the other.
    void rowsPerChannelThatOffersAlarms() {
        Aufbau a({AlarmKanal(), SimChannel{}, AlarmKanal()});
        AlarmPage page(a.f);
        page.AlarmSeiteLesen();
        // Two rows; AlarmKanalNr maps row r to its channel, with entry 0 unused.
        QCOMPARE(page.AlarmZeilen, 2);
        QCOMPARE(page.AlarmKanalNr, (QVector<qint16>{0, 1, 3}));
        QCOMPARE(C<QLabel>(&page, "lbl_AlarmKanal", 2)->text(), Kopf(Basis + 2));
        for (const char* array : Arrays)
            QCOMPARE((C(&page, array, 2)->y() - C(&page, array, 1)->y()) * 15, 1800);
        // No third row is built.
        QVERIFY(!Control(&page, QStringLiteral("txb_MaxAlarm(3)")));

        // Writing row 2 goes to the third channel.
        a.sim.bus.clearLog();
        C<QLineEdit>(&page, "txb_MaxAlarm", 2)->setText(QStringLiteral("90"));
        QVERIFY(page.AlarmGrenzenSchreiben(2));
        QCOMPARE(a.kanal(3).alarmMax.value, 90.0);
        QCOMPARE(a.kanal(1).alarmMax.value, 50.0);
        for (const auto& e : a.sim.bus.log())
            QCOMPARE(e.address, Basis + 2);

        // A rebuild with one row left unloads the second.
        a.kanal(3).alarmOn.value.reset();
        a.kanal(3).alarmMin.value.reset();
        page.AlarmSeiteLesen();
        QCOMPARE(page.AlarmZeilen, 1);
        QVERIFY(!Control(&page, QStringLiteral("txb_MaxAlarm(2)")));
        QCOMPARE(page.AlarmMaxAlt.size(), 3); // kept for the window's lifetime
    }

    void alarmSwitchWritesAndShowsTheInstrument() {
        Aufbau a;
        AlarmPage page(a.f);
        page.AlarmSeiteLesen();
        auto* an = C<QCheckBox>(&page, "chk_AlarmAn", 1);
        QVERIFY(an->isChecked());
        a.sim.bus.clearLog();
        // Clicking the switch sends a configuration write with valueIn 1.0 and numberIn 0; the box
        // then shows the instrument's state, which is off.
        an->click();
        const auto schreiben = a.sim.bus.requests(Anfrage::KonfigSchreiben);
        QVERIFY(!schreiben.isEmpty());
        QCOMPARE(schreiben[0].valueIn, 1.0);
        QCOMPARE(schreiben[0].numberIn, 0);
        QCOMPARE(a.kanal(1).alarmOn.value, 0);
        QVERIFY(!an->isChecked());
        // The row was read again afterwards.
        QVERIFY(!a.sim.bus.requests(Anfrage::AlarmDelayLesen).isEmpty());
    }

    void hornRefreshesEveryRow() {
        Aufbau a({AlarmKanal(), AlarmKanal()});
        // The two channels share one horn.
        a.sim.bus.onRequest = [&a](const SimBus::LogEntry& e) {
            // The horn write, with valueIn 3.0, sets the horn of both channels, as a shared horn
            // would.
            if (e.code == Anfrage::KonfigSchreiben && e.valueIn == 3.0)
                a.kanal(1).horn.value = a.kanal(2).horn.value = e.numberIn;
        };
        AlarmPage page(a.f);
        page.AlarmSeiteLesen();
        auto* hupe1 = C<QCheckBox>(&page, "chk_AlarmHupe", 1);
        auto* hupe2 = C<QCheckBox>(&page, "chk_AlarmHupe", 2);
        QVERIFY(!hupe1->isChecked() && !hupe2->isChecked());
        a.sim.bus.clearLog();
        // One click writes once and then reads the configuration at the second channel's address,
        // so both boxes show the horn on.
        hupe1->click();
        QVERIFY(hupe1->isChecked());
        QVERIFY(hupe2->isChecked());
        QCOMPARE(a.sim.bus.requests(Anfrage::KonfigSchreiben).size(), 1);
        QCOMPARE(a.sim.bus.requestsTo(Basis + 1, Anfrage::KonfigLesen).size(), 1);
        // The horn flag is cleared after the refresh.
        QVERIFY(!page.HupeAktiv);

        // Clicking the second box switches both off again.
        hupe2->click();
        QVERIFY(!hupe1->isChecked());
        QVERIFY(!hupe2->isChecked());
    }

    void writersStayQuietWhileARowIsFilled() {
        Aufbau a;
        AlarmPage page(a.f);
        page.AlarmSeiteLesen();
        a.sim.bus.clearLog();
        // While a row is being filled, both writers send nothing, and the limit writer still
        // returns true.
        a.f.AlarmLesenAktiv = true;
        C<QLineEdit>(&page, "txb_MaxAlarm", 1)->setText(QStringLiteral("70"));
        C<QLineEdit>(&page, "txb_AlarmDelay", 1)->setText(QStringLiteral("7"));
        QVERIFY(page.AlarmGrenzenSchreiben(1));
        page.AlarmDelaySchreiben(1);
        QVERIFY(a.sim.bus.log().isEmpty());
        a.f.AlarmLesenAktiv = false;
    }
};

QTEST_MAIN(AlarmPageTest)
#include "tst_alarmpage.moc"
