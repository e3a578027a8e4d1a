// The user-curve page with its file and report: the demo thermometer's curve saved, changed and
// loaded back; damaged files that change nothing; the question before references are replaced.
#include "../curves/ResistanceBench.h"
#include "../window/WindowTestSupport.h"
#include "BadCurveFiles.h"

#include "base/RuntimeErrors.h"
#include "curves/resistance/ResistanceCurvePage.h"
#include "sim/DemoBus.h"
#include "widgets/CommonDialogs.h"
#include "window/model/FamilyTable.h"

#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

// What a load must leave alone when it refuses a file.
struct Seitenstand {
    // The page's texts as Lin41TexteLesen returns them; the operator== below compares them by
    // point count, points and references.
    Lin41Texte texte;
    // One flag per cell of columns 1 and 2, row by row, true where the cell's text is red; with
    // the 50 rows of the thermometer page that makes 100 flags.
    QVector<bool> rot;
    // Whether btn_41CopyEditToKDX is enabled.
    bool schreiben = false;
    // Defaulted, so two snapshots match only when the texts, every red flag and the button state
    // all match.
    bool operator==(const Seitenstand&) const = default;
};

// Snapshot of the page, taken before and after an action, so that one QCOMPARE shows a refused
// load changed nothing.
Seitenstand Stand(const ResistanceCurvePage& s) {
    Seitenstand st{s.Lin41TexteLesen(), {}, s.btn_41CopyEditToKDX->isEnabled()};
    for (int z = 0; z < s.grd_41DatenEdit->rowCount(); ++z) {
        // Column 0 is left out of the red flags.
        for (int sp = 1; sp <= 2; ++sp)
            st.rot << (s.grd_41DatenEdit->item(z, sp)->foreground().color() == QColor(Qt::red));
    }
    return st;
}

QVector<Zeilentexte> Referenzen(std::initializer_list<Zeilentexte> zeilen) {
    return QVector<Zeilentexte>(zeilen);
}

// Reads all texts, replaces only the references and writes them back, so the points and their
// count stay as they were.
void ReferenzenSetzen(ResistanceCurvePage& s, const QVector<Zeilentexte>& referenzen) {
    Lin41Texte t = s.Lin41TexteLesen();
    t.referenzen = referenzen;
    s.Lin41TexteSetzen(t);
}

// A file with the resistance header, the count 3 and three numbered points, with CRLF line ends
// and no reference section.
const QByteArray DreiPunkte =
    QByteArray(KopfWiderstand) + " 3 \r\n1 18.52008 -200.000\r\n2 100.00000 0.000\r\n3 138.50550 100.000\r\n";

} // namespace

// Only these three members take part, so texts that differ in nothing else compare equal.
bool operator==(const Lin41Texte& a, const Lin41Texte& b) {
    return a.Lin41Punkte == b.Lin41Punkte && a.punkte == b.punkte && a.referenzen == b.referenzen;
}

// Saving and loading the user curve through the file dialog and through raw bytes, and printing
// the page's report.
class ResistanceFileTest : public QObject {
    Q_OBJECT
private slots:
    // The demo thermometer's curve with three references goes to a file; after the standard curve
    // and other references replaced them, loading the file brings back every cell, unchanged and
    // equal to the instrument.
    void demoKurveSpeichernUndLaden() {
        WindowBench bench;
        BaueDemobus(bench.sim.bus);
        QTemporaryDir dir;
        QStringList antworten;
        // Each file dialog takes the next queued answer; an empty queue returns an empty string,
        // which is a cancelled dialog.
        SetzeDateiDialogResponder([&](bool, const QString&, const QString&, const QString&) {
            return antworten.isEmpty() ? QString() : antworten.takeFirst();
        });
        // Restores the default responder when the test ends, also when a QVERIFY leaves the test
        // early.
        const auto zurueck = qScopeGuard([] { SetzeDateiDialogResponder({}); });

        frm_KDX* w = bench.Oeffne(1, QStringLiteral("thermometer"));
        // Button 3 of the MDI window becomes active only once the window is activated below.
        QVERIFY(!bench.mdi->KnopfAktiv(3));
        w->Register->setCurrentIndex(Seite::Userkurve);
        auto* s = dynamic_cast<ResistanceCurvePage*>(w->SeiteBei(Seite::Userkurve));
        QVERIFY(s && s->grd_41DatenEdit->rowCount() == 50);
        w->Aktivierung();
        QVERIFY(bench.mdi->KnopfAktiv(3));
        // The second reference has an empty first cell, so the round trip must also keep an empty
        // cell.
        ReferenzenSetzen(*s, Referenzen({{"0.01000", "100.05000", "0.000"},
                                         {"", "119.45000", "50.000"},
                                         {"100.00000", "138.55000", "100.000"}}));
        const Seitenstand vorher = Stand(*s);
        // The copy button starts disabled, so the later comparison also checks that loading leaves
        // it disabled.
        QVERIFY(!vorher.schreiben);

        const QString pfad = dir.filePath("thermometer.lin");
        // The answer has no extension; the save adds .lin, and the window's Filename records the
        // full path.
        antworten = {dir.filePath("thermometer")};
        s->btn_41save->click();
        QCOMPARE(w->felder.Filename, pfad);
        QVERIFY(QFile::exists(pfad));

        // The standard curve and a one-row reference table make the page differ from the snapshot,
        // so the load below has something to restore.
        s->btn_41Pt100EN->click();
        ReferenzenSetzen(*s, Referenzen({{"1.00000", "2.00000", "3.000"}}));
        QVERIFY(Stand(*s) != vorher);

        bench.messages.clear();
        bench.messages.answers = {MeldungAntwort::Ja}; // replace the references (text 769)
        // The load's file dialog gets the path just saved.
        antworten = {pfad};
        s->btn_41load->click();
        // The table holds references, so the load asks text 769 once before replacing them.
        QCOMPARE(bench.messages.texts(), QStringList{TextFor(769)});
        // Texts, red flags and the copy button all equal the state that was saved.
        QCOMPARE(Stand(*s), vorher);
        QVERIFY(!s->btn_41_1pt->isEnabled());
        QVERIFY(s->btn_41_r2->isEnabled());

        // The report of what the page shows, as PDF.
        const QString pdf = dir.filePath("report.pdf");
        // The print dialog responder sends the printer to a PDF file and returns true, as if the
        // user had confirmed.
        SetzeDruckDialogResponder([&](QPrinter& p, const QString&) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return true;
        });
        const auto druckerZurueck = qScopeGuard([] { SetzeDruckDialogResponder({}); });
        w->mnu_DDrucken_Click();
        QFile bericht(pdf);
        QVERIFY(bericht.open(QIODevice::ReadOnly));
        // A PDF file begins with these four bytes, so the report was written as PDF.
        QCOMPARE(bericht.read(4), QByteArray("%PDF"));
    }

    // Each row gives the bytes of a damaged file and a runtime error number, which is 0 when the
    // load fails without one.
    void schlechteDateienAendernNichts_data() { SchlechteWiderstandsdateien(); }
    void schlechteDateienAendernNichts() {
        QFETCH(QByteArray, datei);
        QFETCH(int, fehler);
        KurvenBench b;
        b.lesen();
        // Editing row 1 to 120 turns one cell red, so the snapshot holds a red flag that a load
        // would clear.
        b.seite->Lin41EditZeile = 1;
        b.seite->txb_41Widerstand->setText(QStringLiteral("120"));
        b.seite->Lin41EditWiderstand(); // one red cell
        ReferenzenSetzen(*b.seite, Referenzen({{"1.00000", "101.00000", "2.000"}}));
        // Only the message of the load below is counted.
        b.meldungen.clear();
        const Seitenstand vorher = Stand(*b.seite);

        QVERIFY(!b.seite->DateiLaden(datei));
        QCOMPARE(Stand(*b.seite), vorher);
        QCOMPARE(b.meldungen.messages.size(), 1);
        const auto& m = b.meldungen.messages[0];
        // Without an error number the message is text 724 alone, with an exclamation icon; with
        // one, the runtime error's text follows on a new line, under title 639 with an error icon.
        if (fehler == 0) {
            QCOMPARE(m.text, TextFor(724));
            QCOMPARE(m.icon, MeldungSymbol::Ausruf);
        } else {
            QCOMPARE(m.text, TextFor(724) + "\n" + Laufzeitfehler::Meldungstext(fehler));
            QCOMPARE(m.title, TextFor(639));
            QCOMPARE(m.icon, MeldungSymbol::Fehler);
        }
    }

    // Text 769 only when the table holds references; No keeps them and still loads the points.
    void frageVorDemErsetzen() {
        KurvenBench b;
        b.lesen();
        // The second reference line has two fields: it loads with the actual temperature empty,
        // the resistance widened to 110.50000 and 20.000 last, as ausDatei shows.
        const QByteArray mitReferenzen =
            DreiPunkte + "Abgleichpunkte\n 2 \n1.00000 101.00000 2.000\n20.000 110.5\n";
        QVERIFY(b.seite->DateiLaden(mitReferenzen));
        // The table held no references, so no question is asked.
        QVERIFY(b.meldungen.messages.isEmpty());
        const QVector<Zeilentexte> ausDatei =
            Referenzen({{"1.00000", "101.00000", "2.000"}, {"", "110.50000", "20.000"}});
        QCOMPARE(b.seite->Referenzzeilen(), ausDatei);
        QCOMPARE(b.seite->kopie.Lin41Punkte, qint16(3));
        QCOMPARE(b.seite->grd_41DatenEdit->rowCount(), 3);
        QVERIFY(b.seite->btn_41_2pt->isEnabled());

        const QVector<Zeilentexte> eigene = Referenzen({{"5.00000", "102.00000", "5.000"}});
        ReferenzenSetzen(*b.seite, eigene);
        // No keeps the table's references; the load still succeeds and takes the file's point.
        b.meldungen.answers = {MeldungAntwort::Nein};
        QVERIFY(b.seite->DateiLaden(QByteArray(KopfWiderstand) + " 1 \r\n7 99.00000 -2.000\r\n" +
                                    "Abgleichpunkte\r\n 1 \r\n1.0 2.0 3.0\r\n"));
        QCOMPARE(b.meldungen.texts(), QStringList{TextFor(769)});
        QCOMPARE(b.meldungen.messages[0].icon, MeldungSymbol::Ausruf);
        QCOMPARE(b.meldungen.messages[0].buttons, MeldungKnoepfe::JaNein);
        QCOMPARE(b.seite->Referenzzeilen(), eigene);
        // The file numbers its point 7, yet the page shows it as 1.
        QCOMPARE(b.seite->Punktzeilen(), Referenzen({{"1", "99.00000", "-2.000"}}));

        // A file without references asks nothing and keeps the table's.
        b.meldungen.clear();
        QVERIFY(b.seite->DateiLaden(DreiPunkte));
        QVERIFY(b.meldungen.messages.isEmpty());
        QCOMPARE(b.seite->Referenzzeilen(), eigene);
    }

    // A two-field reference line loads with the actual temperature empty and saves back as two
    // fields; a "---" cell refuses the save; a file with LF line ends loads.
    void speichernNachLaden() {
        // English locale, so the page writes numbers with a decimal point.
        LocaleGuard g(QLocale(QLocale::English, QLocale::UnitedStates));
        KurvenBench b;
        b.lesen();
        QByteArray datei = DreiPunkte + "Abgleichpunkte\r\n 1 \r\n20.000 110.50000\r\n";
        // Every CRLF becomes LF, so the reader must also take LF line ends.
        datei.replace("\r\n", "\n");
        QVERIFY(b.seite->DateiLaden(datei));
        const std::optional<QByteArray> gespeichert = b.seite->DateiInhalt();
        QVERIFY(gespeichert);
        // Saving writes CRLF whatever the input had, and it pads each field but the last to 14
        // characters: 20.000 plus 8 spaces, then 110.50000.
        QVERIFY(gespeichert->endsWith("Abgleichpunkte\r\n 1 \r\n20.000        110.50000\r\n"));
        // Point rows use the same layout: the number 1 plus 13 spaces, the resistance padded to
        // 14, then the temperature.
        QVERIFY(gespeichert->contains("\r\n 3 \r\n1             18.52008      -200.000\r\n"));

        // A --- in column 2 of row 1 makes DateiInhalt return no content.
        b.seite->grd_41DatenEdit->item(1, 2)->setText(QStringLiteral("---"));
        QVERIFY(!b.seite->DateiInhalt());
    }
};

QTEST_MAIN(ResistanceFileTest)
#include "tst_resistancefile.moc"
