// An instrument window builds only the pages its instrument shows, and they show what pages built
// with the window showed; its load asks the instrument what it always asked, and the window
// appears at its final size and place.
#include "WindowTestSupport.h"

#include "sim/DemoBus.h"
#include "window/InstrumentPage.h"
#include "window/model/FamilyTable.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

// The tabs shown, as "1 4 8" (page 0 has no page object of its own).
QString GezeigteSeiten(frm_KDX* w) {
    // Counting starts at tab 1, matching GebauteSeiten, which cannot report page 0.
    QStringList seiten;
    for (int k = 1; k < w->Register->count(); ++k) {
        if (w->Register->isTabVisible(k))
            seiten << QString::number(k);
    }
    return seiten.join(u' ');
}

// The pages the window built, as "1 4 8", checked against the tab each sits in.
QString GebauteSeiten(frm_KDX* w) {
    QStringList seiten;
    for (InstrumentPage* seite : w->findChildren<InstrumentPage*>()) {
        // The page number comes from the object name. mid(6) drops "Seite(" and chopped(1) drops
        // ")", so "Seite(12)" gives 12.
        const int k = seite->objectName().mid(6).chopped(1).toInt();
        auto* rolle = w->findChild<QScrollArea*>(QStringLiteral("Rolle(%1)").arg(k));
        // A page counts only if its name round-trips, its scroll area exists and holds it, seiten
        // and SeiteBei both return it, and the scroll area sits in tab k. On any mismatch, a
        // message is returned in place of the list, so the comparison fails and names the page.
        if (seite->objectName() != QStringLiteral("Seite(%1)").arg(k) || !rolle || rolle->widget() != seite ||
            w->seiten.value(k) != seite || w->SeiteBei(k) != seite ||
            rolle->parentWidget() != w->Register->widget(k))
            return QStringLiteral("page %1 is not in its tab").arg(seite->objectName());
        seiten << QString::number(k);
    }
    // The sort is by text, which matches numeric order only while page numbers have one digit, as
    // they do in every expected list here.
    seiten.sort();
    return seiten.join(u' ');
}

// What the user sees of a page: texts, check marks, enabled and shown states of its controls.
QStringList Ansicht(QWidget* seite) {
    // Builds one line per named control, in the order findChildren returns them.
    QStringList zeilen;
    for (QWidget* c : seite->findChildren<QWidget*>()) {
        // Unnamed children and Qt's own "qt_" children are left out, so only the page's named
        // controls are compared.
        if (c->objectName().isEmpty() || c->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // Each line starts with the name, then "on" or "off", then "shown" or "hidden", relative
        // to the page.
        QString z = c->objectName() + (c->isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off")) +
                    (c->isVisibleTo(seite) ? QStringLiteral(" shown") : QStringLiteral(" hidden"));
        if (auto* t = qobject_cast<QTableWidget*>(c)) {
            for (int r = 0; r < t->rowCount(); ++r) {
                for (int s = 0; s < t->columnCount(); ++s) {
                    const QTableWidgetItem* zelle = t->item(r, s);
                    // Each cell adds its text and foreground colour after '|', and a missing item
                    // adds just '|'. A changed colour therefore shows as a changed line.
                    z += u'|' + (zelle ? zelle->text() + zelle->foreground().color().name() : QString());
                }
            }
            for (int s = 0; s < t->columnCount(); ++s) {
                const QTableWidgetItem* kopf = t->horizontalHeaderItem(s);
                // The column headings follow the cells, each after '#'.
                z += u'#' + (kopf ? kopf->text() : QString());
            }
        } else if (auto* e = qobject_cast<QLineEdit*>(c)) {
            z += u' ' + e->text() + (e->isReadOnly() ? QStringLiteral(" ro") : QString());
        } else if (auto* l = qobject_cast<QLabel*>(c)) {
            z += u' ' + l->text();
        } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            z += u' ' + b->text() + (b->isChecked() ? QStringLiteral(" checked") : QString());
        } else if (auto* k = qobject_cast<QComboBox*>(c)) {
            // For a combo box, the line adds the item count and the current text.
            z += u' ' + QString::number(k->count()) + u' ' + k->currentText();
        }
        zeilen << z;
    }
    return zeilen;
}

// The request log as "channel offset:code" per request, "!status" where it failed.
QString Anfragen(const QVector<SimBus::LogEntry>& log, int adresse) {
    // Each request is written as its address minus the window's base, then its code, then
    // "!status" when the status is not 0. For example, address 5 with base 4 and code 204 gives
    // "1:204", and status -38 on code 265 gives "0:265!-38".
    QStringList teile;
    for (const SimBus::LogEntry& e : log)
        teile << QStringLiteral("%1:%2%3")
                     .arg(e.address - adresse)
                     .arg(e.code)
                     .arg(e.status ? QStringLiteral("!%1").arg(e.status) : QString());
    return teile.join(u' ');
}

} // namespace

class PagesOnDemandTest : public QObject {
    Q_OBJECT
private slots:
    void windowBuildsOnlyThePagesItShows_data() {
        QTest::addColumn<int>("adresse");
        QTest::addColumn<QString>("seiten");
        // Each row pairs a demo address with the tabs its window must show, which are also the
        // pages it must build.
        QTest::newRow("thermometer") << 1 << QStringLiteral("1 4 8");
        QTest::newRow("moisture") << 2 << QStringLiteral("2 3 4 5 8");
        QTest::newRow("material") << 3 << QStringLiteral("3 4 8");
        QTest::newRow("conductivity") << 4 << QStringLiteral("4 5 6 8");
        QTest::newRow("pressure") << 6 << QStringLiteral("4 7 8");
        QTest::newRow("pH") << 7 << QStringLiteral("4 5 6 8");
    }
    void windowBuildsOnlyThePagesItShows() {
        QFETCH(int, adresse);
        QFETCH(QString, seiten);
        WindowBench bench;
        BaueDemobus(bench.sim.bus);
        frm_KDX* w = bench.Oeffne(adresse);
        QVERIFY(w);
        // Right after the load, the visible tabs and the built pages must be the same set.
        QCOMPARE(GezeigteSeiten(w), seiten);
        QCOMPARE(GebauteSeiten(w), seiten);
        // Visiting every page builds nothing more.
        for (int k = 0; k < w->Register->count(); ++k) {
            if (w->Register->isTabVisible(k))
                w->Register->setCurrentIndex(k);
        }
        QCOMPARE(GebauteSeiten(w), seiten);

        // The window serves again for another instrument: the pages it no longer shows go.
        QVERIFY(w->Entladen());
        const int anderes = adresse == 1 ? 2 : 1;
        frm_KDX* wieder = bench.Oeffne(anderes);
        QCOMPARE(wieder, w);
        // After reuse, the built pages again equal the visible tabs, so pages that only the first
        // instrument showed have been removed.
        QCOMPARE(GebauteSeiten(w), GezeigteSeiten(w));
        QVERIFY(bench.messages.messages.isEmpty());
    }

    void pagesShowWhatPagesBuiltWithTheWindowShowed_data() {
        QTest::addColumn<int>("adresse");
        QTest::addColumn<int>("vorher"); // the instrument a reused window showed before (0: none)
        // Each address gets a fresh row and a reused row. The reused row comes after address 2, or
        // after 3 for address 2 itself, and "moisture after moisture" adds reuse for the same
        // instrument.
        for (int adresse : {1, 2, 3, 4, 6, 7}) {
            QTest::addRow("%d fresh", adresse) << adresse << 0;
            QTest::addRow("%d after %d", adresse, adresse == 2 ? 3 : 2) << adresse << (adresse == 2 ? 3 : 2);
        }
        QTest::newRow("moisture after moisture") << 2 << 2;
    }
    void pagesShowWhatPagesBuiltWithTheWindowShowed() {
        QFETCH(int, adresse);
        QFETCH(int, vorher);
        // Every page of the window as it is after the load and after entering it; early: every
        // page was built with the window, before the load, as the window once did.
        const auto ansichten = [&](bool frueh) {
            WindowBench bench;
            BaueDemobus(bench.sim.bus);
            bench.sim.bus.movingValues = false;
            if (frueh) {
                // This factory builds every page, from 0 to Seite::Anzahl - 1, with SeiteHolen
                // before the load. The eager run thus shows pages built with the window.
                SetzeFensterFabrik([]() -> InstrumentWindow* {
                    auto* w = new frm_KDX;
                    for (int k = 0; k < Seite::Anzahl; ++k)
                        w->SeiteHolen(k);
                    return w;
                });
            }
            // The earlier instrument is opened, every visible tab is entered, and the window is
            // unloaded, so the next Oeffne reuses a window that already holds pages.
            if (vorher) {
                frm_KDX* erstes = bench.Oeffne(vorher);
                for (int k = 0; k < erstes->Register->count(); ++k) {
                    if (erstes->Register->isTabVisible(k))
                        erstes->Register->setCurrentIndex(k);
                }
                erstes->Entladen();
            }
            frm_KDX* w = bench.Oeffne(adresse);
            QStringList zeilen;
            // The first pass records every page before it is entered and the second records each
            // one after entering it, each under a heading line.
            for (int k = 1; k < w->Register->count(); ++k) {
                if (!w->Register->isTabVisible(k))
                    continue;
                zeilen << QStringLiteral("page %1 after the load").arg(k) << Ansicht(w->seiten[k]);
            }
            for (int k = 1; k < w->Register->count(); ++k) {
                if (!w->Register->isTabVisible(k))
                    continue;
                w->Register->setCurrentIndex(k);
                zeilen << QStringLiteral("page %1 entered").arg(k) << Ansicht(w->seiten[k]);
            }
            // The message texts are appended, so a message shown in only one run also makes the
            // lists differ.
            zeilen << bench.messages.texts();
            return zeilen;
        };
        const QStringList frueh = ansichten(true);
        const QStringList bedarf = ansichten(false);
        // Guards against an empty result: with fewer than 21 lines, the comparison below would
        // prove little.
        QVERIFY(frueh.size() > 20);
        // Lines are compared one by one, so a failure shows the first differing line. The sizes
        // are checked after that.
        for (int i = 0; i < qMin(frueh.size(), bedarf.size()); ++i)
            QCOMPARE(bedarf[i], frueh[i]);
        QCOMPARE(bedarf.size(), frueh.size());
    }

    void loadAsksWhatItAlwaysAskedAndShowsTheWindowOnce_data() {
        QTest::addColumn<int>("adresse");
        QTest::addColumn<int>("vorher"); // the instrument a reused window showed before (0: none)
        QTest::addColumn<QString>("anfragen");
        // Identification, page 5's question, measurements, clock and logger state, as the load
        // always asked them.
        const QString kennung = QStringLiteral("0:208 0:254 0:204 0:200 0:201 0:202 0:199 ");
        const QString zweiter = QStringLiteral("1:204 1:200 1:201 1:202 1:199 ");
        const QString uhr = QStringLiteral("0:32 0:236 0:32 0:225 0:229 0:208 0:228");
        const QString zweikanalig = QStringLiteral("0:12 0:265 0:199 0:202 0:0 1:199 1:202 1:0 0:32 0:236 "
                                                   "0:32 0:229 0:208 0:260");
        const struct {
            const char* name;
            int adresse;
            QString anfragen;
        } familien[] = {
            {"thermometer", 1, kennung + QStringLiteral("0:12 0:265!-38 0:199 0:202 0:0 ") + uhr},
            {"moisture", 2, kennung + QStringLiteral("0:12 0:265 0:199 0:202 0:0 0:32")},
            {"material", 3,
             kennung + QStringLiteral("0:12 0:265!-38 0:199 0:202 0:0 ") + uhr + QStringLiteral(" 0:231")},
            {"conductivity", 4, kennung + zweiter + zweikanalig},
            {"pressure", 6, kennung + QStringLiteral("0:12 0:265!-38 0:199 0:202 0:0 ") + uhr},
            {"pH", 7, kennung + zweiter + zweikanalig + QStringLiteral("!-40")},
        };
        // Each family gets two rows: a fresh window, and one reused after address 6 for moisture
        // or after address 2 for the others.
        for (const auto& f : familien) {
            QTest::addRow("%s", f.name) << f.adresse << 0 << f.anfragen;
            const int vorher = f.adresse == 2 ? 6 : 2;
            QTest::addRow("%s after %d", f.name, vorher) << f.adresse << vorher << f.anfragen;
        }
    }
    void loadAsksWhatItAlwaysAskedAndShowsTheWindowOnce() {
        QFETCH(int, adresse);
        QFETCH(int, vorher);
        QFETCH(QString, anfragen);
        WindowBench bench;
        BaueDemobus(bench.sim.bus);
        bench.sim.bus.movingValues = false;
        if (vorher)
            QVERIFY(bench.Oeffne(vorher)->Entladen());
        // The port is opened and logging turned on, then the log is cleared, so it holds only the
        // requests of the load below.
        bench.sim.bus.KLOpenCom(PortNummer, 4800, 8);
        bench.sim.bus.logRequests = true;
        bench.sim.bus.clearLog();
        // What of the window the user could see at each request of its load.
        QMdiArea* bereich = bench.mdi->Arbeitsbereich();
        QList<QRect> gesehen;
        // At each request of the load, this records the geometry of every sub-window that is
        // visible and overlaps the viewport.
        bench.sim.bus.onRequest = [&](const SimBus::LogEntry&) {
            for (QMdiSubWindow* s : bereich->subWindowList()) {
                if (s->isVisible() && s->geometry().intersects(bereich->viewport()->rect()))
                    gesehen << s->geometry();
            }
        };
        frm_KDX* w = bench.Oeffne(adresse, QStringLiteral("Address %1").arg(adresse));
        // The hook is removed so that later requests do not add geometries.
        bench.sim.bus.onRequest = {};
        QVERIFY(w);
        // The whole request sequence, statuses included, must equal the expected string.
        QCOMPARE(Anfragen(bench.sim.bus.log(), adresse), anfragen);
        // The window appears once, at its final size and place, inside the workspace.
        QVERIFY(w->isVisible());
        QVERIFY2(bereich->viewport()->rect().contains(w->geometry()),
                 qPrintable(
                     QStringLiteral("%1,%2 %3x%4").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())));
        // Every geometry seen during the load must equal the final one, so the window is never
        // visible at another size or place. If it was never visible during the load, the list is
        // empty and the check passes.
        for (const QRect& r : gesehen)
            QCOMPARE(r, w->geometry());
        QVERIFY(bench.messages.messages.isEmpty());
    }
};

QTEST_MAIN(PagesOnDemandTest)
#include "tst_pagesondemand.moc"
