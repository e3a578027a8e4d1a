// The file commands of an instrument window: dialogs, the choice of page, progress, messages,
// saving through a complete file only, and the save of a lost window on closing.
#include "../window/WindowTestSupport.h"
#include "TestBench.h"

#include "base/Product.h"
#include "base/RuntimeErrors.h"
#include "files/FileCommands.h"
#include "widgets/CommonDialogs.h"
#include "window/BusTransfer.h"
#include "window/InstrumentPage.h"
#include "window/model/FamilyTable.h"

#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTest>

namespace {

// A page that keeps files: records what it was given and hands over what it is told to.
class DateiSeite : public InstrumentPage {
public:
    // A stub page that offers a file. DateiLaden records the bytes, counts its calls and returns
    // annehmen. DateiInhalt returns inhalt, and nullopt there makes the save fail with a type
    // error.
    DateiSeite(InstrumentFields& f, int nummer) : InstrumentPage(f, nullptr), nummer(nummer) {}
    void SetzeTexte() override {}
    bool BietetDatei() const override { return true; }
    bool DateiLaden(const QByteArray& bytes) override {
        geladen = bytes;
        ++ladungen;
        return annehmen;
    }
    std::optional<QByteArray> DateiInhalt() override { return inhalt; }

    int nummer;
    int ladungen = 0;
    QByteArray geladen;
    bool annehmen = true;
    std::optional<QByteArray> inhalt = QByteArray("KDX4150 Linearisierungstabelle\r\n 1 \r\n");
};

struct Dialog {
    bool speichern = false;
    QString titel, filter, start;
};

// Answers the file dialogs with the next path (empty: cancel) and records them.
struct Dialoge {
    QList<Dialog> gezeigt;
    QStringList antworten;
    // Each dialog takes the next queued answer. An empty queue gives an empty path, which cancels.
    Dialoge() {
        SetzeDateiDialogResponder([this](bool s, const QString& t, const QString& f, const QString& st) {
            gezeigt.append({s, t, f, st});
            return antworten.isEmpty() ? QString() : antworten.takeFirst();
        });
    }
    ~Dialoge() { SetzeDateiDialogResponder({}); }
};

// Records the captions of the progress windows.
struct Fortschritte {
    QStringList captions;
    struct Anzeige : TransferAnzeige {
        QStringList* c;
        explicit Anzeige(QStringList* c) : c(c) {}
        void Oeffnen(const QString& caption, bool) override { c->append(caption); }
        void Stand(int, int) override {}
        void Schliessen() override {}
        bool AbbruchGedrueckt() const override { return false; }
        QWidget* Fenster() const override { return nullptr; }
    };
    // Every progress window created during a test records its caption in captions.
    Fortschritte() {
        SetzeTransferAnzeigeFabrik([this] { return std::make_unique<Anzeige>(&captions); });
    }
    ~Fortschritte() { SetzeTransferAnzeigeFabrik({}); }
};

// The window as the file commands see it, with file pages on tabs 1, 2 and 7.
struct Fenster {
    InstrumentFields felder;
    DateiSeite kurve{felder, 1}, feuchte{felder, 2}, druck{felder, 7};
    DateiFenster w{felder};
    // Resets the global window table before and after, and sizes KDXZustand to reach index 1, the
    // MyIndex used here. gezeigt lists the shown tabs and aktuell selects the current page.
    explicit Fenster(QList<int> gezeigt = {0, 1, 4, 8}, int aktuell = 1) {
        FenstertabelleZuruecksetzen();
        KDXZustand.resize(2);
        felder.MyIndex = 1;
        felder.Caption = QStringLiteral("KDX 5");
        w.seiten = QVector<InstrumentPage*>(Seite::Anzahl, nullptr);
        w.seiten[1] = &kurve;
        w.seiten[2] = &feuchte;
        w.seiten[7] = &druck;
        w.gezeigt = QVector<bool>(Seite::Anzahl, false);
        for (int k : gezeigt)
            w.gezeigt[k] = true;
        w.aktuelleSeite = aktuell;
    }
    ~Fenster() { FenstertabelleZuruecksetzen(); }
};

// Returns "<missing>" when the file cannot be opened, so comparisons fail with visible text.
QByteArray Inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Schreibe(const QString& pfad, const QByteArray& bytes) {
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class FileCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        LanguageOffset = 2000;
        Fehlerpraefix = TextFor(702) + QLatin1Char(' ');
    }

    // The page that takes a read file depends on the shown tabs. Moisture (2) wins over the user
    // curve (1), then comes pressure (7). With none shown, the value -1 means no page loads.
    void lesenWaehltSeiteNachGezeigtenSeiten_data() {
        QTest::addColumn<QList<int>>("gezeigt");
        QTest::addColumn<int>("seite");
        QTest::newRow("moisture before user curve") << QList<int>{0, 1, 2, 4} << 2;
        QTest::newRow("user curve") << QList<int>{0, 1, 4, 8} << 1;
        QTest::newRow("pressure") << QList<int>{0, 4, 7, 8} << 7;
        QTest::newRow("none of them") << QList<int>{0, 4, 8} << -1;
    }
    void lesenWaehltSeiteNachGezeigtenSeiten() {
        QFETCH(QList<int>, gezeigt);
        QFETCH(int, seite);
        ScriptedMessages m;
        TestClock uhr;
        QTemporaryDir dir;
        const QString pfad = dir.filePath("a.lin");
        Schreibe(pfad, "file bytes");
        Fenster f(gezeigt, 0);
        KDXZustand[1].Geaendert = true;
        Fortschritte fortschritt;
        // The current page is 0, so the choice comes from the shown tabs. A successful read clears
        // the changed flag, leaves Filename empty and shows text 30 with the path as the progress
        // caption.
        QVERIFY(DateiLesen(f.w, pfad));
        for (DateiSeite* s : {&f.kurve, &f.feuchte, &f.druck}) {
            QCOMPARE(s->ladungen, s->nummer == seite ? 1 : 0);
            if (s->nummer == seite)
                QCOMPARE(s->geladen, QByteArray("file bytes"));
        }
        QVERIFY(!KDXZustand[1].Geaendert);
        QVERIFY(f.felder.Filename.isEmpty());
        QCOMPARE(fortschritt.captions, QStringList{TextFor(30) + ": " + pfad});
        QVERIFY(m.messages.isEmpty());
    }

    void oeffnen() {
        ScriptedMessages m;
        Dialoge d;
        QTemporaryDir dir;
        const QString pfad = dir.filePath("a.kdm");
        Schreibe(pfad, "x");
        Fenster f({0, 4, 7, 8}, 0);

        // Cancel: nothing read, nothing said.
        QCOMPARE(DateiOeffnenProc(f.w, DateiTyp::Kurve), Laufzeitfehler::DialogAbgebrochen);
        QCOMPARE(d.gezeigt.size(), 1);
        QVERIFY(!d.gezeigt[0].speichern);
        QCOMPARE(d.gezeigt[0].titel, TextFor(9));
        QCOMPARE(d.gezeigt[0].filter, TextFor(405));
        QCOMPARE(f.druck.ladungen, 0);
        QVERIFY(m.messages.isEmpty());

        d.antworten = {pfad};
        // A pressure configuration uses filter 408 and is loaded into the page on tab 7.
        QCOMPARE(DateiOeffnenProc(f.w, DateiTyp::Druckkonfiguration), 0);
        QCOMPARE(d.gezeigt[1].filter, TextFor(408));
        QCOMPARE(f.druck.ladungen, 1);

        // A refused file: the page said why; the command's result stays 0, the window keeps its
        // unsaved state.
        KDXZustand[1].Geaendert = true;
        f.druck.annehmen = false;
        // A refused file makes DateiLesen false and leaves the changed flag set.
        QVERIFY(!DateiLesen(f.w, pfad));
        QVERIFY(KDXZustand[1].Geaendert);
    }

    void fehlendeUndZuGrosseDatei() {
        ScriptedMessages m;
        QTemporaryDir dir;
        Fenster f;
        // A missing file returns -1 and shows text 719 titled with text 310.
        QCOMPARE(DateiOeffnen(f.w, dir.filePath("weg.lin")), -1);
        QCOMPARE(m.messages.size(), 1);
        QCOMPARE(m.messages[0].text, TextFor(719));
        QCOMPARE(m.messages[0].title, TextFor(310));
        QCOMPARE(m.messages[0].icon, MeldungSymbol::Ausruf);

        m.clear();
        const QString gross = dir.filePath("gross.lin");
        Schreibe(gross, QByteArray(2 * 1024 * 1024, ' '));
        // A file of about 2 MiB is never handed to a page. The result is 0 and the message is text
        // 724 alone.
        QCOMPARE(DateiOeffnen(f.w, gross), 0);
        QCOMPARE(f.kurve.ladungen, 0);
        QCOMPARE(m.texts(), QStringList{TextFor(724)});
        QCOMPARE(m.messages[0].icon, MeldungSymbol::Ausruf);
    }

    void speichern() {
        ScriptedMessages m;
        TestClock uhr;
        Dialoge d;
        Fortschritte fortschritt;
        QTemporaryDir dir;
        Fenster f;
        KDXZustand[1].Geaendert = true;

        // A cancel of "save as" returns 2, writes nothing and keeps the changed flag.
        QCOMPARE(DateiSpeichernUnter(f.w, DateiTyp::Kurve), 2);
        QCOMPARE(d.gezeigt.size(), 1);
        QVERIFY(d.gezeigt[0].speichern);
        QCOMPARE(d.gezeigt[0].titel, TextFor(6));
        QCOMPARE(d.gezeigt[0].filter, TextFor(405));
        QVERIFY(d.gezeigt[0].start.isEmpty());
        QVERIFY(QDir(dir.path()).isEmpty());
        QVERIFY(KDXZustand[1].Geaendert);

        // A name typed without extension gets the filter's.
        d.antworten = {dir.filePath("kurve")};
        // A successful save writes the page's bytes, stores the path in Filename, clears the
        // changed flag and shows text 24 as the progress caption.
        QCOMPARE(DateiSpeichernUnter(f.w, DateiTyp::Kurve), 0);
        const QString pfad = dir.filePath("kurve.lin");
        QCOMPARE(Inhalt(pfad), *f.kurve.inhalt);
        QCOMPARE(f.felder.Filename, pfad);
        QVERIFY(!KDXZustand[1].Geaendert);
        QCOMPARE(fortschritt.captions, QStringList{TextFor(24)});
        QVERIFY(m.messages.isEmpty());

        // Any other tab: the common header alone.
        f.w.aktuelleSeite = Seite::Alarm;
        SetzeProgrammdateiname(QStringLiteral("KDXKonfig"));
        // On a tab with no file page, only the three header lines are written.
        QCOMPARE(DateiSpeichern(f.w, pfad), 0);
        const QByteArray kopf = Inhalt(pfad);
        QCOMPARE(kopf.count("\r\n"), 3);
        QVERIFY(kopf.startsWith("KDXKonfig\r\n"));
    }

    // A failed save reports the error and leaves the old file as it was, with no partial file.
    void speichernFehler() {
        ScriptedMessages m;
        TestClock uhr;
        QTemporaryDir dir;
        Fenster f;
        const QString pfad = dir.filePath("alt.lin");
        Schreibe(pfad, "old file");
        KDXZustand[1].Geaendert = true;

        // With no content from the page, the save returns Typunvertraeglich. The message is titled
        // text 6, and the old file, the flag and Filename stay unchanged.
        f.kurve.inhalt.reset(); // a cell that is not a number
        QCOMPARE(DateiSpeichern(f.w, pfad), Laufzeitfehler::Typunvertraeglich);
        QCOMPARE(m.texts(), QStringList{Laufzeitfehler::Meldungstext(13)});
        QCOMPARE(m.messages[0].title, TextFor(6));
        QCOMPARE(m.messages[0].icon, MeldungSymbol::Fehler);
        QCOMPARE(Inhalt(pfad), QByteArray("old file"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"alt.lin"});
        QVERIFY(KDXZustand[1].Geaendert);
        QVERIFY(f.felder.Filename.isEmpty());

        m.clear();
        f.kurve.inhalt = QByteArray("new");
        const QString unerreichbar = dir.filePath("no/such/folder/x.lin");
        // A path into a missing folder returns PfadZugriffsfehler and creates nothing there.
        QCOMPARE(DateiSpeichern(f.w, unerreichbar), Laufzeitfehler::PfadZugriffsfehler);
        QCOMPARE(m.texts(), QStringList{Laufzeitfehler::Meldungstext(Laufzeitfehler::PfadZugriffsfehler)});
        QVERIFY(!QFile::exists(unerreichbar));
    }

    // A disk that fills up during the save: the error report, the old file byte for byte, no
    // partial file, the window's file and changed flag as they were. Small files fail in the last
    // flush, large ones already in a write.
    void speichernVollePlatte_data() {
        QTest::addColumn<int>("seite");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("groesse");
        // Every size is above the 512-byte limit below, so each save fails. The 40000 row also
        // passes the write buffer.
        QTest::newRow("resistance curve") << 1 << "kurve.lin" << 3000;
        QTest::newRow("moisture curves, past the write buffer") << 2 << "feuchte.lin" << 40000;
        QTest::newRow("pressure configuration") << 7 << "druck.kdm" << 900;
    }

    void speichernVollePlatte() {
        QFETCH(int, seite);
        QFETCH(QString, name);
        QFETCH(int, groesse);
        ScriptedMessages m;
        TestClock uhr;
        QTemporaryDir dir;
        Fenster f({0, 1, 2, 7}, seite);
        const QString pfad = dir.filePath(name);
        const QByteArray alt(700, 'a');
        Schreibe(pfad, alt);
        KDXZustand[1].Geaendert = true;
        const QByteArray neu(groesse, 'n');
        f.kurve.inhalt = f.feuchte.inhalt = f.druck.inhalt = neu;

        int ergebnis = 0;
        {
            // The limit lasts only for this scope. Listing with QDir::Hidden below also catches a
            // hidden temporary file left behind.
            const DateigroessenGrenze vollePlatte(512);
            ergebnis = DateiSpeichern(f.w, pfad);
        }
        QCOMPARE(ergebnis, Laufzeitfehler::PfadZugriffsfehler);
        QCOMPARE(m.texts(), QStringList{Laufzeitfehler::Meldungstext(Laufzeitfehler::PfadZugriffsfehler)});
        QCOMPARE(m.messages[0].title, TextFor(6));
        QCOMPARE(m.messages[0].icon, MeldungSymbol::Fehler);
        QCOMPARE(Inhalt(pfad), alt);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
        QVERIFY(KDXZustand[1].Geaendert);
        QVERIFY(f.felder.Filename.isEmpty());

        // With room again the same save goes through.
        QCOMPARE(DateiSpeichern(f.w, pfad), 0);
        QCOMPARE(Inhalt(pfad), neu);
    }

    void zuletztGeoeffnetFehlt() {
        WindowBench bench;
        bench.Instrument(5);
        frm_KDX* w = bench.Oeffne(5);
        // A recent-file entry that points to a missing file shows text 719 titled 310, like
        // DateiOeffnen.
        QAction* eintrag = w->Menueeintrag(QStringLiteral("mnu_DLetzteDatei(1)"));
        eintrag->setText(QDir::temp().filePath("kdx-no-such-file.lin"));
        bench.messages.clear();
        eintrag->trigger();
        QCOMPARE(bench.messages.texts(), QStringList{TextFor(719)});
        QCOMPARE(bench.messages.messages[0].title, TextFor(310));
    }

    // Closing a window whose instrument is gone: Yes to text 722 saves through the save dialog,
    // which suggests the caption as a plain file name; its cancel keeps the window open.
    void verlorenesFensterSpeichernBeimSchliessen() {
        WindowBench bench;
        Dialoge d;
        QTemporaryDir dir;
        bench.Instrument(5);
        frm_KDX* w = bench.Oeffne(5, QStringLiteral("Address 05: KDX/4150"));
        const int slot = w->MyIndex();
        w->felder.Basisadresse = 0;
        KDXZustand[slot].Geaendert = true;

        // The first Yes opens the save dialog, and with no queued path it cancels. Entladen then
        // returns false and the window stays open. The suggested name turns ":" and "/" into "_"
        // and adds ".lin".
        bench.messages.answers = {MeldungAntwort::Ja};
        QVERIFY(!w->Entladen());
        QCOMPARE(d.gezeigt.size(), 1);
        QVERIFY(d.gezeigt[0].speichern);
        QCOMPARE(d.gezeigt[0].start, QStringLiteral("Address 05_ KDX_4150.lin"));
        QVERIFY(!KDXZustand[slot].Geschlossen);
        QVERIFY(QDir(QDir::currentPath()).entryList({"Address*"}).isEmpty());

        // With a path given, the save goes through and the window closes. The file starts with the
        // program-name header line.
        bench.messages.answers = {MeldungAntwort::Ja};
        d.antworten = {dir.filePath("gerettet.lin")};
        QVERIFY(w->Entladen());
        QVERIFY(KDXZustand[slot].Geschlossen);
        QVERIFY(Inhalt(dir.filePath("gerettet.lin")).startsWith(Programmdateiname().toLatin1() + "\r\n"));
    }
};

QTEST_MAIN(FileCommandsTest)
#include "tst_filecommands.moc"
