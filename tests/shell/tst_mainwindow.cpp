// The main window: menus, tool bar, status bar, window table, polling timer and closing.
#include "ShellTestSupport.h"

#include "base/Einstellungen.h"
#include "base/Globales.h"
#include "base/Product.h"
#include "widgets/CommonDialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace {
// Reads a text key from the program's own store, returning "<missing>" when the key was never
// written.
QString Stored(const QString& section, const QString& key) {
    return Einstellungen::LeseText(Produktname(), section, key, QStringLiteral("<missing>"));
}

void Store(const QString& section, const QString& key, const QString& value) {
    Einstellungen::SchreibeText(Produktname(), section, key, value);
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Besides the fresh fixtures, the language and port 3 are stored before each test, so startup
    // reads English texts and the status bar shows COM3.
    void init() {
        settings = std::make_unique<TemporarySettings>();
        ResetProgramState();
        SetzeProduktname(QStringLiteral("KDXKonfig"));
        SetzeProgrammdateiname(QStringLiteral("KDXKonfig"));
        clock = std::make_unique<TestClock>();
        sim = std::make_unique<SimFixture>();
        messages = std::make_unique<ScriptedMessages>();
        fakes = std::make_unique<FakeWindows>();
        Store("International", "Language", "ENG");
        Store("Interface", "Port", "3");
    }
    // The main window is reset first and the settings last; the printer dialog responder and the
    // program file name are cleared because tests set them.
    void cleanup() {
        mdi.reset();
        fakes.reset();
        messages.reset();
        sim.reset();
        clock.reset();
        SetzeDruckerDialogResponder({});
        SetzeProgrammdateiname(QString());
        settings.reset();
    }

    void controlsAfterStartup() {
        Start();
        // The polling timer has an 800 ms interval, even though Start stops it so that ticks
        // happen only through RunTick.
        QCOMPARE(mdi->Timer()->interval(), 800);
        auto* file = Control<QMenu>(mdi.get(), "mnu_Datei");
        // With no recent files stored, the file menu shows only the exit entry.
        QCOMPARE(VisibleEntries(file), QStringList{"mnu_DEnde"});
        QCOMPARE(Control<QAction>(mdi.get(), "mnu_DEnde")->text(), TextFor(106));
        QCOMPARE(Control<QMenu>(mdi.get(), "mnu_Konfiguration")->title(), TextFor(150));
        QCOMPARE(Control<QAction>(mdi.get(), "mnu_KSprache")->text(), TextFor(152));
        QCOMPARE(Control<QAction>(mdi.get(), "mnu_Info")->text(), TextFor(199));

        // Position 1 has no command and is not shown; save and print wait for a window.
        QVERIFY(!mdi->Knopf(1)->isVisible());
        QCOMPARE(mdi->Knopf(1)->objectName(), QString("open"));
        QVERIFY(!mdi->KnopfAktiv(2));
        QVERIFY(!mdi->KnopfAktiv(3));
        for (int separator : {4, 6, 8})
            QVERIFY(mdi->Knopf(separator)->isSeparator());
        const QList<QPair<QString, int>> tips = {
            {"save", 311}, {"print", 316}, {"search", 312}, {"interface", 314}, {"info", 315}};
        for (const auto& [name, text] : tips) {
            auto* button = Control<QAction>(mdi.get(), name);
            QVERIFY2(button && button->isVisible(), qPrintable(name));
            QCOMPARE(button->toolTip(), TextFor(text));
        }
        // Every remaining button is enabled from the start.
        QVERIFY(mdi->KnopfAktiv(5) && mdi->KnopfAktiv(7) && mdi->KnopfAktiv(9));

        // Status bar: PC time and date of the program clock, the port, the bus in use.
        QCOMPARE(Control<QLabel>(mdi.get(), "pnl_Zeit")->text(),
                 QLocale().toString(QTime(12, 0), QLocale::ShortFormat));
        QCOMPARE(Control<QLabel>(mdi.get(), "pnl_Datum")->text(), FormatDatum(QDate(2026, 3, 5)));
        QCOMPARE(Control<QLabel>(mdi.get(), "pnl_Zeit")->toolTip(), TextFor(300));
        QCOMPARE(Control<QLabel>(mdi.get(), "pnl_Datum")->toolTip(), TextFor(301));
        QCOMPARE(Control<QLabel>(mdi.get(), "pnl_Schnittstelle")->toolTip(), TextFor(302));
        QCOMPARE(Control<QLabel>(mdi.get(), "pnl_Schnittstelle")->text(), QString("COM3"));
        QCOMPARE(Control<QLabel>(mdi.get(), "pnl_Bus")->text(), TextFor(540));
        // The bus label shows whatever text is passed in, here a library path.
        mdi->SetzeBusanzeige("/opt/bus/libkoralin.so");
        QCOMPARE(Control<QLabel>(mdi.get(), "pnl_Bus")->text(), QString("/opt/bus/libkoralin.so"));
    }

    void recentFilesInMainWindowAndOpenWindows() {
        // The first path contains an ampersand so that menu escaping gets checked.
        Store("Recent Files", "RecentFile1", "/data/curve A&B.lin");
        Store("Recent Files", "RecentFile2", "/data/second.lin");
        Store("Recent Files", "RecentFile3", "/data/third.kdm");
        Start();
        auto* file = Control<QMenu>(mdi.get(), "mnu_Datei");
        QCOMPARE(VisibleEntries(file),
                 QStringList({"mnu_DLetzteDatei(0)", "mnu_DLetzteDatei(1)", "mnu_DLetzteDatei(2)",
                              "mnu_DLetzteDatei(3)", "mnu_DEnde"}));
        // Entry 0 is a separator, and entries 1 to 3 are the files in stored order.
        QVERIFY(Control<QAction>(mdi.get(), "mnu_DLetzteDatei(0)")->isSeparator());
        // An ampersand of a path is shown, not taken as a shortcut.
        QCOMPARE(Control<QAction>(mdi.get(), "mnu_DLetzteDatei(1)")->text(), QString("/data/curve A&&B.lin"));
        QCOMPARE(Control<QAction>(mdi.get(), "mnu_DLetzteDatei(3)")->text(), QString("/data/third.kdm"));

        const int slot = OeffneFenster("Address 05 KDX", 5);
        // Open windows receive the raw paths, without the doubled ampersand used in the menu.
        mdi->ZeigeLetzteDateien();
        QCOMPARE(fakes->at(slot)->recentFiles,
                 QStringList({"/data/curve A&B.lin", "/data/second.lin", "/data/third.kdm"}));
    }

    // Rows give the situation set up after opening two windows and the journal one tick must
    // leave. Each polled window logs "logger N" and then "clock N". A running search, a loading
    // window or KDX_Aktiv 0 stops the whole tick. A reading, address-less or closed slot 1 only
    // skips that one window.
    void timerPolling_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QStringList>("calls");
        const QStringList both = {"logger 1", "clock 1", "logger 2", "clock 2"};
        QTest::newRow("both windows polled in slot order") << "" << both;
        QTest::newRow("search running") << "search" << QStringList();
        QTest::newRow("window loading") << "loading" << QStringList();
        QTest::newRow("no active instrument") << "inactive" << QStringList();
        QTest::newRow("reading on window 1") << "reading" << QStringList({"logger 2", "clock 2"});
        QTest::newRow("slot 1 without address") << "address0" << QStringList({"logger 2", "clock 2"});
        QTest::newRow("slot 1 closed") << "closed" << QStringList({"logger 2", "clock 2"});
    }
    void timerPolling() {
        QFETCH(QString, situation);
        QFETCH(QStringList, calls);
        Start();
        QStringList journal;
        OpenTwo(journal);
        if (situation == "search")
            SucheAktiv = true;
        if (situation == "loading")
            FensterLaedt = true;
        if (situation == "inactive")
            mdi->KDX_Aktiv = 0;
        if (situation == "reading")
            fakes->at(1)->reading = true;
        if (situation == "address0")
            KDXZustand[1].Adresse = 0;
        if (situation == "closed")
            KDXZustand[1].Geschlossen = true;

        // RunTick drives one timer tick by hand, since the timer itself is stopped.
        RunTick(*mdi);
        QCOMPARE(journal, calls);
        QCOMPARE(fakes->at(1)->unloads + fakes->at(2)->unloads, 0);
    }

    void lostConnectionUnloadsTheWindow() {
        Start();
        QStringList journal;
        OpenTwo(journal);
        // The port is opened directly so the test can see whether the tick closes it.
        sim->bus.KLOpenCom(3, 4800, 8);
        fakes->at(1)->connected = false;
        RunTick(*mdi);
        QCOMPARE(fakes->at(1)->unloads, 1);
        QVERIFY(KDXZustand[1].Geschlossen);
        QCOMPARE(fakes->at(2)->clockReads, 1); // the others are still polled
        QVERIFY(SchnittstelleBelegt);
        QVERIFY(sim->bus.isOpen());
        // Button 7 stays disabled while window 2 still holds the interface.
        QVERIFY(!mdi->KnopfAktiv(7));

        fakes->at(2)->connected = false;
        RunTick(*mdi);
        QVERIFY(!FensterOffen());
        QVERIFY(!sim->bus.isOpen()); // the last window gone: the port is closed
        QVERIFY(mdi->KnopfAktiv(7));
        QCOMPARE(mdi->KDX_Aktiv, 0);

        journal.clear();
        // With no window left, a further tick polls nothing.
        RunTick(*mdi);
        QVERIFY(journal.isEmpty());
    }

    // A window that refuses to unload stays marked open and is asked again on every tick, which
    // gives two unloads after two ticks.
    void cancelledUnloadIsPolledAgain() {
        Start();
        QStringList journal;
        OpenTwo(journal);
        fakes->at(1)->connected = false;
        fakes->at(1)->closingAllowed = false;
        RunTick(*mdi);
        RunTick(*mdi);
        QCOMPARE(fakes->at(1)->unloads, 2);
        QVERIFY(!KDXZustand[1].Geschlossen);
    }

    // The throw in window 1 ends the tick after its clock read, so window 2 is not polled; the
    // next tick starts over from slot 1 and polls both windows.
    void failingTickEndsSilentlyAndTheNextStartsFresh() {
        Start();
        QStringList journal;
        OpenTwo(journal);
        fakes->at(1)->throwing = true;
        RunTick(*mdi);
        QCOMPARE(journal, QStringList({"logger 1", "clock 1"}));
        fakes->at(1)->throwing = false;
        journal.clear();
        RunTick(*mdi);
        QCOMPARE(journal, QStringList({"logger 1", "clock 1", "logger 2", "clock 2"}));
    }

    // The nested TimerTick fired from inside window 1's clock read adds nothing, so each window is
    // logged once and in order.
    void tickInsideATickStaysOut() {
        // A message box inside LeseEchtzeit lets timer events through.
        Start();
        QStringList journal;
        OpenTwo(journal);
        fakes->at(1)->duringClockRead = [this] { mdi->TimerTick(); };
        RunTick(*mdi);
        QCOMPARE(journal, QStringList({"logger 1", "clock 1", "logger 2", "clock 2"}));
    }

    // Slots count from 1, and KDXZustand holds index 0 plus one entry per slot ever used, so after
    // three windows its size is 4.
    void windowTableReusesClosedSlotsAndNeverShrinks() {
        Start();
        QCOMPARE(OeffneFenster("Address 01 A", 1), 1);
        QCOMPARE(OeffneFenster("Address 02 B", 2), 2);
        QCOMPARE(OeffneFenster("Address 03 C", 3), 3);
        QCOMPARE(fakes->at(2)->filename, QString()); // an instrument window has no file name
        QCOMPARE(fakes->at(2)->caption, QString("Address 02 B"));
        // Kept so the test can check that reopening slot 2 reuses this same window object.
        FakeWindow* second = fakes->at(2);
        QVERIFY(second->Entladen());
        QCOMPARE(KDXZustand.size(), 4);
        QVERIFY(FensterOffen());

        // The lowest closed slot, 2, is taken before the table grows, and address 7 replaces
        // address 2 in that slot.
        QCOMPARE(OeffneFenster("Address 07 D", 7), 2);
        QCOMPARE(fakes->at(2), second); // the window object serves again
        QCOMPARE(second->loads, 2);
        QCOMPARE(KDXZustand[2].Adresse, qint16(7));
        QCOMPARE(int(fakes->windows.size()), 3);
        QCOMPARE(KDXZustand.size(), 4);

        for (int slot = 1; slot <= 3; ++slot)
            fakes->at(slot)->Entladen();
        QVERIFY(!FensterOffen());
        QCOMPARE(KDXZustand.size(), 4);
        QCOMPARE(KDXFenster.size(), 4);
        // Once every slot is closed, slot 1 is reused and both tables keep their size.
        QCOMPARE(OeffneFenster("Address 09 E", 9), 1);
    }

    // CheckSchnittstelle decides from the open windows whether the port is held; with no window
    // open it closes the port and enables the interface controls.
    void interfaceControlsFollowTheOpenWindows() {
        Start();
        sim->bus.KLOpenCom(3, 4800, 8);
        mdi->CheckSchnittstelle();
        QVERIFY(!SchnittstelleBelegt);
        QVERIFY(mdi->KnopfAktiv(7));
        QVERIFY(!sim->bus.isOpen());

        const int slot = OeffneFenster("Address 04 KDX", 4);
        // The port is opened again so that the unchanged close count shows a held port is left
        // open.
        sim->bus.KLOpenCom(3, 4800, 8);
        const int closes = sim->bus.closeCalls;
        mdi->CheckSchnittstelle();
        QVERIFY(SchnittstelleBelegt);
        QVERIFY(!mdi->KnopfAktiv(7));
        QVERIFY(!fakes->at(slot)->interfaceEntry->isEnabled());
        QVERIFY(!Control<QAction>(mdi.get(), "mnu_KSchnittstelle")->isEnabled());
        QCOMPARE(sim->bus.closeCalls, closes);

        // A window without a bus address does not hold the interface.
        KDXZustand[slot].Adresse = 0;
        mdi->CheckSchnittstelle();
        QVERIFY(!SchnittstelleBelegt);
        QVERIFY(mdi->KnopfAktiv(7));
        QVERIFY(fakes->at(slot)->interfaceEntry->isEnabled());
    }

    // KDXButtonsAus disables save and print and picks KDX_Aktiv; slot 3 has address 0, so slot 2
    // is chosen.
    void kdxButtonsAus() {
        Start();
        OeffneFenster("Address 01 A", 1);
        OeffneFenster("Address 02 B", 2);
        OeffneFenster("Address 03 C", 3);
        KDXZustand[3].Adresse = 0;
        mdi->SetzeKnopfAktiv(2, true);
        mdi->SetzeKnopfAktiv(3, true);
        mdi->KDXButtonsAus();
        QCOMPARE(mdi->KDX_Aktiv, 2); // the last open slot with an address
        QVERIFY(!mdi->KnopfAktiv(2));
        QVERIFY(!mdi->KnopfAktiv(3));
    }

    // Save and print act only on the active sub-window, here the first one, not the one opened
    // last.
    void saveAndPrintGoToTheActiveWindow() {
        Start();
        const int first = OeffneFenster("Address 01 A", 1);
        const int second = OeffneFenster("Address 02 B", 2);
        mdi->Arbeitsbereich()->setActiveSubWindow(fakes->at(first)->sub);
        mdi->SetzeKnopfAktiv(2, true);
        mdi->SetzeKnopfAktiv(3, true);
        mdi->Knopf(2)->trigger();
        mdi->Knopf(3)->trigger();
        QCOMPARE(fakes->at(first)->saves, 1);
        QCOMPARE(fakes->at(first)->prints, 1);
        QCOMPARE(fakes->at(second)->saves + fakes->at(second)->prints, 0);
    }

    // Each row pairs an action's object name with the dialog it must open; a button and its menu
    // entry share the same dialog.
    void dialogsOfMenusAndToolBar_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("about button") << "info"
                                      << "frm_SoftInfo";
        QTest::newRow("about menu") << "mnu_Info"
                                    << "frm_SoftInfo";
        QTest::newRow("interface button") << "interface"
                                          << "frm_ConfigCom";
        QTest::newRow("interface menu") << "mnu_KSchnittstelle"
                                        << "frm_ConfigCom";
        QTest::newRow("language menu") << "mnu_KSprache"
                                       << "frm_ConfigSprache";
    }
    void dialogsOfMenusAndToolBar() {
        QFETCH(QString, control);
        QFETCH(QString, dialog);
        Start();
        // The driver's list of seen dialogs must hold exactly the one expected dialog.
        ModalDriver driver;
        Control<QAction>(mdi.get(), control)->trigger();
        QCOMPARE(driver.seen, QStringList{dialog});
    }

    void interfaceDialogShowsTheNewPortInTheStatusBar() {
        Start();
        ModalDriver driver;
        // The driver runs this on the modal interface dialog: it picks COM1 and confirms.
        driver.actions << [](QWidget* w) {
            auto* list = Control<QComboBox>(w, "cmb_ComPorts");
            list->setCurrentIndex(0); // COM1
            Control<QPushButton>(w, "btn_Ok")->click();
        };
        mdi->ZeigeSchnittstellendialog();
        QCOMPARE(PortNummer, 1);
        QCOMPARE(Control<QLabel>(mdi.get(), "pnl_Schnittstelle")->text(), QString("COM1"));
    }

    void printerSetupTakesTheCaption() {
        Start();
        QStringList titles;
        // Records the title the printer setup passes in, and returns false.
        SetzeDruckerDialogResponder([&](const QString& title) {
            titles << title;
            return false; // cancelled: nothing is reported
        });
        Control<QAction>(mdi.get(), "mnu_DDruckereinrichtung")->trigger();
        QCOMPARE(titles, QStringList{"KDXKonfig"});
        QVERIFY(messages->messages.isEmpty());
    }

    // Placement values are seeded first so the test can see which keys closing rewrites.
    void closingMaximisedStoresOnlyTheState() {
        Store("MDI Settings", "State", "0");
        Store("MDI Settings", "SizeX", "12345");
        Store("MDI Settings", "SizeY", "6789");
        Store("MDI Settings", "Top", "150");
        Store("MDI Settings", "Left", "300");
        Start();
        mdi->showMaximized();
        QVERIFY(mdi->close());
        // A maximised window writes state 2 and keeps the stored size and position.
        QCOMPARE(Stored("MDI Settings", "State"), QString("2"));
        QCOMPARE(Stored("MDI Settings", "SizeX"), QString("12345"));
        QCOMPARE(Stored("MDI Settings", "SizeY"), QString("6789"));
        QCOMPARE(Stored("MDI Settings", "Top"), QString("150"));
        QCOMPARE(Stored("MDI Settings", "Left"), QString("300"));
    }

    // In normal state, size and position are stored in twips at 15 per pixel here: 640 × 15 =
    // 9600, 480 × 15 = 7200, 30 × 15 = 450 and 20 × 15 = 300.
    void closingNormalStoresThePlacementInTwips() {
        Store("MDI Settings", "State", "0");
        Start();
        mdi->resize(640, 480);
        mdi->move(30, 20);
        QVERIFY(mdi->close());
        QCOMPARE(Stored("MDI Settings", "State"), QString("0"));
        QCOMPARE(Stored("MDI Settings", "SizeX"), QString("9600"));
        QCOMPARE(Stored("MDI Settings", "SizeY"), QString("7200"));
        QCOMPARE(Stored("MDI Settings", "Left"), QString("450"));
        QCOMPARE(Stored("MDI Settings", "Top"), QString("300"));
    }

    // Closing unloads each window once, closes the port, hides the main window and stops the
    // timer.
    void closingUnloadsEveryWindowAndClosesThePort() {
        Start();
        QStringList journal;
        OpenTwo(journal);
        sim->bus.KLOpenCom(3, 4800, 8);
        QVERIFY(mdi->close());
        QCOMPARE(fakes->at(1)->unloads, 1);
        QCOMPARE(fakes->at(2)->unloads, 1);
        QVERIFY(!sim->bus.isOpen());
        QVERIFY(!mdi->isVisible());
        QVERIFY(!mdi->Timer()->isActive());
    }

    // One window refusing to unload cancels the close; the port is closed and the placement is
    // stored before the windows are asked, so both happen anyway.
    void aWindowThatKeepsItsDataKeepsTheProgramOpen() {
        Start();
        QStringList journal;
        OpenTwo(journal);
        sim->bus.KLOpenCom(3, 4800, 8);
        fakes->at(1)->closingAllowed = false;
        QVERIFY(!mdi->close());
        QVERIFY(mdi->isVisible());
        QVERIFY(FensterOffen());
        QVERIFY(!sim->bus.isOpen()); // closed before the windows were asked
        QCOMPARE(Stored("MDI Settings", "State"), QString("2"));
    }

    // The exit entry with no window open ends the program without writing the placement, unlike
    // close().
    void exitWithoutWindowsEndsAtOnce() {
        Start();
        Control<QAction>(mdi.get(), "mnu_DEnde")->trigger();
        QVERIFY(!mdi->isVisible());
        QCOMPARE(Stored("MDI Settings", "State"), QString("<missing>")); // placement not stored
    }

    // With a window open, the exit entry neither closes nor unloads anything.
    void exitWithAnOpenWindowDoesNothing() {
        Start();
        const int slot = OeffneFenster("Address 01 A", 1);
        Control<QAction>(mdi.get(), "mnu_DEnde")->trigger();
        QVERIFY(mdi->isVisible());
        QCOMPARE(fakes->at(slot)->unloads, 0);
        QCOMPARE(Stored("MDI Settings", "State"), QString("<missing>"));
    }

private:
    // The timer is stopped before Laden so that no tick runs on its own.
    void Start() {
        mdi = std::make_unique<MDI>();
        mdi->Timer()->stop();
        mdi->Laden();
    }

    // Opens slots 1 and 2 at addresses 1 and 5 and routes both windows' logs into one journal. It
    // then sets the buttons and port state and checks that slot 2 is active.
    void OpenTwo(QStringList& journal) {
        QCOMPARE(OeffneFenster("Address 01 A", 1), 1);
        QCOMPARE(OeffneFenster("Address 05 B", 5), 2);
        fakes->at(1)->journal = &journal;
        fakes->at(2)->journal = &journal;
        mdi->KDXButtonsAus();
        mdi->CheckSchnittstelle();
        QCOMPARE(mdi->KDX_Aktiv, 2);
    }

    // Created in init and destroyed in cleanup; mdi is created only by Start.
    std::unique_ptr<TemporarySettings> settings;
    std::unique_ptr<TestClock> clock;
    std::unique_ptr<SimFixture> sim;
    std::unique_ptr<ScriptedMessages> messages;
    std::unique_ptr<FakeWindows> fakes;
    std::unique_ptr<MDI> mdi;
};

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
