// The resistance curve page against a simulated thermometer: read-in, editing, standard curve,
// enabling, the switch, the write and the lost instrument.
#include "ResistanceBench.h"

#include "base/Globales.h"
#include "base/Product.h"
#include "bus/KoralinDeklarationen.h"
#include "widgets/ControlArray.h"
#include "window/plot/KurvenPlot.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>

namespace {
// The simulator status used throughout to refuse a forced parameter.
constexpr int Verweigert = SimStatus::WriteProtected;

// Parameter number of point i's first resistance half. The second half is +1, and the temperature
// halves follow at Temperatur(i) and +1. Example: point 1 uses 22..25, point 50 uses 218..221.
int Widerstand(int i) {
    return 4 * i + 18;
}
int Temperatur(int i) {
    return 4 * i + 20;
}

// Maps message numbers to their texts, in order, for comparison with the recorded messages.
QStringList Texte(std::initializer_list<int> nummern) {
    QStringList t;
    for (int n : nummern)
        t << Meldungstext(n);
    return t;
}

// The page shown as an active window, so focus moves like the user's.
void Zeigen(QWidget* w) {
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// zeile is 1-based. The click lands on the centre of the resistance cell, in viewport coordinates.
void Klick(QTableWidget* t, int zeile, Qt::MouseButton knopf = Qt::LeftButton) {
    const QRect r = t->visualItemRect(t->item(zeile - 1, 1));
    QTest::mouseClick(t->viewport(), knopf, {}, r.center());
}

// Select all so the typed text replaces the old one. Return then commits it.
void Tippen(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}
} // namespace

class ResistancePageTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test: fixed text offset and en_US number format for every expected cell
    // text.
    void init() {
        LanguageOffset = 2000;
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    }

    // The count word in parameter 20 is limited to 50 rows. Versions at or above 13 also read the
    // date parameters 17 and 18.
    void readOnEntry_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("version");
        QTest::addColumn<int>("rows");
        QTest::newRow("65535") << 65535 << 15.0 << 50;
        QTest::newRow("60") << 60 << 15.0 << 50;
        QTest::newRow("50, version 12") << 50 << 12.0 << 50;
        QTest::newRow("10, version 13") << 10 << 13.0 << 10;
    }
    void readOnEntry() {
        QFETCH(int, count);
        QFETCH(double, version);
        QFETCH(int, rows);
        KurvenBench b(version);
        b.geraet->parameters[20] = static_cast<quint16>(count);
        b.seite->SeiteBetreten();

        // Parameter 0, the count, four halves per point, the date from version 1.3 on; nothing
        // at or above 256, which would write.
        QVector<int> erwartet{0, 20};
        for (int i = 1; i <= rows; ++i)
            erwartet << Widerstand(i) << Widerstand(i) + 1 << Temperatur(i) << Temperatur(i) + 1;
        if (version >= 13)
            erwartet << 17 << 18;
        QCOMPARE(b.parameterzugriffe(), erwartet);
        QVERIFY(b.meldungen.messages.isEmpty());

        ResistanceCurvePage& s = *b.seite;
        QCOMPARE(b.tabelle()->rowCount(), rows);
        QCOMPARE(s.kopie.Lin41Punkte, rows);
        QCOMPARE(s.lbl_41DatensaetzeL->text(), QString::number(rows));
        QCOMPARE(b.zelle(1, 0), QStringLiteral("1"));
        // The bench's curve lies 0.05 Ohm above the standard table: 18.52008 + 0.05.
        QCOMPARE(b.zelle(1, 1), QStringLiteral("18.57008"));
        QCOMPARE(b.zelle(1, 2), QStringLiteral("-200.000"));
        QCOMPARE(b.zelle(rows, 0), QString::number(rows));
        QCOMPARE(b.roteZellen(), 0);
        QVERIFY(!s.btn_41CopyEditToKDX->isEnabled());
        QVERIFY(s.Lin41Geladen && s.Lin41UserAktiv && s.opt_41User[0]->isChecked());
        QCOMPARE(s.Lin41EditZeile, 1);
        QVERIFY(!s.txb_41Widerstand->isHidden());
        QCOMPARE(s.txb_41nr->text(), QStringLiteral("1"));
        QCOMPARE(s.txb_41Widerstand->text(), QStringLiteral("18.57008"));
        QCOMPARE(s.txb_41Temperatur->text(), QStringLiteral("-200.000"));
        // Both date labels stay hidden before version 13.
        QCOMPARE(s.lbl_41LastChange->isHidden(), version < 13);
        QCOMPARE(s.lbl_41cLastChange->isHidden(), version < 13);
        if (version >= 13)
            QCOMPARE(s.lbl_41LastChange->text(),
                     AenderungsdatumText(DatumZuTagen(QDateTime(QDate(2026, 1, 24), QTime(9, 30)))));
        QVERIFY(s.Lin41UserTabElemente_Enabled() && s.btn_41Pt100EN->isEnabled() &&
                s.grd_41DatenEdit->isEnabled());
        QVERIFY(s.HatPunkte());

        // The progress window counted the points, the busy state is over.
        QCOMPARE(b.fortschritt.captions, QStringList{TextFor(33) + TextFor(34)});
        QCOMPARE(b.fortschritt.letzterStand, qMakePair(rows, rows));
        QCOMPARE(b.fortschritt.geschlossen, b.fortschritt.geoeffnet);
        QCOMPARE(b.f.TransferAktiv, 0);
        QVERIFY(!s.Lin41LeseAktiv);

        // A second entry shows the switch again but does not read the curve again.
        b.sim.bus.clearLog();
        s.SeiteBetreten();
        QCOMPARE(b.parameterzugriffe(), QVector<int>{0});
    }

    void readFailures() {
        KurvenBench b;
        // Points 3 and 4 lose a resistance half. Points 5, 7 and 8 lose a temperature half.
        b.geraet->forceParameter(Widerstand(3), Verweigert, true);
        b.geraet->forceParameter(Widerstand(4) + 1, Verweigert, true);
        b.geraet->forceParameter(Temperatur(5), Verweigert);
        b.geraet->forceParameter(Temperatur(7), Verweigert);
        b.geraet->forceParameter(Temperatur(8) + 1, Verweigert);
        b.seite->SeiteBetreten();

        // One message for the failing temperature reads, not one per point.
        QCOMPARE(b.meldungen.texts(), QStringList{FehlerText(Verweigert)});
        QCOMPARE(b.meldungen.messages[0].icon, MeldungSymbol::Keins);
        // A resistance that was not read leaves its temperature unread too.
        QCOMPARE(b.zelle(3, 1), KeinWert());
        QCOMPARE(b.zelle(3, 2), KeinWert());
        QCOMPARE(b.zelle(4, 1), KeinWert());
        QCOMPARE(b.zelle(4, 2), KeinWert());
        // Point 3's temperature is never requested once its resistance failed.
        QVERIFY(!b.parameterzugriffe().contains(Temperatur(3)));
        QCOMPARE(b.zelle(5, 1), QStringLiteral("35.59333"));
        QCOMPARE(b.zelle(5, 2), KeinWert());
        QCOMPARE(b.zelle(8, 2), KeinWert());
        QCOMPARE(b.zelle(9, 2), QStringLiteral("-120.000"));
        // Together with 4/2 these are the seven unread cells. roteZellen() confirms that no other
        // cell is red.
        for (auto [p, s] : {std::pair{3, 1}, {3, 2}, {4, 1}, {5, 2}, {7, 2}, {8, 2}})
            QVERIFY2(b.rot(p, s), qPrintable(QStringLiteral("%1/%2").arg(p).arg(s)));
        QCOMPARE(b.roteZellen(), 7);
        // Writing is offered because the table now differs from the copy.
        QVERIFY(b.seite->btn_41CopyEditToKDX->isEnabled());
        // The unread resistance of point 3 is stored in the copy as Lin41Fehlwert.
        QCOMPARE(b.seite->kopie.Lin41Widerstand[2], Lin41Fehlwert);
    }

    // A refused count stops the read. The message carries the error icon, the count label shows
    // the error text, and no rows appear.
    void countReadFails() {
        KurvenBench b;
        b.geraet->forceParameter(20, Verweigert);
        b.seite->SeiteBetreten();
        QCOMPARE(b.meldungen.texts(), QStringList{FehlerText(Verweigert)});
        QCOMPARE(b.meldungen.messages[0].icon, MeldungSymbol::Fehler);
        QCOMPARE(b.seite->lbl_41DatensaetzeL->text(), FehlerText(Verweigert));
        QCOMPARE(b.tabelle()->rowCount(), 0);
        QVERIFY(!b.seite->Lin41Geladen);
        QCOMPARE(b.fortschritt.geschlossen, 1);
    }

    // Every resistance refused: all plot series are empty, and drawing them must still complete.
    void everythingMissingPlotsNothing() {
        KurvenBench b;
        for (int i = 1; i <= 50; ++i)
            b.geraet->forceParameter(Widerstand(i), Verweigert);
        b.seite->SeiteBetreten();
        QCOMPARE(b.zelle(50, 1), KeinWert());
        for (const PlotReihe& r : b.seite->pic_41Kurve->Reihen())
            QVERIFY(r.punkte.isEmpty());
        QImage bild(400, 300, QImage::Format_ARGB32);
        QPainter maler(&bild);
        b.seite->pic_41Kurve->Zeichne(maler, QRectF(0, 0, 400, 300));
    }

    // With points, the number of references decides which adjustment buttons are enabled: 1
    // enables 1pt, 2 enables 2pt, 3 enables r2, 4 adds r3, 5 adds r4. Without points none are.
    void enablingRules_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("references");
        QTest::addColumn<QString>("enabled"); // buttons of the adjustments that are enabled
        QTest::newRow("no points") << 0 << 5 << "";
        QTest::newRow("n 0") << 50 << 0 << "";
        QTest::newRow("n 1") << 50 << 1 << "1pt";
        QTest::newRow("n 2") << 50 << 2 << "2pt";
        QTest::newRow("n 3") << 50 << 3 << "r2";
        QTest::newRow("n 4") << 50 << 4 << "r2 r3";
        QTest::newRow("n 5") << 50 << 5 << "r2 r3 r4";
    }
    void enablingRules() {
        QFETCH(int, points);
        QFETCH(int, references);
        QFETCH(QString, enabled);
        KurvenBench b;
        ResistanceCurvePage& s = *b.seite;
        Lin41Texte t;
        t.Lin41Punkte = static_cast<qint16>(points);
        for (int i = 1; i <= references; ++i)
            t.referenzen.append(
                {QStringLiteral("1.00000"), QStringLiteral("100.00000"), QStringLiteral("1.000")});
        s.Lin41TexteSetzen(t);
        // Even when switched on, the controls listed in flaeche are usable only if the table has
        // points.
        s.SetzeLin41UserTabElemente_Enabled(true);

        const QStringList flaeche = {"btn_41load",          "btn_41save",        "txb_41Widerstand",
                                     "txb_41Temperatur",    "frm_41Regression",  "btn_41ReadR",
                                     "txb_41akt_Tist",      "txb_41akt_Tsoll",   "btn_41GetRef",
                                     "btn_41DelSel",        "grd_41Regression",  "grd_41DatenEdit",
                                     "lbl_41LastChange",    "lbl_41cLastChange", "lbl_41DatensaetzeL",
                                     "lbl_41cDatensaetzeL", "btn_41Pt100EN",     "btn_41CopyEditToKDX"};
        for (const QString& name : flaeche)
            QVERIFY2(Control(&s, name)->isEnabled() == (points > 0), qPrintable(name));
        // These four controls stay enabled whatever the point count.
        for (const char* name :
             {"btn_41UserTabOpen", "opt_41User(0)", "opt_41User(1)", "chk_WerkskalibrierscheinRW"})
            QVERIFY2(Control(&s, QString::fromLatin1(name))->isEnabled(), name);
        const QStringList an = enabled.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString k : {"1pt", "2pt", "r2", "r3", "r4"})
            QVERIFY2(Control(&s, QStringLiteral("btn_41_") + k)->isEnabled() == an.contains(k),
                     qPrintable(k));
        // The limit checkbox follows the r2 button.
        QCOMPARE(s.chk_RegressionLimit->isEnabled(), an.contains(QStringLiteral("r2")));
        QVERIFY(s.Lin41UserTabElemente_Enabled());
        // Switching off disables the adjustment buttons as well.
        s.SetzeLin41UserTabElemente_Enabled(false);
        QVERIFY(!s.Lin41UserTabElemente_Enabled() && !s.btn_41_r2->isEnabled() && !s.btn_41load->isEnabled());
    }

    void captions() {
        KurvenBench b;
        ResistanceCurvePage& s = *b.seite;
        // Expected text and tooltip per control. An empty tip means the tooltip is not checked.
        const struct {
            const char* name;
            QString text;
            QString tip;
        } soll[] = {
            {"opt_41User(0)", TextFor(978), {}},
            {"opt_41User(1)", TextFor(979), {}},
            {"btn_41UserTabOpen", TextFor(955), {}},
            {"lbl_41cDatensaetzeL", TextFor(907), {}},
            {"lbl_41cLastChange", TextFor(980), {}},
            {"btn_41CopyEditToKDX", TextFor(956), {}},
            {"btn_41load", TextFor(957), TextFor(379)},
            {"btn_41save", TextFor(958), TextFor(380)},
            {"btn_41Pt100EN", QStringLiteral("Pt100 EN60751 =>"), TextFor(381)},
            {"chk_WerkskalibrierscheinRW", QStringLiteral("Werkskalibrierschein RW Stützpunkte"), {}},
            {"btn_41_1pt", TextFor(373) + QStringLiteral(" =>"), TextFor(373)},
            {"btn_41_2pt", TextFor(374) + QStringLiteral(" =>"), TextFor(374)},
            {"btn_41_r2", QStringLiteral("Regression 2 =>"), TextFor(375)},
            {"btn_41_r3", QStringLiteral("(Regression 3 =>)"), TextFor(376)},
            {"btn_41_r4", QStringLiteral("(Regression 4 =>)"), TextFor(377)},
            {"chk_RegressionLimit", TextFor(378), TextFor(392)},
            {"btn_41ReadR", TextFor(939), TextFor(382)},
            {"lbl_Istwert(0)", TextFor(962), {}},
            {"lbl_Sollwert(0)", TextFor(963), {}},
            {"lbl_41_C(0)", QStringLiteral("°C"), {}},
            {"lbl_41_C(1)", QStringLiteral("°C"), {}},
            {"lbl_41_Ohm", QStringLiteral("Ohm"), {}},
            {"btn_41GetRef", TextFor(937), TextFor(384)},
            {"btn_41DelSel", TextFor(938), {}},
            {"txb_41akt_Tist", KeinWert(), {}},
            {"txb_41akt_Tsoll", KeinWert(), {}},
            {"lbl_41Res", KeinWert(), {}},
        };
        for (const auto& c : soll) {
            QWidget* w = Control(&s, QString::fromLatin1(c.name));
            QVERIFY2(w, c.name);
            // Buttons, labels and line edits all expose their caption through the "text" property.
            const QString text = w->property("text").toString();
            QVERIFY2(text == c.text, c.name);
            if (!c.tip.isEmpty())
                QVERIFY2(w->toolTip() == c.tip, c.name);
        }
        QCOMPARE(s.frm_41Regression->title(), TextFor(936));
        QCOMPARE(s.grd_41Regression->toolTip(), TextFor(383));
        QVERIFY(s.chk_RegressionLimit->isChecked());
        QVERIFY(!s.chk_WerkskalibrierscheinRW->isChecked());
        QCOMPARE(s.grd_41Regression->horizontalHeaderItem(2)->text(), TextFor(972));
        QCOMPARE(s.grd_41DatenEdit->horizontalHeaderItem(0)->text(), TextFor(908));
        QCOMPARE(s.grd_41DatenEdit->horizontalHeaderItem(1)->text(), TextFor(971));
        QCOMPARE(s.grd_41DatenEdit->horizontalHeaderItem(2)->text(), TextFor(982));
        QVERIFY(s.txb_41Widerstand->isHidden() && !s.txb_41nr->isEnabled());
        QVERIFY(s.lbl_41LastChange->isHidden());

        // The factory-certificate grid is offered only to the RW program.
        s.Aktivierung();
        QVERIFY(s.chk_WerkskalibrierscheinRW->isHidden());
        SetzeProgrammdateiname(QStringLiteral("KDXKonfig_RW"));
        s.Aktivierung();
        SetzeProgrammdateiname(QStringLiteral("KDXKonfig"));
        QVERIFY(!s.chk_WerkskalibrierscheinRW->isHidden());
    }

    // Switching the grid changes only the global Stuetzpunkte. The rows already in the table stay,
    // and a second click brings back the standard grid.
    void factoryGridLeavesTable() {
        KurvenBench b;
        b.lesen();
        const QVector<Zeilentexte> vorher = b.seite->Punktzeilen();
        b.seite->chk_WerkskalibrierscheinRW->click();
        QCOMPARE(Stuetzpunkte, WerkskalibrierscheinGitter());
        QCOMPARE(b.seite->Punktzeilen(), vorher);
        b.seite->chk_WerkskalibrierscheinRW->click();
        QCOMPARE(Stuetzpunkte, StandardGitter());
    }

    void edits_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("resistance");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell"); // empty: refused
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("letters") << "en_US" << true << "abc"
                                 << "" << Texte({714});
        QTest::newRow("400") << "en_US" << true << "400"
                             << "" << QStringList{TextFor(714) + "\n" + TextFor(740)};
        QTest::newRow("399.5") << "en_US" << true << "399.5"
                               << "399.50000" << QStringList{};
        QTest::newRow("399,5 German") << "de_DE" << true << "399,5"
                                      << "399,50000" << QStringList{};
        QTest::newRow("1000.01") << "en_US" << false << "1000.01"
                                 << "" << QStringList{TextFor(714) + "\n" + TextFor(745)};
        QTest::newRow("-200") << "en_US" << false << "-200"
                              << "-200.000" << QStringList{};
    }
    void edits() {
        QFETCH(QString, locale);
        QFETCH(bool, resistance);
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        QFETCH(QStringList, messages);
        LocaleGuard guard{QLocale(locale)};
        KurvenBench b;
        b.lesen();
        ResistanceCurvePage& s = *b.seite;
        Zeigen(&s);
        // A left click on row 3 makes it the edit row and loads its cells into the editor.
        Klick(b.tabelle(), 3);
        QCOMPARE(s.Lin41EditZeile, 3);
        QCOMPARE(s.txb_41nr->text(), QStringLiteral("3"));
        QCOMPARE(s.txb_41Widerstand->text(), b.zelle(3, 1));
        QCOMPARE(s.txb_41Temperatur->text(), b.zelle(3, 2));
        // A right-click keeps the edit row.
        Klick(b.tabelle(), 7, Qt::RightButton);
        QCOMPARE(s.Lin41EditZeile, 3);

        const int spalte = resistance ? 1 : 2;
        QLineEdit* box = resistance ? s.txb_41Widerstand : s.txb_41Temperatur;
        const QString vorher = b.zelle(3, spalte);
        Tippen(box, typed);
        QCOMPARE(b.meldungen.texts(), messages);
        // A refused input leaves the cell unchanged and not red, and the focus stays in the box.
        // Leaving the box repeats the same messages, and while the box keeps the focus a click on
        // row 9 does not change the edit row.
        if (cell.isEmpty()) {
            QCOMPARE(b.zelle(3, spalte), vorher);
            QVERIFY(box->hasFocus());
            QVERIFY(!b.rot(3, spalte));
            // Leaving the box repeats the check; a click into the table does not choose a row
            // while the box holds the focus.
            b.meldungen.clear();
            Verlassen(box);
            QCOMPARE(b.meldungen.texts(), messages);
            QVERIFY(box->hasFocus());
            Klick(b.tabelle(), 9);
            QCOMPARE(s.Lin41EditZeile, 3);
        } else {
            // An accepted input updates the cell and selects row 3 (index 2). Exactly one cell
            // turns red, writing is offered, and the plot marks point index 2 red.
            QCOMPARE(b.zelle(3, spalte), cell);
            QCOMPARE(b.tabelle()->currentRow(), 2);
            QVERIFY(b.rot(3, spalte));
            QCOMPARE(b.roteZellen(), 1);
            QVERIFY(s.btn_41CopyEditToKDX->isEnabled());
            QVERIFY(s.pic_41Kurve->Reihen().last().rot[2]);
            // Typed back to the instrument's value: black again, nothing left to write.
            Tippen(box, vorher);
            QCOMPARE(b.roteZellen(), 0);
            QVERIFY(!s.btn_41CopyEditToKDX->isEnabled());
        }
    }

    void leavingPageWithInvalidEntry() {
        KurvenBench b;
        b.lesen();
        // The page is owned by the bench. This guard, declared after register_, runs before
        // register_ is destroyed; it removes the tab and the parent so the tab widget does not
        // delete the page.
        QTabWidget register_;
        // The tab control must not delete the page that the bench owns.
        const auto abgeben = qScopeGuard([&] {
            register_.removeTab(1);
            b.seite->setParent(nullptr);
        });
        // Owned by the tab widget once added.
        auto* andere = new QWidget;
        register_.addTab(andere, QStringLiteral("0"));
        register_.addTab(b.seite.get(), QStringLiteral("1"));
        register_.setCurrentIndex(1);
        Zeigen(&register_);
        b.seite->txb_41Temperatur->setFocus();
        QTest::keyClicks(b.seite->txb_41Temperatur, QStringLiteral("abc"));
        // Switching the tab and moving the focus away must still check the half-typed temperature.
        register_.setCurrentIndex(0);
        andere->setFocus();
        // Lets the focus change be delivered before the messages are compared.
        QTest::qWait(50);
        QCOMPARE(b.meldungen.texts(), Texte({714}));
    }

    void standardCurve() {
        KurvenBench b;
        b.lesen();
        Lin41Texte t = b.seite->Lin41TexteLesen();
        // One reference row, which the standard fill must keep.
        t.referenzen = {{QStringLiteral("20.00000"), QStringLiteral("107.84000"), QStringLiteral("20.000")}};
        b.seite->Lin41TexteSetzen(t);
        b.seite->btn_41Pt100EN->click();

        QCOMPARE(b.tabelle()->rowCount(), 50);
        QCOMPARE(b.zelle(1, 1), QStringLiteral("18.52008"));
        QCOMPARE(b.zelle(1, 2), QStringLiteral("-200.000"));
        QCOMPARE(b.zelle(18, 1), QStringLiteral("101.95270"));
        QCOMPARE(b.zelle(50, 0), QStringLiteral("50"));
        // Every resistance lies 0.05 Ohm below the instrument's; the temperatures are the same.
        QCOMPARE(b.roteZellen(), 50);
        QVERIFY(b.rot(30, 1) && !b.rot(30, 2));
        QVERIFY(b.seite->btn_41CopyEditToKDX->isEnabled());
        QCOMPARE(b.seite->kopie.Lin41Punkte, 50);
        QCOMPARE(b.seite->Referenzzeilen(), t.referenzen);
        // The plot shows the reference and both curves; the table's points are red.
        const QVector<PlotReihe> reihen = b.seite->pic_41Kurve->Reihen();
        // Three series: the single reference point, then two curves of 50 points. In the last one,
        // index 16 (row 17, 0 °C) is (100, 0), and every point is red.
        QCOMPARE(reihen.size(), 3);
        QCOMPARE(reihen[0].punkte, QVector<QPointF>{QPointF(107.84, 20.0)});
        QCOMPARE(reihen[1].punkte.size(), 50);
        QCOMPARE(reihen[2].punkte.size(), 50);
        QCOMPARE(reihen[2].punkte[16], QPointF(100.0, 0.0));
        QVERIFY(!reihen[2].rot.contains(false));
        // Filling the standard curve sends nothing to the instrument.
        QVERIFY(b.sim.bus.log().isEmpty());
    }

    void standardCurveOverShortCopy() {
        // A copy of 10 points: rows 11..50 have no instrument value and stay red after an edit.
        KurvenBench b;
        b.geraet->parameters[20] = 10;
        b.lesen();
        b.seite->btn_41Pt100EN->click();
        QCOMPARE(b.seite->kopie.Lin41Punkte, 10);
        QVERIFY(b.rot(11, 1) && b.rot(11, 2) && b.rot(50, 2));
        QVERIFY(!b.rot(5, 2));
        // The 10 differing resistances, plus both cells of the 40 rows beyond the copy: 10 + 80 =
        // 90.
        QCOMPARE(b.roteZellen(), 10 + 80);
        // The edit row stays inside a table that shrinks.
        Lin41Texte t = b.seite->Lin41TexteLesen();
        // The edit row is 40 before the table shrinks to 5 rows. It must end inside the table, and
        // editing it must not add rows.
        b.seite->Lin41ZeileWaehlen(40);
        t.punkte.resize(5);
        b.seite->Lin41TexteSetzen(t);
        QVERIFY(b.seite->Lin41EditZeile <= 5);
        b.seite->txb_41Widerstand->setText(QStringLiteral("99"));
        b.seite->Lin41EditWiderstand();
        QCOMPARE(b.tabelle()->rowCount(), 5);
    }

    void writeRefused_data() {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<QStringList>("messages");
        // currentRow is 1-based, with 0 meaning the selection is not checked. inputsReset says
        // whether the actual-temperature box is cleared.
        QTest::addColumn<int>("currentRow"); // 0: not moved
        QTest::addColumn<bool>("inputsReset");
        QTest::newRow("no to 771") << "nein" << Texte({771}) << 0 << false;
        // Row 4's resistance and row 7's temperature are invalid. The last one, row 7 column 2,
        // gets selected.
        QTest::newRow("invalid cell") << "zelle" << Texte({771, 714}) << 7 << true;
        // Row 12 falls below row 11, so the order message selects row 12.
        QTest::newRow("broken order") << "ordnung" << Texte({771, 738}) << 12 << true;
        QTest::newRow("logger records") << "logger" << Texte({771, 772}) << 0 << true;
        QTest::newRow("correction kept") << "korrektur" << Texte({771, 773}) << 0 << true;
        // 30 rows instead of 50 give text 420.
        QTest::newRow("fewer rows") << "zeilen" << Texte({771, 420}) << 0 << true;
    }
    void writeRefused() {
        QFETCH(QString, fall);
        QFETCH(QStringList, messages);
        QFETCH(int, currentRow);
        QFETCH(bool, inputsReset);
        KurvenBench b;
        b.lesen();
        ResistanceCurvePage& s = *b.seite;
        s.btn_41Pt100EN->click();
        s.txb_41akt_Tist->setText(QStringLiteral("20.00000"));
        s.txb_41akt_Tsoll->setText(QStringLiteral("20.000"));
        b.tabelle()->setCurrentCell(0, 1);
        Lin41Texte t = s.Lin41TexteLesen();
        if (fall == "zelle") {
            t.punkte[3][1] = KeinWert();
            t.punkte[6][2] = QStringLiteral("x");
        } else if (fall == "ordnung") {
            t.punkte[11][1] = QStringLiteral("10.00000");
        } else if (fall == "zeilen") {
            t.punkte.resize(30);
        } else if (fall == "logger") {
            b.geraet->hasLogger = true;
            b.geraet->loggerOn = true;
            b.geraet->records = 3;
        } else if (fall == "korrektur") {
            b.kanal(1).offset.value = 0.5;
        }
        s.Lin41TexteSetzen(t);
        // Queued answers: Ja confirms 771. The "nein" case declines it. The "korrektur" case
        // confirms 771 and then declines the following question.
        b.meldungen.answers = {MeldungAntwort::Ja};
        if (fall == "nein" || fall == "korrektur")
            b.meldungen.answers = {fall == "nein" ? MeldungAntwort::Nein : MeldungAntwort::Ja,
                                   MeldungAntwort::Nein};
        b.sim.bus.clearLog();
        s.btn_41CopyEditToKDX->click();

        QCOMPARE(b.meldungen.texts(), messages);
        QCOMPARE(b.meldungen.messages[0].icon, MeldungSymbol::Keins);
        // Check messages carry the exclamation icon, except for the correction question.
        if (messages.size() > 1 && fall != "korrektur")
            QCOMPARE(b.meldungen.messages[1].icon, MeldungSymbol::Ausruf);
        // No refused case touches any parameter.
        QVERIFY(b.parameterzugriffe().isEmpty());
        if (currentRow)
            QCOMPARE(b.tabelle()->currentRow(), currentRow - 1);
        // An invalid cell before a broken order: the order is not looked at then.
        if (fall == "zelle")
            QCOMPARE(b.tabelle()->currentColumn(), 2);
        // Only a declined confirmation keeps the actual-temperature input; the resistance label is
        // always reset.
        QCOMPARE(s.txb_41akt_Tist->text() == KeinWert(), inputsReset);
        QCOMPARE(s.lbl_41Res->text(), KeinWert());
        QCOMPARE(b.fortschritt.geoeffnet, 0);
    }

    void writeWholeCurve_data() {
        QTest::addColumn<int>("copyPoints");
        QTest::newRow("copy of 50") << 50;
        QTest::newRow("copy of 10") << 10;
    }
    void writeWholeCurve() {
        QFETCH(int, copyPoints);
        KurvenBench b(13.0);
        b.geraet->parameters[20] = static_cast<quint16>(copyPoints);
        b.lesen();
        ResistanceCurvePage& s = *b.seite;
        s.btn_41Pt100EN->click();
        // Equal neighbours pass the order check.
        s.Lin41ZeileWaehlen(17);
        s.txb_41Widerstand->setText(QStringLiteral("101.95270"));
        s.Lin41EditWiderstand();
        b.uhr.current = QDateTime(QDate(2026, 3, 5), QTime(14, 25));
        b.meldungen.answers = {MeldungAntwort::Ja};
        s.btn_41CopyEditToKDX->click();

        QCOMPARE(b.meldungen.texts(), Texte({771}));
        // Scale and offset correction, then the write-enable word, the count, 0, the 50 points,
        // and the date as the instrument now reports it.
        QVector<int> erwartet{256 + 249, 256 + 20, 256 + 21};
        for (int i = 1; i <= 50; ++i) {
            for (int k = 0; k < 4; ++k)
                erwartet << 256 + Widerstand(i) + k;
        }
        erwartet << 17 << 18;
        QCOMPARE(b.parameterzugriffe(), erwartet);
        QCOMPARE(b.sim.bus.requests(214).size(), 1);
        // The count becomes 50 even over a copy of 10.
        QCOMPARE(b.geraet->parameters.value(20), 50);
        QCOMPARE(b.geraet->parameters.value(21), 0);
        for (int i = 1; i <= 50; ++i) {
            QCOMPARE(b.wert(Widerstand(i)),
                     static_cast<float>(StandardTabelle()[i == 17 ? 17 : i - 1].widerstand));
            // Every point reached the instrument as the single-precision table value.
            QCOMPARE(b.wert(Temperatur(i)), static_cast<float>(StandardTabelle()[i - 1].temperatur));
        }
        QCOMPARE(s.kopie.Lin41Punkte, 50);
        QCOMPARE(b.roteZellen(), 0);
        QVERIFY(s.btn_41CopyEditToKDX->isEnabled());
        QCOMPARE(s.lbl_41LastChange->text(), AenderungsdatumText(DatumZuTagen(b.uhr.current)));
        // The write's progress caption is texts 35 and 36 joined, and it ends at (50, 50).
        QCOMPARE(b.fortschritt.captions.last(), TextFor(35) + TextFor(36));
        QCOMPARE(b.fortschritt.letzterStand, qMakePair(50, 50));
        QCOMPARE(b.tabelle()->currentRow(), 0);

        // Read back: the same curve.
        const QVector<Zeilentexte> geschrieben = s.Punktzeilen();
        s.Lin41UserTabLesen();
        QCOMPARE(s.Punktzeilen(), geschrieben);
        QCOMPARE(b.roteZellen(), 0);
        QVERIFY(!s.btn_41CopyEditToKDX->isEnabled());
    }

    // After the table is filled anew the row editor shows its row's new values: leaving it then
    // writes nothing old back.
    void editorFollowsAFill() {
        KurvenBench b;
        b.lesen();
        ResistanceCurvePage& s = *b.seite;
        Zeigen(&s);
        Klick(b.tabelle(), 3);
        // Row 3's old value, before the standard fill replaces it.
        const QString alt = s.txb_41Widerstand->text();
        s.btn_41Pt100EN->click();
        QVERIFY(b.zelle(3, 1) != alt);
        QCOMPARE(s.txb_41Widerstand->text(), b.zelle(3, 1));
        QCOMPARE(s.txb_41Temperatur->text(), b.zelle(3, 2));
        // A synthetic focus-out must write the editor's new value, not the old one, back into row
        // 3.
        QFocusEvent weg(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(s.txb_41Widerstand, &weg);
        QCOMPARE(b.zelle(3, 1), s.txb_41Widerstand->text());
    }

    void writeFailureStops_data() {
        // ErrPoint is the parameter number minus 18 for the count and the points (20 gives 2,
        // Widerstand(5) + 1 = 39 gives 21, Temperatur(50) = 220 gives 202), and 1 for the
        // write-enable word. written counts the points whose resistance went out whole before the
        // failure.
        QTest::addColumn<int>("parameter"); // write that answers -41
        QTest::addColumn<int>("errPoint");
        QTest::addColumn<int>("written"); // resistances that went out whole
        QTest::addColumn<int>("copyPoints");
        QTest::addColumn<bool>("nothingTaken"); // the instrument kept its curve
        QTest::newRow("write-enable") << 249 << 1 << 0 << 50 << true;
        QTest::newRow("count") << 20 << 2 << 0 << 50 << true;
        QTest::newRow("second resistance half of point 5") << Widerstand(5) + 1 << 21 << 4 << 50 << false;
        QTest::newRow("first temperature half of point 50") << Temperatur(50) << 202 << 50 << 50 << false;
        // Points 1..11 are written before point 12 fails. Row 11 ends black in both columns, row
        // 12 red.
        QTest::newRow("point 12 over a copy of 10") << Widerstand(12) << 48 << 11 << 10 << false;
    }
    void writeFailureStops() {
        QFETCH(int, parameter);
        QFETCH(int, errPoint);
        QFETCH(int, written);
        QFETCH(int, copyPoints);
        QFETCH(bool, nothingTaken);
        KurvenBench b;
        b.geraet->parameters[20] = static_cast<quint16>(copyPoints);
        b.lesen();
        const QString datumVorher = b.seite->lbl_41LastChange->text();
        b.seite->btn_41Pt100EN->click();
        const QVector<float> vorher = b.seite->kopie.Lin41Widerstand;
        // Only the write of the parameter is refused; its reads still work.
        b.geraet->forceParameter(256 + parameter, Verweigert);
        b.meldungen.answers = {MeldungAntwort::Ja};
        // Moves the clock so that a new change date can be told apart from the old one.
        b.uhr.current = b.uhr.current.addDays(3);
        b.seite->btn_41CopyEditToKDX->click();

        // The confirmation, the failure with its ErrPoint, and then 411 when the instrument kept
        // its curve or 410 when it was partly changed.
        QCOMPARE(b.meldungen.texts(),
                 (QStringList{TextFor(771), QStringLiteral("Fehler -41 bei ErrPoint %1").arg(errPoint),
                              TextFor(nothingTaken ? 411 : 410)}));
        QCOMPARE(b.meldungen.messages[1].title, QStringLiteral("Lin41_schreiben"));
        QCOMPARE(b.meldungen.messages[1].icon, MeldungSymbol::Fehler);
        // No write after the failing request; a curve that changed is dated anew from the instrument.
        const QList<int> zugriffe = b.parameterzugriffe();
        const qsizetype fehler = zugriffe.lastIndexOf(256 + parameter);
        // After the failing request only the date reads 17 and 18 follow, and only if the curve
        // changed.
        QCOMPARE(zugriffe.mid(fehler + 1), nothingTaken ? QList<int>{} : (QList<int>{17, 18}));
        QCOMPARE(b.seite->lbl_41LastChange->text(),
                 nothingTaken ? datumVorher : AenderungsdatumText(DatumZuTagen(b.uhr.current)));
        // The standard table differs from the instrument's curve in every resistance.
        int schwarz = 0;
        for (int i = 1; i <= 50; ++i)
            schwarz += int(!b.rot(i, 1));
        QCOMPARE(schwarz, written);
        if (copyPoints == 10)
            QVERIFY(!b.rot(11, 1) && !b.rot(11, 2) && b.rot(12, 1) && b.rot(12, 2));
        QVERIFY(b.seite->btn_41CopyEditToKDX->isEnabled());
        // The instrument's copy holds exactly the values that were written.
        for (int i = 1; i <= 50; ++i) {
            const bool schwarz = !b.rot(i, 1);
            if (schwarz)
                QCOMPARE(b.seite->kopie.Lin41Widerstand[i - 1], b.wert(Widerstand(i)));
            else if (i <= vorher.size() && parameter > 20)
                QCOMPARE(b.seite->kopie.Lin41Widerstand[i - 1], vorher[i - 1]);
        }
        // The copy's count becomes 50 once the count write went through (parameter > 20).
        QCOMPARE(b.seite->kopie.Lin41Punkte, parameter > 20 ? 50 : copyPoints);
        QCOMPARE(b.fortschritt.geschlossen, b.fortschritt.geoeffnet);
        QCOMPARE(b.f.TransferAktiv, 0);
    }

    // The instrument stops answering after k requests, for every k of a read and of a write:
    // one message, no request after, the busy state released, nothing black that was not written.
    void lostInstrument_data() {
        QTest::addColumn<bool>("write");
        QTest::newRow("read on entry") << false;
        QTest::newRow("write") << true;
    }
    void lostInstrument() {
        QFETCH(bool, write);
        // A write: the logger and correction checks (228, 214, 216), then 205 parameter accesses.
        const int anzahl = write ? 3 + 205 : 1 + 1 + 200 + 2;
        for (int k = 0; k < anzahl; ++k) {
            KurvenBench b(13.0);
            if (write) {
                b.lesen();
                b.seite->btn_41Pt100EN->click();
                b.meldungen.answers = {MeldungAntwort::Ja};
            }
            // The simulated instrument answers k requests and then stops answering.
            b.geraet->answersLeft = k;
            if (write)
                b.seite->btn_41CopyEditToKDX->click();
            else
                b.seite->SeiteBetreten();
            const QString wo = QStringLiteral("k = %1").arg(k);
            QStringList erwartet = write ? Texte({771, 703}) : Texte({703});
            QVERIFY2(b.meldungen.texts() == erwartet,
                     qPrintable(wo + ": " + b.meldungen.texts().join(" | ")));
            QVERIFY2(b.meldungen.messages.last().title == b.f.Caption, qPrintable(wo));
            const auto& log = b.sim.bus.log();
            // The (k+1)-th request is the last one logged, with status -23. Nothing follows it.
            QVERIFY2(log.size() == k + 1 && log.last().status == -23, qPrintable(wo));
            QCOMPARE(b.f.Basisadresse, 0);
            QCOMPARE(b.f.TransferAktiv, 0);
            QVERIFY(!TransferLaeuft());
            QCOMPARE(b.fortschritt.geschlossen, b.fortschritt.geoeffnet);
            QVERIFY(!b.seite->Lin41LeseAktiv);
            // Any cell left black must match the value the instrument now holds.
            for (int i = 1; i <= b.tabelle()->rowCount(); ++i) {
                if (write && !b.rot(i, 1))
                    QVERIFY2(b.wert(Widerstand(i)) == static_cast<float>(StandardTabelle()[i - 1].widerstand),
                             qPrintable(wo));
                if (write && !b.rot(i, 2))
                    QVERIFY2(b.wert(Temperatur(i)) == static_cast<float>(StandardTabelle()[i - 1].temperatur),
                             qPrintable(wo));
            }
            // The window stays open and inert.
            b.sim.bus.clearLog();
            b.seite->SeiteBetreten();
            b.seite->Lin41UserTabLesen();
            b.seite->btn_41CopyEditToKDX_Click();
            QVERIFY(b.sim.bus.log().isEmpty());
        }
    }

    void switchCurve_data() {
        // Bit 4 of parameter 0 marks the user curve. Option 0 selects the user curve, option 1 the
        // standard curve. Example: 4 | 1 | 32 = 37 loses bit 4 and becomes 33.
        QTest::addColumn<int>("word");      // parameter 0 before
        QTest::addColumn<int>("option");    // clicked
        QTest::addColumn<QString>("fault"); // logger, read, write or empty
        QTest::addColumn<int>("wordAfter");
        QTest::addColumn<QVector<int>>("accesses"); // request 248 after the entry
        QTest::newRow("to standard, other bits kept")
            << (4 | 1 | 32) << 1 << "" << 33 << QVector<int>{0, 256};
        QTest::newRow("to user, read on the way") << 0 << 0 << "" << 4 << QVector<int>{0, 256, 20};
        QTest::newRow("logger records") << 4 << 1 << "logger" << 4 << QVector<int>{};
        QTest::newRow("failing read") << 4 << 1 << "read" << 4 << QVector<int>{0};
        QTest::newRow("failing write") << 4 << 1 << "write" << 4 << QVector<int>{0, 256};
    }
    void switchCurve() {
        QFETCH(int, word);
        QFETCH(int, option);
        QFETCH(QString, fault);
        QFETCH(int, wordAfter);
        QFETCH(QVector<int>, accesses);
        KurvenBench b(15.0, static_cast<quint16>(word));
        b.lesen();
        ResistanceCurvePage& s = *b.seite;
        const bool vorher = s.Lin41UserAktiv;
        QCOMPARE(vorher, (word & 4) != 0);
        QCOMPARE(s.opt_41User[0]->isChecked(), vorher);
        QCOMPARE(s.Lin41UserTabElemente_Enabled(), vorher);
        if (fault == "logger")
            b.f.LoggerHatDaten = true;
        if (fault == "read")
            b.geraet->forceParameter(0, Verweigert);
        if (fault == "write")
            b.geraet->forceParameter(256, Verweigert);
        s.opt_41User[option]->click();

        QVector<int> zugriffe = b.parameterzugriffe();
        QCOMPARE(zugriffe.mid(0, accesses.size()), accesses);
        QCOMPARE(b.geraet->parameters.value(0), wordAfter);
        if (fault.isEmpty()) {
            QCOMPARE(b.meldungen.texts(), QStringList{});
            QCOMPARE(s.Lin41UserAktiv, option == 0);
            QCOMPARE(s.Lin41UserTabElemente_Enabled(), option == 0);
            // Switching to the standard curve reads nothing; to the user curve reads it once.
            QCOMPARE(zugriffe.size(), option == 0 ? 3 + 200 + 2 : 2);
            QVERIFY(s.Lin41Geladen);
        } else {
            QCOMPARE(b.meldungen.texts(),
                     fault == "logger" ? Texte({748}) : QStringList{FehlerText(Verweigert)});
            QCOMPARE(b.meldungen.messages[0].icon,
                     fault == "logger" ? MeldungSymbol::Ausruf : MeldungSymbol::Fehler);
            // Any fault leaves the flag, the option and the controls as they were.
            QCOMPARE(s.Lin41UserAktiv, vorher);
            QCOMPARE(s.opt_41User[0]->isChecked(), vorher);
            QCOMPARE(s.Lin41UserTabElemente_Enabled(), vorher);
        }
    }

    void failedSwitchReadOnEntryKeepsOptions() {
        KurvenBench b;
        b.lesen();
        // Reading parameter 0 fails on re-entry. The option stays checked, but the curve counts as
        // inactive and its controls are disabled, silently.
        b.geraet->forceParameter(0, Verweigert);
        b.seite->SeiteBetreten();
        QVERIFY(b.seite->opt_41User[0]->isChecked());
        QVERIFY(!b.seite->Lin41UserAktiv);
        QVERIFY(!b.seite->Lin41UserTabElemente_Enabled());
        QVERIFY(b.meldungen.messages.isEmpty());
    }

    void simulatorStampsCurveWrites() {
        KurvenBench b;
        b.uhr.current = QDateTime(QDate(2026, 4, 1), QTime(8, 15));
        qint32 wort = 7;
        // Without the write-enable word the curve is protected and the date stays.
        QCOMPARE(ParameterSchreiben(KurvenBench::Basis, 20, wort), Verweigert);
        QCOMPARE(b.geraet->parameters.value(18), QDate(2000, 1, 1).daysTo(QDate(2026, 1, 24)));
        QCOMPARE(SchreibfreigabeSenden(KurvenBench::Basis), 0);
        // After the write-enable word the write succeeds and stamps 17 with minutes of the day (8
        // * 60 + 15 = 495) and 18 with the current day.
        QCOMPARE(ParameterSchreiben(KurvenBench::Basis, 20, wort), 0);
        QCOMPARE(b.geraet->parameters.value(17), 8 * 60 + 15);
        QCOMPARE(b.geraet->parameters.value(18), QDate(2000, 1, 1).daysTo(QDate(2026, 4, 1)));
        // Parameters outside the curve leave the date alone.
        b.uhr.current = QDateTime(QDate(2026, 5, 1), QTime(8, 15));
        // A write outside the curve parameters leaves the date unchanged.
        QCOMPARE(ParameterSchreiben(KurvenBench::Basis, 0, wort), 0);
        QCOMPARE(b.geraet->parameters.value(18), QDate(2000, 1, 1).daysTo(QDate(2026, 4, 1)));
    }
};

QTEST_MAIN(ResistancePageTest)
#include "tst_resistancepage.moc"
