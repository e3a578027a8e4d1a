// The pressure meter of the demo bus in its window: the user's round of read, edit, write, read
// back, and the tare seen in the measurements.
#include "../window/WindowTestSupport.h"

#include "base/RuntimeErrors.h"
#include "bus/RequestCodes.h"
#include "pressure/PressurePage.h"
#include "sim/DemoBus.h"
#include "widgets/CommonDialogs.h"
#include "widgets/Twips.h"
#include "window/MeasurementsPanel.h"
#include "window/model/FamilyTable.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The bus address of the pressure meter on the demo bus. It serves both to open its window and to
// reach the simulated instrument's parameters.
constexpr int Druckmesser = 6;
}

// Three rounds through the pressure page of one instrument window on the simulated demo bus:
// against the instrument, through a configuration file, and a save that the file system refuses.
class PressureWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Reads the configuration, edits boxes 7, 13 and 14, and writes it. It then spoils the boxes
    // and reads again, so the values shown can only come from the instrument.
    void userRoundOnTheDemoBus() {
        WindowBench bench;
        BaueDemobus(bench.sim.bus);
        // Fixed readings let the tare checks compare exact texts such as "1013.2 " rather than
        // drifting values.
        bench.sim.bus.movingValues = false;
        frm_KDX* w = bench.Oeffne(Druckmesser, QStringLiteral("Address 06 pressure"));
        QVERIFY(w);
        QVERIFY(bench.messages.messages.isEmpty());
        QVERIFY(w->Register->isTabVisible(Seite::Druck));
        // Starts the window short, so the later height check proves that loading the configuration
        // grew it.
        w->resize(w->width(), Tw(6000));

        // Cleared right before the tab switch, so the check below sees only calls that the switch
        // itself made.
        bench.sim.bus.clearLog();
        w->Register->setCurrentIndex(Seite::Druck);
        QVERIFY(bench.sim.bus.log().isEmpty()); // the page reads on its button only
        // Looks up the page's combo box by its index in the objectName.
        const auto box = [w](int n) {
            return Control<QComboBox>(w, QStringLiteral("cmb_82Konfig(%1)").arg(n));
        };
        const auto knopf = [w](const char* name) {
            return Control<QPushButton>(w, QString::fromLatin1(name));
        };

        // Loading shows the configuration frame, enlarges the window and fills the boxes; box 13
        // shows the demo value with four decimals.
        QTest::mouseClick(knopf("btn_82Konf_laden"), Qt::LeftButton);
        QVERIFY(bench.messages.messages.isEmpty());
        QVERIFY(Control(w, "frm_KDX82Konf")->isVisible());
        QVERIFY(w->height() >= Tw(11000));
        QCOMPARE(box(13)->currentText(), QStringLiteral("1.0000"));

        // Index 2 of box 7 is the choice that brings up both calculation frames checked below.
        box(7)->setCurrentIndex(2);
        QVERIFY(Control(w, "frm_CALC(2)")->isVisible());
        QVERIFY(Control(w, "frm_CALC_SpedFlo")->isVisible());
        box(13)->setEditText(QStringLiteral("0.85"));
        box(14)->setEditText(QStringLiteral("18.5"));
        // An empty message list proves both edited texts passed the page's checks before the
        // write.
        QTest::mouseClick(knopf("btn_82Konf_speichern"), Qt::LeftButton);
        QVERIFY2(bench.messages.messages.isEmpty(), qPrintable(bench.messages.texts().join(u'|')));

        // Clearing box 13 and resetting box 7 ensures the comparisons after the next load test
        // what the instrument sent back.
        box(13)->setEditText(QString());
        box(7)->setCurrentIndex(0);
        QTest::mouseClick(knopf("btn_82Konf_laden"), Qt::LeftButton);
        QCOMPARE(box(7)->currentIndex(), 2);
        // "0.85" returns reformatted to four decimals, while "18.5" comes back exactly as typed.
        QCOMPARE(box(13)->currentText(), QStringLiteral("0.8500"));
        QCOMPARE(box(14)->currentText(), QStringLiteral("18.5"));

        // The tare brings the reading to zero and back.
        QTableWidget* messwerte = w->pic_Messungen->grd_Messungen;
        // TareSet(0) zeroes the reading and TareSet(1) restores it. The measurements table changes
        // only on its refresh button, so each tare is followed by a click. The trailing blank
        // keeps "0.0" from matching a longer number.
        QTest::mouseClick(knopf("btn_82Konfig_TareSet(0)"), Qt::LeftButton);
        QTest::mouseClick(w->pic_Messungen->btn_Aktualisieren, Qt::LeftButton);
        QVERIFY(messwerte->item(0, 2)->text().startsWith(QStringLiteral("0.0 ")));
        QTest::mouseClick(knopf("btn_82Konfig_TareSet(1)"), Qt::LeftButton);
        QTest::mouseClick(w->pic_Messungen->btn_Aktualisieren, Qt::LeftButton);
        QVERIFY(messwerte->item(0, 2)->text().startsWith(QStringLiteral("1013.2 ")));
        QVERIFY(bench.messages.messages.isEmpty());
    }

    // Save the configuration, change and write it, load the file, see what differs, write it back.
    void fileRoundOnTheDemoBus() {
        WindowBench bench;
        BaueDemobus(bench.sim.bus);
        frm_KDX* w = bench.Oeffne(Druckmesser, QStringLiteral("Address 06 pressure"));
        QVERIFY(w);
        w->Register->setCurrentIndex(Seite::Druck);
        const auto box = [w](int n) {
            return Control<QComboBox>(w, QStringLiteral("cmb_82Konfig(%1)").arg(n));
        };
        const auto knopf = [w](const char* name) {
            return Control<QPushButton>(w, QString::fromLatin1(name));
        };
        // The temporary folder is removed with the test, so each run starts without the file.
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("druck.kdm"));
        QStringList dialoge;
        // Stands in for every file dialog. It records "save" or "open" with the filter it was
        // given and always answers the same path.
        SetzeDateiDialogResponder([&](bool speichern, const QString&, const QString& filter, const QString&) {
            dialoge << (speichern ? QStringLiteral("save ") : QStringLiteral("open ")) + filter;
            return pfad;
        });
        // Removes the responder on every exit, including a failed QVERIFY, so later tests get the
        // real dialogs.
        const auto ende = qScopeGuard([] { SetzeDateiDialogResponder({}); });

        QTest::mouseClick(knopf("btn_82Konf_laden"), Qt::LeftButton);
        // An invalid box: no dialog, no file.
        box(13)->setEditText(QStringLiteral("7"));
        QTest::mouseClick(knopf("btn_82Konf_save"), Qt::LeftButton);
        QCOMPARE(bench.messages.texts(), QStringList{TextFor(714)});
        QVERIFY(dialoge.isEmpty());
        QVERIFY(!QFile::exists(pfad));
        // Cleared so the later empty-list checks see only new messages.
        bench.messages.clear();

        // A valid value goes through the save dialog once, writes the file, and makes the window
        // remember its name.
        box(13)->setEditText(QStringLiteral("1.0000"));
        QTest::mouseClick(knopf("btn_82Konf_save"), Qt::LeftButton);
        QVERIFY2(bench.messages.messages.isEmpty(), qPrintable(bench.messages.texts().join(u'|')));
        QCOMPARE(dialoge, QStringList{QStringLiteral("save ") + TextFor(408)});
        QVERIFY(QFile::exists(pfad));
        QCOMPARE(w->felder.Filename, pfad);

        box(0)->setEditText(QStringLiteral("60"));
        box(7)->setCurrentIndex(3);
        QTest::mouseClick(knopf("btn_82Konf_speichern"), Qt::LeftButton);
        // Box 7's index lands in the instrument's parameter 14.
        QCOMPARE(int(bench.sim.bus.instrumentAtBase(Druckmesser)->parameters[14]), 3);

        // Loading the file brings back the saved 30 and index 0. Boxes that differ from the
        // instrument turn red, and the compare button becomes usable.
        QTest::mouseClick(knopf("btn_82Konf_load"), Qt::LeftButton);
        QVERIFY2(bench.messages.messages.isEmpty(), qPrintable(bench.messages.texts().join(u'|')));
        QCOMPARE(box(0)->currentText(), QStringLiteral("30"));
        QCOMPARE(box(7)->currentIndex(), 0);
        QCOMPARE(box(0)->palette().color(QPalette::Text), QColor(Qt::red));
        QCOMPARE(box(7)->palette().color(QPalette::Text), QColor(Qt::red));
        QVERIFY(knopf("btn_82Konf_vergleichen")->isEnabled());
        QTest::mouseClick(knopf("btn_82Konf_vergleichen"), Qt::LeftButton);
        auto* vergleich = w->findChild<QDialog*>(QStringLiteral("frm_82Vergleich"));
        QVERIFY(vergleich && vergleich->isVisible());
        // Two rows, one for each box changed since the save.
        QCOMPARE(vergleich->findChild<QTableWidget*>()->rowCount(), 2);
        vergleich->close();

        // Writing the loaded file back sets parameters 9 and 14 to the file's values. Once file
        // and instrument agree, the red text goes away.
        QTest::mouseClick(knopf("btn_82Konf_speichern"), Qt::LeftButton);
        QCOMPARE(int(bench.sim.bus.instrumentAtBase(Druckmesser)->parameters[9]), 30);
        QCOMPARE(int(bench.sim.bus.instrumentAtBase(Druckmesser)->parameters[14]), 0);
        QVERIFY(box(0)->palette().color(QPalette::Text) != QColor(Qt::red));

        // A foreign file: its message, and the page stays.
        QFile fremd(pfad);
        QVERIFY(fremd.open(QIODevice::WriteOnly));
        fremd.write("KDXKonfig\r\nd\r\nt\r\nKDX4150 Linearisierungstabelle\r\n 3 \r\n");
        fremd.close();
        box(0)->setEditText(QStringLiteral("45"));
        QTest::mouseClick(knopf("btn_82Konf_load"), Qt::LeftButton);
        QCOMPARE(bench.messages.texts(), QStringList{TextFor(724)});
        QCOMPARE(box(0)->currentText(), QStringLiteral("45"));
    }

    // A save into a folder that refuses it leaves the file there byte for byte.
    void failingSaveKeepsTheOldFile() {
        // The bytes that must survive the failed save.
        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("druck.kdm"));
        const QByteArray alt("KDXKonfig\r\nold\r\n");
        {
            QFile datei(pfad);
            QVERIFY(datei.open(QIODevice::WriteOnly));
            datei.write(alt);
        }
        // The folder's rights are kept and restored by a guard declared after the folder. The
        // guard therefore runs before the folder is deleted, when it can be removed again.
        const QFile::Permissions rechte = QFile::permissions(ordner.path());
        QFile::setPermissions(ordner.path(),
                              QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser);
        const auto zurueck = qScopeGuard([&] { QFile::setPermissions(ordner.path(), rechte); });
        {
            // If this user can still create a file in the folder, the failure cannot be produced
            // and the test is skipped. The probe file is removed first.
            QFile probe(ordner.filePath(QStringLiteral("probe")));
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QSKIP("the folder stays writable for this user");
            }
        }

        WindowBench bench;
        BaueDemobus(bench.sim.bus);
        frm_KDX* w = bench.Oeffne(Druckmesser, QStringLiteral("Address 06 pressure"));
        QVERIFY(w);
        w->Register->setCurrentIndex(Seite::Druck);
        SetzeDateiDialogResponder([&](bool, const QString&, const QString&, const QString&) { return pfad; });
        const auto ende = qScopeGuard([] { SetzeDateiDialogResponder({}); });
        // The configuration is loaded from the instrument first, so the page has something to
        // save.
        QTest::mouseClick(Control<QPushButton>(w, QStringLiteral("btn_82Konf_laden")), Qt::LeftButton);
        QTest::mouseClick(Control<QPushButton>(w, QStringLiteral("btn_82Konf_save")), Qt::LeftButton);
        // The path-access runtime error is shown under the title of text 6. The old file stays
        // intact, and the window records no file name because the save never completed.
        QCOMPARE(bench.messages.texts(),
                 QStringList{Laufzeitfehler::Meldungstext(Laufzeitfehler::PfadZugriffsfehler)});
        QCOMPARE(bench.messages.messages[0].title, TextFor(6));
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QCOMPARE(datei.readAll(), alt);
        QVERIFY(w->felder.Filename.isEmpty());
    }
};

QTEST_MAIN(PressureWindowTest)
#include "tst_pressurewindow.moc"
