/*
 * Tests the logger-ID page: reading an instrument's block of fixed-length identifier texts into a
 * numbered list, editing entries, and writing the block back word by word through parameter
 * requests. It also covers saving the list to a .lid file and loading it back. The Aufbau bench
 * holds the page as a member built on the bench's window state. Each test first reads the block
 * with the load button, since the edit, write and file buttons stay disabled until a read
 * succeeds. The simulated bus log, forced statuses and answersLeft decide which requests succeed,
 * and the recorded messages, progress steps and files are compared afterwards.
 */
#include "LogcalBench.h"
#include "PageBench.h"

#include "base/Product.h"
#include "base/ProgramState.h"
#include "base/RuntimeErrors.h"
#include "base/Texts.h"
#include "base/WindowTable.h"
#include "bus/KoralinDeklarationen.h"
#include "bus/RequestCodes.h"
#include "pages/LoggerIdPage.h"
#include "pages/model/LoggerIds.h"
#include "widgets/CommonDialogs.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Base address of the simulated instrument used by every bench in this file.
constexpr int Basis = 4;

// count x length identifier block with the given texts (Windows-1252 bytes).
QByteArray Block(const QList<QByteArray>& texte, int anzahl, int laenge) {
    // A zero-filled block of anzahl·laenge bytes. Text i is placed at offset i·laenge, and any
    // texts beyond anzahl are ignored.
    QByteArray block(anzahl * laenge, '\0');
    for (int i = 0; i < texte.size() && i < anzahl; ++i)
        block.replace(i * laenge, texte[i].size(), texte[i].left(laenge));
    return block;
}

// An instrument with a logger that is on and not cyclic, holding anzahl texts of laenge bytes
// each.
SimInstrument MitTexten(int anzahl, int laenge, const QByteArray& block) {
    SimInstrument i;
    i.hasLogger = true;
    i.loggerOn = true;
    i.loggerCyclic = false;
    i.loggerIdCount = anzahl;
    i.loggerIdLength = laenge;
    i.loggerIdTexts = block;
    return i;
}

struct Aufbau : PageBench {
    // Declared as a member, the page is built after the PageBench base, so the window state f it
    // takes already exists.
    LoggerIdPage page{f};
    explicit Aufbau(int anzahl = 10, int laenge = 8, const QByteArray& block = {})
        : PageBench(Basis, MitTexten(anzahl, laenge, block), QStringLiteral("pH"), QStringLiteral("pH")) {}
    QStringList Liste() const {
        QStringList l;
        for (int i = 0; i < page.lst_LID_Strings->count(); ++i)
            l << page.lst_LID_Strings->item(i)->text();
        return l;
    }
    bool KnoepfeFrei() const {
        return page.btn_LID_edit->isEnabled() && page.btn_LID_speichern->isEnabled() &&
               page.btn_LIDloadFile->isEnabled() && page.btn_LIDsaveFile->isEnabled();
    }
    bool KnoepfeGesperrt() const {
        return !page.btn_LID_edit->isEnabled() && !page.btn_LID_speichern->isEnabled() &&
               !page.btn_LIDloadFile->isEnabled() && !page.btn_LIDsaveFile->isEnabled();
    }
    // The parameter writes of request 248 as "Double/value".
    QStringList Schreibvorgaenge() const {
        // The entries read as parameter number then value: 256/1 is parameter 256 set to 1.
        QStringList l;
        for (const auto& e : sim.bus.requests(Anfrage::Parameter))
            l << QStringLiteral("%1/%2").arg(e.valueIn).arg(e.numberIn);
        return l;
    }
};

QByteArray ZehnMalAcht() {
    // Ten 8-byte texts: one with zero bytes inside, one blank, one with a Windows-1252 byte, and
    // the last six all zeros.
    return Block({"Becken 1", QByteArray("B\0ck\0n 2", 8), "", "Zul\xE4uf"}, 10, 8);
}

// The texts of the fixture loggerids.lid.
QByteArray FixtureBlock() {
    // The same first four texts plus a comma, a quote character and blanks, so the file writer's
    // quoting and padding are all covered.
    return Block(
        {"Becken 1", QByteArray("B\0ck\0n 2", 8), "", "Zul\xE4uf", "A,B", "Ablauf", "", "", "", "10\""}, 10,
        8);
}

QString FixturePfad() {
    return QStringLiteral(KDX_FILES_FIXTURES "/loggerids.lid");
}

QByteArray Lesen(const QString& pfad) {
    QFile f(pfad);
    // A missing file yields a marker instead of an empty array, so a missing file never compares
    // equal to an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Schreiben(const QString& pfad, const QByteArray& bytes) {
    QFile f(pfad);
    // Aborts the run on a short write, so a test never starts from a half-written file.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(pfad));
}

} // namespace

class LoggerIdPageTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        LanguageOffset = 2000;
        // The bus text offset and error prefix are set so that FehlerText and Meldungstext produce
        // the texts the page raises.
        BusTextOffset = 4096;
        Fehlerpraefix = TextFor(702) + QLatin1Char(' ');
        SetzeProgrammdateiname(QStringLiteral("KDXKonfig"));
    }
    // File dialog responders capture test locals by reference, so they are dropped after each test
    // before those locals are gone.
    void cleanup() { SetzeDateiDialogResponder({}); }

    void readListsTheBlock() {
        Aufbau a(10, 8, ZehnMalAcht());
        // Before any read, only the load button is usable.
        QVERIFY(a.KnoepfeGesperrt());
        QVERIFY(a.page.btn_LID_Laden->isEnabled());
        QCOMPARE(a.page.btn_LID_Laden->text(), TextFor(775));
        ProgressRecorder fortschritt;
        a.page.btn_LID_Laden->click();
        // Count, length and block as three steps under the button's caption.
        QCOMPARE(fortschritt.captions, QStringList{TextFor(775)});
        // Count, length and block are three steps, so progress goes 0, 33, 66, 100 under one
        // caption, and the window is closed at the end.
        QCOMPARE(fortschritt.staende, (QList<int>{0, 33, 66, 100}));
        QCOMPARE(fortschritt.offen, 0);
        const auto string = a.sim.bus.requests(StringAnfrage::LoggerIds);
        QCOMPARE(string.size(), 1);
        QVERIFY(string[0].isString);
        // The block is fetched with one string request sized count·length, here 10·8 = 80 bytes.
        QCOMPARE(string[0].numberIn, 80);
        const QStringList liste = a.Liste();
        QCOMPARE(liste.size(), 10);
        QCOMPARE(liste[0], QStringLiteral("001: Becken 1"));
        // Zero bytes inside a text are shown as spaces, and each entry is padded to the length of
        // 8 after a three-digit number.
        QCOMPARE(liste[1], QStringLiteral("002: B ck n 2"));
        QCOMPARE(liste[2], QStringLiteral("003:         "));
        // Byte 0xE4 is read as Windows-1252 and shows as ä.
        QCOMPARE(liste[3], QStringLiteral("004: Zuläuf  "));
        QCOMPARE(liste[9], QStringLiteral("010:         "));
        QCOMPARE(a.page.lst_LID_Strings->currentRow(), 0);
        QCOMPARE(a.page.LID_Anzahl, qint16(10));
        QCOMPARE(a.page.LID_Laenge, qint16(8));
        QVERIFY(a.KnoepfeFrei());
        QVERIFY(a.meldungen.messages.isEmpty());
        // The transfer counter is back at 0, so no transfer is left open.
        QCOMPARE(a.f.TransferAktiv, 0);
    }

    // Every way a read fails: the message, no entries, the four buttons disabled.
    void readRefused_data() {
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<int>("laenge");
        QTest::addColumn<int>("code");   // request forced to fail (0: none)
        QTest::addColumn<int>("status"); // its status
        QTest::addColumn<int>("text");   // message: text number, status for FehlerText, 0 the literal one
        QTest::addColumn<MeldungSymbol>("icon");
        QTest::addColumn<int>("gefragt"); // requests 3 sent
        // A count of 0 is refused with text 792 before the length is asked.
        QTest::newRow("no texts") << 0 << 8 << 0 << 0 << 792 << MeldungSymbol::Ausruf << 0;
        QTest::newRow("count refused")
            << 10 << 8 << int(Anfrage::LoggerIdAnzahl) << -38 << 792 << MeldungSymbol::Ausruf << 0;
        // A refused length gives the literal German message without an icon, not FehlerText of
        // -38.
        QTest::newRow("length refused")
            << 10 << 8 << int(Anfrage::LoggerIdLaenge) << -38 << 0 << MeldungSymbol::Keins << 0;
        // 30·40 = 1200 bytes are refused without asking for the block, as are 2·501 = 1002, while
        // 1000 bytes pass in writeOfTheLargestBlock.
        QTest::newRow("block past the buffer") << 30 << 40 << 0 << 0 << 0 << MeldungSymbol::Keins << 0;
        QTest::newRow("1002 bytes") << 2 << 501 << 0 << 0 << 0 << MeldungSymbol::Keins << 0;
        QTest::newRow("length 0") << 10 << 0 << 0 << 0 << 0 << MeldungSymbol::Keins << 0;
        // Only a refused block request shows FehlerText of its own status, and only here was the
        // block actually requested.
        QTest::newRow("block refused")
            << 10 << 8 << int(StringAnfrage::LoggerIds) << -38 << -38 << MeldungSymbol::Ausruf << 1;
    }
    void readRefused() {
        QFETCH(int, anzahl);
        QFETCH(int, laenge);
        QFETCH(int, code);
        QFETCH(int, status);
        QFETCH(int, text);
        QFETCH(MeldungSymbol, icon);
        QFETCH(int, gefragt);
        Aufbau a(10, 8, ZehnMalAcht());
        // An earlier good read: its list and buttons must go.
        a.page.btn_LID_Laden->click();
        QVERIFY(a.KnoepfeFrei());
        a.geraet->loggerIdCount = anzahl;
        a.geraet->loggerIdLength = laenge;
        if (code != 0)
            a.geraet->forcedStatus[code] = static_cast<qint16>(status);
        a.sim.bus.clearLog();
        a.page.btn_LID_Laden->click();
        QCOMPARE(a.meldungen.messages.size(), 1);
        const QString erwartet = text == 0 ? QStringLiteral("Probleme mit LID-Auslesen") : Meldungstext(text);
        QCOMPARE(a.meldungen.messages[0].text, erwartet);
        QCOMPARE(a.meldungen.messages[0].icon, icon);
        QCOMPARE(a.meldungen.messages[0].title, a.f.Caption);
        // The title of every failure message is the window caption.
        QCOMPARE(a.sim.bus.requests(StringAnfrage::LoggerIds).size(), gefragt);
        QCOMPARE(a.page.lst_LID_Strings->count(), 0);
        QVERIFY(a.KnoepfeGesperrt());
    }

    void readMessageIsTheSameInEveryLanguage() {
        for (int sprache : {1000, 2000, 3000}) {
            LanguageOffset = sprache;
            // 30·40 bytes exceed the block limit, and the literal message must not depend on
            // LanguageOffset.
            Aufbau a(30, 40);
            a.page.btn_LID_Laden->click();
            QCOMPARE(a.meldungen.texts(), QStringList{QStringLiteral("Probleme mit LID-Auslesen")});
        }
    }

    void edit_data() {
        QTest::addColumn<QString>("eingabe"); // empty: Cancel
        QTest::addColumn<QString>("eintrag");
        // Input longer than the length of 8 is cut to 8 characters.
        QTest::newRow("longer is cut") << "Klaeranlage Nord"
                                       << "002: Klaeranl";
        // Shorter input is padded with spaces to 8.
        QTest::newRow("shorter is padded") << "Ab"
                                           << "002: Ab      ";
        // An empty answer stands for Cancel and leaves the entry unchanged.
        QTest::newRow("cancel keeps it") << ""
                                         << "002: B ck n 2";
    }
    void edit() {
        QFETCH(QString, eingabe);
        QFETCH(QString, eintrag);
        Aufbau a(10, 8, ZehnMalAcht());
        a.page.btn_LID_Laden->click();
        a.page.lst_LID_Strings->setCurrentRow(1);
        EditDriver dialog;
        // EditDriver answers the next edit dialog with this text and records its caption and start
        // text.
        dialog.Naechster(eingabe);
        a.page.btn_LID_edit->click();
        QCOMPARE(dialog.caption, TextFor(37));
        // The dialog starts with the entry's text without the number prefix, and zero bytes
        // already show as spaces.
        QCOMPARE(dialog.start, QStringLiteral("B ck n 2"));
        QCOMPARE(a.page.lst_LID_Strings->item(1)->text(), eintrag);
        QCOMPARE(a.page.lst_LID_Strings->item(0)->text(), QStringLiteral("001: Becken 1"));
        // Editing only changes the list; nothing is written to the instrument.
        QCOMPARE(a.sim.bus.requests(Anfrage::Parameter).size(), 0);
    }

    void editWithoutSelectionDoesNothing() {
        Aufbau a(10, 8, ZehnMalAcht());
        a.page.btn_LID_Laden->click();
        a.page.lst_LID_Strings->clearSelection();
        EditDriver dialog;
        dialog.Naechster(QStringLiteral("x"));
        // Called directly, since clicking a disabled button would do nothing. With no selection
        // the dialog is never opened.
        a.page.btn_LID_edit_Click();
        QVERIFY(dialog.caption.isEmpty());
        QCOMPARE(a.page.lst_LID_Strings->item(0)->text(), QStringLiteral("001: Becken 1"));
    }

    // The words of a write, packed from the whole block.
    void words_data() {
        QTest::addColumn<QStringList>("texte");
        QTest::addColumn<int>("laenge");
        QTest::addColumn<QList<int>>("worte");
        QTest::newRow("blank text is zeros")
            << QStringList{"    ", "AB"} << 4 << QList<int>{0, 0, 16961, 8224};
        QTest::newRow("AB") << QStringList{"AB"} << 2 << QList<int>{16961};
        // Length 5: no character dropped, no text shifted; the last byte is 0.
        QTest::newRow("odd length") << QStringList{"abcde", "fghij", "klmno"} << 5
                                    << QList<int>{0x6261, 0x6463, 0x6665, 0x6867,
                                                  0x6A69, 0x6C6B, 0x6E6D, 0x006F};
        // In Windows-1252 the euro sign is 0x80 in the low byte. The character the code page lacks
        // arrives as 0x3F in the high byte.
        QTest::newRow("a character 1252 lacks") << QStringList{"\u20AC\u0101"} << 2 << QList<int>{0x3F80};
    }
    void words() {
        QFETCH(QStringList, texte);
        QFETCH(int, laenge);
        QFETCH(QList<int>, worte);
        QList<int> ist;
        // Worte packs the block built by Block, so this checks the two together.
        for (quint16 w : LoggerIds::Worte(LoggerIds::Block(texte, laenge)))
            ist << w;
        QCOMPARE(ist, worte);
    }

    void writeSendsEveryWord() {
        Aufbau a(10, 8, ZehnMalAcht());
        a.page.btn_LID_Laden->click();
        a.page.lst_LID_Strings->setCurrentRow(2);
        EditDriver dialog;
        dialog.Naechster(QStringLiteral("Ablauf"));
        a.page.btn_LID_edit->click();
        a.sim.bus.clearLog();
        // Yes answers the confirmation with text 771 that the write asks first.
        a.meldungen.answers = {MeldungAntwort::Ja};
        ProgressRecorder fortschritt;
        a.page.btn_LID_speichern->click();

        QCOMPARE(a.meldungen.messages.size(), 1);
        QCOMPARE(a.meldungen.messages[0].text, TextFor(771));
        QCOMPARE(a.meldungen.messages[0].icon, MeldungSymbol::Keins);
        QCOMPARE(a.meldungen.messages[0].buttons, MeldungKnoepfe::JaNein);
        // Before writing, the page asks the instrument for its logger record count once.
        QCOMPARE(a.sim.bus.requests(Anfrage::LoggerDatensaetze).size(), 1);
        // The write opens with 256 set to 1, sends the write-enable word to 505, then word w to
        // 256 + w, and closes with 256 set to 0. 80 bytes make 40 words, up to parameter 296.
        QStringList erwartet{QStringLiteral("256/1"),
                             QStringLiteral("505/%1").arg(Parameterzugriff::SchreibfreigabeWort)};
        const QVector<quint16> worte = LoggerIds::Worte(
            LoggerIds::Block({"Becken 1", "B ck n 2", "Ablauf", "Zuläuf"}, 8) + QByteArray(48, '\0'));
        for (int w = 1; w <= 40; ++w)
            erwartet << QStringLiteral("%1/%2").arg(256 + w).arg(worte[w - 1]);
        erwartet << QStringLiteral("256/0");
        QCOMPARE(a.Schreibvorgaenge(), erwartet);
        // The instrument now holds what the list shows; zero bytes stay zero.
        QCOMPARE(a.geraet->loggerIdTexts, Block({"Becken 1", "B ck n 2", "Ablauf  ", "Zul\xE4uf  "}, 10, 8));
        // The write reports progress under its own caption, ends at 100 and closes the window.
        QCOMPARE(fortschritt.captions, QStringList{TextFor(778)});
        QCOMPARE(fortschritt.staende.last(), 100);
        QCOMPARE(fortschritt.offen, 0);

        // Read again: the change is there.
        a.page.btn_LID_Laden->click();
        QCOMPARE(a.page.lst_LID_Strings->item(2)->text(), QStringLiteral("003: Ablauf  "));
    }

    // A block of 1000 bytes: word 249 goes as Double 505, the words from 256 on above 511.
    void writeOfTheLargestBlock() {
        // 1000 bytes of repeating letters make 50 texts of 20, the largest block that is accepted.
        QByteArray block;
        for (int i = 0; i < 1000; ++i)
            block += char('A' + i % 26);
        Aufbau a(50, 20, block);
        a.page.btn_LID_Laden->click();
        QCOMPARE(a.page.lst_LID_Strings->count(), 50);
        a.page.lst_LID_Strings->setCurrentRow(49);
        EditDriver dialog;
        dialog.Naechster(QStringLiteral("zuletzt"));
        a.page.btn_LID_edit->click();
        a.sim.bus.clearLog();
        a.meldungen.answers = {MeldungAntwort::Ja};
        a.page.btn_LID_speichern->click();
        QCOMPARE(a.meldungen.messages.size(), 1);
        const QStringList schreib = a.Schreibvorgaenge();
        // 1000 bytes make 500 words, so there are 2 opening requests, 500 words and 1 closing.
        QCOMPARE(schreib.size(), 2 + 500 + 1);
        // Word 249 goes to 256 + 249 = 505, the same parameter as the write enable. Word 500 goes
        // to 756.
        QVERIFY(schreib[2 + 248].startsWith(QStringLiteral("505/")));
        QVERIFY(schreib[2 + 499].startsWith(QStringLiteral("756/")));
        // Only the last text changes: "zuletzt" padded with spaces to 20 after the first 980
        // bytes.
        QCOMPARE(a.geraet->loggerIdTexts, block.left(980) + QByteArray("zuletzt             "));
    }

    // A length of 5: the instrument's block comes back byte for byte.
    void writeOfAnOddLength() {
        const QByteArray block("abcdefghijklmno", 15);
        Aufbau a(3, 5, block);
        a.page.btn_LID_Laden->click();
        // Blanking the instrument's block after the read proves that the write alone restores all
        // 15 bytes.
        a.geraet->loggerIdTexts.fill('\0');
        a.sim.bus.clearLog();
        a.meldungen.answers = {MeldungAntwort::Ja};
        a.page.btn_LID_speichern->click();
        // 15 bytes round up to 8 words.
        QCOMPARE(a.Schreibvorgaenge().size(), 2 + 8 + 1);
        QCOMPARE(a.geraet->loggerIdTexts, block);
    }

    void writeRefused_data() {
        QTest::addColumn<bool>("ja");
        QTest::addColumn<int>("datensaetze");
        // Declining the question sends no parameter request.
        QTest::newRow("no") << false << 0;
        // With logger records present, the write stops after the question with text 772 and an
        // exclamation icon, and sends nothing.
        QTest::newRow("logger data") << true << 3;
    }
    void writeRefused() {
        QFETCH(bool, ja);
        QFETCH(int, datensaetze);
        Aufbau a(10, 8, ZehnMalAcht());
        a.page.btn_LID_Laden->click();
        a.geraet->records = datensaetze;
        a.sim.bus.clearLog();
        a.meldungen.answers = {ja ? MeldungAntwort::Ja : MeldungAntwort::Nein};
        a.page.btn_LID_speichern->click();
        QCOMPARE(a.sim.bus.requests(Anfrage::Parameter).size(), 0);
        if (datensaetze > 0) {
            QCOMPARE(a.meldungen.texts(), (QStringList{TextFor(771), TextFor(772)}));
            QCOMPARE(a.meldungen.messages[1].icon, MeldungSymbol::Ausruf);
        } else {
            QCOMPARE(a.meldungen.texts(), QStringList{TextFor(771)});
        }
    }

    void failingWordIsNamedAndTheRestSent() {
        Aufbau a(10, 8, ZehnMalAcht());
        a.page.btn_LID_Laden->click();
        // Parameter 266 is word 10. With 4 words per 8-byte text that is the second word of text
        // 3, hence "3 , 2" in the message.
        a.geraet->forceParameter(256 + 10, -41); // text 3, word 2
        a.sim.bus.clearLog();
        a.meldungen.answers = {MeldungAntwort::Ja};
        a.page.btn_LID_speichern->click();
        QCOMPARE(a.meldungen.texts(), (QStringList{TextFor(771), QStringLiteral("Fehler -41 bei 3 , 2")}));
        QCOMPARE(a.meldungen.messages[1].icon, MeldungSymbol::Keins);
        // The failing word does not stop the write: all 40 words and the closing still go out.
        QCOMPARE(a.Schreibvorgaenge().size(), 2 + 40 + 1);
        QCOMPARE(a.Schreibvorgaenge().last(), QStringLiteral("256/0"));
    }

    void failingStepEndsTheWrite_data() {
        QTest::addColumn<int>("doppel");
        QTest::addColumn<int>("punkt");
        QTest::addColumn<int>("gesendet"); // parameter requests in all
        // Each failure raises a second message naming its step, then the error step sends one more
        // closing, 256 set to 0. A failed opening gives 2 requests and a failed write enable 3.
        QTest::newRow("opening") << 256 << 1 << 2;
        QTest::newRow("write enable") << 505 << 2 << 3;
        // The closing fails after 40 words, and the error step's own closing follows: 2 + 40 + 2
        // requests.
        QTest::newRow("closing") << 256 << 4 << 2 + 40 + 2;
    }
    void failingStepEndsTheWrite() {
        QFETCH(int, doppel);
        QFETCH(int, punkt);
        QFETCH(int, gesendet);
        Aufbau a(10, 8, ZehnMalAcht());
        a.page.btn_LID_Laden->click();
        if (punkt == 4) {
            // The closing fails once; the error step's own closing goes through.
            a.sim.bus.onRequest = [&a](const SimBus::LogEntry& e) {
                // When parameter 296, the last word, goes out, the next request to 256, which is
                // the closing, is forced to fail.
                if (e.valueIn == 256 + 40)
                    a.geraet->forceParameter(256, -44, true);
            };
        } else {
            a.geraet->forceParameter(doppel, -41, true);
        }
        a.sim.bus.clearLog();
        a.meldungen.answers = {MeldungAntwort::Ja};
        ProgressRecorder fortschritt;
        a.page.btn_LID_speichern->click();
        const qint16 status = punkt == 4 ? -44 : -41;
        QCOMPARE(a.meldungen.messages.size(), 2);
        QCOMPARE(a.meldungen.messages[1].text,
                 QStringLiteral("Fehler %1 bei ErrPoint %2").arg(status).arg(punkt));
        // The error message carries a fixed title instead of the window caption.
        QCOMPARE(a.meldungen.messages[1].title, QStringLiteral("LID_speichern"));
        QCOMPARE(a.meldungen.messages[1].icon, MeldungSymbol::Fehler);
        const QStringList schreib = a.Schreibvorgaenge();
        QCOMPARE(schreib.size(), gesendet);
        QCOMPARE(schreib.last(), QStringLiteral("256/0"));
        QCOMPARE(fortschritt.offen, 0);
        QCOMPARE(a.f.TransferAktiv, 0);
    }

    // Saved under the test clock in an English locale, the list gives the hand-written file byte
    // for byte (a comma kept in quotes, an ä as 0xE4); read back into an edited list, it restores it.
    void fileRoundTrip() {
        // The fixed clock and English locale make the saved bytes match the fixture exactly.
        TestClock uhr;
        LocaleGuard englisch(QLocale(QLocale::English, QLocale::UnitedStates));
        QTemporaryDir ordner;
        Aufbau a(10, 8, FixtureBlock());
        a.page.btn_LID_Laden->click();
        const QStringList gelesen = a.Liste();
        QStringList dialoge;
        SetzeDateiDialogResponder(
            [&](bool speichern, const QString& titel, const QString& filter, const QString& start) {
                dialoge << QStringLiteral("%1|%2|%3|%4").arg(speichern).arg(titel, filter, start);
                // The save dialog gets a fresh file in the temporary directory, and the load
                // dialog gets the fixture.
                return speichern ? ordner.filePath(QStringLiteral("ids.lid")) : FixturePfad();
            });
        KDXZustand = {FensterZustand{}, FensterZustand{4, false, true}};
        // MyIndex selects the second window state, whose Geaendert flag the save must clear.
        a.f.MyIndex = 1;
        a.page.btn_LIDsaveFile->click();
        QCOMPARE(Lesen(ordner.filePath(QStringLiteral("ids.lid"))), Lesen(FixturePfad()));
        QCOMPARE(a.f.Filename, ordner.filePath(QStringLiteral("ids.lid")));
        // A successful save records the path in Filename and marks the window as unchanged.
        QVERIFY(!KDXZustand[1].Geaendert);

        a.page.lst_LID_Strings->setCurrentRow(4);
        EditDriver dialog;
        dialog.Naechster(QStringLiteral("anders"));
        a.page.btn_LID_edit->click();
        // The write button is disabled by hand to show that loading a file re-enables it.
        a.page.btn_LID_speichern->setEnabled(false);
        a.page.btn_LIDloadFile->click();
        QCOMPARE(a.Liste(), gelesen);
        QVERIFY(a.page.btn_LID_speichern->isEnabled());
        QVERIFY(a.meldungen.messages.isEmpty());
        // Save and load dialogs each record their mode, title and filter, with an empty start
        // name.
        QCOMPARE(dialoge, (QStringList{QStringLiteral("1|%1|%2|").arg(TextFor(6), TextFor(406)),
                                       QStringLiteral("0|%1|%2|").arg(TextFor(9), TextFor(406))}));
        KDXZustand.clear();
    }

    // A refused file changes nothing: neither the list nor the buttons.
    void refusedFileChangesNothing_data() {
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<QByteArray>("datei");
        // A file written for 10 entries is refused when the instrument holds 9, as is a file with
        // one line removed and an empty file.
        QTest::newRow("another count") << 9 << Lesen(FixturePfad());
        QTest::newRow("9 entries for 10") << 10 << Lesen(FixturePfad()).replace("010: 10\"     \r\n", "");
        QTest::newRow("empty") << 10 << QByteArray();
    }
    void refusedFileChangesNothing() {
        QFETCH(int, anzahl);
        QFETCH(QByteArray, datei);
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("x.lid"));
        Schreiben(pfad, datei);
        Aufbau a(anzahl, 8, FixtureBlock());
        a.page.btn_LID_Laden->click();
        a.page.lst_LID_Strings->setCurrentRow(1);
        EditDriver dialog;
        dialog.Naechster(QStringLiteral("bearbeit"));
        a.page.btn_LID_edit->click();
        const QStringList vorher = a.Liste();
        // LID_Lesen returns true here although the content is refused; only the missing file below
        // makes it return false.
        QVERIFY(a.page.LID_Lesen(pfad));
        QCOMPARE(a.meldungen.texts(), QStringList{TextFor(724)});
        QCOMPARE(a.meldungen.messages[0].icon, MeldungSymbol::Ausruf);
        QCOMPARE(a.Liste(), vorher);
        // The edited list and the buttons stay exactly as they were.
        QVERIFY(a.KnoepfeFrei());
    }

    void missingFileIsError53() {
        Aufbau a(10, 8, FixtureBlock());
        a.page.btn_LID_Laden->click();
        // A missing file raises runtime error text 53 under title 21 and keeps the 10 entries.
        QVERIFY(!a.page.LID_Lesen(QStringLiteral("/nonexistent/ids.lid")));
        QCOMPARE(a.meldungen.texts(), QStringList{Laufzeitfehler::Meldungstext(53)});
        QCOMPARE(a.meldungen.messages[0].title, TextFor(21));
        QCOMPARE(a.meldungen.messages[0].icon, MeldungSymbol::Fehler);
        QCOMPARE(a.Liste().size(), 10);
    }

    // A save that cannot complete keeps the old file byte for byte (the name leaves no room for
    // the save file's temporary name beside it).
    void failingSaveKeepsTheOldFile() {
        QTemporaryDir ordner;
        // A 250-character name plus .lid leaves no room for the temporary name written beside it,
        // so the save cannot complete.
        const QString pfad = ordner.filePath(QString(250, u'a') + QStringLiteral(".lid"));
        Schreiben(pfad, "old contents");
        Aufbau a(10, 8, FixtureBlock());
        a.page.btn_LID_Laden->click();
        QCOMPARE(a.page.LID_Speichern(pfad), Laufzeitfehler::PfadZugriffsfehler);
        QCOMPARE(a.meldungen.texts(), QStringList{Laufzeitfehler::Meldungstext(75)});
        QCOMPARE(a.meldungen.messages[0].title, TextFor(6));
        QCOMPARE(a.meldungen.messages[0].icon, MeldungSymbol::Fehler);
        QCOMPARE(Lesen(pfad), QByteArray("old contents"));
        // Exactly one file remains, so no temporary file was left behind.
        QCOMPARE(QDir(ordner.path()).entryList(QDir::Files).size(), 1);
        QVERIFY(a.f.Filename.isEmpty());
    }

    // A disk that fills up during the save fails it the same way.
    void fullDiskKeepsTheOldFile() {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("ids.lid"));
        Schreiben(pfad, "old contents");
        Aufbau a(10, 8, FixtureBlock());
        a.page.btn_LID_Laden->click();
        int ergebnis = 0;
        {
            // The guard limits file sizes to 64 while in scope, and the scope ends before the
            // checks.
            const DateigroessenGrenze vollePlatte(64);
            ergebnis = a.page.LID_Speichern(pfad);
        }
        QCOMPARE(ergebnis, Laufzeitfehler::PfadZugriffsfehler);
        QCOMPARE(a.meldungen.texts(), QStringList{Laufzeitfehler::Meldungstext(75)});
        QCOMPARE(a.meldungen.messages[0].title, TextFor(6));
        QCOMPARE(Lesen(pfad), QByteArray("old contents"));
        // Hidden files are listed too, to show that no hidden temporary file survives.
        QCOMPARE(QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ids.lid"});
        QVERIFY(a.f.Filename.isEmpty());
    }

    // A text holding a line break (only the instrument can send one) would come back cut or not
    // at all: the list is not saved, the message names the entry, the old file stays.
    void lineBreakInATextIsNotSaved_data() {
        QTest::addColumn<QByteArray>("zeichen");
        QTest::newRow("LF") << QByteArray("\n");
        QTest::newRow("CR") << QByteArray("\r");
    }

    void lineBreakInATextIsNotSaved() {
        QFETCH(QByteArray, zeichen);
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("ids.lid"));
        Schreiben(pfad, "old contents");
        // The second text holds the line break, which is why the message is formatted with 2.
        Aufbau a(3, 8, Block({"eins", QByteArray("zw") + zeichen + "ei", "drei"}, 3, 8));
        a.page.btn_LID_Laden->click();
        QCOMPARE(a.page.LID_Speichern(pfad), Laufzeitfehler::Typunvertraeglich);
        QCOMPARE(a.meldungen.texts(), QStringList{TextFor(491).arg(2)});
        QCOMPARE(a.meldungen.messages[0].title, TextFor(6));
        QCOMPARE(a.meldungen.messages[0].icon, MeldungSymbol::Fehler);
        QCOMPARE(Lesen(pfad), QByteArray("old contents"));
        QVERIFY(a.f.Filename.isEmpty());
    }

    // The instrument is lost after k requests, for every k of a read and of a write (its logger
    // guard included): one 703, no request after the one that found it gone, the transfer over,
    // the progress window closed; the buttons that need the instrument disabled, the list kept
    // for a file after a write.
    void lostInstrumentAtEveryRequest() {
        for (const bool schreiben : {false, true}) {
            // A read makes 3 requests. A write of 3·8 = 24 bytes makes 1 record check, 2 opening
            // requests, 12 words and 1 closing: 16.
            const int anzahl = schreiben ? 1 + 2 + 12 + 1 : 3;
            for (int k = 0; k < anzahl; ++k) {
                Aufbau a(3, 8, Block({"eins", "zwei"}, 3, 8));
                a.page.btn_LID_Laden->click();
                a.sim.bus.clearLog();
                a.meldungen.answers = {MeldungAntwort::Ja};
                ProgressRecorder fortschritt;
                // answersLeft lets k requests be answered, and request k + 1 finds the instrument
                // gone.
                a.geraet->answersLeft = k;
                if (schreiben)
                    a.page.btn_LID_speichern->click();
                else
                    a.page.btn_LID_Laden->click();
                const QString fall = QStringLiteral("%1 after %2").arg(schreiben ? "write" : "read").arg(k);
                QVERIFY2(a.meldungen.texts().count(TextFor(703)) == 1, qPrintable(fall));
                QVERIFY2(a.meldungen.texts().last() == TextFor(703), qPrintable(fall));
                // Exactly k answered requests, then the one that found the instrument gone.
                const auto log = a.sim.bus.log();
                QVERIFY2(log.size() == k + 1, qPrintable(fall));
                QVERIFY2(Status::IstVerbindungVerloren(log.last().status), qPrintable(fall));
                // Losing the instrument sets the base address to 0 and ends the transfer.
                QCOMPARE(a.f.Basisadresse, 0);
                QCOMPARE(a.f.TransferAktiv, 0);
                QCOMPARE(fortschritt.offen, 0);
                QVERIFY2(!a.page.btn_LID_edit->isEnabled() && !a.page.btn_LID_speichern->isEnabled() &&
                             !a.page.btn_LIDloadFile->isEnabled(),
                         qPrintable(fall));
                // Saving to a file stays possible only after a write, since a read that failed has
                // cleared the list.
                QVERIFY2(a.page.btn_LIDsaveFile->isEnabled() == schreiben, qPrintable(fall));
                QVERIFY2(a.Liste().size() == (schreiben ? 3 : 0), qPrintable(fall));

                // The window has no instrument now: a write asks nothing and sends nothing.
                a.meldungen.clear();
                a.sim.bus.clearLog();
                // With base address 0 the write neither asks its question nor sends a request.
                a.page.btn_LID_speichern->click();
                QVERIFY2(a.meldungen.messages.isEmpty(), qPrintable(fall));
                QVERIFY2(a.sim.bus.log().isEmpty(), qPrintable(fall));
            }
        }
    }

    // The list of a window that lost its instrument in a write still goes to a file.
    void listOfALostInstrumentIsSaved() {
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("verloren.lid"));
        Aufbau a(3, 8, Block({"eins", "zwei"}, 3, 8));
        a.page.btn_LID_Laden->click();
        a.meldungen.answers = {MeldungAntwort::Ja};
        // Five requests are answered: the record check, the opening, the write enable and two
        // words. The sixth finds the instrument gone.
        a.geraet->answersLeft = 5;
        a.page.btn_LID_speichern->click();
        QCOMPARE(a.meldungen.texts(), (QStringList{TextFor(771), TextFor(703)}));
        QString vorschlag;
        SetzeDateiDialogResponder([&](bool, const QString&, const QString&, const QString& start) {
            vorschlag = start;
            return pfad;
        });
        const QString caption = a.f.Caption;
        // Saving raises no new message, so the two earlier messages remain the only ones.
        a.page.btn_LIDsaveFile->click();
        // Without an instrument the window's caption is offered as the name.
        QCOMPARE(vorschlag, caption);
        QCOMPARE(a.meldungen.texts().size(), 2);
        // Each entry is written as number, colon and padded text, ending with CR LF.
        QVERIFY(Lesen(pfad).endsWith("001: eins    \r\n002: zwei    \r\n003:         \r\n"));
    }
};

QTEST_MAIN(LoggerIdPageTest)
#include "tst_loggeridpage.moc"
