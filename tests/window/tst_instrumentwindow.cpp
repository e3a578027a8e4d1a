// The instrument window: load sequence, identification, pages, measurements, menus, closing.
#include "WindowTestSupport.h"

#include "base/Einstellungen.h"
#include "base/Globales.h"
#include "base/Product.h"
#include "bus/KoralinDeklarationen.h"
#include "bus/RequestCodes.h"
#include "window/ClockPanel.h"
#include "window/MeasurementsPanel.h"
#include "window/model/FamilyTable.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {
// Joins the indices of the visible tabs into one string, so tabs 0, 4 and 8 visible give "048";
// the result reads unambiguously only while every index stays a single digit.
QString Seiten(frm_KDX* w) {
    QString s;
    for (int k = 0; k < w->Register->count(); ++k) {
        if (w->Register->isTabVisible(k))
            s += QString::number(k);
    }
    return s;
}

// Reads the text of one cell of the measurements grid by row and column, both counted from 0.
QString Zelle(frm_KDX* w, int zeile, int spalte) {
    QTableWidgetItem* item = w->pic_Messungen->grd_Messungen->item(zeile, spalte);
    // A cell with no item gives an empty string, so a missing cell fails the comparison instead of
    // dereferencing null.
    return item ? item->text() : QString();
}
} // namespace

// Drives the instrument window through a WindowBench with simulated instruments on a simulated
// bus, checking the window's widgets, the requests in the bus log and the messages shown.
class tst_InstrumentWindow : public QObject {
    Q_OBJECT
private slots:
    void pagesByFamily_data() {
        QTest::addColumn<quint32>("id");
        QTest::addColumn<double>("version");
        QTest::addColumn<bool>("identifiers");
        QTest::addColumn<QString>("pages");

        // The version is given in tenths, as typeLine shows with 13.0 shown as V1.3, so 19.0 is
        // v1.9 and 20.0 is v2.0; for this family page 1 is expected only below 2.0.
        QTest::newRow("925 v1.9") << 0x92500001u << 19.0 << false << "0148";
        QTest::newRow("925 v2.0") << 0x92500001u << 20.0 << false << "048";
        QTest::newRow("328") << 0x32800001u << 15.0 << false << "02348";
        QTest::newRow("327") << 0x32700001u << 15.0 << false << "0348";
        QTest::newRow("344") << 0x34400001u << 15.0 << false << "0468";
        QTest::newRow("337") << 0x33700001u << 15.0 << false << "0468";
        // Of all these rows, only this one expects page 5, and only this one sets the identifier
        // count in the test below.
        QTest::newRow("441 with identifiers") << 0x44100001u << 15.0 << true << "04578";
        QTest::newRow("unknown family") << 0x33300001u << 15.0 << false << "048";
    }
    void pagesByFamily() {
        QFETCH(quint32, id);
        QFETCH(double, version);
        QFETCH(bool, identifiers);
        QFETCH(QString, pages);
        WindowBench bench;
        SimInstrument& i = bench.Instrument(5, id, version);
        // Only the identifiers row gives the instrument a logger identifier count; every other row
        // leaves it at the bench default.
        if (identifiers)
            i.loggerIdCount = 4;
        frm_KDX* w = bench.Oeffne(5);
        QVERIFY(w);
        QCOMPARE(Seiten(w), pages);
        // The tab texts are checked for tabs 0 and 6 whatever the family, so they are set even on
        // tabs that end up hidden.
        QCOMPARE(w->Register->tabText(0), TextFor(933));
        QCOMPARE(w->Register->tabText(6), TextFor(782));
        QCOMPARE(w->Register->currentIndex(), 0);
        QVERIFY(bench.messages.messages.isEmpty());
        // The global loading flag must be cleared again once the load is done, whichever pages
        // were built.
        QVERIFY(!FensterLaedt);
    }

    void calibrationGridColumns() {
        WindowBench bench;
        // Two windows of different families, one at 5 and one at 9, so their calibration grids can
        // be compared side by side.
        bench.Instrument(5, 0x34400001);
        bench.Instrument(9, 0x33700001);
        frm_KDX* leitfaehigkeit = bench.Oeffne(5);
        frm_KDX* ph = bench.Oeffne(9);
        QTableWidget* grid = Control<QTableWidget>(leitfaehigkeit, QStringLiteral("grd_KalData"));
        QVERIFY(grid);
        QCOMPARE(grid->columnCount(), 4);
        QCOMPARE(grid->horizontalHeaderItem(2)->text(), TextFor(794));
        QCOMPARE(grid->horizontalHeaderItem(3)->text(), TextFor(795));
        // 2000 and 1450 twips, wider where the heading needs it.
        const QFontMetrics kopf(grid->horizontalHeader()->font());
        // With 15 twips to the pixel, 2000 twips give 2000 / 15 = 133 pixels in integer division,
        // unless the heading needs more.
        QCOMPARE(grid->columnWidth(2), qMax(2000 / 15, kopf.horizontalAdvance(TextFor(794)) + 17));
        // Here 1450 / 15 = 96 in integer division, plus one gives 97 pixels, again unless the
        // heading needs more.
        QCOMPARE(grid->columnWidth(3), qMax(1450 / 15 + 1, kopf.horizontalAdvance(TextFor(795)) + 17));
        QTableWidget* phGrid = Control<QTableWidget>(ph, QStringLiteral("grd_KalData"));
        // The second family's grid has six columns, and its third heading comes from a different
        // text code than the first grid's.
        QCOMPARE(phGrid->columnCount(), 6);
        QCOMPARE(phGrid->horizontalHeaderItem(2)->text(), TextFor(785));
    }

    void identifierRequestFailsHidesPage5() {
        WindowBench bench;
        SimInstrument& i = bench.Instrument(5);
        i.loggerIdCount = 4;
        // Only the identifier count is refused, with status -38; this hides page 5 and leaves the
        // pages of the instrument, the alarms and the corrections in place.
        i.forcedStatus[Anfrage::LoggerIdAnzahl] = -38;
        frm_KDX* w = bench.Oeffne(5);
        QVERIFY(!w->Register->isTabVisible(Seite::LoggerIds));
        QVERIFY(w->Register->isTabVisible(Seite::Instrument));
        QVERIFY(w->Register->isTabVisible(Seite::Alarm));
        QVERIFY(w->Register->isTabVisible(Seite::Weiteres));
    }

    void typeLine() {
        WindowBench bench;
        // The identity 0x32512AB0 and version 13.0 are expected to appear as "#32512AB0" in
        // upper-case hex and as "V1.3".
        bench.Instrument(5, 0x32512AB0, 13.0);
        frm_KDX* w = bench.Oeffne(5);
        const QString typ = TypText(static_cast<qint32>(0x32512AB0));
        QCOMPARE(w->lbl_Typ->text(), typ + QStringLiteral(" #32512AB0 V1.3"));
        QCOMPARE(w->felder.GeraeteID, static_cast<qint32>(0x32512AB0));

        // Under this product name the type line leaves out the identity and shows only the type
        // and the version.
        SetzeProduktname(QStringLiteral("NPXKonfig"));
        frm_KDX* npx = bench.Oeffne(5, QStringLiteral("again"));
        // The product name is set back before the comparison; the label keeps the text it got when
        // the window was loaded, so the comparison still sees the NPX form.
        SetzeProduktname(QStringLiteral("KDXKonfig"));
        QCOMPARE(npx->lbl_Typ->text(), typ + QStringLiteral(" V1.3"));
    }

    void zeroChannelsCountAsOne() {
        WindowBench bench;
        SimInstrument& i = bench.Instrument(5);
        // An instrument that reports zero channels is treated as having one: one row in the grid
        // and exactly one value request at its base address.
        i.reportedChannels = 0;
        frm_KDX* w = bench.Oeffne(5);
        QCOMPARE(w->felder.Kanalzahl, 1);
        QCOMPARE(w->pic_Messungen->grd_Messungen->rowCount(), 1);
        QCOMPARE(bench.sim.bus.requestsTo(5, Anfrage::Messwert).size(), 1);
    }

    // The second channel is addressed at base + 1, here 5 + 1 = 6, and each of its read requests
    // must go there.
    void twoChannelsReadAtBasePlusOne() {
        WindowBench bench;
        SimInstrument& i = bench.Instrument(5);
        SimChannel zweiter;
        zweiter.kindCode = 2;
        zweiter.unitCode = 3;
        zweiter.value = 42.25;
        zweiter.decimals = 2;
        i.channels.append(zweiter);
        frm_KDX* w = bench.Oeffne(5);
        QCOMPARE(w->pic_Messungen->grd_Messungen->rowCount(), 2);
        QCOMPARE(Zelle(w, 0, 0), QStringLiteral("1"));
        QCOMPARE(Zelle(w, 1, 0), QStringLiteral("2"));
        QCOMPARE(Zelle(w, 1, 1), MessartText(2));
        // The value is formatted in the current locale with the channel's two decimals, followed
        // by a space and the unit text.
        QCOMPARE(Zelle(w, 1, 2), QLocale().toString(42.25, 'f', 2) + QLatin1Char(' ') + EinheitText(3));
        for (int code :
             {Anfrage::Nachkommastellen, Anfrage::BereichAnfang, Anfrage::Messart, Anfrage::Messwert})
            QVERIFY2(!bench.sim.bus.requestsTo(6, code).isEmpty(), qPrintable(QString::number(code)));
        // The range of channel 2 must read 0..100 with the channel's two decimals, followed by the
        // unit.
        QCOMPARE(w->Messbereich(2), FormatNachkomma(0, 2) + QStringLiteral("..") + FormatNachkomma(100, 2) +
                                        QLatin1Char(' ') + EinheitText(3));
    }

    void valueTexts_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("expected");
        // German numbers, English texts (the library's at offset 4096).
        QTest::newRow("19999 is a number") << 19999.0 << 0 << QStringLiteral("19999,0 °C");
        // 20000 is shown as a text instead of a number, while 19999 one below it is still a number
        // with one decimal.
        QTest::newRow("20000 is an error value") << 20000.0 << 0 << QStringLiteral("overrange");
        QTest::newRow("-38 shows the prefix") << 12.0 << -38 << QStringLiteral("Error -38");
        // Status -36 does not hide the value: 12.345 is shown rounded to one decimal as "12,3".
        QTest::newRow("-36 shows the value") << 12.345 << -36 << QStringLiteral("12,3 °C");
    }
    void valueTexts() {
        QFETCH(double, value);
        QFETCH(int, status);
        QFETCH(QString, expected);
        // The German locale is set for the row so the expected texts carry a decimal comma.
        LocaleGuard deutsch{QLocale(QLocale::German, QLocale::Germany)};
        WindowBench bench;
        SimInstrument& i = bench.Instrument(5);
        i.channels[0].value = value;
        i.channels[0].valueStatus = static_cast<qint16>(status);
        frm_KDX* w = bench.Oeffne(5);
        QCOMPARE(Zelle(w, 0, 2), expected);
    }

    void refreshShrinksValueColumn() {
        WindowBench bench;
        SimInstrument& i = bench.Instrument(5);
        // The long error text shown for 20000 widens the value column at load, so the refresh
        // below has room to shrink it.
        i.channels[0].value = 20000.0; // a long error text
        frm_KDX* w = bench.Oeffne(5);
        const int breit = w->pic_Messungen->grd_Messungen->columnWidth(2);
        bench.sim.bus.instrumentAtBase(5)->channels[0].value = 1.0;
        bench.sim.bus.clearLog();
        QTest::mouseClick(w->pic_Messungen->btn_Aktualisieren, Qt::LeftButton);
        // After the value changes to 1.0 the refresh must narrow the column again, not keep the
        // widest width it has seen.
        QVERIFY(w->pic_Messungen->grd_Messungen->columnWidth(2) < breit);
        QCOMPARE(bench.sim.bus.requestsTo(5, Anfrage::Messwert).size(), 1);
        // The refresh button must stay visible after it has been used.
        QVERIFY(w->pic_Messungen->btn_Aktualisieren->isVisibleTo(w));
    }

    void refreshFindsInstrumentGone() {
        WindowBench bench;
        bench.Instrument(5);
        frm_KDX* w = bench.Oeffne(5, QStringLiteral("caption of 5"));
        bench.sim.bus.instrumentAtBase(5)->answering = false;
        // A refresh that gets no answer returns false, resets the base address to 0 and shows one
        // message under the window's caption.
        QVERIFY(!w->LeseMesswerte());
        QCOMPARE(w->felder.Basisadresse, 0);
        QCOMPARE(bench.messages.messages.size(), 1);
        QCOMPARE(bench.messages.messages[0].text, TextFor(703));
        QCOMPARE(bench.messages.messages[0].title, QStringLiteral("caption of 5"));
        // The window stays; the timer hides its clock from now on.
        QVERIFY(w->isVisible());
        // Reading the clock still reports success once the instrument is gone, but the clock panel
        // is hidden.
        QVERIFY(w->LeseEchtzeit());
        QVERIFY(!w->pic_Echtzeit->isVisibleTo(w));
    }

    // Refresh judges only the value's status: kind and unit requests that get no answer are asked
    // all the same; -23 on the value is the lost instrument, -22 there is shown in the grid.
    void refreshJudgesOnlyTheValue_data() {
        // One row per status the simulated instrument returns once it stops answering.
        QTest::addColumn<int>("status");
        QTest::newRow("-23") << -23;
        QTest::newRow("-22") << -22;
    }
    void refreshJudgesOnlyTheValue() {
        QFETCH(int, status);
        WindowBench bench;
        bench.Instrument(5);
        frm_KDX* w = bench.Oeffne(5, QStringLiteral("caption of 5"));
        SimInstrument& i = *bench.sim.bus.instrumentAtBase(5);
        // While the instrument is not answering, every request returns this status.
        i.lostStatus = static_cast<qint16>(status);
        i.answering = false;
        bench.sim.bus.clearLog();
        const bool gelesen = w->LeseMesswerte();
        QList<int> codes;
        for (const SimBus::LogEntry& e : bench.sim.bus.log())
            codes << e.code;
        if (status == -23) {
            QVERIFY(!gelesen);
            // With -23 only the first channel is asked, kind, unit and value in that order, and
            // the refresh stops at the value.
            QCOMPARE(codes, (QList<int>{Anfrage::Messart, Anfrage::Einheit, Anfrage::Messwert}));
            QCOMPARE(bench.messages.texts(), QStringList{TextFor(703)});
            QCOMPARE(bench.messages.messages[0].icon, MeldungSymbol::Information);
            QCOMPARE(w->felder.Basisadresse, 0);
        } else {
            QVERIFY(gelesen);
            // With -22 the value is asked for every channel, nothing is reported lost and the base
            // address stays 5.
            QCOMPARE(codes.count(Anfrage::Messwert), w->felder.Kanalzahl);
            QVERIFY(bench.messages.messages.isEmpty());
            QCOMPARE(w->felder.Basisadresse, 5);
            // The status shown in the grid is the error prefix followed by the status number.
            QCOMPARE(w->pic_Messungen->grd_Messungen->item(0, 2)->text(),
                     Fehlerpraefix + QStringLiteral("-22"));
        }
    }

    // An instrument that stops answering after the channel count: at the firmware version the
    // load reports a status not accepted (caption, information icon) and asks nothing more; at the
    // identifier count of page 5 it goes on, and the measurements find the instrument gone.
    void instrumentLostDuringTheLoad_data() {
        QTest::addColumn<int>("antworten");
        QTest::addColumn<QStringList>("meldungen");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<int>("letzterCode");
        QTest::newRow("at the version")
            << 1 << QStringList{QStringLiteral("FehlerText")} << "lost" << int(Anfrage::Firmware);
        // Eight answers carry the load on past page 5's count, so the last request is a value read
        // of the measurements.
        QTest::newRow("at page 5's count")
            << 8 << QStringList{TextFor(703)} << "lost" << int(Anfrage::Messwert);
    }
    void instrumentLostDuringTheLoad() {
        QFETCH(int, antworten);
        QFETCH(QStringList, meldungen);
        QFETCH(QString, titel);
        QFETCH(int, letzterCode);
        WindowBench bench;
        // A stored recent file gives the File menu an entry whose visibility is checked at the
        // end, after the failed load.
        Einstellungen::SchreibeText(Produktname(), QStringLiteral("Recent Files"),
                                    QStringLiteral("RecentFile1"), QStringLiteral("/tmp/a.lin"));
        const QString keineAntwort = FehlerText(-23);
        SimInstrument& i = bench.Instrument(5);
        i.answersLeft = antworten;
        frm_KDX* w = bench.Oeffne(5, QStringLiteral("lost"));
        // The row holds a marker string, swapped here for the text of -23 that is computed once
        // the bench exists.
        if (meldungen == QStringList{QStringLiteral("FehlerText")})
            meldungen = QStringList{keineAntwort};
        QCOMPARE(bench.messages.texts(), meldungen);
        QCOMPARE(bench.messages.messages[0].title, titel);
        QCOMPARE(bench.messages.messages[0].icon, MeldungSymbol::Information);
        QCOMPARE(bench.sim.bus.log().last().code, letzterCode);
        QVERIFY(w->isVisible());
        // The menus are built even when the load breaks off early.
        QVERIFY(w->Menueeintrag(QStringLiteral("mnu_DLetzteDatei(1)"))->isVisible());
    }

    void noAnswerAtLoad() {
        WindowBench bench;
        // A silent instrument fails at the first request; the message title gets ", KDX_laden"
        // after the caption, and the icon is the error icon rather than the information icon used
        // elsewhere.
        bench.Instrument(5).answering = false;
        frm_KDX* w = bench.Oeffne(5, QStringLiteral("silent"));
        QCOMPARE(bench.messages.messages.size(), 1);
        QCOMPARE(bench.messages.messages[0].text, FehlerText(-23));
        QCOMPARE(bench.messages.messages[0].title, QStringLiteral("silent, KDX_laden"));
        QCOMPARE(bench.messages.messages[0].icon, MeldungSymbol::Fehler);
        QVERIFY(w->isVisible());
        QVERIFY(!FensterLaedt);
        QCOMPARE(bench.sim.bus.log().size(), 1); // only the channel request
    }

    void refusedChannelRequestKeepsPages() {
        WindowBench bench;
        SimInstrument& i = bench.Instrument(5, 0x32800001);
        // Refusing the decimals request of a family that would get pages 0, 2, 3, 4 and 8 leaves
        // only pages 0, 4 and 8, and no value is ever requested.
        i.forcedStatus[Anfrage::Nachkommastellen] = -38;
        frm_KDX* w = bench.Oeffne(5, QStringLiteral("refused"));
        QCOMPARE(bench.messages.texts(), QStringList{FehlerText(-38)});
        QCOMPARE(bench.messages.messages[0].title, QStringLiteral("refused"));
        QCOMPARE(Seiten(w), QStringLiteral("048"));
        QVERIFY(bench.sim.bus.requests(Anfrage::Messwert).isEmpty());
    }

    void closingWithUnsavedData() {
        WindowBench bench;
        bench.Instrument(5);
        frm_KDX* w = bench.Oeffne(5, QStringLiteral("unsaved"));
        const int slot = w->MyIndex();
        // Marking the slot's data as changed makes closing ask the yes/no question.
        KDXZustand[slot].Geaendert = true;
        bench.messages.answers = {MeldungAntwort::Ja};
        // Answering yes cancels the unload: it returns false, the window stays visible and the
        // slot is not marked closed.
        QVERIFY(!w->Entladen());
        QCOMPARE(bench.messages.texts(), QStringList{TextFor(722)});
        QCOMPARE(bench.messages.messages[0].buttons, MeldungKnoepfe::JaNein);
        QCOMPARE(bench.messages.messages[0].title, QStringLiteral("unsaved"));
        QVERIFY(w->isVisible());
        QVERIFY(!KDXZustand[slot].Geschlossen);

        // A second close answered no goes through: it returns true, the window is hidden and the
        // slot is marked closed.
        bench.messages.answers = {MeldungAntwort::Nein};
        QVERIFY(w->Entladen());
        QVERIFY(!w->isVisible());
        QVERIFY(KDXZustand[slot].Geschlossen);
    }

    // A window or the program that closes sends no box's typed value and shows no box's message
    // through the focus loss of the closing; a cancelled close brings the check back.
    void closingSendsNoBoxCheck() {
        // Run once closing only the window through Entladen and once closing the whole program
        // through the workspace.
        for (const bool programm : {false, true}) {
            WindowBench bench;
            SimChannel kanal;
            kanal.alarmOn.value = 1;
            kanal.alarmMin.value = 10.0;
            kanal.alarmMax.value = 50.0;
            bench.Instrument(5).channels = {kanal};
            // A second instrument with its own window is open, so the closing window is not the
            // last one.
            bench.Instrument(9);
            frm_KDX* w = bench.Oeffne(5, QStringLiteral("closing"));
            bench.Oeffne(9, QStringLiteral("other"));
            w->Register->setCurrentIndex(Seite::Alarm);
            auto* max = Control<QLineEdit>(w, QStringLiteral("txb_MaxAlarm(1)"));
            QVERIFY(max);
            // Sends a focus loss to the maximum box directly, the way leaving the box would.
            const auto verlassen = [max] {
                QFocusEvent weg(QEvent::FocusOut, Qt::OtherFocusReason);
                QCoreApplication::sendEvent(max, &weg);
            };

            // Cancelled: the check runs again.
            KDXZustand[w->MyIndex()].Geaendert = true;
            bench.messages.answers = {MeldungAntwort::Ja};
            QVERIFY(!w->Entladen());
            bench.messages.clear();
            // Text that is not a number makes the check show one message of its own, not the
            // closing question.
            max->setText(QStringLiteral("abc"));
            verlassen();
            QCOMPARE(bench.messages.messages.size(), 1);
            QVERIFY(bench.messages.messages[0].text != TextFor(722));

            KDXZustand[w->MyIndex()].Geaendert = false;
            max->setText(QStringLiteral("45"));
            bench.sim.bus.clearLog();
            // The typed value is an unwritten edit: the closing asks once whether to discard it.
            bench.messages.answers = {MeldungAntwort::Ja};
            if (programm)
                bench.mdi->close();
            else
                QVERIFY(w->Entladen());
            QVERIFY(!w->isVisible());
            bench.messages.clear();
            // After the close, focus losses from the hidden box, with 45 and then with text that
            // is not a number, must send nothing and show nothing.
            verlassen();
            max->setText(QStringLiteral("abc"));
            verlassen();
            QVERIFY2(bench.messages.messages.isEmpty(), qPrintable(bench.messages.texts().join(u'|')));
            QVERIFY(bench.sim.bus.log().isEmpty());
            // The instrument keeps its maximum of 50, so the typed 45 never reached it.
            QCOMPARE(bench.sim.bus.instrumentAtBase(5)->channels[0].alarmMax.value, 50.0);
        }
    }

    void closingLastWindowFreesInterface() {
        WindowBench bench;
        bench.Instrument(5);
        bench.Instrument(9);
        frm_KDX* a = bench.Oeffne(5);
        frm_KDX* b = bench.Oeffne(9);
        // While any window is open, button 7 and the interface menu entry are disabled.
        QVERIFY(!bench.mdi->KnopfAktiv(7));
        QVERIFY(!a->Menueeintrag(QStringLiteral("mnu_KSchnittstelle"))->isEnabled());
        QVERIFY(a->Entladen());
        // Closing one of two windows leaves the port open and button 7 still disabled.
        QVERIFY(bench.sim.bus.isOpen());
        QVERIFY(!bench.mdi->KnopfAktiv(7));
        QVERIFY(b->Entladen());
        // Only the last window to close closes the port, enables button 7 and sets the active
        // index to 0.
        QVERIFY(!bench.sim.bus.isOpen());
        QVERIFY(bench.mdi->KnopfAktiv(7));
        QCOMPARE(bench.mdi->KDX_Aktiv, 0);

        // The closed window serves again for the next instrument.
        const int slot = a->MyIndex();
        frm_KDX* wieder = bench.Oeffne(9);
        // Opening a new instrument reuses the closed window object and its slot instead of
        // creating a new one.
        QCOMPARE(wieder, a);
        QCOMPARE(wieder->MyIndex(), slot);
        QVERIFY(wieder->isVisible());
        QCOMPARE(wieder->felder.Basisadresse, 9);
    }

    void activationSetsActiveIndex() {
        WindowBench bench;
        bench.Instrument(5);
        bench.Instrument(9);
        frm_KDX* a = bench.Oeffne(5);
        frm_KDX* b = bench.Oeffne(9);
        // The window opened last is the active one.
        QCOMPARE(bench.mdi->KDX_Aktiv, b->MyIndex());
        // Activating the first window makes it the workspace's active subwindow and moves the
        // active index to its slot.
        a->Aktivieren();
        QCOMPARE(bench.mdi->Arbeitsbereich()->activeSubWindow(), a);
        QCOMPARE(bench.mdi->KDX_Aktiv, a->MyIndex());
        QVERIFY(!bench.mdi->KnopfAktiv(3));
        QVERIFY(!bench.mdi->KnopfAktiv(2));
    }

    void menusFollowTheActiveWindow() {
        WindowBench bench;
        bench.Instrument(5);
        QMenuBar* leiste = bench.mdi->menuBar();
        // The workspace's own menu actions are kept so the test can check they come back once the
        // window is closed.
        const QList<QAction*> eigene = leiste->actions();
        frm_KDX* w = bench.Oeffne(5);
        // While the window is open, the menu bar carries exactly the window's menu actions.
        QCOMPARE(leiste->actions(), w->Menueleiste());
        QCOMPARE(w->Menueleiste().at(3)->text(), TextFor(170));
        QCOMPARE(w->Menueeintrag(QStringLiteral("mnu_AAnordnenV"))->text(), TextFor(171));
        QCOMPARE(w->Menueeintrag(QStringLiteral("mnu_DSchliessen"))->text(), TextFor(105));
        // Within the window's menus the Close entry is hidden and the Exit entry is visible.
        QVERIFY(!w->Menueeintrag(QStringLiteral("mnu_DSchliessen"))->isVisible());
        QVERIFY(w->Menueeintrag(QStringLiteral("mnu_DEnde"))->isVisible());
        QVERIFY(w->Entladen());
        QCOMPARE(leiste->actions(), eigene);
    }

    // Maximised with its title-bar button and back, the window keeps its menus in the bar, the
    // Window menu among them, and visible.
    void maximisedWindowKeepsItsMenus() {
        WindowBench bench;
        bench.Instrument(5);
        QMenuBar* leiste = bench.mdi->menuBar();
        frm_KDX* w = bench.Oeffne(5);
        for (const auto& zustand : {Qt::WindowMaximized, Qt::WindowNoState}) {
            w->setWindowState(zustand);
            // The events are processed so the state change has taken effect before the menu bar is
            // checked.
            QCoreApplication::processEvents();
            QCOMPARE(leiste->actions(), w->Menueleiste());
            for (QAction* a : leiste->actions())
                QVERIFY2(a->isVisible(), qPrintable(a->objectName()));
            const QRect fenstermenue = leiste->actionGeometry(w->Menueleiste().at(3));
            QVERIFY(fenstermenue.isValid());
            QVERIFY(leiste->rect().contains(fenstermenue));
            // The action found at the centre of the Window menu's place in the bar must be that
            // menu, so nothing covers it.
            QCOMPARE(leiste->actionAt(fenstermenue.center()), w->Menueleiste().at(3));
        }
    }

    void windowMenuListsAndArranges() {
        WindowBench bench;
        bench.Instrument(5);
        bench.Instrument(9);
        frm_KDX* a = bench.Oeffne(5, QStringLiteral("first"));
        frm_KDX* b = bench.Oeffne(9, QStringLiteral("second"));
        QMenu* ansicht = a->findChild<QMenu*>(QStringLiteral("mnu_Ansicht"));
        QVERIFY(ansicht);
        // Emitting the signal by hand builds the list of window entries, as opening the menu
        // would.
        emit ansicht->aboutToShow();
        QAction* erstes = a->Menueeintrag(QStringLiteral("mnu_AFenster(1)"));
        QAction* zweites = a->Menueeintrag(QStringLiteral("mnu_AFenster(2)"));
        QVERIFY(erstes && zweites);
        QVERIFY(erstes->text().endsWith(QStringLiteral("first")));
        // The second window, the active one, carries the check mark.
        QVERIFY(zweites->isChecked());
        erstes->trigger();
        QCOMPARE(bench.mdi->Arbeitsbereich()->activeSubWindow(), a);

        a->Menueeintrag(QStringLiteral("mnu_AAnordnenV"))->trigger();
        // Arranging side by side gives both windows the same top and height, with the first wholly
        // left of the second.
        QCOMPARE(a->geometry().top(), b->geometry().top());
        QCOMPARE(a->height(), b->height());
        QVERIFY(a->geometry().right() < b->geometry().left());
        a->Menueeintrag(QStringLiteral("mnu_AAnordnenH"))->trigger();
        // Arranging one above the other gives both the same left edge, with the first wholly above
        // the second.
        QCOMPARE(a->geometry().left(), b->geometry().left());
        QVERIFY(a->geometry().bottom() < b->geometry().top());
    }

    void recentFilesInTheWindowMenu() {
        WindowBench bench;
        Einstellungen::SchreibeText(Produktname(), QStringLiteral("Recent Files"),
                                    QStringLiteral("RecentFile1"), QStringLiteral("/tmp/a.lin"));
        Einstellungen::SchreibeText(Produktname(), QStringLiteral("Recent Files"),
                                    QStringLiteral("RecentFile2"), QStringLiteral("/tmp/b.kdm"));
        bench.Instrument(5);
        frm_KDX* w = bench.Oeffne(5);
        // Two stored files make entries 0 to 2 visible and entry 3 hidden.
        QVERIFY(w->Menueeintrag(QStringLiteral("mnu_DLetzteDatei(0)"))->isVisible());
        QCOMPARE(w->Menueeintrag(QStringLiteral("mnu_DLetzteDatei(1)"))->text(),
                 QStringLiteral("/tmp/a.lin"));
        QVERIFY(w->Menueeintrag(QStringLiteral("mnu_DLetzteDatei(2)"))->isVisible());
        QVERIFY(!w->Menueeintrag(QStringLiteral("mnu_DLetzteDatei(3)"))->isVisible());
    }

    // The arrow keys of the tab bar stop only on the pages this instrument has: a thermometer
    // never shows the calibration grid or the moisture curves.
    void hiddenPagesAreOutOfReachOfTheKeys() {
        WindowBench bench;
        bench.Instrument(5, 0x32500001, 15.0);
        frm_KDX* w = bench.Oeffne(5);
        // This family shows only pages 0, 1, 4 and 8.
        QCOMPARE(Seiten(w), QStringLiteral("0148"));
        QTabBar* reiter = w->Register->tabBar();
        reiter->setFocus();
        QString besucht = QString::number(w->Register->currentIndex());
        // Five presses of Right, then five of Left.
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(reiter, i < 5 ? Qt::Key_Right : Qt::Key_Left);
            besucht += QString::number(w->Register->currentIndex());
        }
        // Right goes 0, 1, 4, 8 and stays at 8; Left goes back 4, 1, 0 and stays at 0, so hidden
        // pages are skipped both ways.
        QCOMPARE(besucht, QStringLiteral("01488841000"));
        // Hidden pages are also disabled, which keeps them out of reach of the keys.
        for (int k : {2, 3, 5, 6, 7})
            QVERIFY(!w->Register->isTabEnabled(k));
    }

    void pageChangeReadsAlarmAndCorrections() {
        WindowBench bench;
        bench.Instrument(5);
        frm_KDX* w = bench.Oeffne(5);
        // The log is cleared first so only the requests of the page changes are counted.
        bench.sim.bus.clearLog();
        w->Register->setCurrentIndex(Seite::Alarm);
        const int nachAlarm = bench.sim.bus.log().size();
        w->Register->setCurrentIndex(Seite::Weiteres);
        const int nachWeiteres = bench.sim.bus.log().size();
        // Both pages ask the instrument when they come to the front.
        QVERIFY(nachAlarm > 0);
        // Each of the two page changes adds requests of its own to the log.
        QVERIFY(nachWeiteres > nachAlarm);
        QCOMPARE(w->Register->currentIndex(), Seite::Weiteres);
    }

    // Windows opened one after another in a narrow workspace stand wholly inside it, their
    // caption buttons included.
    void staggeredWindowsStayInsideTheWorkspace() {
        WindowBench bench;
        // A workspace this narrow leaves little room for the staggering.
        bench.mdi->resize(760, 620);
        QList<frm_KDX*> fenster;
        for (int adresse : {5, 8, 11}) {
            bench.Instrument(adresse);
            fenster << bench.Oeffne(adresse, QStringLiteral("Address %1").arg(adresse));
        }
        // The viewport rectangle starts at the origin, the same coordinates the subwindows'
        // geometry uses.
        const QRect platz(QPoint(0, 0), bench.mdi->Arbeitsbereich()->viewport()->size());
        for (frm_KDX* w : fenster) {
            QVERIFY(w);
            QVERIFY2(
                platz.contains(w->geometry()),
                qPrintable(
                    QStringLiteral("%1,%2 %3x%4").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())));
        }
    }
};

// Creates the test application and runs every private slot of the class as a test, each data
// function feeding its test's rows.
QTEST_MAIN(tst_InstrumentWindow)
#include "tst_instrumentwindow.moc"
