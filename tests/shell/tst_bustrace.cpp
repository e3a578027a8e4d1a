// KDX_BUS_TRACE: every call of the bus library as a CSV line from the first call on; a file that
// cannot be written is said once and the program runs on.
#include "ShellTestSupport.h"

#include "base/Einstellungen.h"
#include "base/Product.h"
#include "bus/Busspur.h"
#include "bus/CurrentBus.h"
#include "bus/Mitschnittformat.h"
#include "search/frm_KDXOeffnen.h"
#include "sim/DemoBus.h"

#include <QFile>
#include <QTest>

namespace {

// The functions of the trace's lines, after checking that each line is whole and numbered on.
QStringList Funktionen(const QString& pfad) {
    // Each failure returns a one-element list holding a marker in angle brackets, so a test that
    // joins the list into its failure message shows why the trace was refused rather than a wrong
    // function list.
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return {QStringLiteral("<unreadable>")};
    QByteArray bytes = datei.readAll();
    // The trace must begin with the UTF-8 byte order mark; those three bytes are cut off before
    // decoding.
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return {QStringLiteral("<no byte order mark>")};
    // Lines end in CR LF and so does the whole file, so the split leaves an empty last element: a
    // header and two records give three lines plus one empty string, while a missing final line
    // end leaves a non-empty last element.
    const QStringList zeilen = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    if (zeilen.isEmpty() || zeilen.first() != MitschnittCsvKopf() || !zeilen.last().isEmpty())
        return {QStringLiteral("<header or line end wrong>")};
    QStringList funktionen;
    // Index 0 is the header and the last index is the empty remainder, so only records are read,
    // and record i must carry the number i, counting from 1 without gaps.
    for (qsizetype i = 1; i + 1 < zeilen.size(); ++i) {
        const QStringList felder = CsvFelderLesen(zeilen[i]);
        if (felder.size() != Mitschnittspalte::Anzahl ||
            felder[Mitschnittspalte::Nummer] != QString::number(i))
            return {QStringLiteral("<line %1: %2>").arg(i).arg(zeilen[i])};
        funktionen << felder[Mitschnittspalte::Funktion];
    }
    return funktionen;
}

// Shows what the trace held when the watched window first showed.
class BeimZeigen : public QObject {
public:
    // The filter is installed at construction, so the object must exist before the watched window
    // is first shown.
    BeimZeigen(QWidget* w, QString p) : pfad(std::move(p)) { w->installEventFilter(this); }
    QStringList funktionen;
    bool gezeigt = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // Only the first show is captured; later shows leave the recorded list as it was.
        if (e->type() == QEvent::Show && !gezeigt) {
            gezeigt = true;
            funktionen = Funktionen(pfad);
        }
        // Returning false lets the show event reach the window as usual.
        return false;
    }

private:
    QString pfad;
};

} // namespace

class tst_BusTrace : public QObject {
    Q_OBJECT
private slots:
    // The variable is set before any test touches the bus library, so tracing is active from its
    // first call on.
    void initTestCase() { qputenv("KDX_BUS_TRACE", spur.toLocal8Bit()); }

    // Runs first: the trace begins with the program's first library call.
    void demoBusTraceFromStartUpThroughASearch() {
        TemporarySettings settings;
        ProgrammzustandZuruecksetzen();
        Einstellungen::SchreibeText(Produktname(), QStringLiteral("International"),
                                    QStringLiteral("Language"), QStringLiteral("ENG"));
        Einstellungen::SchreibeText(Produktname(), QStringLiteral("Interface"), QStringLiteral("Port"),
                                    QStringLiteral("1"));
        ScriptedMessages messages;
        SimBus demo;
        BaueDemobus(demo);
        SetzeBus(&demo, QStringLiteral("demo"));
        // The guard runs on every way out of the test, a failed check included, and unloads the
        // search window, flushes pending deletions and clears the bus before the local demo bus is
        // destroyed.
        const auto ende = qScopeGuard([] {
            frm_KDXOeffnen::Entladen();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            FenstertabelleZuruecksetzen();
            SetzeBus(nullptr, QString());
        });
        {
            MDI mdi;
            // Stopping the timer keeps timed work from adding calls to the trace while the test
            // runs.
            mdi.Timer()->stop();
            BeimZeigen zeigen(&mdi, spur);
            mdi.Laden();
            QVERIFY(zeigen.gezeigt);
            QVERIFY2(zeigen.funktionen.contains("GetVersionNumber"), qPrintable(zeigen.funktionen.join(' ')));
            QVERIFY(messages.messages.isEmpty());

            frm_KDXOeffnen::Laden(&mdi)->Aktivierung();
            QVERIFY(GefundeneGeraete > 0);
            // Only calls after those already seen at first show are kept, so the checks concern
            // the search alone.
            const QStringList danach = Funktionen(spur).mid(zeigen.funktionen.size());
            // indexOf gives -1 for a missing name, so a missing KLReadID or KLReadAddress fails
            // its comparison, since KLSysinit must already have been found at 0 or later.
            QVERIFY2(danach.indexOf("KLSysinit") >= 0 &&
                         danach.indexOf("KLReadID") > danach.indexOf("KLSysinit") &&
                         danach.indexOf("KLReadAddress") > danach.indexOf("KLSysinit"),
                     qPrintable(danach.join(' ')));
            frm_KDXOeffnen::Entladen();
        }
        // The shared flags are cleared so the next test starts with no found devices and a free
        // interface.
        GefundeneGeraete = 0;
        SucheAktiv = false;
        SchnittstelleBelegt = false;
    }

    void unwritableFileIsSaidOnceAndTheProgramRunsOn() {
        // The running trace is stopped first so the next library load reads the new variable.
        BusspurBeenden();
        const QString pfad = verzeichnis.filePath(QStringLiteral("missing/folder/trace.csv"));
        qputenv("KDX_BUS_TRACE", pfad.toLocal8Bit());
        ScriptedMessages messages;
        {
            SimFixture erste;
            SimFixture zweite; // a second library set: no second message
            // The call still answers through the bus, showing that the failed trace does not stop
            // the library.
            QCOMPARE(Bus().GetVersionNumber(), zweite.bus.versionNumber);
        }
        QCOMPARE(messages.messages.size(), 1);
        QVERIFY(messages.messages[0].text.contains(pfad));
        // Only the part of text 803 before its %1 placeholder is compared, because the path is
        // filled in there.
        QVERIFY(messages.messages[0].text.startsWith(TextFor(803).section(QStringLiteral("%1"), 0, 0)));
        QVERIFY(!BusspurLaeuft());
    }

private:
    QTemporaryDir verzeichnis;
    // This initialiser uses verzeichnis, which works only because verzeichnis is declared, and so
    // constructed, before spur.
    QString spur = verzeichnis.filePath(QStringLiteral("trace.csv"));
};

QTEST_MAIN(tst_BusTrace)
#include "tst_bustrace.moc"
