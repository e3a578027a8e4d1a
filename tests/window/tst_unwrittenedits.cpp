// Unwritten edits on the demo bus: the marks on tab and window icon, the status-bar line after a
// write, and the one question when a window or the program closes with edits.
#include "WindowTestSupport.h"

#include "base/Messages.h"
#include "sim/DemoBus.h"
#include "widgets/Bilder.h"
#include "window/model/FamilyTable.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

namespace {
constexpr int Thermometer = 1;
constexpr int Feuchtemesser = 2;
constexpr int Druckmesser = 6;
constexpr int Phmeter = 7;

QPushButton* Knopf(QWidget* w, const char* name) {
    return Control<QPushButton>(w, QString::fromLatin1(name));
}

bool Markiert(frm_KDX* w, int seite) {
    return !w->Register->tabIcon(seite).isNull();
}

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
    std::function<void(frm_KDX*)> lesen;
    std::function<void(frm_KDX*)> bearbeiten;
    std::function<void(frm_KDX*)> schreiben;
    QString zeile;                        // the status-bar line of the write, %1 the caption; empty: no write
    QList<MeldungAntwort> antworten = {}; // the write's questions
};

Fall FallNach(const QString& name) {
    if (name == QLatin1String("pressure"))
        return {Druckmesser,
                Seite::Druck,
                [](frm_KDX* w) { QTest::mouseClick(Knopf(w, "btn_82Konf_laden"), Qt::LeftButton); },
                [](frm_KDX* w) {
                    Control<QComboBox>(w, QStringLiteral("cmb_82Konfig(13)"))
                        ->setEditText(QStringLiteral("0.85"));
                },
                [](frm_KDX* w) { QTest::mouseClick(Knopf(w, "btn_82Konf_speichern"), Qt::LeftButton); },
                TextFor(485)};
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
    }
    void editMarksTabAndIconWriteClearsAndReports() {
        QFETCH(QString, fall);
        const Fall f = FallNach(fall);
        WindowBench bench;
        BaueDemobus(bench.sim.bus);
        bench.sim.bus.movingValues = false;
        frm_KDX* w = bench.Oeffne(f.adresse, QStringLiteral("Address test"));
        QVERIFY(w);
        const QIcon ohne = w->windowIcon();
        w->Register->setCurrentIndex(f.seite);
        if (f.lesen)
            f.lesen(w);
        // A read is no edit.
        QVERIFY(!Markiert(w, f.seite));
        QVERIFY(w->SeitenMitUngeschriebenem().isEmpty());

        f.bearbeiten(w);
        QVERIFY(Markiert(w, f.seite));
        QCOMPARE(w->SeitenMitUngeschriebenem(), QList<int>{f.seite});
        QVERIFY(w->windowIcon().cacheKey() != ohne.cacheKey());
        // The caption stays as it was: the program reads it as data.
        QCOMPARE(w->windowTitle(), QStringLiteral("Address test"));

        QVERIFY2(bench.messages.messages.isEmpty(), qPrintable(bench.messages.texts().join(u'|')));
        bench.messages.answers = f.antworten;
        f.schreiben(w);
        QCOMPARE(bench.messages.messages.size(), f.antworten.size());
        QVERIFY(!Markiert(w, f.seite));
        QCOMPARE(w->windowIcon().cacheKey(), ohne.cacheKey());
        QVERIFY2(
            Statuszeile(bench).startsWith(f.zeile.arg(QStringLiteral("Address test")) + QLatin1Char(' ')),
            qPrintable(Statuszeile(bench)));
        QVERIFY(Statuszeile(bench).endsWith(QStringLiteral("12:00:00")));
    }

    // A failed write keeps the mark and says in the status bar where it stopped.
    void failedWriteKeepsMarkAndSaysWhere() {
        WindowBench bench;
        BaueDemobus(bench.sim.bus);
        frm_KDX* w = bench.Oeffne(Druckmesser, QStringLiteral("P"));
        w->Register->setCurrentIndex(Seite::Druck);
        QTest::mouseClick(Knopf(w, "btn_82Konf_laden"), Qt::LeftButton);
        Control<QComboBox>(w, QStringLiteral("cmb_82Konfig(13)"))->setEditText(QStringLiteral("0.85"));
        bench.sim.bus.instrumentAtBase(Druckmesser)->answersLeft = 5; // stops answering mid-write
        QTest::mouseClick(Knopf(w, "btn_82Konf_speichern"), Qt::LeftButton);
        QVERIFY(Statuszeile(bench).startsWith(TextFor(485).arg(QStringLiteral("P")) +
                                              QStringLiteral(" \u2013 ")));
        QVERIFY(w->SeitenMitUngeschriebenem().contains(Seite::Druck));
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
        const QString seite = w->Register->tabText(Seite::Druck).remove(QLatin1Char('&'));
        QCOMPARE(bench.messages.texts(), QStringList{TextFor(567).arg(QStringLiteral("P"), seite)});
        QCOMPARE(bench.messages.messages[0].buttons, MeldungKnoepfe::JaNein);
        QVERIFY(!KDXZustand[w->MyIndex()].Geschlossen);
        QCOMPARE(w->Register->currentIndex(), int(Seite::Druck));

        bench.messages.clear();
        bench.messages.answers = {MeldungAntwort::Ja};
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
        KDXZustand[w->MyIndex()].Geaendert = true;
        bench.messages.answers = {MeldungAntwort::Nein};
        QVERIFY(w->Entladen());
        QCOMPARE(bench.messages.texts(), QStringList{TextFor(722)});
    }
};

QTEST_MAIN(UnwrittenEditsTest)
#include "tst_unwrittenedits.moc"
