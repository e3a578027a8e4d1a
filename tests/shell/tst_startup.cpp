// Start-up of the program: first run, stored language, library version, variants, placement.
#include "ShellTestSupport.h"

#include "base/Einstellungen.h"
#include "base/Product.h"
#include "widgets/Bilder.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {
// Reads a stored text for the product. The default "<missing>" lets a test tell an absent key from
// one stored empty.
QString Stored(const QString& section, const QString& key, const QString& app = Produktname()) {
    return Einstellungen::LeseText(app, section, key, QStringLiteral("<missing>"));
}

// Writes a text setting under the given product name, which defaults to the current one.
void Store(const QString& section, const QString& key, const QString& value,
           const QString& app = Produktname()) {
    Einstellungen::SchreibeText(app, section, key, value);
}

// Renders an icon at 32×32 so two icons can be compared pixel by pixel.
QImage Image(const QIcon& icon) {
    return icon.pixmap(QSize(32, 32)).toImage();
}

} // namespace

// Drives MDI::Laden against temporary settings and the simulated bus. The tests check dialogs,
// globals, stored values and window state after start-up.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    // Each test gets empty settings, reset globals, and both product and executable name set to
    // KDXKonfig. Tests that need another variant override these.
    void init() {
        settings = std::make_unique<TemporarySettings>();
        ResetProgramState();
        SetzeProduktname(QStringLiteral("KDXKonfig"));
        SetzeProgrammdateiname(QStringLiteral("KDXKonfig"));
    }
    // The names go back to the build's product name and an empty executable name before the
    // temporary settings are dropped.
    void cleanup() {
        SetzeProduktname(QStringLiteral(KDX_PRODUCT_NAME));
        SetzeProgrammdateiname(QString());
        settings.reset();
    }

    void firstRunAsksLanguageThenInterfaceThenShowsMaximised() {
        SimFixture sim;
        ScriptedMessages messages;
        ModalDriver driver;
        QString preselected;
        bool languageAppliedAtOnce = false;
        // The driver runs one action per modal dialog, in order. Button 0 in the language dialog
        // is expected to give German: code "DEU" and offset 1000.
        driver.actions << [](QWidget* w) { Control<QPushButton>(w, "btn_Language(0)")->click(); }
                       << [&](QWidget* w) {
                              // The interface dialog already speaks the language just chosen.
                              languageAppliedAtOnce = w->windowTitle() == TextEntry(1001);
                              // This records which port the interface dialog suggests before it is
                              // accepted.
                              preselected = Control<QComboBox>(w, "cmb_ComPorts")->currentText();
                              Control<QPushButton>(w, "btn_Ok")->click();
                          };
        MDI mdi;
        mdi.Timer()->stop();
        mdi.Laden();

        QCOMPARE(driver.seen, QStringList({"frm_ConfigSprache", "frm_ConfigCom"}));
        QVERIFY(languageAppliedAtOnce);
        QVERIFY2(preselected.startsWith("COM2: "), qPrintable(preselected));
        QVERIFY(messages.messages.isEmpty()); // no restart notice on the first run
        // German puts program texts at offset 1000 and library texts at offset 0.
        QCOMPARE(LanguageOffset, 1000);
        QCOMPARE(BusTextOffset, 0);
        QCOMPARE(Fehlerpraefix, TextEntry(1702) + " ");
        QCOMPARE(Stored("International", "Language"), QString("DEU"));
        QCOMPARE(Stored("Interface", "Port"), QString("2"));
        QCOMPARE(PortNummer, 2);
        // Storing the interface ends the first-run state.
        QVERIFY(!Erststart);

        QVERIFY(mdi.isVisible());
        QVERIFY(mdi.isMaximized());
        QCOMPARE(mdi.windowTitle(), QString("KDXKonfig"));
        auto* file = Control<QMenu>(&mdi, "mnu_Datei");
        QCOMPARE(file->title(), TextEntry(1100));
        // Only the exit entry of the file menu is visible after this start-up.
        QCOMPARE(VisibleEntries(file), QStringList{"mnu_DEnde"});
        // The status panel shows text 1401 followed by the port number, here "2".
        QCOMPARE(Control<QLabel>(&mdi, "pnl_Schnittstelle")->text(), TextEntry(1401) + "2");
    }

    void firstRunWithBothDialogsCancelled() {
        SimFixture sim;
        ScriptedMessages messages;
        ModalDriver driver; // rejects every dialog
        MDI mdi;
        mdi.Timer()->stop();
        mdi.Laden();

        QCOMPARE(driver.seen, QStringList({"frm_ConfigSprache", "frm_ConfigCom"}));
        // A cancelled language choice falls back to offset 2000, the same as English in
        // storedLanguage.
        QCOMPARE(LanguageOffset, 2000);
        QCOMPARE(PortNummer, 0); // port 2 was only suggested
        QVERIFY(Erststart);      // the interface is still to be configured
        // Cancelling both dialogs writes nothing.
        QCOMPARE(Stored("International", "Language"), QString("<missing>"));
        QCOMPARE(Stored("Interface", "Port"), QString("<missing>"));
        QVERIFY(mdi.isVisible());
    }

    // Maps a stored language code to its program and library text offsets. Czech has its own
    // program texts at 3000 but uses the English library texts at 4096. An unknown or empty code
    // falls back to English.
    void storedLanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("busOffset");
        QTest::newRow("German") << "DEU" << 1000 << 0;
        QTest::newRow("English") << "ENG" << 2000 << 4096;
        QTest::newRow("Czech gets English library texts") << "CZH" << 3000 << 4096;
        QTest::newRow("unknown code") << "FRA" << 2000 << 4096;
        QTest::newRow("empty text") << "" << 2000 << 4096;
    }
    void storedLanguage() {
        QFETCH(QString, code);
        QFETCH(int, offset);
        QFETCH(int, busOffset);
        SimFixture sim;
        ScriptedMessages messages;
        ModalDriver driver;
        Store("International", "Language", code);
        // A stored port keeps the interface dialog from being shown.
        Store("Interface", "Port", "3");
        MDI mdi;
        mdi.Timer()->stop();
        mdi.Laden();

        QVERIFY(driver.seen.isEmpty());
        QCOMPARE(LanguageOffset, offset);
        QCOMPARE(BusTextOffset, busOffset);
        QCOMPARE(PortNummer, 3);
        QVERIFY(messages.messages.isEmpty());
        // The fallback for an unknown or empty code is not written back.
        QCOMPARE(Stored("International", "Language"), code); // nothing rewritten
    }

    // The version packs major and minor as hex digits: 531 is 0x0213 (2.13) and 532 is 0x0214
    // (2.14). Only the lower version gets the notice.
    void libraryVersionCheck_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("notice");
        QTest::newRow("2.13") << 531 << true;
        QTest::newRow("2.14") << 532 << false;
        QTest::newRow("3.00") << 0x0300 << false;
    }
    void libraryVersionCheck() {
        QFETCH(int, version);
        QFETCH(bool, notice);
        SimFixture sim;
        sim.bus.versionNumber = static_cast<qint16>(version);
        ScriptedMessages messages;
        Store("International", "Language", "ENG");
        Store("Interface", "Port", "1");
        MDI mdi;
        mdi.Timer()->stop();
        mdi.Laden();

        QCOMPARE(messages.messages.size(), notice ? 1 : 0);
        if (notice) {
            // The notice uses text 701, the product name as title, and the information icon.
            QCOMPARE(messages.messages[0].text, TextFor(701));
            QCOMPARE(messages.messages[0].title, QString("KDXKonfig"));
            QCOMPARE(messages.messages[0].icon, MeldungSymbol::Information);
        }
        QVERIFY(mdi.isVisible()); // the start-up goes on
    }

    // The caption is the executable name only for KDXKonfig_RW; otherwise it is the product name,
    // so a renamed "kdx" still shows "KDXKonfig". Every product other than KDXKonfig gets the
    // other search icon and window icon.
    void productVariants_data() {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("otherProduct");
        QTest::newRow("KDXKonfig") << "KDXKonfig"
                                   << "KDXKonfig"
                                   << "KDXKonfig" << false;
        QTest::newRow("RW executable") << "KDXKonfig"
                                       << "KDXKonfig_RW"
                                       << "KDXKonfig_RW" << false;
        QTest::newRow("renamed executable") << "KDXKonfig"
                                            << "kdx"
                                            << "KDXKonfig" << false;
        QTest::newRow("NPXKonfig") << "NPXKonfig"
                                   << "NPXKonfig"
                                   << "NPXKonfig" << true;
        QTest::newRow("NPXKonfig as RW") << "NPXKonfig"
                                         << "KDXKonfig_RW"
                                         << "KDXKonfig_RW" << true;
        QTest::newRow("TARVO") << "TARVO"
                               << "TARVO"
                               << "TARVO" << true;
    }
    void productVariants() {
        QFETCH(QString, product);
        QFETCH(QString, executable);
        QFETCH(QString, caption);
        QFETCH(bool, otherProduct);
        SetzeProduktname(product);
        SetzeProgrammdateiname(executable);
        SimFixture sim;
        ScriptedMessages messages;
        ModalDriver driver;
        // The settings live under the product's own name.
        Store("International", "Language", "DEU", product);
        Store("Interface", "Port", "4", product);
        MDI mdi;
        mdi.Timer()->stop();
        mdi.Laden();

        QVERIFY(driver.seen.isEmpty());
        QCOMPARE(LanguageOffset, 1000);
        QCOMPARE(mdi.windowTitle(), caption);
        // Toolbar button 5 carries tool image 7 for other products and tool image 3 for KDXKonfig.
        const QImage search = Image(mdi.Knopf(5)->icon());
        QCOMPARE(search == Image(QIcon(Werkzeugbild(7))), otherProduct);
        QCOMPARE(search == Image(QIcon(Werkzeugbild(3))), !otherProduct);
        // The window icon likewise switches between Symbol40 and Symbol20.
        QCOMPARE(Image(mdi.windowIcon()) == Image(Symbol40()), otherProduct);
        QCOMPARE(Image(mdi.windowIcon()) == Image(Symbol20()), !otherProduct);
    }

    // A stored state of "1" (minimised) comes back as a normal window.
    void storedPlacement_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("maximised");
        QTest::newRow("normal") << "0" << false;
        QTest::newRow("minimised is not restored") << "1" << false;
        QTest::newRow("maximised") << "2" << true;
    }
    void storedPlacement() {
        QFETCH(QString, state);
        QFETCH(bool, maximised);
        SimFixture sim;
        ScriptedMessages messages;
        Store("International", "Language", "ENG");
        Store("Interface", "Port", "1");
        Store("MDI Settings", "State", state);
        // The stored values are in twips: 9600/15 = 640 and 7200/15 = 480 for the size, and
        // 1500/15 = 100 and 750/15 = 50 for the position.
        Store("MDI Settings", "SizeX", "9600");
        Store("MDI Settings", "SizeY", "7200");
        Store("MDI Settings", "Left", "1500");
        Store("MDI Settings", "Top", "750");
        MDI mdi;
        mdi.Timer()->stop();
        mdi.Laden();

        QVERIFY(!mdi.isMinimized());
        QCOMPARE(mdi.isMaximized(), maximised);
        // 15 twips a pixel; a maximised window keeps it as its normal placement.
        const QRect normal = maximised ? mdi.normalGeometry() : mdi.geometry();
        QCOMPARE(normal.size(), QSize(640, 480));
        if (!maximised)
            QCOMPARE(mdi.pos(), QPoint(100, 50));
    }

    // Values that no interface or screen can have: the port counts as not set (the interface
    // dialog asks), an unknown state as normal, and the window fits on the screen.
    void damagedStoredValues() {
        SimFixture sim;
        ScriptedMessages messages;
        ModalDriver driver; // cancels the interface dialog
        Store("International", "Language", "ENG");
        // Port 300 counts as not set, state 7 as normal, and the huge size and offsets as values
        // to be fitted onto the screen.
        Store("Interface", "Port", "300");
        Store("MDI Settings", "State", "7");
        Store("MDI Settings", "SizeX", "2147483647");
        Store("MDI Settings", "SizeY", "2147483647");
        Store("MDI Settings", "Left", "30000000");
        Store("MDI Settings", "Top", "-30000000");
        MDI mdi;
        mdi.Timer()->stop();
        mdi.Laden();

        // Only the interface dialog appears, because the stored language is valid. The driver
        // cancels it, leaving the port at 0.
        QCOMPARE(driver.seen, QStringList{"frm_ConfigCom"});
        QCOMPARE(PortNummer, 0);
        QVERIFY(!mdi.isMaximized() && !mdi.isMinimized());
        const QRect frei = mdi.screen()->availableGeometry();
        // The whole frame, title bar included, must lie inside the screen's free area.
        QVERIFY(frei.contains(mdi.frameGeometry()));
    }

    void startupResetsTheWindowTable() {
        SimFixture sim;
        ScriptedMessages messages;
        Store("International", "Language", "ENG");
        Store("Interface", "Port", "1");
        // Stale entries and flags are planted before start-up. Laden must leave exactly one entry
        // in each window table and clear the search, loading and port-busy flags.
        KDXZustand.append(FensterZustand{});
        KDXFenster.append(nullptr);
        GefundeneGeraete = 4;
        SucheAktiv = true;
        FensterLaedt = true;
        SchnittstelleBelegt = true;
        MDI mdi;
        mdi.Timer()->stop();
        mdi.Laden();

        QCOMPARE(KDXZustand.size(), 1);
        QCOMPARE(KDXFenster.size(), 1);
        QCOMPARE(GefundeneGeraete, 0);
        QVERIFY(!SucheAktiv);
        QVERIFY(!FensterLaedt);
        QVERIFY(!SchnittstelleBelegt);
        // Start-up makes no attempt to open the port.
        QVERIFY(!sim.bus.isOpen()); // the port is not opened at start-up
        QCOMPARE(sim.bus.openCalls, 0);
    }

private:
    std::unique_ptr<TemporarySettings> settings;
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
