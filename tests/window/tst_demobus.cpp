// A first session on the demo bus: search, open every instrument, read, set the clock, arrange, close.
#include "WindowTestSupport.h"

#include "base/Globales.h"
#include "bus/RequestCodes.h"
#include "sim/DemoBus.h"
#include "window/ClockPanel.h"
#include "window/MeasurementsPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

class tst_DemoBus : public QObject {
    Q_OBJECT
private slots:
    void newUserSession() {
        WindowBench bench;
        // Fills the simulated bus with the demo instruments before the search dialog looks for
        // them.
        BaueDemobus(bench.sim.bus);
        bench.sim.bus.logRequests = true;
        frm_KDXOeffnen* dialog = frm_KDXOeffnen::Laden(bench.mdi.get());
        // Activating the dialog runs the search. The count it leaves in GefundeneGeraete is the
        // number of windows expected later.
        QVERIFY(dialog->Aktivierung());
        const int anzahl = GefundeneGeraete;
        QVERIFY(anzahl >= 5);
        QVERIFY(QTest::qWaitForWindowExposed(bench.mdi.get()));
        // Confirming opens a window for each instrument found, with no message on the way.
        dialog->btn_Ok_Click();
        QVERIFY2(bench.messages.messages.isEmpty(), qPrintable(bench.messages.texts().join(u'|')));

        QList<frm_KDX*> fenster;
        // Windows are collected from index 1 on, and their number must equal the instruments
        // found.
        for (int i = 1; i < KDXFenster.size(); ++i)
            fenster << dynamic_cast<frm_KDX*>(KDXFenster[i]);
        QCOMPARE(fenster.size(), anzahl);
        for (frm_KDX* w : fenster) {
            QVERIFY(w && w->isVisible());
            QVERIFY(w->lbl_Typ->text().contains(QStringLiteral(" V")));
            QTableWidget* grid = w->pic_Messungen->grd_Messungen;
            QCOMPARE(grid->rowCount(), w->felder.Kanalzahl);
            for (int r = 0; r < grid->rowCount(); ++r) {
                // Column 2 holds each channel's value. It must be neither empty nor an error text,
                // and must be fully visible.
                const QString wert = grid->item(r, 2)->text();
                QVERIFY2(!wert.isEmpty() && !wert.startsWith(Fehlerpraefix), qPrintable(wert));
                // The whole text fits its column.
                QVERIFY(grid->columnWidth(2) >= grid->fontMetrics().horizontalAdvance(wert));
            }
            QVERIFY(w->LeseEchtzeit());
            QVERIFY(!w->pic_Echtzeit->lbl_KDXZeit->text().isEmpty());
        }

        // Set the first instrument's clock and refresh its values.
        frm_KDX* erstes = fenster.first();
        erstes->Aktivieren();
        QTest::mouseClick(erstes->pic_Echtzeit->btn_Gleichsetzen, Qt::LeftButton);
        QVERIFY(erstes->LeseEchtzeit());
        QCOMPARE(erstes->pic_Echtzeit->lbl_KDXZeit->text(), ZeitText(bench.clock.current));
        bench.sim.bus.clearLog();
        QTest::mouseClick(erstes->pic_Messungen->btn_Aktualisieren, Qt::LeftButton);
        // Refreshing sends exactly one value request for each of the window's channels.
        QCOMPARE(bench.sim.bus.requests(Anfrage::Messwert).size(), erstes->felder.Kanalzahl);

        // A few timer ticks poll every window quietly.
        for (int tick = 0; tick < 8; ++tick) {
            // The clock moves 800 ms before each tick, so every tick finds time passed.
            bench.clock.advance(800);
            RunTick(*bench.mdi);
        }
        QVERIFY(bench.messages.messages.isEmpty());

        // Arrange and close.
        for (const char* befehl : {"mnu_AAnordnenV", "mnu_AAnordnenH", "mnu_AAnordnenC", "mnu_AAnordnenI"})
            erstes->Menueeintrag(QString::fromLatin1(befehl))->trigger();
        QCOMPARE(bench.mdi->Arbeitsbereich()->subWindowList().size(), anzahl);
        for (frm_KDX* w : fenster)
            QVERIFY(w->Entladen());
        QVERIFY(!bench.sim.bus.isOpen());
        QVERIFY(bench.mdi->KnopfAktiv(7));
        QVERIFY(bench.messages.messages.isEmpty());
    }
};

QTEST_MAIN(tst_DemoBus)
#include "tst_demobus.moc"
