// The small dialogs: language choice, value entry, about box, progress.
#include "ShellTestSupport.h"

#include "base/Einstellungen.h"
#include "base/Product.h"
#include "bus/KoralinDeklarationen.h"
#include "shell/QtUebersetzung.h"
#include "shell/frm_ConfigSprache.h"
#include "shell/frm_SoftInfo.h"
#include "widgets/Bilder.h"
#include "widgets/CommonDialogs.h"
#include "widgets/frm_EditValue.h"
#include "widgets/frm_WaitProgress.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Gives the marker text when the language was never written, so a test can tell "not stored" from
// any language code.
QString StoredLanguage() {
    return Einstellungen::LeseText(Produktname(), "International", "Language", QStringLiteral("<missing>"));
}
} // namespace

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // Every test gets fresh temporary settings and program state, and runs under the name
        // KDXKonfig, which the dialogs show as their title.
        settings = std::make_unique<TemporarySettings>();
        ResetProgramState();
        SetzeProduktname(QStringLiteral("KDXKonfig"));
    }
    void cleanup() {
        // The compiled-in name and version are put back before the settings are dropped, since
        // aboutBox changes both.
        SetzeProduktname(QStringLiteral(KDX_PRODUCT_NAME));
        SetzeVersion(KDX_VERSION_MAJOR, KDX_VERSION_MINOR, KDX_VERSION_PATCH);
        settings.reset();
    }

    void languageDialogAsksInEveryLanguage() {
        // Texts come in blocks of 1000 per language, and the query label of button k is entry 799
        // of block k+1: k = 0, 1, 2 give 1799, 2799, 3799, so each question appears in its own
        // language whatever the active offset.
        LanguageOffset = 1000;
        frm_ConfigSprache dialog;
        QCOMPARE(dialog.windowTitle(), QString("KDXKonfig"));
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(Control<QLabel>(&dialog, QString("lbl_Query(%1)").arg(k))->text(),
                     TextEntry((k + 1) * 1000 + 799));
            QCOMPARE(Control<QPushButton>(&dialog, QString("btn_Language(%1)").arg(k))->text(), TextEntry(k));
        }
    }

    // Button k chooses the language whose offset is (k+1)*1000; a notice, when shown, is entry 700
    // of the chosen language, so button 2 gives 3700 and button 1 gives 2700.
    void languageChoice_data() {
        QTest::addColumn<bool>("firstRun");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("notice"); // absolute text entry of the notice, 0 = none
        QTest::addColumn<int>("offsetAfter");
        // On a first run the choice is stored and takes effect at once, even when it equals the
        // running language; later, the active language stores nothing, and another language is
        // stored but keeps the running offset and only shows the notice.
        QTest::newRow("first run takes German at once") << true << 2000 << 0 << "DEU" << 0 << 1000;
        QTest::newRow("first run stores even the running language")
            << true << 2000 << 1 << "ENG" << 0 << 2000;
        QTest::newRow("the active language") << false << 1000 << 0 << "<missing>" << 0 << 1000;
        QTest::newRow("another language: notice in Czech") << false << 1000 << 2 << "CZH" << 3700 << 1000;
        QTest::newRow("another language: notice in English") << false << 3000 << 1 << "ENG" << 2700 << 3000;
    }
    void languageChoice() {
        QFETCH(bool, firstRun);
        QFETCH(int, current);
        QFETCH(int, button);
        QFETCH(QString, stored);
        QFETCH(int, notice);
        QFETCH(int, offsetAfter);
        ScriptedMessages messages;
        LanguageOffset = current;
        Erststart = firstRun;
        frm_ConfigSprache dialog;
        // Clicking any language button must accept the dialog, as the first check requires.
        Control<QPushButton>(&dialog, QString("btn_Language(%1)").arg(button))->click();

        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(StoredLanguage(), stored);
        QCOMPARE(LanguageOffset, offsetAfter);
        // Erststart must be cleared after every choice, first run or not.
        QVERIFY(!Erststart);
        QCOMPARE(messages.messages.size(), notice ? 1 : 0);
        if (notice) {
            QCOMPARE(messages.messages[0].text, TextEntry(notice));
            QCOMPARE(messages.messages[0].title, QString("KDXKonfig"));
            QCOMPARE(messages.messages[0].icon, MeldungSymbol::Information);
        }
    }

    void valueEntry_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("result");
        QTest::newRow("Enter confirms") << "enter"
                                        << "Lager 7";
        QTest::newRow("OK confirms") << "ok"
                                     << "Lager 7";
        QTest::newRow("Cancel keeps the start value") << "cancel"
                                                      << "Halle 3";
        QTest::newRow("Escape keeps the start value") << "escape"
                                                      << "Halle 3";
    }
    void valueEntry() {
        QFETCH(QString, how);
        QFETCH(QString, result);
        // EditText is the shared value the dialog starts from and, when confirmed, writes back.
        EditText = "Halle 3";
        // The driver runs each queued action against the next modal dialog and records that
        // dialog's object name in seen.
        ModalDriver driver;
        QString shown;
        // Runs while Bearbeiten's dialog is open: it records the start text, checks the button
        // captions, types a new value and closes the dialog the way the row names.
        driver.actions << [&](QWidget* w) {
            auto* box = Control<QLineEdit>(w, "txb_edit");
            shown = box->text();
            QCOMPARE(Control<QPushButton>(w, "btn_Ok")->text(), TextFor(200));
            QCOMPARE(Control<QPushButton>(w, "btn_Cancel")->text(), TextFor(201));
            box->setText("Lager 7");
            if (how == "enter")
                QTest::keyClick(box, Qt::Key_Return);
            else if (how == "ok")
                Control<QPushButton>(w, "btn_Ok")->click();
            else if (how == "cancel")
                Control<QPushButton>(w, "btn_Cancel")->click();
            else
                QTest::keyClick(box, Qt::Key_Escape);
        };
        const bool confirmed = frm_EditValue::Bearbeiten(nullptr, "Logger-Id 3");
        QCOMPARE(driver.seen, QStringList{"frm_EditValue"});
        QCOMPARE(shown, QString("Halle 3"));
        QCOMPARE(EditText, result);
        // Enter and OK confirm and store the typed value; Cancel and Escape leave EditText at its
        // start value and make Bearbeiten return false.
        QCOMPARE(confirmed, how == "enter" || how == "ok");
    }

    // A limited entry stops the typing at the limit and says how much is left; nothing is cut
    // silently afterwards.
    void valueEntryLimitShowsWhatIsLeft() {
        EditText = "Halle";
        ModalDriver driver;
        QString rest;
        driver.actions << [&](QWidget* w) {
            auto* box = Control<QLineEdit>(w, "txb_edit");
            // The third argument of Bearbeiten sets the limit: "Halle" uses 5 of 8 characters, so
            // 3 are left.
            QCOMPARE(box->maxLength(), 8);
            QCOMPARE(Control<QLabel>(w, "lbl_Rest")->text(), TextFor(555).arg(3));
            box->end(false);
            // Of the six typed characters only " 12" fits, which fills the text to 8 characters
            // and brings the remaining count to 0.
            QTest::keyClicks(box, " 12345");
            QCOMPARE(box->text(), QString("Halle 12"));
            rest = Control<QLabel>(w, "lbl_Rest")->text();
            QTest::keyClick(box, Qt::Key_Return);
        };
        QVERIFY(frm_EditValue::Bearbeiten(nullptr, "Logger-Id 1", 8));
        QCOMPARE(rest, TextFor(555).arg(0));
        QCOMPARE(EditText, QString("Halle 12"));
    }

    // Each file type's dialogs start where the last one of that type ended; the first time in
    // the documents folder. The current directory stays.
    void fileDialogsRememberTheFolderPerType() {
        QTemporaryDir ordner;
        QDir(ordner.path()).mkpath("kurven");
        const QString kurve = ordner.filePath("kurven/a.lin");
        const QString vorher = QDir::currentPath();
        const QString lin = "Kennlinien (*.lin)|*.lin";
        const QString kdm = "Konfiguration (*.kdm)|*.kdm";
        const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The documents folder is only checked where it exists on the machine running the test.
        if (QFileInfo(dokumente).isDir())
            QCOMPARE(DialogOrdner(lin), dokumente);
        // The responder stands in for the real dialog and returns the given file as if the user
        // had picked it.
        SetzeDateiDialogResponder(
            [&](bool, const QString&, const QString&, const QString&) { return kurve; });
        // The guard removes the responder when the test ends, so later dialogs are real again.
        const auto ende = qScopeGuard([] { SetzeDateiDialogResponder({}); });
        QCOMPARE(DateiOeffnenDialog(nullptr, "open", lin), kurve);
        // The folder remembered for the type becomes the picked file's directory, while the kdm
        // type keeps its own.
        QCOMPARE(DialogOrdner(lin), ordner.filePath("kurven"));
        QVERIFY(DialogOrdner(kdm) != ordner.filePath("kurven"));
        QCOMPARE(QDir::currentPath(), vorher);
        // A cancel keeps the folder.
        SetzeDateiDialogResponder(
            [](bool, const QString&, const QString&, const QString&) { return QString(); });
        // An empty result counts as a cancel, and the remembered folder stays.
        QVERIFY(DateiSpeichernDialog(nullptr, "save", lin).isEmpty());
        QCOMPARE(DialogOrdner(lin), ordner.filePath("kurven"));
    }

    // With German chosen, Qt's own dialog buttons speak German too; English needs no catalogue.
    void standardDialogButtonsFollowTheLanguage() {
        // Whatever happens, the English offset and its catalogue are restored for later tests.
        const auto ende = qScopeGuard([] {
            LanguageOffset = 2000;
            QtUebersetzungLaden();
        });
        LanguageOffset = 1000;
        // Offset 1000 is German here, and loading its Qt translations changes the captions of
        // standard buttons.
        QVERIFY(QtUebersetzungLaden());
        QDialogButtonBox knoepfe(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
        QCOMPARE(knoepfe.button(QDialogButtonBox::Cancel)->text(), QString("Abbrechen"));
        LanguageOffset = 2000;
        // Loading for English must also report success and must replace the German captions loaded
        // before.
        QVERIFY(QtUebersetzungLaden());
        QDialogButtonBox englisch(QDialogButtonBox::Cancel);
        QCOMPARE(englisch.button(QDialogButtonBox::Cancel)->text(), QString("Cancel"));
    }

    void aboutBox_data() {
        QTest::addColumn<QString>("product");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("construction");
        QTest::addColumn<QString>("function");
        // Own products show texts 991 and 992, any other shows 993 and 994, with each doubled
        // ampersand reduced to one before comparison.
        const QString own = TextFor(991) + "\n" + TextFor(992);
        const QString other = TextFor(993) + "\n" + TextFor(994).replace("&&", "&");
        QTest::newRow("release 2.1") << "KDXKonfig" << 2 << 1 << 0 << "KDXKonfig V2.1" << false << own;
        // A revision of 0 is left out of the version line and a nonzero one adds a third part; the
        // construction picture shows for a nonzero revision or a major version of 0.
        QTest::newRow("revision 3") << "KDXKonfig" << 2 << 1 << 3 << "KDXKonfig V2.1.3" << true << own;
        QTest::newRow("before 1.0") << "KDXKonfig" << 0 << 9 << 0 << "KDXKonfig V0.9" << true << own;
        QTest::newRow("NPXKonfig") << "NPXKonfig" << 2 << 1 << 0 << "NPXKonfig V2.1" << false << other;
        QTest::newRow("TARVO") << "TARVO" << 1 << 0 << 0 << "TARVO V1.0" << false << other;
    }
    void aboutBox() {
        QFETCH(QString, product);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, revision);
        QFETCH(QString, line);
        QFETCH(bool, construction);
        QFETCH(QString, function);
        // The fixture provides the library whose version text the box shows.
        SimFixture sim;
        SetzeProduktname(product);
        SetzeVersion(major, minor, revision);
        frm_SoftInfo box;
        QCOMPARE(Control<QLabel>(&box, "lbl_Prog")->text(), line);
        QCOMPARE(!Control<QLabel>(&box, "pic_Construction")->isHidden(), construction);
        QCOMPARE(Control<QLabel>(&box, "lbl_Function")->text(), function);
        QVERIFY(!function.contains("&&"));
        QCOMPARE(Control<QLabel>(&box, "lbl_dll_Version")->text(), DllVersionText());
        QCOMPARE(Control<QLabel>(&box, "lbl_dll_Version")->text(), QString("KORALIN32e.DLL V2.14"));
        QCOMPARE(Control<QPushButton>(&box, "btn_Ok")->text(), TextFor(200));
        // The box has no close button, so btn_Ok is its way out.
        QVERIFY(!(box.windowFlags() & Qt::WindowCloseButtonHint));

        const bool tarvo = product == "TARVO";
        // The TARVO product uses a dark blue ground, white text and Bitmap41 as logo; every other
        // product uses grey, non-white text and Logobild.
        const QColor ground = tarvo ? QColor(0, 0, 0x80) : QColor(0xC0, 0xC0, 0xC0);
        QCOMPARE(box.palette().color(QPalette::Window), ground);
        QCOMPARE(Control<QWidget>(&box, "Frame1")->palette().color(QPalette::Window), ground);
        const QColor text = Control<QLabel>(&box, "lbl_Prog")->palette().color(QPalette::WindowText);
        QCOMPARE(text == QColor(Qt::white), tarvo);
        QCOMPARE(Control<QLabel>(&box, "lbl_Function")->palette().color(QPalette::WindowText) ==
                     QColor(Qt::white),
                 tarvo);
        const QImage logo = Control<QLabel>(&box, "pic_LOGO")->pixmap().toImage();
        QCOMPARE(logo == Bitmap41().toImage(), tarvo);
        QCOMPARE(logo == Logobild().toImage(), !tarvo);

        Control<QPushButton>(&box, "btn_Ok")->click();
        QCOMPARE(box.result(), int(QDialog::Accepted));
    }

    void progressIsModelessWithoutControlBox() {
        frm_WaitProgress progress;
        // Set before showing to check that Zeigen clears it.
        progress.CancelPressed = true;
        progress.Zeigen("connecting to instrument");
        QVERIFY(progress.isVisible());
        QVERIFY(!progress.isModal());
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!progress.CancelPressed);
        // With the cancel button hidden and no close button, the window offers no way to cancel.
        QVERIFY(progress.btn_cancel->isHidden());
        QVERIFY(!(progress.windowFlags() & Qt::WindowCloseButtonHint));
        // The bar takes the value as given: 66 shows as 66.
        progress.SetzeWert(66);
        QCOMPARE(Control<QProgressBar>(&progress, "ProgressBar")->value(), 66);
    }

private:
    // Held by pointer so that init and cleanup can create and destroy the settings for each test.
    std::unique_ptr<TemporarySettings> settings;
};

QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
