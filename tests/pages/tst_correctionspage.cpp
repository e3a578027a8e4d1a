/*
 * Tests the corrections page against a simulated instrument: the power-off minutes box, one block
 * of offset, scale and surface boxes per channel, and the CheckKorr question run. Each test builds
 * an Aufbau bench at base address 7, constructs the page on the bench's window state and calls
 * WeiteresLesen to fill it. It then drives the line edits with keys, Verlassen or direct slot
 * calls. It checks what went out on the simulated bus, what the boxes show and which messages were
 * raised. The bus log is usually cleared right after the fill, so only requests caused by the step
 * under test are counted.
 */
#include "PageBench.h"

#include "base/Texts.h"
#include "bus/KoralinDeklarationen.h"
#include "bus/RequestCodes.h"
#include "pages/CorrectionsPage.h"
#include "window/CheckKorr.h"
#include "window/InstrumentFields.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {
// Base address of the bench. The first channel's caption shows 7 and a second channel's shows 8,
// while checkKorr expects every request at this address.
constexpr int Basis = 7;

// Default channel, read with 2 decimals so the boxes show 0.50, 0.00 and 0.95. A scale of 0 with a
// non-zero offset leaves only the offset active for CheckKorr.
SimChannel KorrekturKanal() {
    SimChannel c;
    c.offset.value = 0.5;
    c.scale.value = 0.0;
    c.surface.value = 0.95;
    c.correctionDecimals = 2;
    return c;
}

struct Aufbau : PageBench {
    // With poff at nullopt the simulated instrument offers no power-off value, and the page must
    // then hide the box.
    explicit Aufbau(QVector<SimChannel> kanaele = {KorrekturKanal()}, std::optional<qint32> poff = 30)
        : PageBench(Basis, Mit(kanaele, poff), QStringLiteral("hPa"), QStringLiteral("Pressure")) {}
    static SimInstrument Mit(const QVector<SimChannel>& kanaele, std::optional<qint32> poff) {
        SimInstrument i;
        i.channels = kanaele;
        i.powerOff.value = poff;
        return i;
    }
};

// Looks up a named child control of type T. A missing control aborts the whole run through qFatal,
// so callers can dereference the result without a null check.
template <typename T = QWidget> T* C(QWidget* page, const QString& name) {
    T* w = Control<T>(page, name);
    if (!w)
        qFatal("control %s missing", qPrintable(name));
    return w;
}

} // namespace

class CorrectionsPageTest : public QObject {
    Q_OBJECT
private slots:
    // Reset before every test, since surfaceCorrectionIsShownOnly sets LanguageOffset to 0 and the
    // other tests compare against TextFor under 2000.
    void init() { LanguageOffset = 2000; }

    void powerOffAsOffered_data() {
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("writable");
        QTest::newRow("missing") << false << false;
        QTest::newRow("read only") << true << false;
        QTest::newRow("writable") << true << true;
    }
    void powerOffAsOffered() {
        QFETCH(bool, offered);
        QFETCH(bool, writable);
        // An instrument without a power-off value is only built when the row says it is not
        // offered.
        Aufbau a({KorrekturKanal()}, offered ? std::optional<qint32>(30) : std::nullopt);
        // The write flag is applied before the page is built, so the first read already sees it
        // and the box comes up enabled or disabled.
        a.geraet->powerOff.readOnly = !writable;
        CorrectionsPage page(a.f);
        page.WeiteresLesen();
        auto* box = C<QLineEdit>(&page, "txb_Poff");
        auto* einheit = C<QLabel>(&page, "lbl_Poffminute");
        auto* caption = C<QLabel>(&page, "lbl_Poff");
        QCOMPARE(caption->text(), TextFor(981));
        QCOMPARE(box->isHidden(), !offered);
        // The unit label switches to another text when there is no value, rather than being hidden
        // along with the box.
        QCOMPARE(einheit->text(), offered ? TextFor(986) : TextFor(739));
        QCOMPARE(box->isEnabled(), writable);
        if (offered) {
            QCOMPARE(box->text(), QStringLiteral("30"));
            // Caption, box and unit must be laid out left to right without overlap, which is
            // checked only when the box is visible.
            QVERIFY(box->x() > caption->geometry().right());
            QVERIFY(einheit->x() > box->geometry().right());
        }
        QVERIFY(a.meldungen.messages.isEmpty());
        // Reading the page must leave the instrument's stored value untouched.
        QCOMPARE(a.geraet->powerOff.value, offered ? std::optional<qint32>(30) : std::nullopt);
    }

    void powerOffWrite_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("sent"); // -1: nothing
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("message"); // < 0: FehlerText of that status, > 0: text number
        QTest::addColumn<int>("icon");
        // The instrument takes 15 as sent and the re-read shows it, with no message.
        QTest::newRow("applied") << "15" << 15 << "15" << 0 << 0;
        // With clampMax 20 the instrument stores 20 and answers status -44. The box shows 20 and
        // the -44 text is raised with the information icon.
        QTest::newRow("30 applied as 20") << "30" << 30 << "20" << -44 << int(MeldungSymbol::Information);
        // 12.5 is sent as 12: the halfway case rounds to the even neighbour, so 13.5 would go as
        // 14.
        QTest::newRow("half to even") << "12.5" << 12 << "12" << 0 << 0;
        // Text that is not a number is never sent. The box keeps it and text 714 is raised
        // instead.
        QTest::newRow("letters") << "soon" << -1 << "soon" << 714 << int(MeldungSymbol::Information);
    }
    void powerOffWrite() {
        QFETCH(QString, text);
        QFETCH(int, sent);
        QFETCH(QString, shown);
        QFETCH(int, message);
        QFETCH(int, icon);
        Aufbau a;
        a.geraet->powerOff.clampMax = 20;
        CorrectionsPage page(a.f);
        page.WeiteresLesen();
        // Cleared after the fill so that only the write caused by Return is counted below.
        a.sim.bus.clearLog();
        auto* box = C<QLineEdit>(&page, "txb_Poff");
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
        const auto gesendet = a.sim.bus.requests(Anfrage::PoffSchreiben);
        if (sent < 0) {
            QVERIFY(gesendet.isEmpty());
        } else {
            QCOMPARE(gesendet.size(), 1);
            // The power-off write goes to the base address, with the minutes in numberIn.
            QCOMPARE(gesendet[0].address, Basis);
            QCOMPARE(gesendet[0].numberIn, sent);
        }
        QCOMPARE(box->text(), shown);
        QCOMPARE(a.meldungen.texts(), message ? QStringList{Meldungstext(message)} : QStringList{});
        if (message)
            QCOMPARE(int(a.meldungen.messages[0].icon), icon);
    }

    void powerOffWriteFailureKeepsTheText() {
        Aufbau a;
        CorrectionsPage page(a.f);
        page.WeiteresLesen();
        // A refused write must leave the typed text in the box, so the user can correct it rather
        // than retype it.
        a.geraet->forcedStatus[Anfrage::PoffSchreiben] = -41;
        auto* box = C<QLineEdit>(&page, "txb_Poff");
        box->setText(QStringLiteral("45"));
        page.PoffSchreiben();
        QCOMPARE(box->text(), QStringLiteral("45"));
        QCOMPARE(a.meldungen.texts(), QStringList{FehlerText(-41)});
        QCOMPARE(a.meldungen.messages[0].icon, MeldungSymbol::Ausruf);

        // Not while the alarm page fills a row.
        a.sim.bus.clearLog();
        // While the alarm page is filling a row, PoffSchreiben sends nothing at all, not even a
        // read.
        a.f.AlarmLesenAktiv = true;
        page.PoffSchreiben();
        QVERIFY(a.sim.bus.log().isEmpty());
    }

    void correctionsFormattedWithTheirDecimals() {
        // In a German locale the page formats with a decimal comma and also parses typed text with
        // it, so "0,25" below is written as 0.25.
        LocaleGuard sprache{QLocale(QLocale::German, QLocale::Germany)};
        Aufbau a;
        CorrectionsPage page(a.f);
        page.WeiteresLesen();
        QCOMPARE(C<QLabel>(&page, "lbl_KonfigKanal(1)")->text(),
                 TextFor(915) + QStringLiteral(" 7: Pressure"));
        QCOMPARE(C<QLineEdit>(&page, "txb_Offset(1)")->text(), QStringLiteral("0,50"));
        QCOMPARE(C<QLabel>(&page, "lbl_Unit3(1)")->text(), QStringLiteral("hPa"));
        QCOMPARE(C<QLineEdit>(&page, "txb_Scale(1)")->text(), QStringLiteral("0,00"));
        QCOMPARE(C<QLineEdit>(&page, "txb_Surface(1)")->text(), QStringLiteral("0,95"));
        QVERIFY(C<QLineEdit>(&page, "txb_Offset(1)")->isEnabled());

        // The instrument answers with other decimals now: the re-read shows them.
        a.kanal(1).correctionDecimals = 3;
        a.sim.bus.clearLog();
        auto* offset = C<QLineEdit>(&page, "txb_Offset(1)");
        offset->setText(QStringLiteral("0,25"));
        // Verlassen takes focus from the box, and leaving a changed correction box is what
        // triggers the write.
        Verlassen(offset);
        const auto schreiben = a.sim.bus.requests(Anfrage::OffsetSchreiben);
        QCOMPARE(schreiben.size(), 1);
        QCOMPARE(schreiben[0].valueIn, 0.25);
        QCOMPARE(schreiben[0].numberIn, 0);
        // After the write the page re-reads the offset, so the box takes the instrument's new
        // decimals: 0.25 with 3 decimals shows as 0,250.
        QCOMPARE(a.sim.bus.log().last().code, Anfrage::OffsetLesen);
        QCOMPARE(offset->text(), QStringLiteral("0,250"));
        QVERIFY(a.meldungen.messages.isEmpty());
    }

    void correctionWrites_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("forced"); // status forced on the write, 0 = none
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("message"); // < 0: FehlerText of that status, > 0: text number
        QTest::addColumn<int>("icon");
        // scale clampMax is 1.0, so 5 is stored as 1 and answered with -44. The re-read then shows
        // 1.00 with the channel's 2 decimals.
        QTest::newRow("clamped") << "5" << 0 << "1.00" << -44 << int(MeldungSymbol::Information);
        // A forced -41 refuses the write. The typed 0.7 stays and no read-back follows, since
        // shown equals text.
        QTest::newRow("refused") << "0.7" << -41 << "0.7" << -41 << int(MeldungSymbol::Ausruf);
        // Letters are not sent: text 714 is raised and the box keeps "x".
        QTest::newRow("letters") << "x" << 0 << "x" << 714 << int(MeldungSymbol::Information);
    }
    void correctionWrites() {
        QFETCH(QString, text);
        QFETCH(int, forced);
        QFETCH(QString, shown);
        QFETCH(int, message);
        QFETCH(int, icon);
        SimChannel k = KorrekturKanal();
        k.scale.clampMax = 1.0;
        Aufbau a({k});
        CorrectionsPage page(a.f);
        page.WeiteresLesen();
        // The forced status is set after the fill, so it does not disturb the scale read made by
        // WeiteresLesen.
        if (forced)
            a.geraet->forcedStatus[Anfrage::ScaleSchreiben] = static_cast<qint16>(forced);
        a.sim.bus.clearLog();
        auto* box = C<QLineEdit>(&page, "txb_Scale(1)");
        box->setText(text);
        // The slot is called directly with the channel number 1, bypassing focus and key handling.
        page.ScaleSchreiben(1);
        QCOMPARE(box->text(), shown);
        QCOMPARE(a.meldungen.texts(), QStringList{Meldungstext(message)});
        QCOMPARE(int(a.meldungen.messages[0].icon), icon);
        // Only a write that went through is read back.
        QCOMPARE(a.sim.bus.requests(Anfrage::ScaleLesen).size(), shown == text ? 0 : 1);
    }

    // Tabbing through the page changes nothing: a box whose text the user did not change is not
    // written back (0.754 shows as 0.75 and would be written rounded).
    void leavingAnUnchangedBoxSendsNothing() {
        SimChannel k = KorrekturKanal();
        // 0.754 is displayed with 2 decimals as 0.75. Writing the displayed text back would store
        // 0.75, which is what the loop below must not do.
        k.offset.value = 0.754;
        k.scale.value = 1.0;
        Aufbau a({k});
        CorrectionsPage page(a.f);
        page.WeiteresLesen();
        a.sim.bus.clearLog();
        auto* offset = C<QLineEdit>(&page, "txb_Offset(1)");
        QCOMPARE(offset->text(), QStringLiteral("0.75"));
        // Both leaving and Return are tried on each box, since either one could trigger a write.
        for (const char* name : {"txb_Offset(1)", "txb_Scale(1)"}) {
            Verlassen(C(&page, name));
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            // The key event is sent straight to the widget, not through QTest, so focus handling
            // plays no part in it.
            QCoreApplication::sendEvent(C(&page, name), &enter);
        }
        QVERIFY(a.sim.bus.log().isEmpty());
        // The unrounded value must survive on the instrument.
        QCOMPARE(*a.kanal(1).offset.value, 0.754);

        offset->setText(QStringLiteral("0.8"));
        Verlassen(offset);
        QCOMPARE(a.sim.bus.requests(Anfrage::OffsetSchreiben).size(), 1);
        QCOMPARE(a.sim.bus.requests(Anfrage::OffsetSchreiben)[0].valueIn, 0.8);
        // Shown again as the instrument holds it: leaving once more sends nothing.
        a.sim.bus.clearLog();
        // After a write the box holds the re-read text, which becomes the new unchanged state, so
        // leaving again does not count as an edit.
        Verlassen(offset);
        QVERIFY(a.sim.bus.log().isEmpty());
    }

    // A write the instrument clamps (-44) whose re-read fails: the box shows the value that came
    // back with the write, in red since it is not what was typed.
    void clampedWriteWhoseReReadFails() {
        SimChannel k = KorrekturKanal();
        k.offset.clampMax = 1.0;
        Aufbau a({k});
        CorrectionsPage page(a.f);
        page.WeiteresLesen();
        auto* box = C<QLineEdit>(&page, "txb_Offset(1)");
        // The normal text colour is captured before any write, so the second half can check that
        // red is cleared back to exactly this colour.
        const QColor normal = box->palette().color(QPalette::Text);
        // Only the re-read fails, with -38; the write itself still clamps to 1.0 with -44.
        a.geraet->forcedStatus[Anfrage::OffsetLesen] = -38;
        box->setText(QStringLiteral("5"));
        page.OffsetSchreiben(1);
        // Only the -44 message appears; the failed re-read raises no second message.
        QCOMPARE(a.meldungen.texts(), QStringList{FehlerText(-44)});
        QCOMPARE(box->text(), QStringLiteral("1.00"));
        QCOMPARE(box->palette().color(QPalette::Text), QColor(Qt::red));

        // A value taken as typed, shown from the re-read: no longer red.
        a.geraet->forcedStatus.remove(Anfrage::OffsetLesen);
        // With the re-read restored, a value the instrument accepts unchanged is shown from the
        // read and resets the colour.
        box->setText(QStringLiteral("0.25"));
        page.OffsetSchreiben(1);
        QCOMPARE(box->text(), QStringLiteral("0.25"));
        QCOMPARE(box->palette().color(QPalette::Text), normal);
    }

    // Escape puts back what the box showed and sends nothing, also after a write that went
    // through (the box then showed the instrument's new value); leaving a correction box after
    // Escape sends nothing either.
    void escapePutsBackWhatTheBoxShowed_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("written"); // typed and written with Enter
        QTest::addColumn<QString>("shownAfter");
        QTest::newRow("power-off") << "txb_Poff"
                                   << "30"
                                   << "15"
                                   << "15";
        QTest::newRow("offset") << "txb_Offset(1)"
                                << "0.50"
                                << "0.25"
                                << "0.25";
        // The scale box reformats with the channel's 2 decimals, so typing 1.5 shows 1.50, while
        // the power-off row shows its integer unchanged.
        QTest::newRow("scale") << "txb_Scale(1)"
                               << "0.00"
                               << "1.5"
                               << "1.50";
    }
    void escapePutsBackWhatTheBoxShowed() {
        QFETCH(QString, box);
        QFETCH(QString, shown);
        QFETCH(QString, written);
        QFETCH(QString, shownAfter);
        Aufbau a;
        CorrectionsPage page(a.f);
        page.WeiteresLesen();
        a.sim.bus.clearLog();
        auto* feld = C<QLineEdit>(&page, box);
        // keyClicks appends to the current text, so the box briefly shows 307 or 0.507 before
        // Escape.
        QTest::keyClicks(feld, QStringLiteral("7"));
        QTest::keyClick(feld, Qt::Key_Escape);
        QCOMPARE(feld->text(), shown);
        QVERIFY(a.sim.bus.log().isEmpty());
        // Only correction boxes write when left, so the leave check does not apply to the
        // power-off box.
        if (box != QLatin1String("txb_Poff")) {
            Verlassen(feld);
            QVERIFY(a.sim.bus.log().isEmpty());
        }

        // The whole text is selected so that the typed value replaces it instead of being
        // appended.
        feld->selectAll();
        QTest::keyClicks(feld, written);
        QTest::keyClick(feld, Qt::Key_Return);
        QCOMPARE(feld->text(), shownAfter);
        a.sim.bus.clearLog();
        // The second Escape must restore the value shown after the successful write, not the one
        // from the first read.
        QTest::keyClicks(feld, QStringLiteral("9"));
        QTest::keyClick(feld, Qt::Key_Escape);
        QCOMPARE(feld->text(), shownAfter);
        QVERIFY(a.sim.bus.log().isEmpty());
        QVERIFY(a.meldungen.messages.isEmpty());
    }

    // Nothing writes the surface correction: the box looks read-only, takes neither focus nor
    // typing and says why; its read and write test go out as before.
    void surfaceCorrectionIsShownOnly() {
        Aufbau a;
        CorrectionsPage page(a.f);
        page.WeiteresLesen();
        auto* box = C<QLineEdit>(&page, "txb_Surface(1)");
        QCOMPARE(box->text(), QStringLiteral("0.95"));
        QVERIFY(box->isReadOnly());
        QCOMPARE(box->focusPolicy(), Qt::NoFocus);
        QCOMPARE(box->toolTip(), TextFor(501));
        // The box's Base colour equals the Window colour, so it blends into the page, while the
        // offset box keeps a distinct base.
        QCOMPARE(box->palette().color(QPalette::Base), box->palette().color(QPalette::Window));
        QVERIFY(C<QLineEdit>(&page, "txb_Offset(1)")->palette().color(QPalette::Base) !=
                box->palette().color(QPalette::Base));
        // Even though the box cannot be edited, the fill still sends one surface read and one
        // surface write. The write carries the read value 0.95 and the decimals 2.
        const auto lesen = a.sim.bus.requests(Anfrage::OberflaecheLesen);
        const auto test = a.sim.bus.requests(Anfrage::OberflaecheSchreiben);
        QCOMPARE(lesen.size(), 1);
        QCOMPARE(test.size(), 1);
        QCOMPARE(test[0].valueIn, 0.95);
        QCOMPARE(test[0].numberIn, 2);

        a.sim.bus.clearLog();
        // Typing, Return and leaving must neither change the text nor send anything, as the box is
        // read-only and takes no focus.
        QTest::keyClicks(box, QStringLiteral("5"));
        QTest::keyClick(box, Qt::Key_Return);
        Verlassen(box);
        QCOMPARE(box->text(), QStringLiteral("0.95"));
        QVERIFY(a.sim.bus.log().isEmpty());

        // The tooltip is set again by SetzeTexte, so after a language change it still matches
        // TextFor(501) under the new offset.
        LanguageOffset = 0;
        page.SetzeTexte();
        QCOMPARE(box->toolTip(), TextFor(501));
    }

    void itemsThatCannotBeRead() {
        SimChannel ohne = KorrekturKanal();
        // Without offset and surface values the second channel's offset box and unit and its whole
        // surface row are hidden. The read-only scale stays visible but disabled.
        ohne.offset.value.reset();
        ohne.surface.value.reset();
        ohne.scale.readOnly = true;
        Aufbau a({KorrekturKanal(), ohne});
        CorrectionsPage page(a.f);
        page.WeiteresLesen();
        // KorrZeilen counts the channel blocks built, one per channel.
        QCOMPARE(page.KorrZeilen, 2);
        QCOMPARE(C<QLabel>(&page, "lbl_KonfigKanal(2)")->text(),
                 TextFor(915) + QStringLiteral(" 8: Pressure"));
        const int abstand = C(&page, "lbl_KonfigKanal(2)")->y() - C(&page, "lbl_KonfigKanal(1)")->y();
        // The distance between channel captions times 15 must lie within 15 of 1300, so only 86 or
        // 87 pixels pass: 86·15 = 1290 and 87·15 = 1305.
        QVERIFY(qAbs(abstand * 15 - 1300) < 15);
        // For a missing offset the caption itself carries the text shown for absent values.
        QCOMPARE(C<QLabel>(&page, "lbl_Offset(2)")->text(), TextFor(973) + QLatin1Char(' ') + TextFor(739));
        QVERIFY(!C(&page, "lbl_Offset(2)")->isHidden());
        QVERIFY(C(&page, "txb_Offset(2)")->isHidden());
        QVERIFY(C(&page, "lbl_Unit3(2)")->isHidden());
        QVERIFY(!C(&page, "txb_Scale(2)")->isHidden());
        QVERIFY(!C(&page, "txb_Scale(2)")->isEnabled());
        QVERIFY(C(&page, "lbl_Surface(2)")->isHidden());
        QVERIFY(C(&page, "txb_Surface(2)")->isHidden());
        QVERIFY(!C(&page, "lbl_Surface(1)")->isHidden());
        QVERIFY(!C(&page, "txb_Surface(1)")->isHidden());
        QVERIFY(a.meldungen.messages.isEmpty());

        // A rebuild for one channel unloads the second block.
        a.f.Kanalzahl = 1;
        // Rebuilding after Kanalzahl drops to 1 must remove the second block, not just hide it.
        page.WeiteresLesen();
        QCOMPARE(page.KorrZeilen, 1);
        // Control is used instead of C here, since C would abort on the missing widget.
        QVERIFY(!Control(&page, QStringLiteral("txb_Offset(2)")));
    }

    void withoutInstrumentNothingIsAsked() {
        Aufbau a;
        // A base address of 0 means the window has no instrument.
        a.f.Basisadresse = 0;
        CorrectionsPage page(a.f);
        page.WeiteresLesen();
        QVERIFY(a.sim.bus.log().isEmpty());
        QVERIFY(C(&page, "txb_Poff")->isHidden());
        QVERIFY(C(&page, "lbl_KonfigKanal(1)")->isHidden());
        // Without an instrument CheckKorr asks nothing and returns false.
        QVERIFY(!CheckKorr(a.f));
    }

    void checkKorr_data() {
        QTest::addColumn<std::optional<double>>("scale");
        QTest::addColumn<double>("offset");
        QTest::addColumn<bool>("keeps"); // the instrument refuses the clearing
        QTest::addColumn<QList<MeldungAntwort>>("answers");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("clearings");
        const QList<MeldungAntwort> nein{MeldungAntwort::Nein};
        const QList<MeldungAntwort> ja{MeldungAntwort::Ja};
        const QList<MeldungAntwort> jaNein{MeldungAntwort::Ja, MeldungAntwort::Nein};
        // Scale 0 and offset 0 count as nothing active: no question is asked and the result is
        // false.
        QTest::newRow("nothing active")
            << std::optional<double>(0.0) << 0.0 << false << ja << false << 0 << 0;
        // Answering No leaves the corrections in place and returns true.
        QTest::newRow("offset, No") << std::optional<double>(0.0) << 0.5 << false << nein << true << 1 << 0;
        QTest::newRow("scale, No") << std::optional<double>(1.5) << 0.0 << false << nein << true << 1 << 0;
        // Yes clears both offset and scale with one write each, and the result is false.
        QTest::newRow("offset, Yes") << std::optional<double>(0.0) << 0.5 << false << ja << false << 1 << 1;
        // The offset is read-only, so the clearing does not take. The question comes again, and No
        // then ends it with true after two questions.
        QTest::newRow("kept, Yes then No")
            << std::optional<double>(0.0) << 0.5 << true << jaNein << true << 2 << 1;
        // A scale without a value is not active by itself, and neither is a zero offset.
        QTest::newRow("no scale, offset 0")
            << std::optional<double>() << 0.0 << false << ja << false << 0 << 0;
        // An offset alone with no scale value still clears both, so a scale write goes out too.
        QTest::newRow("no scale, offset") << std::optional<double>() << 0.5 << false << ja << false << 1 << 1;
    }
    void checkKorr() {
        QFETCH(std::optional<double>, scale);
        QFETCH(double, offset);
        QFETCH(bool, keeps);
        QFETCH(QList<MeldungAntwort>, answers);
        QFETCH(bool, result);
        QFETCH(int, questions);
        QFETCH(int, clearings);
        SimChannel k = KorrekturKanal();
        k.scale.value = scale;
        k.offset.value = offset;
        // readOnly on the offset makes the instrument keep it, which is the keeps column.
        k.offset.readOnly = keeps;
        Aufbau a({k, KorrekturKanal()});
        // Answers are consumed in order, one per question.
        a.meldungen.answers = answers;
        QCOMPARE(CheckKorr(a.f), result);
        QCOMPARE(a.meldungen.messages.size(), questions);
        for (const auto& m : a.meldungen.messages) {
            QCOMPARE(m.text, TextFor(773));
            QCOMPARE(m.icon, MeldungSymbol::Keins);
            QCOMPARE(m.buttons, MeldungKnoepfe::JaNein);
        }
        const auto offsets = a.sim.bus.requests(Anfrage::OffsetSchreiben);
        QCOMPARE(offsets.size(), clearings);
        QCOMPARE(a.sim.bus.requests(Anfrage::ScaleSchreiben).size(), clearings);
        for (const auto& e : offsets) {
            QCOMPARE(e.valueIn, 0.0);
            // The clearing write reuses the 2 decimals that the read before it returned.
            QCOMPARE(e.numberIn, 2); // the decimals the read returned
        }
        // Only the first channel is looked at.
        for (const auto& e : a.sim.bus.log())
            QCOMPARE(e.address, Basis);
        // Only a clearing the instrument accepted leaves an offset of 0.
        if (clearings && !keeps)
            QCOMPARE(a.kanal(1).offset.value, 0.0);
    }
};

QTEST_MAIN(CorrectionsPageTest)
#include "tst_correctionspage.moc"
