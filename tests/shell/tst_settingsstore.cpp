/*
 * Checks the settings layer: reading and writing text and number keys, the Windows registry path
 * of a section, the stored port, port names, the language code and recent files, plus the date
 * order and separator taken from the locale. Each test runs against a fresh TemporarySettings made
 * in init and dropped in cleanup, so keys never carry over between tests. Tests that change
 * PortNummer or LanguageOffset put them back at the end. No widgets are needed, so the tests run
 * without a GUI.
 */
#include "TestBench.h"

#include "base/Einstellungen.h"
#include "base/Product.h"
#include "base/ProgramState.h"
#include "base/Texts.h"

#include <QTest>

class SettingsStoreTest : public QObject {
    Q_OBJECT
private slots:
    void init() { settings = std::make_unique<TemporarySettings>(); }
    void cleanup() { settings.reset(); }

    // Each reader falls back when its key is absent: the number default, language 0, the default
    // port name text and an empty recent list.
    void missingKeysGiveDefaults() {
        QCOMPARE(Einstellungen::LeseZahl(Produktname(), "MDI Settings", "SizeX", 9000), 9000);
        QCOMPARE(LeseSprache(), 0);
        QCOMPARE(LesePortname(4), TextFor(8));
        QVERIFY(LetzteDateien().isEmpty());
    }

    // The Windows store: application and section as keys below the user's software key.
    void registryPathOfASection_data() {
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("path");
        QTest::newRow("section") << "KDXKonfig"
                                 << "Interface"
                                 << "HKEY_CURRENT_USER\\Software\\KDXKonfig\\Interface";
        QTest::newRow("section with blank") << "TARVO"
                                            << "MDI Settings"
                                            << "HKEY_CURRENT_USER\\Software\\TARVO\\MDI Settings";
        QTest::newRow("application only") << "RW_COMPorts"
                                          << ""
                                          << "HKEY_CURRENT_USER\\Software\\RW_COMPorts";
    }
    // For example, "TARVO" with "MDI Settings" gives HKEY_CURRENT_USER\Software\TARVO\MDI
    // Settings, while an empty section leaves only the application key.
    void registryPathOfASection() {
        QFETCH(QString, application);
        QFETCH(QString, section);
        QFETCH(QString, path);
        QCOMPARE(Einstellungen::Registrierungspfad(application, section), path);
    }

    // Text that is not a number reads as the default, and blanks around a number are ignored, so "
    // 12000 " gives 12000.
    void numberKeyHoldingTextReadsAsDefault() {
        Einstellungen::SchreibeText(Produktname(), "MDI Settings", "SizeX", "wide");
        QCOMPARE(Einstellungen::LeseZahl(Produktname(), "MDI Settings", "SizeX", 9000), 9000);
        Einstellungen::SchreibeText(Produktname(), "MDI Settings", "SizeX", " 12000 ");
        QCOMPARE(Einstellungen::LeseZahl(Produktname(), "MDI Settings", "SizeX", 9000), 12000);
    }

    void portIsStoredAsPlainNumber() {
        PortNummer = 7;
        SpeicherePort();
        QCOMPARE(Einstellungen::LeseText(Produktname(), "Interface", "Port", {}), QString("7"));
        // PortNummer is global, so it is put back for later tests.
        PortNummer = 0;
    }

    void portNameIsCutAndLeftTrimmed_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("plain") << "Lab bench"
                               << "Lab bench";
        QTest::newRow("leading blanks dropped, trailing kept") << "   bench  "
                                                               << "bench  ";
        // The input is cut to 50 characters first, giving one blank and 49 x, and then
        // left-trimmed to 49 x; trimming first would have kept 50.
        QTest::newRow("cut to 50 before trimming") << QString(" ") + QString(60, 'x') << QString(49, 'x');
    }
    void portNameIsCutAndLeftTrimmed() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        SpeicherePortname(3, typed);
        QCOMPARE(LesePortname(3), stored);
        // Port names live in their own store shared by every build.
        QCOMPARE(Einstellungen::LeseText("RW_COMPorts", "Interface", "PortName3", {}), stored);
    }

    // Each code maps to a text offset, and an unknown code such as FRA gives the ENG offset, 2000.
    void languageCodes_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("offset");
        QTest::newRow("DEU") << "DEU" << 1000;
        QTest::newRow("ENG") << "ENG" << 2000;
        QTest::newRow("CZH") << "CZH" << 3000;
        QTest::newRow("other text") << "FRA" << 2000;
    }
    void languageCodes() {
        QFETCH(QString, stored);
        QFETCH(int, offset);
        Einstellungen::SchreibeText(Produktname(), "International", "Language", stored);
        QCOMPARE(LeseSprache(), offset);
    }

    // Writing works the other way round: offset 3000 is stored as CZH, and the old offset is
    // restored afterwards.
    void languageIsWrittenAsCode() {
        const int vorher = LanguageOffset;
        LanguageOffset = 3000;
        SpeichereSprache();
        QCOMPARE(Einstellungen::LeseText(Produktname(), "International", "Language", {}), QString("CZH"));
        LanguageOffset = vorher;
    }

    void recentFilesNeedTheFirstEntry() {
        Einstellungen::SchreibeText(Produktname(), "Recent Files", "RecentFile2", "/data/b.lin");
        // Reading starts at RecentFile1, so without it the list is empty even though RecentFile2
        // exists; once it is present, the entries follow in key order.
        QVERIFY(LetzteDateien().isEmpty());
        Einstellungen::SchreibeText(Produktname(), "Recent Files", "RecentFile1", "/data/a.lin");
        Einstellungen::SchreibeText(Produktname(), "Recent Files", "RecentFile3", "/data/c.lin");
        QCOMPARE(LetzteDateien(), QStringList({"/data/a.lin", "/data/b.lin", "/data/c.lin"}));
    }

    // Rows give the locale, the DatumFormat it must yield and the date separator.
    void dateOrderAndSeparatorFollowTheLocale_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("separator");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << 1 << ".";
        QTest::newRow("US English") << QLocale(QLocale::English, QLocale::UnitedStates) << 0 << "/";
        QTest::newRow("Swedish") << QLocale(QLocale::Swedish, QLocale::Sweden) << 2 << "-";
        QTest::newRow("C, written month") << QLocale::c() << 1 << ".";
    }
    void dateOrderAndSeparatorFollowTheLocale() {
        QFETCH(QLocale, locale);
        QFETCH(int, order);
        QFETCH(QString, separator);
        // The locale is set for this test through LocaleGuard before the settings are read.
        LocaleGuard g(locale);
        LeseInternationaleEinstellungen();
        QCOMPARE(DatumFormat, order);
        QCOMPARE(DatumTrenner, separator);
    }

private:
    std::unique_ptr<TemporarySettings> settings;
};

QTEST_GUILESS_MAIN(SettingsStoreTest)
#include "tst_settingsstore.moc"
