// What a new user sees first on the demo bus, in the three languages: tab captions and grid
// headings that show whole, plots wide enough for their legend, and Ctrl+F4 closing window after
// window by the path of the close button.
#include "WindowTestSupport.h"

#include "sim/DemoBus.h"
#include "window/model/FamilyTable.h"
#include "window/plot/KurvenPlot.h"

#include <QAction>
#include <QHeaderView>
#include <QMdiArea>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {
// Opens every demo instrument as the search's OK does.
QList<frm_KDX*> DemoFenster(WindowBench& bench) {
    BaueDemobus(bench.sim.bus);
    frm_KDXOeffnen* suche = frm_KDXOeffnen::Laden(bench.mdi.get());
    if (!suche->Aktivierung())
        return {};
    suche->btn_Ok_Click();
    QList<frm_KDX*> fenster;
    for (int i = 1; i < KDXFenster.size(); ++i) {
        if (auto* w = dynamic_cast<frm_KDX*>(KDXFenster[i]))
            fenster << w;
    }
    return fenster;
}

// The heading of every column of a grid shows whole (with the header's margins).
QStringList AbgeschnitteneKoepfe(const QTableWidget* grid) {
    QStringList abgeschnitten;
    const QFontMetrics kopf(grid->horizontalHeader()->font());
    for (int s = 0; s < grid->columnCount(); ++s) {
        const QTableWidgetItem* k = grid->horizontalHeaderItem(s);
        if (k && grid->columnWidth(s) < kopf.horizontalAdvance(k->text()) + 8)
            abgeschnitten << k->text();
    }
    return abgeschnitten;
}
} // namespace

class tst_ReadableWindows : public QObject {
    Q_OBJECT
private slots:
    void captionsAndHeadingsShowWhole_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("German") << 1000;
        QTest::newRow("English") << 2000;
        QTest::newRow("Czech") << 3000;
    }
    void captionsAndHeadingsShowWhole() {
        QFETCH(int, language);
        WindowBench bench;
        LanguageOffset = language;
        bench.mdi->SetzeTexte();
        const QList<frm_KDX*> fenster = DemoFenster(bench);
        QVERIFY(fenster.size() >= 6);
        QVERIFY2(bench.messages.messages.isEmpty(), qPrintable(bench.messages.texts().join(u'|')));
        int kalibriergitter = 0;
        for (frm_KDX* w : fenster) {
            const QTabBar* leiste = w->Register->tabBar();
            int noetig = 0;
            for (int k = 0; k < w->Register->count(); ++k) {
                if (!w->Register->isTabVisible(k))
                    continue;
                const QString caption = w->Register->tabText(k);
                QVERIFY2(leiste->tabRect(k).width() > leiste->fontMetrics().horizontalAdvance(caption),
                         qPrintable(w->windowTitle() + QStringLiteral(": ") + caption));
                noetig += leiste->tabRect(k).width();
            }
            // The window opens wide enough: no scroll arrows.
            QVERIFY2(leiste->width() >= noetig, qPrintable(w->windowTitle()));

            // The grids of the calibration history and of the references, where the window
            // shows their page.
            const struct {
                int seite;
                const char* name;
            } gitter[] = {{Seite::Kalibrierhistorie, "grd_KalData"}, {Seite::Userkurve, "grd_41Regression"}};
            for (const auto& g : gitter) {
                if (!w->Register->isTabVisible(g.seite))
                    continue;
                const auto* grid =
                    Control<QTableWidget>(w->Register->widget(g.seite), QString::fromLatin1(g.name));
                QVERIFY2(grid && grid->columnCount() > 0, g.name);
                QCOMPARE(AbgeschnitteneKoepfe(grid), QStringList());
                kalibriergitter += g.seite == Seite::Kalibrierhistorie;
            }
        }
        QCOMPARE(kalibriergitter, 2); // the pH and the conductivity meter
    }

    // A plot at its least width still holds its legend's longest name.
    void plotLegendFitsItsLeastWidth() {
        KurvenPlot plot;
        const int leer = plot.minimumSizeHint().width();
        PlotReihe lang;
        lang.name = QStringLiteral("curve in the instrument, read at the last transfer");
        plot.SetzeReihen({lang});
        QVERIFY(plot.minimumSizeHint().width() > plot.fontMetrics().horizontalAdvance(lang.name));
        QVERIFY(plot.minimumSizeHint().width() > leer);
        QVERIFY(plot.sizeHint().width() >= plot.minimumSizeHint().width());
    }

    // Ctrl+F4 closes the active window as its close button does (text 722 for a window with
    // unsaved changes, a Yes keeps it open for the save), the window used before it becomes the
    // active one, and the window's menus leave the menu bar with the last window.
    void ctrlF4ClosesWindowAfterWindow() {
        WindowBench bench;
        bench.Instrument(5);
        bench.Instrument(9);
        QMenuBar* leiste = bench.mdi->menuBar();
        const QList<QAction*> eigene = leiste->actions();
        frm_KDX* a = bench.Oeffne(5, QStringLiteral("first"));
        frm_KDX* b = bench.Oeffne(9, QStringLiteral("second"));
        bench.mdi->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(bench.mdi.get()));
        b->Aktivieren();
        QCOMPARE(bench.mdi->Arbeitsbereich()->activeSubWindow(), b);
        KDXZustand[b->MyIndex()].Geaendert = true;
        const auto strgF4 = [&] { QTest::keyClick(bench.mdi.get(), Qt::Key_F4, Qt::ControlModifier); };

        bench.messages.answers = {MeldungAntwort::Ja};
        strgF4();
        QCOMPARE(bench.messages.texts(), QStringList{TextFor(722)});
        QCOMPARE(bench.messages.messages[0].title, QStringLiteral("second"));
        QVERIFY(b->isVisible());
        QVERIFY(!KDXZustand[b->MyIndex()].Geschlossen);

        bench.messages.answers = {MeldungAntwort::Nein};
        strgF4();
        QCOMPARE(bench.messages.messages.size(), 2);
        QVERIFY(!b->isVisible());
        QVERIFY(KDXZustand[b->MyIndex()].Geschlossen);
        QCOMPARE(bench.mdi->Arbeitsbereich()->activeSubWindow(), a);
        QCOMPARE(leiste->actions(), a->Menueleiste());

        strgF4();
        QVERIFY(!a->isVisible());
        QVERIFY(KDXZustand[a->MyIndex()].Geschlossen);
        QCOMPARE(bench.messages.messages.size(), 2);
        QCOMPARE(leiste->actions(), eigene);
    }
};

QTEST_MAIN(tst_ReadableWindows)
#include "tst_readablewindows.moc"
