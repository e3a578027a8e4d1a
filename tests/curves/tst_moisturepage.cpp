// The moisture curve page: activation, reading and writing the curves, the input rules, the
// internal value .REF with its stability wait, references, factory curve and interpolation.
#include "MoistureBench.h"

#include "base/Globales.h"
#include "base/Texts.h"
#include "bus/KoralinDeklarationen.h"
#include "bus/Parameterzugriff.h"
#include "bus/RequestCodes.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QTest>

namespace {

// Puts curves into the instrument that differ from the factory curve in every value.
void AndereKurven(SimInstrument& g) {
    // Point j gets 100·j and 200·j hundredths, so it reads back as j.00 and (2j).00, while wet and
    // dry read 10.00 and 5.00.
    for (int i = 0; i < 4; ++i) {
        g.parameters[Lin465::NameParameter(i, 0)] = 0x6C41; // "Alt"
        g.parameters[Lin465::NameParameter(i, 1)] = 0x2074;
        g.parameters[Lin465::NameParameter(i, 2)] = 0x2020;
        g.parameters[Lin465::WetParameter(i)] = 1000;
        g.parameters[Lin465::DryParameter(i)] = 500;
        g.parameters[Lin465::TKParameter(i)] = 5;
        for (int j = 1; j <= 20; ++j) {
            g.parameters[Lin465::RefWertParameter(i, j)] = static_cast<quint16>(100 * j);
            g.parameters[Lin465::FeuchteParameter(i, j)] = static_cast<quint16>(200 * j);
        }
    }
}

// Inclusive at both ends, so Bereich(32, 215) has 184 entries.
QList<int> Bereich(int von, int bis) {
    QList<int> l;
    for (int n = von; n <= bis; ++n)
        l << n;
    return l;
}

int Schreibzugriffe(MoistureBench& m) {
    int n = 0;
    // Counts the Doubles at or above Parameterzugriff::Schreiben. The tests take a result of 0 to
    // mean no value was written.
    for (int p : m.parameter())
        n += p >= Parameterzugriff::Schreiben;
    return n;
}

void Referenz(MoistureBench& m, const QString& ist, const QString& soll) {
    m.c<QLineEdit>("txb_465_Ist")->setText(ist);
    m.c<QLineEdit>("txb_465_Soll")->setText(soll);
    // Adds one reference pair the way the user does: both boxes filled, then the take-over button.
    m.knopf("btn_465GetRef")->click();
}

QStringList Spalte(QTableWidget* t, int spalte) {
    QStringList l;
    // A row without an item gives an empty string, so the list keeps one entry per row.
    for (int r = 0; r < t->rowCount(); ++r)
        l << (t->item(r, spalte) ? t->item(r, spalte)->text() : QString());
    return l;
}

} // namespace

class MoisturePageTest : public QObject {
    Q_OBJECT
private slots:
    void init() { LanguageOffset = 2000; }

    void activation_data() {
        QTest::addColumn<int>("gemeldet");
        QTest::addColumn<bool>("fehlschlag");
        QTest::addColumn<int>("anzahl");
        // A count above four is cut to four. A count of 0, or a failed read of it, keeps the count
        // that was already there (3), with no message.
        QTest::newRow("7 curves give 4") << 7 << false << 4;
        QTest::newRow("2 curves") << 2 << false << 2;
        QTest::newRow("0 leaves the page") << 0 << false << 3;
        QTest::newRow("failed read leaves the page") << 2 << true << 3;
    }
    void activation() {
        QFETCH(int, gemeldet);
        QFETCH(bool, fehlschlag);
        QFETCH(int, anzahl);
        MoistureBench m;
        m.b.f.Lin465Anzahl = 3; // what an earlier activation left
        // Parameter 16 is the count of curves the instrument reports.
        m.geraet().parameters[16] = static_cast<quint16>(gemeldet);
        if (fehlschlag)
            m.geraet().forceParameter(16, -41);
        m.page.Lin465TabAktivieren();
        QCOMPARE(m.b.f.Lin465Anzahl, anzahl);
        QVERIFY(m.b.meldungen.messages.isEmpty());
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(m.register_()->tabText(i), QStringLiteral("user curve %1").arg(i + 1));
            // All four tabs are labelled, but before a read only the first one is shown.
            QCOMPARE(m.register_()->isTabVisible(i), i == 0);
        }
        // Nothing read yet: only the read button and the reference controls work.
        QVERIFY(!m.page.Lin465Geladen);
        QVERIFY(m.knopf("btn_465UserTabOpen")->isEnabled());
        QVERIFY(!m.box("txb_465Name", 0)->isEnabled());
        QVERIFY(!m.schreibbar());
        QVERIFY(m.knopf("btn_465ReadR")->isEnabled());
        // A second activation does not ask again.
        m.bus().clearLog();
        m.page.Lin465TabAktivieren();
        // Nothing was read, so a second activation asks for the count again; once the curves are
        // loaded, it would not.
        QCOMPARE(m.parameter().contains(16), !m.page.Lin465Geladen);
    }

    void activationWithAnotherKind() {
        MoistureBench m;
        // With another kind code on channel 1, the page warns with 757 and still activates.
        m.b.kanal(1).kindCode = 4;
        m.page.Lin465TabAktivieren();
        QCOMPARE(m.b.meldungen.texts(), QStringList{TextFor(757)});
        QCOMPARE(m.b.meldungen.messages[0].icon, MeldungSymbol::Ausruf);
        QCOMPARE(m.b.f.Lin465Anzahl, 4); // the activation goes on
    }

    void readCurves() {
        MoistureBench m;
        // 0xFF9C must read as a coefficient of -100, and 0xFFCF as -0.49 for the reference at
        // curve 2, point 3.
        m.geraet().parameters[Lin465::TKParameter(0)] = 0xFF9C;
        m.geraet().parameters[Lin465::RefWertParameter(1, 3)] = 0xFFCF;
        m.lesen();
        QVERIFY(m.b.meldungen.messages.isEmpty());
        QVERIFY(m.page.Lin465Geladen);
        // The read asks for the count, the date words 9 and 10, then parameters 32 to 215. These
        // are four curves of 46 words each: three name words, wet, dry, coefficient and 20 pairs.
        QCOMPARE(m.parameter(), (QList<int>{16, 9, 10} + Bereich(32, 215)));
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(m.box("txb_465Name", i)->text(), QStringLiteral("USr.%1").arg(i + 1));
            QCOMPARE(m.box("txb_465Wet", i)->text(), QStringLiteral("20.00"));
            QCOMPARE(m.box("txb_465Dry", i)->text(), QStringLiteral("8.00"));
            QCOMPARE(m.c<QCheckBox>("chk_465Holz", i)->isChecked(), i == 3);
            // Curve 4 has wood compensation, so its coefficient box is empty and disabled, while
            // the record keeps 32767.
            QCOMPARE(m.box("txb_465TK", i)->isEnabled(), i != 3);
            QVERIFY(m.register_()->isTabVisible(i));
            QCOMPARE(m.text(i, 7, 0), QStringLiteral("7"));
            QCOMPARE(m.text(i, 20, 2), QStringLiteral("33.40"));
        }
        QCOMPARE(m.box("txb_465TK", 0)->text(), QStringLiteral("-100"));
        QCOMPARE(m.page.Kennlinien[0].TK, -100.0);
        QCOMPARE(m.box("txb_465TK", 1)->text(), QStringLiteral("0"));
        QCOMPARE(m.box("txb_465TK", 3)->text(), QString());
        QCOMPARE(m.page.Kennlinien[3].TK, 32767.0);
        QCOMPARE(m.text(1, 3, 1), QStringLiteral("-0.49"));
        QCOMPARE(m.page.Kennlinien[1].RefWert[2], -0.49);
        // The same page shows no difference and offers no write.
        QVERIFY(!m.schreibbar());
        QVERIFY(!Rot(m.box("txb_465Name", 0)) && !Rot(m.box("txb_465TK", 0)) && !Rot(m.zelle(1, 3, 1)));
        QCOMPARE(m.fortschritt.titel,
                 (QStringList{"loading curve 1 from instrument", "loading curve 2 from instrument",
                              "loading curve 3 from instrument", "loading curve 4 from instrument"}));
        // 186 steps, matching the 186 requests the read sends after activation (see
        // readNeedsVersion).
        QCOMPARE(m.fortschritt.staende.last(), qMakePair(186, 186));
        QCOMPARE(m.fortschritt.offen, 0);
        // The last-change label shows the time read from the date words, formatted by
        // AllgemeinesDatum.
        QVERIFY(!m.c<QLabel>("lbl_465LastChange")->isHidden());
        QCOMPARE(m.c<QLabel>("lbl_465LastChange")->text(),
                 Lin465::AllgemeinesDatum(QDateTime(QDate(2026, 3, 2), QTime(12, 0))));
    }

    void readNeedsVersion_data() {
        QTest::addColumn<double>("version");
        QTest::addColumn<bool>("gelesen");
        // Only versions 10 to 19 read. Versions 9 and 20 give the information message 747 and send
        // no request.
        QTest::newRow("20") << 20.0 << false;
        QTest::newRow("19") << 19.0 << true;
        QTest::newRow("10") << 10.0 << true;
        QTest::newRow("9") << 9.0 << false;
    }
    void readNeedsVersion() {
        QFETCH(double, version);
        QFETCH(bool, gelesen);
        MoistureBench m;
        m.b.f.Version = version;
        m.page.Lin465TabAktivieren();
        m.bus().clearLog();
        m.knopf("btn_465UserTabOpen")->click();
        QCOMPARE(m.page.Lin465Geladen, gelesen);
        QCOMPARE(m.parameter().size(), gelesen ? 186 : 0);
        if (!gelesen) {
            QCOMPARE(m.b.meldungen.texts(), QStringList{TextFor(747)});
            QCOMPARE(m.b.meldungen.messages[0].icon, MeldungSymbol::Information);
        }
    }

    // A failed name read: one message, the curve's tab hidden, the page stays disabled.
    void failedNameRead() {
        MoistureBench m;
        m.geraet().forceParameter(Lin465::NameParameter(1, 1), -41);
        m.lesen();
        QCOMPARE(m.b.meldungen.texts(), QStringList{FehlerText(-41)});
        QCOMPARE(m.b.meldungen.messages[0].icon, MeldungSymbol::Fehler);
        QVERIFY(!m.page.Lin465Geladen);
        QCOMPARE(m.register_()->isTabVisible(1), false);
        QVERIFY(m.register_()->isTabVisible(0) && m.register_()->isTabVisible(2) &&
                m.register_()->isTabVisible(3));
        QVERIFY(!m.box("txb_465Name", 0)->isEnabled());
        QVERIFY(!m.schreibbar());
        // Every header word of that curve is asked for (one message for them), its table is not;
        // the next curve is read.
        for (int parameter : {Lin465::NameParameter(1, 2), Lin465::WetParameter(1), Lin465::DryParameter(1),
                              Lin465::TKParameter(1), Lin465::NameParameter(2, 0)})
            QVERIFY2(m.parameter().contains(parameter), qPrintable(QString::number(parameter)));
        QVERIFY(!m.parameter().contains(Lin465::RefWertParameter(1, 1)));
        // The count, the date, three whole curves and the header of the failed one.
        QCOMPARE(m.parameter().size(), 1 + 2 + 3 * 46 + 6);
    }

    // A read started from another curve's tab ends on the first curve: the tab of a curve that
    // failed this time is hidden, those read are shown.
    void readAgainFromAnotherCurve() {
        MoistureBench m;
        m.lesen();
        m.register_()->setCurrentIndex(2);
        m.geraet().forceParameter(Lin465::NameParameter(1, 1), -41);
        m.lesen();
        QCOMPARE(m.register_()->currentIndex(), 0);
        QCOMPARE(m.register_()->isTabVisible(1), false);
        QVERIFY(m.register_()->isTabVisible(0) && m.register_()->isTabVisible(2) &&
                m.register_()->isTabVisible(3));
    }

    // A failed cell shows "---" without a message; the write refuses it.
    void failedCellRead() {
        MoistureBench m;
        m.geraet().forceParameter(Lin465::FeuchteParameter(0, 5), -41);
        m.lesen();
        QVERIFY(m.b.meldungen.messages.isEmpty());
        QVERIFY(m.page.Lin465Geladen);
        // The failed cell holds -999999.0 in the record and shows "---", yet the page still counts
        // as loaded.
        QCOMPARE(m.text(0, 5, 2), QStringLiteral("---"));
        QCOMPARE(m.page.Kennlinien[0].Feuchte[4], -999999.0);
        QVERIFY(m.box("txb_465Name", 0)->isEnabled());
        m.bus().clearLog();
        m.schreiben();
        // 771 is the question, answered Yes; 714 then refuses the write before any value is sent.
        QCOMPARE(m.b.meldungen.texts(), (QStringList{TextFor(771), TextFor(714)}));
        QCOMPARE(Schreibzugriffe(m), 0);
        // The current cell moves to the failed one: row 4 is point 5, and column 2 is its moisture
        // value.
        QCOMPARE(m.tabelle(0)->currentRow(), 4);
        QCOMPARE(m.tabelle(0)->currentColumn(), 2);
    }

    // The material page renewed the count after the activation: every curve is read.
    void countRaisedAfterActivation() {
        MoistureBench m;
        m.geraet().parameters[16] = 2;
        m.page.Lin465TabAktivieren();
        QCOMPARE(m.b.f.Lin465Anzahl, 2);
        // The read button uses Lin465Anzahl as it stands at the click, so the fourth curve is read
        // and its tab is shown.
        m.b.f.Lin465Anzahl = 4;
        m.knopf("btn_465UserTabOpen")->click();
        QVERIFY(m.page.Lin465Geladen);
        QVERIFY(m.register_()->isTabVisible(3));
        QCOMPARE(m.box("txb_465Name", 3)->text(), QStringLiteral("USr.4"));
        QVERIFY(!m.schreibbar());
    }

    void fullWrite() {
        MoistureBench m;
        AndereKurven(m.geraet());
        m.lesen();
        // The factory values differ from AndereKurven in every field, so all fields turn red and
        // the write is offered.
        for (int k = 0; k < 4; ++k)
            m.page.Werkseinstellung(k);
        QVERIFY(m.schreibbar());
        QVERIFY(Rot(m.zelle(2, 7, 2)));
        // A fixed clock time, so the label after the write can be compared with it.
        m.uhr.current = QDateTime(QDate(2026, 4, 1), QTime(9, 30));
        m.bus().clearLog();
        m.fortschritt = {};
        m.schreiben();
        QCOMPARE(m.b.meldungen.texts(), QStringList{TextFor(771)});
        QCOMPARE(m.b.meldungen.messages[0].icon, MeldungSymbol::Keins);
        // 505 is the write-enable word (249 + 256), 288 to 471 are parameters 32 to 215 plus 256,
        // and 9 and 10 read the date back.
        const QList<int> p = m.parameter();
        // Logger and corrections asked before; then the write-enable word, the curves, the date.
        QCOMPARE(p, (QList<int>{505} + Bereich(288, 471) + QList<int>{9, 10}));
        // The first parameter request carries the write-enable word as its number.
        QCOMPARE(m.bus().requests(248).first().numberIn, qint32(Parameterzugriff::SchreibfreigabeWort));
        QCOMPARE(m.wort(Lin465::NameParameter(1, 0)), quint16(0x5355));
        QCOMPARE(m.wort(Lin465::RefWertParameter(2, 1)), quint16(0xFFCF));
        // Index 1 + 46 + 6 skips the enable word, curve 1 and curve 2's header. It lands on curve
        // 2's first table word: the factory -0.49, sent as -49.
        QCOMPARE(m.bus().requests(248)[1 + 46 + 6].numberIn, -49); // curve 2, point 1
        for (int i = 0; i < 4; ++i) {
            QVERIFY(!Rot(m.box("txb_465Name", i)));
            QVERIFY(!Rot(m.box("txb_465Wet", i)));
            QVERIFY(!Rot(m.box("txb_465TK", i)));
            for (int j = 1; j <= 20; ++j)
                QVERIFY(!Rot(m.zelle(i, j, 1)) && !Rot(m.zelle(i, j, 2)));
        }
        QVERIFY(!m.schreibbar());
        QCOMPARE(m.c<QLabel>("lbl_465LastChange")->text(),
                 Lin465::AllgemeinesDatum(QDateTime(QDate(2026, 4, 1), QTime(9, 30))));
        QCOMPARE(m.fortschritt.titel,
                 (QStringList{"writing curve 1 to instrument", "writing curve 2 to instrument",
                              "writing curve 3 to instrument", "writing curve 4 to instrument"}));
        // As many steps as the 187 requests above.
        QCOMPARE(m.fortschritt.staende.last(), qMakePair(187, 187));
    }

    // What a write sends and what the record keeps: the instrument's words.
    void writtenValues() {
        MoistureBench m;
        m.lesen();
        // Names of 8, 2, 0 and 3 characters test cutting and padding.
        m.box("txb_465Name", 0)->setText(QStringLiteral("ABCDEFGH"));
        m.box("txb_465Name", 1)->setText(QStringLiteral("AB"));
        m.box("txb_465Name", 2)->setText(QString());
        m.box("txb_465Name", 3)->setText(QStringLiteral("AB "));
        m.box("txb_465Wet", 0)->setText(QStringLiteral("0.125"));
        m.box("txb_465TK", 0)->setText(QStringLiteral("-100"));
        m.schreiben();
        // ABCDEFGH keeps six characters, AB is padded with 0x20 bytes, and an empty name has a
        // zero first word. Curve 4 is not compared here.
        const QList<quint16> erwartet{0x4241, 0x4443, 0x4645, 0x4241, 0x2020, 0x2020, 0, 0x2020, 0x2020};
        QList<quint16> worte;
        for (int i = 0; i < 3; ++i)
            for (int w = 0; w < 3; ++w)
                worte << m.wort(Lin465::NameParameter(i, w));
        QCOMPARE(worte, erwartet);
        // 0.125 goes as 12 hundredths, rounded half to even.
        QCOMPARE(m.wort(Lin465::WetParameter(0)), quint16(12));
        // -100 goes as the 16-bit word 0xFF9C.
        QCOMPARE(m.wort(Lin465::TKParameter(0)), quint16(0xFF9C));
        // Six characters went: the box keeps its eight and stays red, as does the rounded wet value.
        QCOMPARE(m.page.Kennlinien[0].Name, QStringLiteral("ABCDEF"));
        QCOMPARE(m.box("txb_465Name", 0)->text(), QStringLiteral("ABCDEFGH"));
        QVERIFY(Rot(m.box("txb_465Name", 0)));
        QVERIFY(Rot(m.box("txb_465Wet", 0)));
        // A name with a trailing blank went as typed and is black.
        QVERIFY(!Rot(m.box("txb_465Name", 1)) && !Rot(m.box("txb_465Name", 2)) &&
                !Rot(m.box("txb_465Name", 3)) && !Rot(m.box("txb_465TK", 0)));
        // The differences that remain keep the write open.
        QVERIFY(m.schreibbar());
    }

    void writeRefused_data() {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QStringList>("meldungen");
        QTest::newRow("No to the question") << "nein" << QStringList{TextFor(771)};
        QTest::newRow("logger records") << "logger" << QStringList{TextFor(771), TextFor(772)};
        QTest::newRow("correction kept") << "korrektur" << QStringList{TextFor(771), TextFor(773)};
        QTest::newRow("name b.") << "name" << QStringList{TextFor(771), TextFor(770)};
    }
    void writeRefused() {
        QFETCH(QString, fall);
        QFETCH(QStringList, meldungen);
        MoistureBench m;
        m.lesen();
        m.page.Werkseinstellung(0);
        m.box("txb_465Name", 0)->setText(QStringLiteral("X"));
        // The cases set up a logger holding records, a correction that is kept, or a name with the
        // refused prefix in another curve.
        if (fall == QLatin1String("logger")) {
            m.geraet().hasLogger = true;
            m.geraet().records = 5;
        } else if (fall == QLatin1String("korrektur")) {
            m.b.kanal(1).offset.value = 0.5;
        } else if (fall == QLatin1String("name")) {
            m.box("txb_465Name", 2)->setText(QStringLiteral("b.xy"));
        }
        m.bus().clearLog();
        // The first answer goes to the question 771, and a second No answers whatever question
        // follows.
        m.b.meldungen.answers << (fall == QLatin1String("nein") ? MeldungAntwort::Nein : MeldungAntwort::Ja)
                              << MeldungAntwort::Nein;
        m.page.Lin465Schreiben();
        QCOMPARE(m.b.meldungen.texts(), meldungen);
        QCOMPARE(Schreibzugriffe(m), 0);
        // Nothing was written, so the differences remain and the write stays offered.
        QVERIFY(m.schreibbar());
    }

    // Two curves break different rules: the higher rule's message, the last offending curve shown.
    void rulesOverCurves() {
        MoistureBench m;
        m.lesen();
        m.box("txb_465Name", 1)->setText(QStringLiteral("b.xy"));
        // Tab index 1 gets a refused name prefix (770), and tab index 2 a coefficient above 500
        // (714).
        m.box("txb_465TK", 2)->setText(QStringLiteral("501"));
        m.register_()->setCurrentIndex(0);
        m.schreiben();
        QCOMPARE(m.b.meldungen.texts(), (QStringList{TextFor(771), TextFor(770)}));
        QCOMPARE(m.b.meldungen.messages[1].icon, MeldungSymbol::Ausruf);
        // The tab follows the last offending curve, index 2, although the message shown, 770,
        // comes from index 1.
        QCOMPARE(m.register_()->currentIndex(), 2);
    }

    // A write request that fails stops the run at its step; what was written turns black.
    void writeFault() {
        MoistureBench m;
        AndereKurven(m.geraet());
        m.lesen();
        for (int k = 0; k < 4; ++k)
            m.page.Werkseinstellung(k);
        // Writes are logged at the parameter plus 256, so this fails the write of curve 2's
        // reference at point 5.
        const int fehler = Lin465::RefWertParameter(1, 5) + 256;
        m.geraet().forceParameter(fehler, -41);
        // Stamping the changes and moving the clock two days ahead makes the date read after the
        // fault show a new value.
        m.geraet().stampCurveChanges = true;
        m.bus().clearLog();
        m.uhr.current = m.uhr.current.addDays(2);
        m.schreiben();
        // Steps count from 1 at the enable word: 46 for curve 1 and 6 header words follow, then
        // reference and moisture alternate. Point 5's reference is the ninth table word, so 1 + 46
        // + 6 + 9 = 62.
        QCOMPARE(m.b.meldungen.texts(),
                 (QStringList{TextFor(771), "Fehler -41 bei ErrPoint 62", TextFor(410)}));
        QCOMPARE(m.b.meldungen.messages[1].title, QStringLiteral("Lin465_schreiben"));
        QCOMPARE(m.b.meldungen.messages[1].icon, MeldungSymbol::Fehler);
        // No write after the failing one; the curves changed, so their date is read anew.
        const QList<int> zugriffe = m.parameter();
        // After the failed request, only the two date words are read.
        QCOMPARE(zugriffe.mid(zugriffe.lastIndexOf(fehler) + 1),
                 (QList<int>{Lin465::AenderungMinuten, Lin465::AenderungTage}));
        QCOMPARE(m.c<QLabel>("lbl_465LastChange")->text(), Lin465::AllgemeinesDatum(m.uhr.current));
        // Curve 1 and points 1 to 4 of curve 2 were written and turn black. From point 5 on, curve
        // 2 stays red, as do the curves after it, which were never reached.
        for (int j = 1; j <= 20; ++j)
            QVERIFY(!Rot(m.zelle(0, j, 1)) && !Rot(m.zelle(0, j, 2)));
        for (int j = 1; j <= 4; ++j)
            QVERIFY(!Rot(m.zelle(1, j, 1)) && !Rot(m.zelle(1, j, 2)));
        for (int j = 5; j <= 20; ++j)
            QVERIFY(Rot(m.zelle(1, j, 1)) && Rot(m.zelle(1, j, 2)));
        QVERIFY(!Rot(m.box("txb_465Name", 1)));
        QVERIFY(Rot(m.box("txb_465Name", 2)) && Rot(m.zelle(3, 1, 1)));
        QVERIFY(m.schreibbar());
        QCOMPARE(m.fortschritt.offen, 0);
    }

    // Refused at the write-enable word or at the first value: nothing was written, and the
    // message says so; the date of the curves is not asked.
    void writeRefusedBeforeAnyValue_data() {
        QTest::addColumn<int>("parameter");
        QTest::newRow("write-enable word") << 249 + 256;
        QTest::newRow("first name word") << Lin465::NameParameter(0, 0) + 256;
    }
    void writeRefusedBeforeAnyValue() {
        QFETCH(int, parameter);
        MoistureBench m;
        m.lesen();
        const QString datum = m.c<QLabel>("lbl_465LastChange")->text();
        m.page.Werkseinstellung(0);
        m.geraet().forceParameter(parameter, -41);
        m.geraet().stampCurveChanges = true;
        m.bus().clearLog();
        m.uhr.current = m.uhr.current.addDays(2);
        m.schreiben();
        // The last message here is 411, where writeFault ends with 410 after some values were
        // written.
        QCOMPARE(m.b.meldungen.texts().last(), TextFor(411));
        // The failing request is the last one, so the date is not read back and the label keeps
        // its old text.
        QCOMPARE(m.parameter().last(), parameter);
        QCOMPARE(m.c<QLabel>("lbl_465LastChange")->text(), datum);
        QVERIFY(m.schreibbar());
    }

    // A factory fill or an interpolation differs in the table: leaving a box keeps the write open.
    void boxLeftAfterAFillKeepsTheWrite() {
        MoistureBench m;
        AndereKurven(m.geraet());
        m.lesen();
        QVERIFY(!m.schreibbar());
        m.page.Werkseinstellung(0);
        QVERIFY(m.schreibbar());
        QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
        // A focus-out on the unchanged wet box must not withdraw the write that the table's
        // difference opened.
        QCoreApplication::sendEvent(m.box("txb_465Wet", 0), &weg);
        QVERIFY(m.schreibbar());
    }

    // A name character the instrument's code page lacks goes as "?", and the box shows what the
    // instrument now holds, in black.
    void nameOutsideTheCodePage() {
        MoistureBench m;
        m.lesen();
        m.box("txb_465Name", 0)->setText(QStringLiteral("\u03A9m \u20AC"));
        m.schreiben();
        // Ω lies outside the code page and goes as '?' in the low byte, with m in the high byte; €
        // goes as 0x80 in the high byte of the second word.
        QCOMPARE(int(m.wort(Lin465::NameParameter(0, 0))), '?' + 256 * 'm');
        QCOMPARE(int(m.wort(Lin465::NameParameter(0, 1))), ' ' + 256 * 0x80);
        // The box is refilled from the words written, so it shows ? in place of Ω and is black.
        QCOMPARE(m.box("txb_465Name", 0)->text(), QStringLiteral("?m \u20AC"));
        QVERIFY(!Rot(m.box("txb_465Name", 0)));
    }

    // A clamped value comes back with -44: the record takes it, the box stays red, the write goes on.
    void clampedWetValue() {
        MoistureBench m;
        // The simulator clamps the wet word to 0..5000 hundredths, so 60 is stored as 50.00.
        m.geraet().parameterClamp[Lin465::WetParameter(0)] = {0, 5000};
        m.lesen();
        m.box("txb_465Wet", 0)->setText(QStringLiteral("60"));
        m.bus().clearLog();
        m.schreiben();
        QCOMPARE(m.b.meldungen.texts(), QStringList{TextFor(771)});
        QCOMPARE(m.page.Kennlinien[0].Wet, 50.0f);
        QCOMPARE(m.box("txb_465Wet", 0)->text(), QStringLiteral("60"));
        QVERIFY(Rot(m.box("txb_465Wet", 0)));
        // All 187 requests still go out, because the clamped answer does not stop the run.
        QCOMPARE(m.parameter().size(), 187);
    }

    // The instrument lost anywhere in the write, its guards included: one message, no request
    // after, nothing black that the instrument does not hold.
    void lostDuringWrite_data() {
        // The simulator answers this many requests, and the next one fails with status -23.
        QTest::addColumn<int>("antworten");
        // Logger and correction guard come first (228, 214, 216).
        QTest::newRow("logger guard") << 0;
        QTest::newRow("scale correction") << 1;
        QTest::newRow("offset correction") << 2;
        QTest::newRow("write-enable word") << 3;
        QTest::newRow("first name word") << 3 + 1;
        // The answers cover the three guards, the enable word, curve 1's 46 words, curve 2's
        // header and five table words, so the sixth table word, point 3's moisture, is the one
        // lost.
        QTest::newRow("curve 2, point 3") << 3 + 1 + 46 + 6 + 5;
        // 3 + 184 answers leave only the last curve word unanswered, and 3 + 185 lose the first
        // date read.
        QTest::newRow("last point") << 3 + 184;
        QTest::newRow("date") << 3 + 185;
    }
    void lostDuringWrite() {
        QFETCH(int, antworten);
        MoistureBench m;
        AndereKurven(m.geraet());
        m.lesen();
        for (int k = 0; k < 4; ++k)
            m.page.Werkseinstellung(k);
        m.geraet().answersLeft = antworten;
        m.bus().clearLog();
        m.schreiben();
        QCOMPARE(m.b.meldungen.texts(), (QStringList{TextFor(771), TextFor(703)}));
        // The lost instrument's base address is cleared, and no transfer stays active.
        QCOMPARE(m.b.f.Basisadresse, 0);
        QCOMPARE(m.bus().log().last().status, qint16(-23));
        QCOMPARE(m.bus().log().size(), antworten + 1);
        QCOMPARE(m.fortschritt.offen, 0);
        QCOMPARE(m.b.f.TransferAktiv, 0);
        // The window has no instrument now: another write asks nothing and sends nothing.
        m.b.meldungen.clear();
        m.bus().clearLog();
        // With base address 0 the write returns at once, with no question and no request.
        m.page.Lin465Schreiben();
        QVERIFY(m.b.meldungen.messages.isEmpty());
        QVERIFY(m.bus().log().isEmpty());
        for (int i = 0; i < 4; ++i) {
            for (int j = 1; j <= 20; ++j) {
                // Every cell shown in black must hold the factory word in the instrument, and a
                // black name box its third name word, with a blank in the high byte and the digit
                // in the low byte.
                const quint16 werk = static_cast<quint16>(Lin465::Hundertstel(Lin465::Werkskurve[j - 1]));
                if (!Rot(m.zelle(i, j, 1)))
                    QCOMPARE(m.wort(Lin465::RefWertParameter(i, j)), werk);
                if (!Rot(m.zelle(i, j, 2)))
                    QCOMPARE(m.wort(Lin465::FeuchteParameter(i, j)), werk);
            }
            if (!Rot(m.box("txb_465Name", i)))
                QCOMPARE(m.wort(Lin465::NameParameter(i, 2)), quint16(0x2000 | ('1' + i)));
        }
    }

    void referenceValue_data() {
        QTest::addColumn<int>("settleMs");
        QTest::addColumn<int>("polls");
        QTest::addColumn<QString>("ist");
        // Polls come every 2000 ms of bench time, nine at most. The value counts as stable from
        // the first poll at or after settleMs: 9000 is reached by the fifth poll, 1000 by the
        // first, and -1 never.
        QTest::newRow("fifth poll") << 9000 << 5 << "-1.00";
        QTest::newRow("first poll") << 1000 << 1 << "-1.00";
        QTest::newRow("never: not stable") << -1 << 9 << "7.50";
    }
    void referenceValue() {
        QFETCH(int, settleMs);
        QFETCH(int, polls);
        QFETCH(QString, ist);
        MoistureBench m;
        // 65436 as a signed word is -100 hundredths, shown as -1.00.
        m.geraet().refValue = 65436;
        m.geraet().refSettleMs = settleMs;
        m.c<QLineEdit>("txb_465_Ist")->setText(QStringLiteral("7.50"));
        const qint64 start = m.uhr.tick;
        m.knopf("btn_465ReadR")->click();
        QCOMPARE(m.c<QLineEdit>("txb_465_Ist")->text(), ist);
        // One request for 264 comes first, then one request for parameter 8 per poll.
        QCOMPARE(m.parameter(), QList<int>{264} + QList<int>(polls, 8));
        QCOMPARE(m.uhr.tick - start, qint64(2000 * polls));
        QCOMPARE(m.bus().requests(248).first().numberIn, 32762);
        QCOMPARE(m.fortschritt.titel, QStringList{TextFor(759)});
        QVERIFY(m.fortschritt.abbrechbar);
        QCOMPARE(m.fortschritt.staende.last(), qMakePair(polls, 9));
        // When the value never settles, message 749 comes with an exclamation icon and the box
        // keeps 7.50.
        if (settleMs < 0) {
            QCOMPARE(m.b.meldungen.texts(), QStringList{TextFor(749)});
            QCOMPARE(m.b.meldungen.messages[0].icon, MeldungSymbol::Ausruf);
        } else {
            QVERIFY(m.b.meldungen.messages.isEmpty());
        }
    }

    // A failed poll ends the wait with the bus message; "---" is then refused as a reference.
    void referenceValueFailedPoll() {
        MoistureBench m;
        m.geraet().forceParameter(8, -41);
        m.knopf("btn_465ReadR")->click();
        QCOMPARE(m.b.meldungen.texts(), QStringList{FehlerText(-41)});
        // The bus error comes without an icon, and the box shows "---", which the take-over that
        // follows refuses.
        QCOMPARE(m.b.meldungen.messages[0].icon, MeldungSymbol::Keins);
        QCOMPARE(m.c<QLineEdit>("txb_465_Ist")->text(), QStringLiteral("---"));
        QCOMPARE(m.parameter(), (QList<int>{264, 8}));
        m.c<QLineEdit>("txb_465_Soll")->setText(QStringLiteral("12"));
        m.knopf("btn_465GetRef")->click();
        QCOMPARE(m.b.meldungen.texts().last(), TextFor(714));
        QCOMPARE(m.c<QTableWidget>("grd_465Regression")->rowCount(), 0);
    }

    void referenceValueCancelled() {
        MoistureBench m;
        m.geraet().refSettleMs = -1;
        int polls = 0;
        // The hook sets the cancel flag as the third poll goes out. No fourth poll follows, and
        // the box keeps 7.50 without a message.
        m.bus().onRequest = [&](const SimBus::LogEntry& e) {
            if (e.code == 248 && e.valueIn == 8 && ++polls == 3)
                m.fortschritt.abbrechen = true;
        };
        m.c<QLineEdit>("txb_465_Ist")->setText(QStringLiteral("7.50"));
        m.knopf("btn_465ReadR")->click();
        QVERIFY(m.b.meldungen.messages.isEmpty());
        QCOMPARE(m.c<QLineEdit>("txb_465_Ist")->text(), QStringLiteral("7.50"));
        QCOMPARE(m.parameter(), (QList<int>{264, 8, 8, 8}));
        QCOMPARE(m.bus().log().last().valueIn, 8.0);
        QCOMPARE(m.fortschritt.offen, 0);
        QCOMPARE(m.b.f.TransferAktiv, 0);
    }

    // The kind check (and before the .REF wait the correction guard) opens the run: the
    // instrument lost there gives one message, no further request and no progress window.
    void lostBeforeTheRun_data() {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<int>("antworten");
        // The read's kind check is its first request, while the .REF button sends the scale and
        // offset corrections before its kind check.
        QTest::newRow("read: kind") << "btn_465UserTabOpen" << 0;
        QTest::newRow(".REF: scale correction") << "btn_465ReadR" << 0;
        QTest::newRow(".REF: offset correction") << "btn_465ReadR" << 1;
        QTest::newRow(".REF: kind") << "btn_465ReadR" << 2;
    }
    void lostBeforeTheRun() {
        QFETCH(QString, knopf);
        QFETCH(int, antworten);
        MoistureBench m;
        m.page.Lin465TabAktivieren();
        m.c<QLineEdit>("txb_465_Ist")->setText(QStringLiteral("7.50"));
        m.geraet().answersLeft = antworten;
        m.bus().clearLog();
        m.c<QPushButton>(knopf)->click();
        QCOMPARE(m.b.meldungen.texts(), QStringList{TextFor(703)});
        // Only the lost request follows the answered ones, and no progress display was ever
        // opened.
        QCOMPARE(m.bus().log().size(), antworten + 1);
        QCOMPARE(m.bus().log().last().status, qint16(-23));
        QCOMPARE(m.b.f.Basisadresse, 0);
        QCOMPARE(m.fortschritt.titel, QStringList());
        QCOMPARE(m.b.f.TransferAktiv, 0);
        QVERIFY(!m.page.Lin465Geladen);
        QCOMPARE(m.c<QLineEdit>("txb_465_Ist")->text(), QStringLiteral("7.50"));
    }

    void referenceValueNeedsMoisture() {
        MoistureBench m;
        m.b.kanal(1).kindCode = 4;
        // Another kind code refuses .REF with 757 before any request is sent.
        m.knopf("btn_465ReadR")->click();
        QCOMPARE(m.b.meldungen.texts(), QStringList{TextFor(757)});
        QVERIFY(m.parameter().isEmpty());
        QCOMPARE(m.fortschritt.titel, QStringList());
    }

    void references() {
        MoistureBench m;
        auto* tabelle = m.c<QTableWidget>("grd_465Regression");
        // The pairs are entered out of order: 5, 3, 4.
        Referenz(m, "5", "12");
        // Interpolation needs at least two pairs and curves that have been read; so far there is
        // one pair.
        QVERIFY(!m.knopf("btn_465Interpol")->isEnabled());
        Referenz(m, "3", "9");
        // Two pairs, but nothing read yet.
        QVERIFY(!m.knopf("btn_465Interpol")->isEnabled());
        Referenz(m, "4", "10");
        // The table stays sorted by its first column and shows two decimals.
        QCOMPARE(Spalte(tabelle, 0), (QStringList{"3.00", "4.00", "5.00"}));
        QCOMPARE(Spalte(tabelle, 1), (QStringList{"9.00", "10.00", "12.00"}));
        m.lesen();
        QVERIFY(m.knopf("btn_465Interpol")->isEnabled());
        // A refused pair still leaves the table sorted and complete.
        Referenz(m, "abc", "1");
        QCOMPARE(m.b.meldungen.texts(), QStringList{TextFor(714)});
        QCOMPARE(tabelle->rowCount(), 3);
        // Deleting with a cell selected removes that cell's row, here the one at 4.00.
        tabelle->setCurrentCell(1, 1);
        m.knopf("btn_465DelSel")->click();
        QCOMPARE(Spalte(tabelle, 0), (QStringList{"3.00", "5.00"}));
        QVERIFY(m.knopf("btn_465Interpol")->isEnabled());
        tabelle->setCurrentCell(0, 0);
        m.knopf("btn_465DelSel")->click();
        QCOMPARE(Spalte(tabelle, 0), QStringList{"5.00"});
        // With one pair left, interpolation is disabled again.
        QVERIFY(!m.knopf("btn_465Interpol")->isEnabled());
    }

    void referencesInGerman() {
        LocaleGuard de(QLocale(QLocale::German, QLocale::Germany));
        MoistureBench m;
        // German input with commas is stored and shown with a comma and two decimals.
        Referenz(m, "12,5", "3,25");
        QCOMPARE(Spalte(m.c<QTableWidget>("grd_465Regression"), 0), QStringList{"12,50"});
        QCOMPARE(Spalte(m.c<QTableWidget>("grd_465Regression"), 1), QStringList{"3,25"});
    }

    void woodBox() {
        MoistureBench m;
        m.lesen();
        auto* holz = m.c<QCheckBox>("chk_465Holz", 0);
        auto* tk = m.box("txb_465TK", 0);
        // Checking wood empties and disables the coefficient box and its label. The box turns red
        // because it differs from the 0 that was read, and the write is offered.
        holz->click();
        QCOMPARE(tk->text(), QString());
        QVERIFY(!tk->isEnabled() && !m.c<QLabel>("lbl_465TKlin", 0)->isEnabled());
        QVERIFY(Rot(tk));
        QVERIFY(m.schreibbar());
        // Unchecking brings back 0, and with no difference left the write is withdrawn.
        holz->click();
        QCOMPARE(tk->text(), QStringLiteral("0"));
        QVERIFY(tk->isEnabled() && m.c<QLabel>("lbl_465TKlin", 0)->isEnabled());
        QVERIFY(!Rot(tk));
        QVERIFY(!m.schreibbar());
    }

    // Leaving an edited box compares the boxes; a box that is no number is only marked.
    void editedBoxes() {
        MoistureBench m;
        m.lesen();
        auto* wet = m.box("txb_465Wet", 1);
        // abc is marked red, but it is not a difference that opens the write.
        wet->setText(QStringLiteral("abc"));
        Verlassen(wet);
        QVERIFY(Rot(wet));
        QVERIFY(!m.schreibbar());
        // 21 differs from the 20.00 that was read, so the box turns red and the write opens; 20
        // matches and clears both.
        wet->setText(QStringLiteral("21"));
        Verlassen(wet);
        QVERIFY(Rot(wet));
        QVERIFY(m.schreibbar());
        wet->setText(QStringLiteral("20"));
        Verlassen(wet);
        QVERIFY(!Rot(wet));
        QVERIFY(!m.schreibbar());
    }

    void factorySetting() {
        MoistureBench m;
        AndereKurven(m.geraet());
        m.lesen();
        // Wood is set on curve 4 before the factory button of curve index 1 is pressed.
        m.c<QCheckBox>("chk_465Holz", 3)->click();
        m.c<QPushButton>("btn_465Werkseinstellung", 1)->click();
        // The header boxes of all four curves return to factory values, but only curve index 1's
        // table gets factory points. The other curves still show 1.00 at point 1 and 40.00 at
        // point 20 from AndereKurven.
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(m.box("txb_465Name", i)->text(), QStringLiteral("USr.%1").arg(i + 1));
            QCOMPARE(m.box("txb_465Wet", i)->text(), QStringLiteral("20.00"));
            QCOMPARE(m.box("txb_465Dry", i)->text(), QStringLiteral("8.00"));
            QCOMPARE(m.box("txb_465TK", i)->text(), QStringLiteral("0"));
            QCOMPARE(m.text(i, 1, 1), i == 1 ? QStringLiteral("-0.49") : QStringLiteral("1.00"));
            QCOMPARE(m.text(i, 20, 2), i == 1 ? QStringLiteral("33.40") : QStringLiteral("40.00"));
        }
        // The wood box keeps its state through the factory setting.
        QVERIFY(m.c<QCheckBox>("chk_465Holz", 3)->isChecked());
        // Point 8 of curve index 1 now differs from the instrument and is red, while the same cell
        // of index 2 was not filled and is not red.
        QVERIFY(Rot(m.zelle(1, 8, 1)) && !Rot(m.zelle(2, 8, 1)));
        QVERIFY(m.schreibbar());
        // The button changes only the page; the instrument still holds 100.
        QCOMPARE(m.geraet().parameters.value(Lin465::RefWertParameter(1, 1)), quint16(100));
    }

    void interpolation_data() {
        QTest::addColumn<int>("paare");
        QTest::addColumn<bool>("meldung");
        QTest::newRow("3 pairs") << 3 << false;
        QTest::newRow("25 pairs") << 25 << true;
    }
    void interpolation() {
        QFETCH(int, paare);
        QFETCH(bool, meldung);
        MoistureBench m;
        m.lesen();
        // The pairs go in descending and come out sorted, with each reference r paired with r +
        // 100.
        for (int r = paare; r >= 1; --r)
            Referenz(m, QString::number(r), QString::number(r + 100));
        m.register_()->setCurrentIndex(2);
        m.knopf("btn_465Interpol")->click();
        // More than 20 pairs give an information message that not all values were used.
        if (meldung) {
            QCOMPARE(m.b.meldungen.texts(),
                     QStringList{"Es wurden nicht alle Werte zur Interpolation verwendet!"});
            QCOMPARE(m.b.meldungen.messages[0].icon, MeldungSymbol::Information);
        } else {
            QVERIFY(m.b.meldungen.messages.isEmpty());
        }
        const int n = qMin(paare, 20);
        for (int j = 1; j <= 20; ++j) {
            // Point j gets pair min(j, n), so with three pairs, points 3 to 20 all repeat the
            // third pair.
            const int r = qMin(j, n);
            QCOMPARE(m.text(2, j, 1), QStringLiteral("%1.00").arg(r));
            QCOMPARE(m.text(2, j, 2), QStringLiteral("%1.00").arg(r + 100));
        }
        // Curve index 1 keeps the value it read, because only the current tab is filled.
        QCOMPARE(m.text(1, 2, 1), QStringLiteral("0.66"));
        QVERIFY(m.schreibbar());
        // Equal neighbours pass the order rule; the write goes out.
        m.schreiben();
        // Point 20 holds n hundreds: 300 for three pairs and 2000 for 25.
        QCOMPARE(m.wort(Lin465::RefWertParameter(2, 20)), quint16(100 * n));
    }

    // A reference typed as 400 reaches a curve only as a refusal, not as a wrapped word.
    void outOfRangeCellRefused() {
        MoistureBench m;
        m.lesen();
        Referenz(m, "1", "2");
        // 400.00 is above the cell limit of 327.67. After sorting it follows 1.00 and fills points
        // 2 to 20.
        Referenz(m, "400", "5");
        m.knopf("btn_465Interpol")->click();
        m.bus().clearLog();
        m.schreiben();
        QCOMPARE(m.b.meldungen.texts(), (QStringList{TextFor(771), TextFor(714)}));
        QCOMPARE(Schreibzugriffe(m), 0);
        // The cursor ends on row 19, point 20, the last of the offending cells.
        QCOMPARE(m.tabelle(0)->currentRow(), 19);
    }
};

QTEST_MAIN(MoisturePageTest)
#include "tst_moisturepage.moc"
