// Unwritten edits on the demo bus: the marks on tab and window icon, the status-bar line after a
// write, and the one question when a window or the program closes with edits.
#include "WindowTestSupport.h"

#include "base/Messages.h"
#include "sim/DemoBus.h"
#include "widgets/Bilder.h"
#include "widgets/frm_EditValue.h"
#include "window/model/FamilyTable.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

namespace {
// Base addresses of the demo instruments used by these cases.
constexpr int Thermometer = 1;
constexpr int Feuchtemesser = 2;
constexpr int Druckmesser = 6;
constexpr int Phmeter = 7;

QPushButton* Knopf(QWidget* w, const char* name) {
    return Control<QPushButton>(w, QString::fromLatin1(name));
}

// A page counts as marked when its tab carries an icon.
bool Markiert(frm_KDX* w, int seite) {
    return !w->Register->tabIcon(seite).isNull();
}

// Returns the text of the status label, or an empty string when the label is missing or hidden. A
// startsWith check against a non-empty line then fails.
QString Statuszeile(WindowBench& bench) {
    auto* feld = bench.mdi->findChild<QLabel*>(QStringLiteral("pnl_Meldung"));
    return feld && feld->isVisible() ? feld->text() : QString();
}

// The user types into a box and does not leave it.
void Tippen(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Takes the edit the case stands for onto its page, then the page's write (where it has one).
struct Fall {
    int adresse;
    int seite;
    // The read step is empty for cases that have none. failedWriteKeepsMarkAndSaysWhere calls it
    // without a check, so its rows must name cases that have a read.
    std::function<void(frm_KDX*)> lesen;
    std::function<void(frm_KDX*)> bearbeiten;
    std::function<void(frm_KDX*)> schreiben;
    QString zeile;                        // the status-bar line of the write, %1 the caption; empty: no write
    QList<MeldungAntwort> antworten = {}; // the write's questions
    // Defaults to 0. Only the cases used by the failed-write test set it.
    int antwortetNoch = 0;                // requests the instrument answers before it falls silent mid-write
};

// An unknown name yields a default Fall whose empty functions throw std::bad_function_call when
// called, so every row must name a case listed here.
Fall FallNach(const QString& name) {
    if (name == QLatin1String("pressure"))
        return {Druckmesser,
                Seite::Druck,
                [](frm_KDX* w) { QTest::mouseClick(Knopf(w, "btn_82Konf_laden"), Qt::LeftButton); },
                [](frm_KDX* w) {
                    // Setting the edit text of the combo box is the edit, with no write.
                    Control<QComboBox>(w, QStringLiteral("cmb_82Konfig(13)"))
                        ->setEditText(QStringLiteral("0.85"));
                },
                [](frm_KDX* w) { QTest::mouseClick(Knopf(w, "btn_82Konf_speichern"), Qt::LeftButton); },
                TextFor(485),
                {},
                5};
    if (name == QLatin1String("thermometer curve filled"))
        return {Thermometer,
                Seite::Userkurve,
                [](frm_KDX* w) { QTest::mouseClick(Knopf(w, "btn_41UserTabOpen"), Qt::LeftButton); },
                [](frm_KDX* w) { QTest::mouseClick(Knopf(w, "btn_41Pt100EN"), Qt::LeftButton); },
                [](frm_KDX* w) { QTest::mouseClick(Knopf(w, "btn_41CopyEditToKDX"), Qt::LeftButton); },
                TextFor(428),
                {MeldungAntwort::Ja},
                12};
    if (name == QLatin1String("identifier text edited"))
        return {Phmeter,
                Seite::LoggerIds,
                [](frm_KDX* w) { QTest::mouseClick(Knopf(w, "btn_LID_Laden"), Qt::LeftButton); },
                [](frm_KDX* w) {
                    Control<QListWidget>(w, QStringLiteral("lst_LID_Strings"))->setCurrentRow(0);
                    // The responder answers the value entry asked during the edit click with "Tank
                    // 9" and true. It is cleared right after that click, so it answers nothing
                    // later.
                    SetzeWertEingabeResponder([](const QString&, QString& text) {
                        text = QStringLiteral("Tank 9");
                        return true;
                    });
                    QTest::mouseClick(Knopf(w, "btn_LID_edit"), Qt::LeftButton);
                    SetzeWertEingabeResponder({});
                },
                [](frm_KDX* w) { QTest::mouseClick(Knopf(w, "btn_LID_speichern"), Qt::LeftButton); },
                TextFor(494),
                {MeldungAntwort::Ja},
                4};
    // No read step here: the value is typed and the box is not left. Return in the same box is the
    // write.
    if (name == QLatin1String("power-off typed, not left"))
        return {Thermometer,
                Seite::Weiteres,
                {},
                [](frm_KDX* w) {
                    Tippen(Control<QLineEdit>(w, QStringLiteral("txb_Poff")), QStringLiteral("17"));
                },
                [](frm_KDX* w) {
                    QTest::keyClick(Control<QLineEdit>(w, QStringLiteral("txb_Poff")), Qt::Key_Return);
                },
                TextFor(577)};
    if (name == QLatin1String("alarm limit typed, not left"))
        return {Thermometer,
                Seite::Alarm,
                {},
                [](frm_KDX* w) {
                    Tippen(Control<QLineEdit>(w, QStringLiteral("txb_MaxAlarm(1)")), QStringLiteral("77"));
                },
                [](frm_KDX* w) {
                    QTest::keyClick(Control<QLineEdit>(w, QStringLiteral("txb_MaxAlarm(1)")), Qt::Key_Return);
                },
                TextFor(575)};
    if (name == QLatin1String("calibration interval"))
        return {Phmeter,
                Seite::Kalibrierhistorie,
                [](frm_KDX* w) { QTest::mouseClick(Knopf(w, "btn_KalData_laden"), Qt::LeftButton); },
                [](frm_KDX* w) {
                    Tippen(Control<QLineEdit>(w, QStringLiteral("txb_CalInterval")), QStringLiteral("45"));
                },
                [](frm_KDX* w) { QTest::mouseClick(Knopf(w, "btn_CalInterval_speichern"), Qt::LeftButton); },
                TextFor(499)};
    if (name == QLatin1String("moisture curve name"))
        return {Feuchtemesser,
                Seite::Feuchtekurven,
                [](frm_KDX* w) { QTest::mouseClick(Knopf(w, "btn_465UserTabOpen"), Qt::LeftButton); },
                [](frm_KDX* w) {
                    Tippen(Control<QLineEdit>(w, QStringLiteral("txb_465Name(0)")), QStringLiteral("Eiche"));
                },
                [](frm_KDX* w) {
                    // Enter leaves the box as the user does before the write: the box is compared.
                    QTest::keyClick(Control<QLineEdit>(w, QStringLiteral("txb_465Name(0)")), Qt::Key_Return);
                    QTest::mouseClick(Knopf(w, "btn_465CopyEditToKDX"), Qt::LeftButton);
                },
                TextFor(458),
                {MeldungAntwort::Ja}};
    // Returns a default Fall for names not listed above.
    return {};
}
} // namespace

class UnwrittenEditsTest : public QObject {
    Q_OBJECT
private slots:
    void editMarksTabAndIconWriteClearsAndReports_data() {
        QTest::addColumn<QString>("fall");
        QTest::newRow("pressure") << QStringLiteral("pressure");
        QTest::newRow("power-off") << QStringLiteral("power-off typed, not left");
        QTest::newRow("alarm") << QStringLiteral("alarm limit typed, not left");
        QTest::newRow("calibration interval") << QStringLiteral("calibration interval");
        QTest::newRow("moisture") << QStringLiteral("moisture curve name");
        QTest::newRow("thermometer curve") << QStringLiteral("thermometer curve filled");
        QTest::newRow("identifiers") << QStringLiteral("identifier text edited");
    }
    void editMarksTabAndIconWriteClearsAndReports() {
        QFETCH(QString, fall);
        const Fall f = FallNach(fall);
        WindowBench bench;
        BaueDemobus(bench.sim.bus);
        bench.sim.bus.movingValues = false;
        frm_KDX* w = bench.Oeffne(f.adresse, QStringLiteral("Address test"));
        QVERIFY(w);
        // The icon before any edit, compared later by cacheKey because the icon object itself
        // changes.
        const QIcon ohne = w->windowIcon();
        w->Register->setCurrentIndex(f.seite);
        if (f.lesen)
            f.lesen(w);
        // A read is no edit.
        QVERIFY(!Markiert(w, f.seite));
        QVERIFY(w->SeitenMitUngeschriebenem().isEmpty());

        // The edit marks only this page's tab, lists exactly this page, and changes the window
        // icon.
        f.bearbeiten(w);
        QVERIFY(Markiert(w, f.seite));
        QCOMPARE(w->SeitenMitUngeschriebenem(), QList<int>{f.seite});
        QVERIFY(w->windowIcon().cacheKey() != ohne.cacheKey());
        // The caption stays as it was: the program reads it as data.
        QCOMPARE(w->windowTitle(), QStringLiteral("Address test"));

        QVERIFY2(bench.messages.messages.isEmpty(), qPrintable(bench.messages.texts().join(u'|')));
        // The queued answers cover the write's questions. The message count must equal the number
        // of answers, so the write asks exactly that many questions.
        bench.messages.answers = f.antworten;
        f.schreiben(w);
        QCOMPARE(bench.messages.messages.size(), f.antworten.size());
        QVERIFY(!Markiert(w, f.seite));
        QCOMPARE(w->windowIcon().cacheKey(), ohne.cacheKey());
        // The status line starts with the case's text, with the caption filled in, followed by a
        // space, and ends with the time 12:00:00.
        QVERIFY2(
            Statuszeile(bench).startsWith(f.zeile.arg(QStringLiteral("Address test")) + QLatin1Char(' ')),
            qPrintable(Statuszeile(bench)));
        QVERIFY(Statuszeile(bench).endsWith(QStringLiteral("12:00:00")));
    }

    // A failed write keeps the mark and says in the status bar where it stopped.
    void failedWriteKeepsMarkAndSaysWhere_data() {
        QTest::addColumn<QString>("fall");
        QTest::newRow("pressure") << QStringLiteral("pressure");
        QTest::newRow("thermometer curve") << QStringLiteral("thermometer curve filled");
        QTest::newRow("identifiers") << QStringLiteral("identifier text edited");
    }
    void failedWriteKeepsMarkAndSaysWhere() {
        QFETCH(QString, fall);
        const Fall f = FallNach(fall);
        WindowBench bench;
        BaueDemobus(bench.sim.bus);
        bench.sim.bus.movingValues = false;
        frm_KDX* w = bench.Oeffne(f.adresse, QStringLiteral("P"));
        w->Register->setCurrentIndex(f.seite);
        f.lesen(w);
        f.bearbeiten(w);
        QVERIFY(w->SeitenMitUngeschriebenem().contains(f.seite));
        bench.messages.answers = f.antworten;
        // The instrument falls silent in the middle of the write.
        bench.sim.bus.instrumentAtBase(f.adresse)->answersLeft = f.antwortetNoch;
        f.schreiben(w);
        // A failed write's line continues after the case's text with " – " (an en dash), and the
        // edit stays unwritten and marked.
        QVERIFY2(Statuszeile(bench).startsWith(f.zeile.arg(QStringLiteral("P")) + QStringLiteral(" \u2013 ")),
                 qPrintable(Statuszeile(bench)));
        QVERIFY(w->SeitenMitUngeschriebenem().contains(f.seite));
        QVERIFY(Markiert(w, f.seite));
    }

    // Entering a page that reads the instrument, and the choices that write at once, say so in
    // the status bar.
    void pageReadsAndChoicesReport_data() {
        QTest::addColumn<int>("adresse");
        QTest::addColumn<int>("seite");
        QTest::addColumn<bool>("standardkurve"); // the thermometer measures with its standard curve
        QTest::addColumn<QString>("klick");      // the choice clicked on the page
        QTest::addColumn<int>("text");
        // Each row gives the page entered, an optional choice to click, and the number of the text
        // the status line must start with.
        QTest::newRow("alarm") << Thermometer << int(Seite::Alarm) << false << QString() << 571;
        QTest::newRow("others") << Thermometer << int(Seite::Weiteres) << false << QString() << 572;
        // With the user curve on, entering reads the curve too; its line is the last.
        QTest::newRow("thermometer user curve")
            << Thermometer << int(Seite::Userkurve) << false << QString() << 427;
        QTest::newRow("thermometer standard curve")
            << Thermometer << int(Seite::Userkurve) << true << QString() << 423;
        QTest::newRow("thermometer curve choice written")
            << Thermometer << int(Seite::Userkurve) << false << QStringLiteral("opt_41User(1)") << 424;
        QTest::newRow("material choice read")
            << Feuchtemesser << int(Seite::Materialwahl) << false << QString() << 461;
        QTest::newRow("material choice written") << Feuchtemesser << int(Seite::Materialwahl) << false
                                                 << QStringLiteral("opt_46Materialwahl(0)") << 460;
    }
    void pageReadsAndChoicesReport() {
        QFETCH(int, adresse);
        QFETCH(int, seite);
        QFETCH(bool, standardkurve);
        QFETCH(QString, klick);
        QFETCH(int, text);
        WindowBench bench;
        BaueDemobus(bench.sim.bus);
        bench.sim.bus.movingValues = false;
        // Parameter 0 of the thermometer is set to 0 before the window opens. The standardkurve
        // column names this as measuring with the standard curve.
        if (standardkurve)
            bench.sim.bus.instrumentAtBase(Thermometer)->parameters[0] = 0;
        frm_KDX* w = bench.Oeffne(adresse, QStringLiteral("A"));
        w->Register->setCurrentIndex(seite);
        if (!klick.isEmpty()) {
            auto* wahl = Control<QRadioButton>(w, klick);
            // The click lands at 5,5 within the radio button, and the choice must be checked
            // afterwards.
            QTest::mouseClick(wahl, Qt::LeftButton, {}, QPoint(5, 5));
            QVERIFY(wahl->isChecked());
        }
        QVERIFY2(Statuszeile(bench).startsWith(TextFor(text).arg(QStringLiteral("A")) + QLatin1Char(' ')),
                 qPrintable(Statuszeile(bench)));
        // The absence of an en dash shows that the line does not report a failure.
        QVERIFY(!Statuszeile(bench).contains(QStringLiteral(" \u2013 ")));
        QVERIFY(bench.messages.messages.isEmpty());
    }

    // Closing with edits asks once, naming window and pages; No keeps the window and shows the
    // page, Yes closes without a second question.
    void closingAsksOnceNoKeepsWindow() {
        WindowBench bench;
        BaueDemobus(bench.sim.bus);
        frm_KDX* w = bench.Oeffne(Druckmesser, QStringLiteral("P"));
        w->Register->setCurrentIndex(Seite::Druck);
        QTest::mouseClick(Knopf(w, "btn_82Konf_laden"), Qt::LeftButton);
        Control<QComboBox>(w, QStringLiteral("cmb_82Konfig(13)"))->setEditText(QStringLiteral("0.85"));
        w->Register->setCurrentIndex(Seite::Instrument);

        bench.messages.answers = {MeldungAntwort::Nein};
        QVERIFY(!w->Entladen());
        // The '&' mnemonic is removed from the tab caption, since the question names the page
        // without it.
        const QString seite = w->Register->tabText(Seite::Druck).remove(QLatin1Char('&'));
        QCOMPARE(bench.messages.texts(), QStringList{TextFor(567).arg(QStringLiteral("P"), seite)});
        // The question uses Yes and No buttons.
        QCOMPARE(bench.messages.messages[0].buttons, MeldungKnoepfe::JaNein);
        QVERIFY(!KDXZustand[w->MyIndex()].Geschlossen);
        // A No keeps the window open and switches from the Instrument tab back to the page with
        // the edit.
        QCOMPARE(w->Register->currentIndex(), int(Seite::Druck));

        bench.messages.clear();
        bench.messages.answers = {MeldungAntwort::Ja};
        // After the messages are cleared, a Yes lets Entladen return true, and the window closes
        // with that one question.
        QVERIFY(w->Entladen());
        QCOMPARE(bench.messages.messages.size(), 1);
        QVERIFY(KDXZustand[w->MyIndex()].Geschlossen);
    }

    // The program asks every window with edits before anything closes: a No keeps all of them
    // and the port open; with no edits the closing asks nothing.
    void programClosingAsksBeforeThePortCloses() {
        WindowBench bench;
        BaueDemobus(bench.sim.bus);
        frm_KDX* p = bench.Oeffne(Druckmesser, QStringLiteral("P"));
        frm_KDX* t = bench.Oeffne(Thermometer, QStringLiteral("T"));
        p->Register->setCurrentIndex(Seite::Druck);
        QTest::mouseClick(Knopf(p, "btn_82Konf_laden"), Qt::LeftButton);
        Control<QComboBox>(p, QStringLiteral("cmb_82Konfig(13)"))->setEditText(QStringLiteral("0.85"));

        bench.messages.answers = {MeldungAntwort::Nein};
        // A No makes the program's close return false, with one question for both windows, and the
        // port stays open.
        QVERIFY(!bench.mdi->close());
        QCOMPARE(bench.messages.messages.size(), 1);
        QVERIFY(bench.sim.bus.isOpen());
        QVERIFY(!KDXZustand[p->MyIndex()].Geschlossen);
        QVERIFY(!KDXZustand[t->MyIndex()].Geschlossen);

        bench.messages.clear();
        bench.messages.answers = {MeldungAntwort::Ja};
        QVERIFY(bench.mdi->close());
        QCOMPARE(bench.messages.messages.size(), 1); // the windows' own closing does not ask again
        QVERIFY(KDXZustand[p->MyIndex()].Geschlossen);
        QVERIFY(KDXZustand[t->MyIndex()].Geschlossen);
    }

    // Data marked changed keeps its own question; its answer decides, no second one follows.
    void changedDataQuestionComesFirstAndDecides() {
        WindowBench bench;
        BaueDemobus(bench.sim.bus);
        frm_KDX* w = bench.Oeffne(Druckmesser, QStringLiteral("P"));
        w->Register->setCurrentIndex(Seite::Druck);
        QTest::mouseClick(Knopf(w, "btn_82Konf_laden"), Qt::LeftButton);
        Control<QComboBox>(w, QStringLiteral("cmb_82Konfig(13)"))->setEditText(QStringLiteral("0.85"));
        // Marking the data changed makes Entladen ask text 722 in place of 567. A No to that
        // question still unloads the window, with no second question.
        KDXZustand[w->MyIndex()].Geaendert = true;
        bench.messages.answers = {MeldungAntwort::Nein};
        QVERIFY(w->Entladen());
        QCOMPARE(bench.messages.texts(), QStringList{TextFor(722)});
    }
};

QTEST_MAIN(UnwrittenEditsTest)
#include "tst_unwrittenedits.moc"
