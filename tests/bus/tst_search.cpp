// The instrument search dialog: scan, list, opening of the ticked instruments, kept list.
#include "../window/WindowTestSupport.h"

#include "base/Einstellungen.h"
#include "base/Product.h"
#include "bus/KoralinDeklarationen.h"
#include "bus/RequestCodes.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
// Builds the list entry as the dialog and the window titles show it: text 2, the address padded to
// two digits, then the type text; address 1 gives " 01 ".
QString Eintrag(int adresse, quint32 id) {
    return TextFor(2) + QStringLiteral(" %1 ").arg(adresse, 2, 10, QLatin1Char('0')) +
           TypText(static_cast<qint32>(id));
}

// Counts the instrument windows still open; slot 0 of KDXZustand is skipped, so only indices from
// 1 up are counted as windows.
int OffeneFenster() {
    int n = 0;
    for (int i = 1; i < KDXZustand.size(); ++i) {
        if (!KDXZustand[i].Geschlossen)
            ++n;
    }
    return n;
}

// Loads the dialog and runs its first showing up to the list.
frm_KDXOeffnen* Suche(WindowBench& bench) {
    // Aktivierung runs the first showing's scan, and Geladen() then gives the dialog, or null when
    // that showing unloaded it again, as happens when nothing is found.
    frm_KDXOeffnen* dialog = frm_KDXOeffnen::Laden(bench.mdi.get());
    dialog->Aktivierung();
    return frm_KDXOeffnen::Geladen();
}
} // namespace

class tst_Search : public QObject {
    Q_OBJECT
private slots:
    void listsInstrumentsInScanOrder() {
        WindowBench bench;
        // Address 12 is added before address 1, yet the list puts 1 first, so the order follows
        // the address and not the order of adding.
        bench.Instrument(12, 0x32800001);
        SimInstrument& eins = bench.Instrument(1, 0x92500001);
        eins.channels.append(SimChannel{}); // its second channel answers at 2 and is not listed
        // These three participants at addresses 20 to 22 are not counted: GefundeneGeraete stays 2
        // and there is no third box.
        bench.sim.bus.extraParticipants = {{0x82500001u, 20}, {0xA2500001u, 21}, {0x12500001u, 22}};
        frm_KDXOeffnen* dialog = Suche(bench);
        QVERIFY(dialog);
        QVERIFY(SucheAktiv);
        QCOMPARE(GefundeneGeraete, 2);
        QCOMPARE(dialog->AnzahlKontrollkaestchen, 2);
        QCOMPARE(dialog->chk_KDX(1)->text(), Eintrag(1, 0x92500001));
        QVERIFY(dialog->chk_KDX(1)->text().contains(QStringLiteral(" 01 ")));
        QCOMPARE(dialog->chk_KDX(2)->text(), Eintrag(12, 0x32800001));
        QVERIFY(dialog->chk_KDX(1)->isChecked() && dialog->chk_KDX(2)->isChecked());
        QVERIFY(!dialog->chk_KDX(3));
        // The box can also be reached through its object name "chk_KDX(2)", which Control looks
        // up.
        QCOMPARE(Control<QCheckBox>(dialog, QStringLiteral("chk_KDX(2)")), dialog->chk_KDX(2));
        QVERIFY(dialog->btn_Ok->isEnabled());
        QVERIFY(!dialog->pic_Wait->isVisible());
        // After the scan the port stays open and marked busy, ready for OK.
        QVERIFY(SchnittstelleBelegt);
        QCOMPARE(dialog->windowTitle(), TextFor(3));
        QCOMPARE(dialog->btn_Suchen->text(), TextFor(219));
        QVERIFY(bench.messages.messages.isEmpty());
    }

    void waitLineNamesThePort() {
        WindowBench bench;
        bench.Instrument(1);
        frm_KDXOeffnen* ohne = Suche(bench);
        // With no stored name, the wait line ends in the bare port number.
        QCOMPARE(ohne->lbl_Wait->text(), TextFor(22) + QStringLiteral("1"));
        SpeicherePortname(1, QStringLiteral("Labor links"));
        // A rescan rebuilds the wait line, now with ": ", a line break and the stored port name.
        ohne->SucheGeraete();
        QCOMPARE(ohne->lbl_Wait->text(), TextFor(22) + QStringLiteral("1: \nLabor links"));
    }

    void okOpensTickedInstrumentsOnly() {
        WindowBench bench;
        bench.Instrument(1);
        bench.Instrument(12, 0x32800001);
        frm_KDXOeffnen* dialog = Suche(bench);
        dialog->chk_KDX(1)->setChecked(false);
        dialog->btn_Ok_Click();
        QCOMPARE(OffeneFenster(), 1);
        // The first window that opens takes slot 1 of KDXFenster; here that is the window for
        // address 12.
        auto* w = dynamic_cast<frm_KDX*>(KDXFenster[1]);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), Eintrag(12, 0x32800001));
        QCOMPARE(w->Basisadresse(), 12);
        // No identity request went to address 1, so an unticked instrument is not even probed.
        QCOMPARE(bench.sim.bus.requestsTo(1, Anfrage::Kennung).size(), 0);
        QVERIFY(!SucheAktiv);
        // The dialog stays loaded but hidden while the interface is in use.
        QCOMPARE(frm_KDXOeffnen::Geladen(), dialog);
        QVERIFY(!dialog->isVisible());
        QVERIFY(bench.sim.bus.isOpen());
    }

    // What the user clicks while the chosen instruments open is dropped, not delivered once the
    // windows are there.
    void inputWhileOpeningIsDropped() {
        WindowBench bench;
        bench.Instrument(1);
        bench.Instrument(12, 0x32800001);
        frm_KDXOeffnen* dialog = Suche(bench);
        auto* knopf = new QPushButton(QStringLiteral("other"), bench.mdi.get());
        knopf->show();
        int klicks = 0;
        connect(knopf, &QPushButton::clicked, [&] { ++klicks; });
        bool geposted = false;
        // The hook runs on each bus request. At the first identity request of the opening, it
        // posts one press and one release at the centre of the other button, and geposted keeps
        // this to a single time.
        bench.sim.bus.onRequest = [&](const SimBus::LogEntry& e) {
            if (geposted || e.code != Anfrage::Kennung)
                return;
            geposted = true;
            const QPoint mitte = knopf->rect().center();
            for (const auto art : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
                QCoreApplication::postEvent(
                    knopf, new QMouseEvent(art, mitte, knopf->mapToGlobal(mitte), Qt::LeftButton,
                                           art == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                           Qt::NoModifier));
        };
        dialog->btn_Ok_Click();
        // The hook is cleared before the queued events are delivered, so it cannot post again;
        // klicks staying 0 afterwards shows the posted clicks were dropped.
        bench.sim.bus.onRequest = nullptr;
        QCoreApplication::processEvents();
        QVERIFY(geposted);
        QCOMPARE(OffeneFenster(), 2);
        QCOMPARE(klicks, 0);
    }

    void secondShowingListsAtOnceAndFocusesOpenWindows() {
        WindowBench bench;
        bench.Instrument(1);
        bench.Instrument(12, 0x32800001);
        frm_KDXOeffnen* dialog = Suche(bench);
        dialog->chk_KDX(2)->setChecked(false);
        dialog->btn_Ok_Click();
        QCOMPARE(OffeneFenster(), 1);
        frm_KDX* erstes = dynamic_cast<frm_KDX*>(KDXFenster[1]);

        // A scan now would fail with a message.
        bench.sim.bus.sysinitStatus = -10;
        // openCalls is remembered so the later comparison shows whether the port was opened again.
        const int oeffnungen = bench.sim.bus.openCalls;
        frm_KDXOeffnen* wieder = frm_KDXOeffnen::Laden(bench.mdi.get());
        QCOMPARE(wieder, dialog);
        // Aktivierung returns true, and no message appears despite the failing sysinitStatus, so
        // this showing ran no scan.
        QVERIFY(wieder->Aktivierung());
        // Not loaded again: the timer goes on polling the open window meanwhile.
        QVERIFY(!SucheAktiv);
        // The first showing's list comes back with both boxes ticked, including the instrument
        // whose window is already open.
        QCOMPARE(wieder->AnzahlKontrollkaestchen, 2);
        QVERIFY(wieder->chk_KDX(1)->isChecked() && wieder->chk_KDX(2)->isChecked());
        QCOMPARE(bench.sim.bus.openCalls, oeffnungen);
        QVERIFY(bench.messages.messages.isEmpty());

        bench.sim.bus.clearLog();
        wieder->btn_Ok_Click();
        QCOMPARE(OffeneFenster(), 2);
        // There are still three slots, slot 0 and the two windows, so the instrument that was
        // already open got no second entry.
        QCOMPARE(KDXZustand.size(), 3);
        // No presence check and no second window for the open instrument.
        QCOMPARE(bench.sim.bus.requestsTo(1, Anfrage::Kennung).size(), 0);
        erstes->Aktivieren();
        // Activating the first window makes it the MDI area's active subwindow.
        QCOMPARE(bench.mdi->Arbeitsbereich()->activeSubWindow(), erstes);
    }

    void checkedOpenWindowGetsTheFocus() {
        WindowBench bench;
        bench.Instrument(1);
        bench.Instrument(12);
        frm_KDXOeffnen* dialog = Suche(bench);
        dialog->btn_Ok_Click();
        frm_KDX* erstes = dynamic_cast<frm_KDX*>(KDXFenster[1]);
        // After the first OK, the window opened last, for address 12, holds the focus.
        QCOMPARE(bench.mdi->Arbeitsbereich()->activeSubWindow(), KDXFenster[2]->Unterfenster());
        frm_KDXOeffnen::Laden(bench.mdi.get())->Aktivierung();
        dialog->chk_KDX(2)->setChecked(false);
        // Only address 1 is ticked this time and its window is already open, so OK gives that
        // window the focus instead of opening another.
        dialog->btn_Ok_Click();
        QCOMPARE(bench.mdi->Arbeitsbereich()->activeSubWindow(), erstes);
        QCOMPARE(KDXZustand.size(), 3);
    }

    void instrumentGoneOnOk() {
        WindowBench bench;
        bench.Instrument(1);
        bench.Instrument(12);
        frm_KDXOeffnen* dialog = Suche(bench);
        // Address 12 stops answering between the scan and OK, so its presence check fails while
        // address 1 still opens.
        bench.sim.bus.instrumentAtBase(12)->answering = false;
        dialog->btn_Ok_Click();
        // The message joins text 729 and the entry; the entry uses the id 0x32500000, which is the
        // id the bench gives here.
        QCOMPARE(bench.messages.texts(),
                 QStringList{TextFor(729) + QStringLiteral(": ") + Eintrag(12, 0x32500000)});
        QCOMPARE(bench.messages.messages[0].title, Produktname());
        QCOMPARE(bench.messages.messages[0].icon, MeldungSymbol::Information);
        QCOMPARE(OffeneFenster(), 1);
        // The window that opened keeps the port.
        QVERIFY(bench.sim.bus.isOpen());
        QVERIFY(SchnittstelleBelegt);
        // The dialog stays loaded, as it does after an OK that succeeds.
        QCOMPARE(frm_KDXOeffnen::Geladen(), dialog);
    }

    void nothingAnswersOnOk() {
        WindowBench bench;
        bench.Instrument(1);
        frm_KDXOeffnen* dialog = Suche(bench);
        bench.sim.bus.instrumentAtBase(1)->answering = false;
        // With the only ticked instrument silent, no window opens; the port is closed, the dialog
        // is unloaded and the search ends.
        dialog->btn_Ok_Click();
        QCOMPARE(bench.messages.messages.size(), 1);
        QCOMPARE(OffeneFenster(), 0);
        QVERIFY(!bench.sim.bus.isOpen());
        QVERIFY(!frm_KDXOeffnen::Geladen());
        QVERIFY(!SucheAktiv);
    }

    void otherStatusOnOk() {
        WindowBench bench;
        // Forcing status -38 on the identity request gives an error other than no answer, and the
        // message joins the entry and the library's error text.
        bench.Instrument(1).forcedStatus[Anfrage::Kennung] = -38;
        frm_KDXOeffnen* dialog = Suche(bench);
        dialog->btn_Ok_Click();
        QCOMPARE(bench.messages.texts(),
                 QStringList{Eintrag(1, 0x32500000) + QStringLiteral(": ") + FehlerText(-38)});
        QCOMPARE(OffeneFenster(), 0);
    }

    void addressZeroIsNotOpened() {
        WindowBench bench;
        bench.Instrument(0);
        frm_KDXOeffnen* dialog = Suche(bench);
        // An instrument at address 0 is found and counted like any other.
        QCOMPARE(GefundeneGeraete, 1);
        dialog->btn_Ok_Click();
        // OK refuses address 0 with text 560 as a warning whose title is the entry, and it opens
        // no window.
        QCOMPARE(bench.messages.texts(), QStringList{TextFor(560)});
        QCOMPARE(bench.messages.messages[0].title, Eintrag(0, 0x32500000));
        QCOMPARE(bench.messages.messages[0].icon, MeldungSymbol::Ausruf);
        QCOMPARE(OffeneFenster(), 0);
        // Checks that text 560 exists, so the message compared above is a real text.
        QVERIFY(TextVorhanden(560));
    }

    void portDoesNotOpen() {
        WindowBench bench;
        bench.Instrument(1);
        // Opening port 1 fails with status -9 during the first showing's scan.
        bench.sim.bus.openStatusByPort[1] = -9;
        frm_KDXOeffnen* dialog = Suche(bench);
        QVERIFY(dialog);
        QCOMPARE(bench.messages.texts(),
                 QStringList{TextFor(718) + QStringLiteral(": ") + FehlerText(static_cast<qint16>(-9))});
        QCOMPARE(bench.messages.messages[0].title, TextFor(3));
        QCOMPARE(bench.messages.messages[0].icon, MeldungSymbol::Fehler);
        // After the port failure the found count is negative, and the dialog stays with no boxes
        // and OK disabled.
        QVERIFY(GefundeneGeraete < 0);
        QCOMPARE(dialog->AnzahlKontrollkaestchen, 0);
        QVERIFY(!dialog->btn_Ok->isEnabled());

        // Cancel, and a later showing does not scan by itself.
        dialog->btn_Cancel_Click();
        QVERIFY(!frm_KDXOeffnen::Geladen());
        QVERIFY(!SucheAktiv);
        const int oeffnungen = bench.sim.bus.openCalls;
        frm_KDXOeffnen* neu = Suche(bench);
        QVERIFY(neu);
        // openCalls is unchanged, so the showing after a port failure neither opens the port nor
        // scans.
        QCOMPARE(bench.sim.bus.openCalls, oeffnungen);
        // New Search with the port back.
        bench.sim.bus.openStatusByPort.clear();
        // A click on Search scans again and, with the port back, finds the instrument.
        neu->btn_Suchen->click();
        QCOMPARE(GefundeneGeraete, 1);
        QVERIFY(neu->btn_Ok->isEnabled());
    }

    // The modal showings after "interface not available": the dialog keeps the size it had while
    // it searched and its captions, and offers no OK with nothing listed; the next showing does
    // not scan.
    void failedPortKeepsTheDialogWithoutOk() {
        WindowBench bench;
        bench.Instrument(1);
        bench.sim.bus.openStatusByPort[1] = -9;
        QSize beimSuchen;
        // Each bus request records the size of the active modal dialog, which gives its size while
        // it scans.
        bench.sim.bus.onRequest = [&](const SimBus::LogEntry&) {
            if (auto* dialog = qobject_cast<frm_KDXOeffnen*>(QApplication::activeModalWidget()))
                beimSuchen = dialog->size();
        };
        struct Gesehen {
            QSize groesse;
            QString titel;
            QStringList knoepfe;
            bool ok = true;
            bool wartet = true;
        };
        QList<Gesehen> gesehen;
        QTimer schauen;
        // Runs every 5 ms, records what the modal dialog shows and cancels it, which ends that
        // modal showing so ZeigeSuchdialog returns.
        QObject::connect(&schauen, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<frm_KDXOeffnen*>(QApplication::activeModalWidget());
            // The first showing is looked at once its scan has ended with the port's message (a
            // slow machine may fire this timer while the scan still runs).
            if (!dialog || (gesehen.isEmpty() && bench.messages.texts().isEmpty()))
                return;
            gesehen.append({dialog->size(),
                            dialog->windowTitle(),
                            {dialog->btn_Suchen->text(), dialog->btn_Ok->text(), dialog->btn_Cancel->text()},
                            dialog->btn_Ok->isEnabled(),
                            dialog->pic_Wait->isVisible()});
            dialog->btn_Cancel->click();
        });
        schauen.start(5);
        // In the first showing the port fails, and the dialog waits without OK until the timer
        // cancels it.
        bench.mdi->ZeigeSuchdialog();
        QCOMPARE(bench.messages.texts(),
                 QStringList{TextFor(718) + QStringLiteral(": ") + FehlerText(static_cast<qint16>(-9))});
        const int oeffnungen = bench.sim.bus.openCalls;
        bench.sim.bus.openStatusByPort.clear();
        // The second showing runs with the port back; the unchanged openCalls below shows it did
        // not scan.
        bench.mdi->ZeigeSuchdialog();
        bench.sim.bus.onRequest = nullptr;
        QCOMPARE(bench.sim.bus.openCalls, oeffnungen);
        QCOMPARE(gesehen.size(), 2);

        const QStringList knoepfe{TextFor(219), TextFor(200), TextFor(201)};
        QVERIFY(beimSuchen.isValid());
        QFont fett = QApplication::font();
        fett.setBold(true);
        for (const Gesehen& g : gesehen) {
            QCOMPARE(g.groesse, beimSuchen);
            // The width must exceed text 3 in the bold application font plus 64 pixels, so the
            // caption fits.
            QVERIFY(g.groesse.width() > QFontMetrics(fett).horizontalAdvance(TextFor(3)) + 64);
            QCOMPARE(g.titel, TextFor(3));
            QCOMPARE(g.knoepfe, knoepfe);
            QVERIFY(!g.ok);
            QVERIFY(!g.wartet);
        }
    }

    void scanError() {
        WindowBench bench;
        bench.Instrument(1);
        // A sysinit status of -10 makes the scan itself fail.
        bench.sim.bus.sysinitStatus = -10;
        frm_KDXOeffnen* dialog = Suche(bench);
        QVERIFY(dialog);
        QCOMPARE(bench.messages.texts(), QStringList{FehlerText(-10)});
        QCOMPARE(bench.messages.messages[0].icon, MeldungSymbol::Information);
        // The failed scan's status is kept as the found count, and the dialog stays loaded.
        QCOMPARE(GefundeneGeraete, -10);
    }

    void nothingFound() {
        WindowBench bench;
        // Only an extra participant answers, and such participants are not listed, so the scan
        // finds nothing.
        bench.sim.bus.extraParticipants = {{0x82500001u, 3}};
        // With nothing found, the first showing shows text 710, closes the port, ends the search
        // and unloads the dialog, so Suche returns null.
        QVERIFY(!Suche(bench));
        QCOMPARE(bench.messages.texts(), QStringList{TextFor(710)});
        QCOMPARE(bench.messages.messages[0].title, TextFor(3));
        QVERIFY(!bench.sim.bus.isOpen());
        QVERIFY(!SucheAktiv);
        QCOMPARE(GefundeneGeraete, 0);
    }

    void nothingFoundKeepsPortOfOpenWindows() {
        WindowBench bench;
        bench.Instrument(1);
        Suche(bench)->btn_Ok_Click();
        QCOMPARE(OffeneFenster(), 1);
        frm_KDXOeffnen* dialog = frm_KDXOeffnen::Laden(bench.mdi.get());
        QVERIFY(dialog->Aktivierung());
        // With sysinitStatus 0 the rescan is expected to find nothing; text 710 follows and the
        // dialog is unloaded, but the port stays open for the open window.
        bench.sim.bus.sysinitStatus = 0;
        dialog->SucheGeraete();
        QCOMPARE(bench.messages.texts(), QStringList{TextFor(710)});
        QVERIFY(bench.sim.bus.isOpen());
        QVERIFY(!frm_KDXOeffnen::Geladen());
    }

    void cancelClosesUnusedPort() {
        WindowBench bench;
        bench.Instrument(1);
        frm_KDXOeffnen* dialog = Suche(bench);
        QVERIFY(bench.sim.bus.isOpen());
        dialog->btn_Cancel_Click();
        // With no window using the port, cancel closes it, unloads the dialog and ends the search.
        QVERIFY(!bench.sim.bus.isOpen());
        QVERIFY(!frm_KDXOeffnen::Geladen());
        QVERIFY(!SucheAktiv);
        QCOMPARE(GefundeneGeraete, 1); // the list is kept for the next showing
    }

    // The first showing puts the dialog with its "searching" panel on the screen before the scan;
    // a click made during the scan is dropped, not run afterwards.
    void firstSearchShowsTheDialogBeforeScanning() {
        WindowBench bench;
        bench.Instrument(1);
        SpeicherePortname(1, QStringLiteral("Labor links"));
        bool gezeigt = false;
        int geklickt = 0;
        // At the first logged request the modal dialog must already be visible with its wait
        // picture and the named wait line; a synchronous click on Search made there must not reach
        // the button.
        bench.sim.bus.onRequest = [&](const SimBus::LogEntry&) {
            // The first request of the search (the port's speed probe).
            if (bench.sim.bus.log().size() > 1)
                return;
            auto* dialog = qobject_cast<frm_KDXOeffnen*>(QApplication::activeModalWidget());
            gezeigt = dialog && dialog->isVisible() && dialog->pic_Wait->isVisible() &&
                      dialog->lbl_Wait->text() == TextFor(22) + QStringLiteral("1: \nLabor links");
            if (dialog) {
                QObject::connect(dialog->btn_Suchen, &QPushButton::clicked, [&] { ++geklickt; });
                QTest::mouseClick(dialog->btn_Suchen, Qt::LeftButton);
            }
        };
        QTimer ok;
        // Cancels once OK is enabled, that is after the scan has listed something, so the modal
        // ZeigeSuchdialog returns.
        QObject::connect(&ok, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<frm_KDXOeffnen*>(QApplication::activeModalWidget());
            if (dialog && dialog->btn_Ok->isEnabled())
                dialog->btn_Cancel->click();
        });
        ok.start(5);
        bench.mdi->ZeigeSuchdialog();
        bench.sim.bus.onRequest = nullptr;
        QVERIFY(gezeigt);
        QCOMPARE(geklickt, 0);
        // The scan went on to its end and found the one instrument.
        QCOMPARE(GefundeneGeraete, 1);
    }

    void modalShowingThroughTheMenu() {
        WindowBench bench;
        bench.Instrument(1);
        bool geklickt = false;
        // OK once the list is there (the first showing scans inside the shown dialog).
        QTimer warten;
        QObject::connect(&warten, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<frm_KDXOeffnen*>(QApplication::activeModalWidget());
            // geklickt makes sure OK is clicked only once, even if the timer fires again before
            // the dialog closes.
            if (dialog && dialog->btn_Ok->isEnabled() && !geklickt) {
                geklickt = true;
                QTest::mouseClick(dialog->btn_Ok, Qt::LeftButton);
            }
        });
        warten.start(5);
        bench.mdi->ZeigeSuchdialog();
        QVERIFY(geklickt);
        QCOMPARE(OffeneFenster(), 1);
        QVERIFY(!SucheAktiv);
        // The opened window's subwindow is visible once the modal showing has returned.
        QVERIFY(KDXFenster[1]->Unterfenster()->isVisible());
    }
};

QTEST_MAIN(tst_Search)
#include "tst_search.moc"
