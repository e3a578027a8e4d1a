// Configuration files on the pressure page: what a load shows, what it refuses without changing
// anything, what a save holds, and the comparison with the instrument.
#include "PressureBench.h"

#include "base/Product.h"
#include "base/RuntimeErrors.h"
#include "base/Texts.h"
#include "bus/RequestCodes.h"
#include "files/model/Druckkonfigurationsdatei.h"

#include <QDialog>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

namespace {

// A file of the given entry lines after a valid header.
QByteArray Datei(const QByteArray& eintraege) {
    // Five header lines the load accepts, then the given entries, each line ended by CRLF; the
    // program name and version in them are the ones init sets before every test.
    return "KDXKonfig\r\nThursday, March 5, 2026\r\n12:00 PM\r\nKDX 82xx Konfiguratonsdatei\r\n"
           "82Configuration V2.1.0\r\n" +
           eintraege;
}

// A box counts as marked only when its palette's Text colour equals Qt::red exactly; the tests
// read this as the difference mark a load or a write leaves on a box.
bool Rot(QWidget* box) {
    return box->palette().color(QPalette::Text) == QColor(Qt::red);
}

// What the page shows and holds, to see that a refused file changed nothing.
struct Stand {
    // A copy of the page's table held by value, so later changes to the page cannot alter a
    // snapshot already taken.
    KDX82Tabelle tabelle;
    // The current text of every box, in box order, which also catches an edit not yet taken into
    // the table.
    QStringList texte;
    // The defaulted comparison needs both members equal, so a load that touched the table or any
    // single box text makes two snapshots differ.
    bool operator==(const Stand&) const = default;
};
// Taken before and after a refused load; equality of the two is the whole proof that nothing
// changed.
Stand StandVon(Aufbau& a) {
    Stand s{a.page.Tabelle(), {}};
    for (int n = 0; n < KDX82_Anzahl; ++n)
        s.texte << a.box(n)->currentText();
    return s;
}

} // namespace

class PressureFilePageTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function, so every test starts from the same language
    // offset, program file name and version, whatever the test before it changed.
    void init() {
        LanguageOffset = 2000;
        SetzeProgrammdateiname(QStringLiteral("KDXKonfig"));
        SetzeVersion(2, 1, 0);
    }

    // A file saved from the page must restore every box and the table when loaded after the boxes
    // were changed.
    void savedFileLoadsBackUnchanged() {
        TestClock uhr;
        Aufbau a;
        a.lesen();
        // Box 14 shows one decimal and is saved in tenths: -3.5 becomes the -35 in the entry line
        // checked below.
        a.box(14)->setEditText(QStringLiteral("-3.5"));
        const std::optional<QByteArray> datei = a.page.DateiInhalt();
        QVERIFY(datei);
        QVERIFY(datei->contains(
            " 14            1             20           -35           // Air flow temperature (t)\r\n"));
        // The entry for index 3 holds both numbers a read puts into the table for it: the value 21
        // and the real 3.25.
        QVERIFY(
            datei->contains(" 3             0             202           194           21            3.25 "));

        // Two boxes are moved away from the saved state so the load has something to put back; box
        // 7 at index 3 also shows frm_CALC(3).
        a.box(14)->setEditText(QStringLiteral("10.0"));
        a.box(7)->setCurrentIndex(3);
        QVERIFY(a.page.DateiLaden(*datei));
        QVERIFY(a.meldungen.messages.isEmpty());
        QCOMPARE(a.box(14)->currentText(), QStringLiteral("-3.5"));
        QCOMPARE(a.box(7)->currentIndex(), 0);
        // With box 7 back at index 0 the CALC frame hides again, so the load also updates the
        // frames.
        QVERIFY(!a.sichtbar("frm_CALC(3)"));
        QCOMPARE(a.page.Tabelle().KDX82_KonfigReal[3], 3.25);
        QVERIFY(a.sim.bus.log().isEmpty()); // loading sends nothing
    }

    void loadKeepsWhatTheFileLeavesOut() {
        Aufbau a;
        // Parameter 24 gets a distinct value before the read, so a kept value can be told apart
        // from a default.
        a.geraet->parameters[24] = 75;
        a.lesen();
        // The file gives only indices 12 and 16; box 12 shows 2500 for 20500, the same pair
        // germanLocale in PressurePageTest ends with.
        QVERIFY(a.page.DateiLaden(Datei(" 12 1 27 20500 // A\r\n 16 1 23 1\r\n")));
        QCOMPARE(a.box(12)->currentText(), QStringLiteral("2500"));
        // Index 17 keeps what the read brought: parameter 24 = 75 tenths shows as 7.5.
        QCOMPARE(a.box(17)->currentText(), QStringLiteral("7.5"));
        QCOMPARE(a.page.Tabelle().KDX82_KonfigWert[17], 75);
        // Index 13 also keeps its read value 10000, which box 13 shows as 1.0000.
        QCOMPARE(a.page.Tabelle().KDX82_KonfigWert[13], 10000);
        QVERIFY(a.C("btn_82Konf_speichern")->isEnabled());
    }

    void failingCheckGivesNoBytes() {
        Aufbau a;
        a.lesen();
        // 2.5 fails the input check for box 13, so no bytes come back and the one message appends
        // the box number to the caption.
        a.box(13)->setEditText(QStringLiteral("2.5"));
        QVERIFY(!a.page.DateiInhalt());
        QCOMPARE(a.meldungen.texts(), QStringList{TextFor(714)});
        QCOMPARE(a.meldungen.messages[0].title, a.f.Caption + QStringLiteral(" 13"));
    }

    void refusedFilesChangeNothing_data() {
        QTest::addColumn<QByteArray>("datei");
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("titel"); // empty: the caption
        QTest::addColumn<int>("symbol");

        const QString fehler639 = TextFor(639);
        const int fehler = int(MeldungSymbol::Fehler);
        const int ausruf = int(MeldungSymbol::Ausruf);
        // 3000 bytes from a fixed formula, each from 0 to 250, so this row is the same on every
        // run.
        QByteArray zufall;
        for (int k = 0; k < 3000; ++k)
            zufall.append(char((k * 7919 + 13) % 251));

        // Index 18 is past the range of the boxes and ends in a runtime error, with text 639 as
        // title and the error icon.
        QTest::newRow("index 18") << Datei(" 0 1 9 60\r\n 18 1 9 30\r\n")
                                  << Laufzeitfehler::Meldungstext(Laufzeitfehler::IndexAusserhalb)
                                  << fehler639 << fehler;
        // 2147483648 is one more than the largest qint32, so reading it as an integer overflows.
        QTest::newRow("value 2^31") << Datei(" 0 1 9 60\r\n 13 1 21 2147483648\r\n")
                                    << Laufzeitfehler::Meldungstext(Laufzeitfehler::Ueberlauf) << fehler639
                                    << fehler;
        // Value 5 is not in the list of box 7: text 472 names the box by text 615 and quotes the
        // value, and the title is the caption.
        QTest::newRow("CALC 5") << Datei(" 0 1 9 60\r\n 7 1 14 5\r\n")
                                << TextFor(472).arg(TextFor(615), QStringLiteral("5")) << QString() << ausruf;
        // The same check for box 0 with 200, named by text 603.
        QTest::newRow("LitE 200") << Datei(" 0 1 9 200\r\n")
                                  << TextFor(472).arg(TextFor(603), QStringLiteral("200")) << QString()
                                  << ausruf;
        // The remaining rows all end in text 724 with the exclamation icon: a wrong word or kind
        // for an index, a header that is wrong or of another file kind, bytes that form no file,
        // or a valid start followed by 2 MiB of spaces.
        QTest::newRow("write-enable word for index 5")
            << Datei(" 0 1 9 60\r\n 5 1 249 23130\r\n") << TextFor(724) << QString() << ausruf;
        QTest::newRow("kind 0 for index 0")
            << Datei(" 0 0 9 265 30 0\r\n") << TextFor(724) << QString() << ausruf;
        QTest::newRow("57Konfi without version")
            << QByteArray("a\r\nb\r\nc\r\n57Konfi\r\n 0 1 9 60\r\n") << TextFor(724) << QString() << ausruf;
        QTest::newRow("moisture curve file")
            << QByteArray("KDXKonfig\r\nd\r\nt\r\nKDX4650 Linearisierungstabelle\r\n 20 \r\n 1 \r\n1  0.00  "
                          "0.00\r\n")
            << TextFor(724) << QString() << ausruf;
        QTest::newRow("random bytes") << zufall << TextFor(724) << QString() << ausruf;
        QTest::newRow("2 MiB") << Datei(" 0 1 9 60\r\n") + QByteArray(2 * 1024 * 1024, ' ') << TextFor(724)
                               << QString() << ausruf;
    }
    void refusedFilesChangeNothing() {
        QFETCH(QByteArray, datei);
        QFETCH(QString, meldung);
        QFETCH(QString, titel);
        QFETCH(int, symbol);
        Aufbau a;
        a.lesen();
        // An unsaved edit of box 13 is part of the snapshot, so a load that changed boxes before
        // refusing would show up here.
        a.box(13)->setEditText(QStringLiteral("0.9"));
        const Stand vorher = StandVon(a);

        QVERIFY(!a.page.DateiLaden(datei));
        QCOMPARE(a.meldungen.texts(), QStringList{meldung});
        QCOMPARE(a.meldungen.messages[0].title, titel.isEmpty() ? a.f.Caption : titel);
        QCOMPARE(int(a.meldungen.messages[0].icon), symbol);
        QVERIFY(StandVon(a) == vorher);
        // Boxes 0 and 5, named by entries in several rows, get no difference mark.
        QVERIFY(!Rot(a.box(0)) && !Rot(a.box(5)));

        // The next write sends the page as it was, to the parameters of the list only.
        a.meldungen.clear();
        a.klick("btn_82Konf_speichern");
        QVERIFY(a.meldungen.messages.isEmpty());
        QStringList doubles;
        // The number of each parameter request is collected in sending order.
        for (const auto& e : a.sim.bus.requests(Anfrage::Parameter))
            doubles << QString::number(e.valueIn);
        // 18 numbers, the same list and order writeAndReadBack sends after its opening request,
        // with nothing added from the refused file.
        QCOMPARE(doubles, (QStringList{"256", "265", "264", "263", "266", "267", "268", "270", "271", "272",
                                       "278", "284", "283", "277", "276", "275", "279", "280"}));
        // 9000 is the edited 0.9 of box 13; parameter 9 keeps the read 30 rather than the file's
        // 60.
        QCOMPARE(int(a.geraet->parameters[21]), 9000);
        QCOMPARE(int(a.geraet->parameters[9]), 30);
    }

    // An unfinished read left the rate outside its list; a file without the rate cannot be shown
    // whole and is not taken.
    void fileThatLeavesAnUnshowableValueIsRefused() {
        Aufbau a;
        // Rate 2 is outside the list of box 1, so the read stops with an error; its message is
        // cleared so only the load's message is checked.
        a.geraet->parameters[8] = 2;
        a.page.KDX82_KonfigLaden();
        a.meldungen.clear();
        const Stand vorher = StandVon(a);
        // The file sets box 0 and index 13 but not the rate, so box 1 would stay unshowable; text
        // 479 with 604 refuses it and the snapshot stays.
        QVERIFY(!a.page.DateiLaden(Datei(" 0 1 9 60\r\n 13 1 21 9000\r\n")));
        QCOMPARE(a.meldungen.texts(), QStringList{TextFor(479).arg(TextFor(604))});
        QCOMPARE(a.meldungen.messages[0].icon, MeldungSymbol::Ausruf);
        QVERIFY(StandVon(a) == vorher);
        // Writing stays disabled after the failed read.
        QVERIFY(!a.C("btn_82Konf_speichern")->isEnabled());

        // With the rate in it the file is whole, and the page may be written again.
        QVERIFY(a.page.DateiLaden(Datei(" 0 1 9 60\r\n 1 1 8 3\r\n 13 1 21 9000\r\n")));
        // Rate 3 from the file shows as index 2 of box 1.
        QCOMPARE(a.box(1)->currentIndex(), 2);
        QCOMPARE(a.box(0)->currentText(), QStringLiteral("60"));
        QVERIFY(a.C("btn_82Konf_speichern")->isEnabled());
    }

    void compareWithTheInstrument() {
        Aufbau a;
        // Nothing can be compared before a read.
        QVERIFY(!a.C("btn_82Konf_vergleichen")->isEnabled());
        a.lesen();
        // What a read shows can be compared too (with the boxes as they stand).
        QVERIFY(a.C("btn_82Konf_vergleichen")->isEnabled());

        // A file equal to the instrument: no marks, no differences.
        const std::optional<QByteArray> gleich = a.page.DateiInhalt();
        QVERIFY(gleich);
        // Loading the page's own bytes marks nothing.
        QVERIFY(a.page.DateiLaden(*gleich));
        for (int n = 0; n < KDX82_Anzahl; ++n)
            QVERIFY(!Rot(a.box(n)));
        a.klick("btn_82Konf_vergleichen");
        auto* ohne = a.page.findChild<QDialog*>(QStringLiteral("frm_82Vergleich"));
        QVERIFY(ohne);
        QVERIFY(ohne->findChild<QLabel*>(QStringLiteral("lbl_82Vergleich")));
        QVERIFY(!ohne->findChild<QTableWidget*>());
        ohne->close();
        // Deferred deletions are processed here so a dialog deleted after closing cannot be found
        // by the next findChild.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // CALC index 2 and COEF 0.85 are saved to bytes, then a read puts the instrument's values
        // back into the boxes.
        a.box(7)->setCurrentIndex(2);
        a.box(13)->setEditText(QStringLiteral("0.85"));
        const std::optional<QByteArray> datei = a.page.DateiInhalt();
        QVERIFY(datei);
        a.lesen(); // the page shows the instrument again

        QVERIFY(a.page.DateiLaden(*datei));
        for (int n = 0; n < KDX82_Anzahl; ++n)
            QVERIFY2(Rot(a.box(n)) == (n == 7 || n == 13), qPrintable(QString::number(n)));
        QVERIFY(a.C("btn_82Konf_vergleichen")->isEnabled());
        a.klick("btn_82Konf_vergleichen");
        auto* fenster = a.page.findChild<QDialog*>(QStringLiteral("frm_82Vergleich"));
        QVERIFY(fenster);
        auto* liste = fenster->findChild<QTableWidget*>(QStringLiteral("grd_82Vergleich"));
        QVERIFY(liste);
        // One row per differing box, with the columns name, instrument value and file value.
        QCOMPARE(liste->rowCount(), 2);
        const QStringList calc{liste->item(0, 0)->text(), liste->item(0, 1)->text(),
                               liste->item(0, 2)->text()};
        QCOMPARE(calc, (QStringList{TextFor(615), TextFor(616), TextFor(618)}));
        const QStringList coef{liste->item(1, 0)->text(), liste->item(1, 1)->text(),
                               liste->item(1, 2)->text()};
        // COEF in four decimals: the instrument's 1.0000 against the file's 0.8500.
        QCOMPARE(coef, (QStringList{TextFor(635), QStringLiteral("1.0000"), QStringLiteral("0.8500")}));
        fenster->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // What the instrument took becomes its value: the marks go, the list is empty.
        a.klick("btn_82Konf_speichern");
        QVERIFY(a.meldungen.messages.isEmpty());
        for (int n = 0; n < KDX82_Anzahl; ++n)
            QVERIFY(!Rot(a.box(n)));
        a.klick("btn_82Konf_vergleichen");
        fenster = a.page.findChild<QDialog*>(QStringLiteral("frm_82Vergleich"));
        QVERIFY(fenster);
        auto* keine = fenster->findChild<QLabel*>(QStringLiteral("lbl_82Vergleich"));
        QVERIFY(keine);
        // With nothing left to list, the label shows text 474 in place of a table.
        QCOMPARE(keine->text(), TextFor(474));
    }

    // A write the instrument refuses keeps that box's mark; a clamped one takes the applied value.
    void refusedWriteKeepsItsMark() {
        Aufbau a;
        a.lesen();
        // Parameter 19 + 256 is forced to answer -41, so the write of box 15 is refused.
        a.geraet->forceParameter(19 + 256, -41);
        // Index 13 is limited to 1000..9000, so the file's 9500 is clamped to 9000 and answered
        // with -44.
        a.geraet->pressure.limits[21] = {1000, 9000};
        // Three entries differ from the instrument, so all three boxes are marked before writing.
        QVERIFY(a.page.DateiLaden(Datei(" 13 1 21 9500\r\n 15 1 19 10000\r\n 9 1 16 20\r\n")));
        QVERIFY(Rot(a.box(9)) && Rot(a.box(13)) && Rot(a.box(15)));
        a.klick("btn_82Konf_speichern");
        // Messages follow the write order, in which parameter 21 comes before parameter 19.
        QCOMPARE(a.meldungen.texts(), (QStringList{FehlerText(-44), FehlerText(-41)}));
        // The box takes the applied 9000 as 0.9000.
        QCOMPARE(a.box(13)->currentText(), QStringLiteral("0.9000"));
        QVERIFY(!Rot(a.box(9)));
        QVERIFY(!Rot(a.box(13)));
        // Only the refused box 15 keeps its mark; box 9 was taken as sent.
        QVERIFY(Rot(a.box(15)));
    }
};

QTEST_MAIN(PressureFilePageTest)
#include "tst_pressurefilepage.moc"
