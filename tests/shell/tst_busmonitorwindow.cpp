// The bus monitor window: its menu entries, a refused write with its status text and the CSV it
// saves, the filters, following new calls, pause, clear and copy.
#include "../window/WindowTestSupport.h"

#include "bus/Busmitschnitt.h"
#include "bus/Mitschnittformat.h"
#include "bus/RequestCodes.h"
#include "bus/Uebertragung.h"
#include "widgets/CommonDialogs.h"
#include "widgets/frm_BusMonitor.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace {

// The library's own text for a status, asked of the simulator directly.
QString Bibliothekstext(SimBus& bus, qint16 status) {
    // Zero-filled, so the text ends in a terminating zero however much the call writes. The status
    // is shifted by BusTextOffset before asking, which gives the same text that the monitor is
    // expected to show.
    quint8 puffer[256] = {};
    bus.GetErrorMessageRet(status + BusTextOffset, puffer);
    return QString::fromLatin1(reinterpret_cast<const char*>(puffer));
}

// A window with a thermometer at 5 (two channels) and one at 12 whose alarm writes are refused.
struct MonitorBench : WindowBench {
    // The channel appended to instrument 5 gives its window two channels. The forced status makes
    // every AlarmMinSchreiben call at 12 fail. The captions passed to Oeffne reappear in the
    // monitor's window column and filter.
    MonitorBench() {
        Instrument(5, 0x32500001).channels.append(SimChannel{});
        Instrument(12, 0x32500002).forcedStatus[Anfrage::AlarmMinSchreiben] = SimStatus::WriteProtected;
        Oeffne(5, QStringLiteral("Address 05 test"));
        Oeffne(12, QStringLiteral("Address 12 other"));
    }
    // The monitor is one shared instance reached through Offen(). Deleting it here keeps the next
    // test from finding this bench's monitor.
    ~MonitorBench() { delete frm_BusMonitor::Offen(); }
    // Sends one call through the transmission layer and returns its status; the count that comes
    // back is dropped.
    qint16 Sende(int adresse, qint32 code, double wert = 0.0) {
        qint32 zahl = 0;
        return Uebertrage(adresse, code, wert, zahl);
    }
    // Shows the monitor and pulls in every call captured so far, so its rows are current when
    // returned.
    frm_BusMonitor* Monitor() {
        frm_BusMonitor* m = frm_BusMonitor::Zeigen(mdi.get());
        m->Nachladen();
        return m;
    }
    // The row of the first call with this request code, -1 when none is shown.
    static int Zeile(frm_BusMonitor* m, int code) {
        // Scans the visible rows top-down and compares the code column as text.
        for (int z = 0; z < m->ZeilenSichtbar(); ++z) {
            if (m->Zelle(z, Mitschnittspalte::Code) == QString::number(code))
                return z;
        }
        return -1;
    }
};

} // namespace

class tst_BusMonitorWindow : public QObject {
    Q_OBJECT
private slots:
    // Both the main window's configuration menu entry and the one in an instrument window open the
    // same monitor, non-modal. Ctrl+Shift+B works with no instrument window and with one active.
    void menuEntriesOfEveryWindowOpenTheOneMonitor() {
        WindowBench bench;
        bench.Instrument(5);
        bench.mdi->SetzeTexte();
        auto* eintrag = bench.mdi->findChild<QAction*>(QStringLiteral("mnu_KBusmonitor"));
        QVERIFY(eintrag);
        QVERIFY(Control<QMenu>(bench.mdi.get(), "mnu_Konfiguration")->actions().contains(eintrag));
        QCOMPARE(eintrag->text(), TextFor(800));
        QCOMPARE(eintrag->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+B")));
        eintrag->trigger();
        frm_BusMonitor* monitor = frm_BusMonitor::Offen();
        QVERIFY(monitor && monitor->isVisible());
        QCOMPARE(monitor->windowModality(), Qt::NonModal);
        QCOMPARE(monitor->windowTitle(), TextFor(801));
        monitor->hide();
        // The shortcut, with no instrument window and with one active.
        QApplication::setActiveWindow(bench.mdi.get());
        QTest::keyClick(bench.mdi.get(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(monitor->isVisible());
        monitor->hide();

        frm_KDX* fenster = bench.Oeffne(5);
        QAction* imFenster = fenster->Menueeintrag(QStringLiteral("mnu_KBusmonitor"));
        QVERIFY(imFenster);
        QCOMPARE(imFenster->text(), TextFor(800));
        QCOMPARE(imFenster->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+B")));
        QApplication::setActiveWindow(bench.mdi.get());
        QTest::keyClick(fenster->widget(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(monitor->isVisible());
        monitor->hide();
        imFenster->trigger();
        QCOMPARE(frm_BusMonitor::Offen(), monitor);
        QVERIFY(monitor->isVisible());
        // A plain WindowBench does not delete the monitor, so the test does it itself.
        delete monitor;
    }

    void refusedWriteShowsItsStatusTextAndSavesAsCsv() {
        MonitorBench b;
        // The refused write comes first. A successful call follows, giving a row without an icon
        // right below it.
        QCOMPARE(b.Sende(12, Anfrage::AlarmMinSchreiben, 3.5), SimStatus::WriteProtected);
        b.Sende(12, Anfrage::Messwert);
        frm_BusMonitor* m = b.Monitor();
        const QString text = Bibliothekstext(b.sim.bus, SimStatus::WriteProtected);
        QVERIFY(!text.isEmpty());

        const int z = MonitorBench::Zeile(m, Anfrage::AlarmMinSchreiben);
        QVERIFY(z >= 0);
        // The result column shows the raw status number, and the status text next to it is the
        // library's own.
        QCOMPARE(m->Zelle(z, Mitschnittspalte::Ergebnis), QString("-41"));
        QCOMPARE(m->Zelle(z, Mitschnittspalte::Statustext), text);
        QCOMPARE(m->Zelle(z, Mitschnittspalte::Fenster), QString("Address 12 other"));
        QCOMPARE(m->Zelle(z, Mitschnittspalte::Name), QString("AlarmMinSchreiben"));
        // The failure carries an icon besides its colour.
        const QModelIndex zelle = m->grd_Monitor->model()->index(z, Mitschnittspalte::Ergebnis);
        QVERIFY(!zelle.data(Qt::DecorationRole).isNull());
        QVERIFY(m->grd_Monitor->model()
                    ->index(z + 1, Mitschnittspalte::Ergebnis)
                    .data(Qt::DecorationRole)
                    .isNull());

        QTemporaryDir ordner;
        const QString pfad = ordner.filePath(QStringLiteral("monitor.csv"));
        // Only save dialogs get a path; an open dialog would get an empty answer.
        SetzeDateiDialogResponder([&](bool speichern, const QString&, const QString&, const QString&) {
            return speichern ? pfad : QString();
        });
        const auto ende = qScopeGuard([] { SetzeDateiDialogResponder({}); });
        m->btn_MonitorSpeichern->click();

        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QByteArray bytes = datei.readAll();
        // The file begins with a UTF-8 byte order mark. Its rows end in CRLF: one header row, then
        // one row per visible table row.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QStringList zeilen =
            QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(zeilen.size(), m->ZeilenSichtbar() + 1);
        QCOMPARE(zeilen.first(), MitschnittCsvKopf());
        const QStringList kopf = CsvFelderLesen(zeilen.first());
        QStringList fehler;
        // Every data row has as many fields as the header, and the refused call's row is kept for
        // the field checks.
        for (const QString& zeile : zeilen.mid(1)) {
            const QStringList felder = CsvFelderLesen(zeile);
            QCOMPARE(felder.size(), kopf.size());
            if (felder[kopf.indexOf("code")] == QString::number(Anfrage::AlarmMinSchreiben))
                fehler = felder;
        }
        QCOMPARE(fehler.value(kopf.indexOf("status")), QString("-41"));
        QCOMPARE(fehler.value(kopf.indexOf("status_text")), text);
        QCOMPARE(fehler.value(kopf.indexOf("window")), QString("Address 12 other"));
        QCOMPARE(fehler.value(kopf.indexOf("address")), QString("12"));
        QCOMPARE(fehler.value(kopf.indexOf("function")), QString("KLTransmit"));
        // The "in" field carries the written value, and the function field the library call that
        // was used.
        QVERIFY2(fehler.value(kopf.indexOf("in")).contains("value=3.5"), qPrintable(fehler.join('|')));
    }

    // Each row sets the window and request filters by their combo data ("w:" caption, "a:"
    // address, "t:" code) and may set the failures-only box. The other columns state which log
    // entries must pass. The window of two channels covers addresses 5 and 6.
    void filters_data() {
        QTest::addColumn<QString>("fenster");
        QTest::addColumn<QString>("anfrage");
        QTest::addColumn<bool>("nurFehler");
        QTest::addColumn<int>("adresseVon"); // the log entries the rows must match
        QTest::addColumn<int>("adresseBis");
        QTest::addColumn<int>("code"); // -1: any
        QTest::newRow("window of two channels") << "w:Address 05 test"
                                                << "" << false << 5 << 6 << -1;
        QTest::newRow("address") << "a:12"
                                 << "" << false << 12 << 12 << -1;
        QTest::newRow("request code") << ""
                                      << "t:208" << false << 0 << 99 << 208;
        QTest::newRow("window and request") << "w:Address 12 other"
                                            << "t:0" << false << 12 << 12 << 0;
        QTest::newRow("failures only") << ""
                                       << "" << true << 0 << 99 << -1;
        QTest::newRow("failures of a window") << "w:Address 12 other"
                                              << "" << true << 12 << 12 << -1;
    }
    void filters() {
        QFETCH(QString, fenster);
        QFETCH(QString, anfrage);
        QFETCH(bool, nurFehler);
        QFETCH(int, adresseVon);
        QFETCH(int, adresseBis);
        QFETCH(int, code);
        // The capture outlives each bench, so it is emptied; calls from earlier data rows would
        // otherwise add to the table.
        Mitschnitt().Leeren();
        MonitorBench b;
        b.Sende(12, Anfrage::AlarmMinSchreiben, 1.0);
        frm_BusMonitor* m = b.Monitor();
        int erwartet = 0;
        // The expected count comes from the simulator's own log, so the filtered table must match
        // it exactly.
        for (const SimBus::LogEntry& e : b.sim.bus.log()) {
            if (e.address >= adresseVon && e.address <= adresseBis && (code < 0 || e.code == code) &&
                (!nurFehler || e.status < 0))
                ++erwartet;
        }
        QVERIFY(erwartet > 0);
        // findData picks the combo entry by its data rather than by its shown text.
        if (!fenster.isEmpty())
            m->cmb_MonitorFenster->setCurrentIndex(m->cmb_MonitorFenster->findData(fenster));
        if (!anfrage.isEmpty())
            m->cmb_MonitorAnfrage->setCurrentIndex(m->cmb_MonitorAnfrage->findData(anfrage));
        m->chk_MonitorFehler->setChecked(nurFehler);
        QCOMPARE(m->ZeilenSichtbar(), erwartet);
        for (int z = 0; z < m->ZeilenSichtbar(); ++z) {
            const int adresse = m->Zelle(z, Mitschnittspalte::Adresse).toInt();
            QVERIFY(adresse >= adresseVon && adresse <= adresseBis);
        }
        // Back to all: every call again.
        m->cmb_MonitorFenster->setCurrentIndex(0);
        m->cmb_MonitorAnfrage->setCurrentIndex(0);
        m->chk_MonitorFehler->setChecked(false);
        // With every filter reset, each captured call is a row again.
        QCOMPARE(m->ZeilenSichtbar(), static_cast<int>(Mitschnitt().Seit().size()));
    }

    // A hundred calls are enough to give the table a scroll range. While the view sits at the
    // bottom, new calls move it down with them. Once the user scrolls up to position 3, new calls
    // leave it there.
    void tableFollowsNewCallsOnlyWhileAtTheEnd() {
        MonitorBench b;
        for (int i = 0; i < 100; ++i)
            b.Sende(5, Anfrage::Messwert);
        frm_BusMonitor* m = b.Monitor();
        QScrollBar* leiste = m->grd_Monitor->verticalScrollBar();
        QVERIFY(leiste->maximum() > 0);
        QCOMPARE(leiste->value(), leiste->maximum());
        const int vorher = leiste->maximum();
        for (int i = 0; i < 20; ++i)
            b.Sende(5, Anfrage::Messwert);
        m->Nachladen();
        QVERIFY(leiste->maximum() > vorher);
        QCOMPARE(leiste->value(), leiste->maximum());

        // Reading older calls: the table stays put.
        leiste->setValue(3);
        for (int i = 0; i < 20; ++i)
            b.Sende(5, Anfrage::Messwert);
        m->Nachladen();
        QCOMPARE(leiste->value(), 3);
    }

    // While paused, a new call stays out of the table; unpausing adds it. Selecting the first row
    // and the new last row copies a header plus those two rows as tab-separated lines. Clearing
    // empties both the table and the capture, so the next call becomes the only row.
    void pauseClearAndCopy() {
        MonitorBench b;
        frm_BusMonitor* m = b.Monitor();
        const int zeilen = m->ZeilenSichtbar();
        m->btn_MonitorPause->setChecked(true);
        b.Sende(5, Anfrage::Kanalzahl);
        m->Nachladen();
        QCOMPARE(m->ZeilenSichtbar(), zeilen);
        m->btn_MonitorPause->setChecked(false); // takes what came meanwhile
        QCOMPARE(m->ZeilenSichtbar(), zeilen + 1);

        // Row index zeilen is the call added by unpausing, so the copy must end with the Kanalzahl
        // call.
        for (int z : {0, zeilen})
            m->grd_Monitor->selectionModel()->select(m->grd_Monitor->model()->index(z, 0),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
        m->btn_MonitorKopieren->click();
        const QStringList kopiert = QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
        QVERIFY2(kopiert.size() == 3, qPrintable(kopiert.join("\n")));
        QCOMPARE(kopiert[0].split(u'\t').value(Mitschnittspalte::Nummer), TextFor(804));
        QCOMPARE(kopiert[2].split(u'\t').value(Mitschnittspalte::Code), QString::number(Anfrage::Kanalzahl));

        m->btn_MonitorLeeren->click();
        QCOMPARE(m->ZeilenSichtbar(), 0);
        QVERIFY(Mitschnitt().Seit().isEmpty());
        b.Sende(5, Anfrage::Kanalzahl);
        m->Nachladen();
        QCOMPARE(m->ZeilenSichtbar(), 1);
    }
};

QTEST_MAIN(tst_BusMonitorWindow)
#include "tst_busmonitorwindow.moc"
