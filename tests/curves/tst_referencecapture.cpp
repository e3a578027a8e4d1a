// Reference capture on the user-curve page: reading the measured resistance, adding, sorting,
// selecting and deleting references, the adjustments and regressions as the page runs them, and
// the plot of references and deviations.
#include "ResistanceBench.h"

#include "base/Globales.h"
#include "base/Product.h"
#include "base/ProgramState.h"
#include "bus/KoralinDeklarationen.h"
#include "bus/RequestCodes.h"
#include "curves/resistance/model/Konstanten.h"
#include "window/plot/KurvenPlot.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <cmath>

namespace {

constexpr int Ausloeser = Parameterzugriff::WiderstandMessenNummer + Parameterzugriff::Schreiben;

void Zeigen(QWidget* w) {
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

void Tippen(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// A thermometer whose curve lies 0.05 Ohm above Pt100 and whose sensor measures `ohm`.
struct Referenzbank : KurvenBench {
    explicit Referenzbank(std::optional<double> ohm = 110.05) {
        LanguageOffset = 2000;
        Fehlerpraefix = TextFor(702) + QStringLiteral(" ");
        geraet->resistanceSensor = true;
        geraet->sensorOhm = ohm;
        lesen();
    }
    ResistanceCurvePage& s() { return *seite; }
    QTableWidget* referenzen() { return seite->grd_41Regression; }
    QStringList spalte(int s) {
        QStringList t;
        for (int z = 0; z < referenzen()->rowCount(); ++z)
            t << referenzen()->item(z, s)->text();
        return t;
    }
    void setzeReferenzen(const QVector<Zeilentexte>& zeilen) {
        Lin41Texte t = seite->Lin41TexteLesen();
        t.referenzen = zeilen;
        seite->Lin41TexteSetzen(t);
    }
    // Adds a reference as the user types it: the actual temperature (resetting the resistance)
    // and the set temperature.
    void hinzufuegen(const QString& ist, const QString& soll) {
        Tippen(seite->txb_41akt_Tist, ist);
        seite->txb_41akt_Tsoll->setText(soll);
        seite->btn_41GetRef->click();
    }
    QStringList tabellenSpalte(int s) {
        QStringList t;
        for (int z = 1; z <= tabelle()->rowCount(); ++z)
            t << zelle(z, s);
        return t;
    }
};

QVector<Zeilentexte> AufPt100(std::initializer_list<double> temperaturen) {
    QVector<Zeilentexte> z;
    for (double t : temperaturen)
        z.append({FormatNachkomma(t, 5), FormatNachkomma(Pt100Widerstand(t), 5), FormatNachkomma(t, 3)});
    return z;
}

} // namespace

class ReferenceCaptureTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }

    // The read with an active offset that the user keeps: the answer does not stop it; the
    // halves come 9 s after the trigger, the timer stays off the instrument all along.
    void readingTheResistance() {
        Referenzbank b;
        b.kanal(1).offset.value = 0.5;
        Zeigen(b.seite.get());
        QVector<bool> aktiv;
        b.sim.bus.onRequest = [&](const SimBus::LogEntry&) { aktiv << b.f.KDX41_ReadR_Active; };
        b.s().btn_41ReadR->click();
        b.sim.bus.onRequest = nullptr;

        QCOMPARE(b.meldungen.texts(), QStringList{TextFor(773)});
        const auto log = b.sim.bus.log();
        QCOMPARE(log.size(), 5);
        QCOMPARE(log[0].code, Anfrage::ScaleLesen);
        QCOMPARE(log[1].code, Anfrage::OffsetLesen);
        QCOMPARE(b.parameterzugriffe(), (QVector<int>{Ausloeser, 13, 14}));
        QCOMPARE(log[2].numberIn, qint32(Parameterzugriff::WiderstandMessenWort));
        QVERIFY(log[3].tickMs - log[2].tickMs >= 9000);
        QCOMPARE(aktiv, QVector<bool>(5, true));
        QVERIFY(!b.f.KDX41_ReadR_Active);
        QCOMPARE(b.fortschritt.captions, QStringList{QStringLiteral("get actual value")});
        QCOMPARE(b.fortschritt.letzterStand, qMakePair(9, 9));
        QCOMPARE(b.fortschritt.geschlossen, 1);

        QCOMPARE(b.s().lbl_41Res->text(), QStringLiteral("110.05000"));
        // Between the points at 20 and 40 °C of the instrument's curve (107.8435, 115.5908 Ohm).
        QCOMPARE(b.s().txb_41akt_Tist->text(), QStringLiteral("25.69618"));
        QVERIFY(b.s().txb_41akt_Tsoll->hasFocus());

        LocaleGuard de(QLocale(QLocale::German, QLocale::Germany));
        b.s().btn_41ReadR->click();
        QCOMPARE(b.s().lbl_41Res->text(), QStringLiteral("110,05000"));
        QCOMPARE(b.s().txb_41akt_Tist->text(), QStringLiteral("25,69618"));
    }

    // Readings that give no value or fail: what the fields show and which message comes.
    void readingWithoutValue_data() {
        QTest::addColumn<int>("fall");
        QTest::addColumn<QString>("tist");
        QTest::addColumn<QString>("widerstand");
        QTest::addColumn<QStringList>("meldungen");
        QTest::addColumn<QVector<int>>("zugriffe");
        const QVector<int> alle{Ausloeser, 13, 14};
        QTest::newRow("65535 in both halves") << 0 << "-999999"
                                              << "123.45670" << QStringList{} << alle;
        QTest::newRow("trigger refused")
            << 1 << "---"
            << "123.45670" << QStringList{"status -41"} << QVector<int>{Ausloeser};
        QTest::newRow("second half refused") << 2 << "---"
                                             << "123.45670" << QStringList{"status -38"} << alle;
        QTest::newRow("below the curve") << 3 << "-99999999.00000"
                                         << "10.00000" << QStringList{"geht nicht, min 18.57008"} << alle;
    }
    void readingWithoutValue() {
        QFETCH(int, fall);
        QFETCH(QString, tist);
        QFETCH(QString, widerstand);
        QFETCH(QStringList, meldungen);
        QFETCH(QVector<int>, zugriffe);
        Referenzbank b(fall == 0 ? std::nullopt : std::optional<double>(fall == 3 ? 10.0 : 110.05));
        if (fall == 1)
            b.geraet->forceParameter(Ausloeser, SimStatus::WriteProtected);
        if (fall == 2)
            b.geraet->forceParameter(14, Status::NichtAngeboten);
        b.s().lbl_41Res->setText(QStringLiteral("123.45670"));
        b.s().btn_41ReadR->click();
        for (QString& m : meldungen)
            if (m.startsWith(QStringLiteral("status ")))
                m = FehlerText(static_cast<qint16>(m.mid(7).toInt()));

        QCOMPARE(b.s().txb_41akt_Tist->text(), tist);
        QCOMPARE(b.s().lbl_41Res->text(), widerstand);
        QCOMPARE(b.meldungen.texts(), meldungen);
        for (const auto& m : b.meldungen.messages) {
            QCOMPARE(m.icon, MeldungSymbol::Keins);
            QCOMPARE(m.title, b.f.Caption);
        }
        QCOMPARE(b.parameterzugriffe(), zugriffe);
        QVERIFY(!b.f.KDX41_ReadR_Active);
    }

    // The instrument stops answering after k requests, the wait included (k = 3): one message,
    // no request after the failing one, the fields as they were.
    void instrumentLost_data() {
        QTest::addColumn<int>("k");
        for (int k = 0; k <= 4; ++k)
            QTest::addRow("after %d answers", k) << k;
    }
    void instrumentLost() {
        QFETCH(int, k);
        Referenzbank b;
        b.sim.bus.clearLog();
        b.geraet->answersLeft = k;
        b.s().btn_41ReadR->click();
        QCOMPARE(b.meldungen.texts(), QStringList{TextFor(703)});
        QCOMPARE(b.meldungen.messages[0].title, b.f.Caption);
        QCOMPARE(b.sim.bus.log().size(), k + 1);
        QVERIFY(Status::IstVerbindungVerloren(b.sim.bus.log().last().status));
        QCOMPARE(b.s().txb_41akt_Tist->text(), QStringLiteral("---"));
        QCOMPARE(b.s().lbl_41Res->text(), QStringLiteral("---"));
        QCOMPARE(b.f.Basisadresse, 0);
        QVERIFY(!b.f.KDX41_ReadR_Active);
        QCOMPARE(b.fortschritt.geschlossen, b.fortschritt.geoeffnet);
    }

    void noReadingDuringACurveRead() {
        Referenzbank b;
        b.s().Lin41LeseAktiv = true;
        b.s().btn_41ReadR->click();
        QVERIFY(b.sim.bus.log().isEmpty());
        QVERIFY(b.meldungen.messages.isEmpty());
    }

    // Three references typed from the display in the order 100, 0, 50 °C end sorted; their
    // resistances come from the instrument's curve.
    void addingFromTheDisplay() {
        Referenzbank b;
        b.hinzufuegen(QStringLiteral("100"), QStringLiteral("100.2"));
        QVERIFY(b.s().btn_41_1pt->isEnabled());
        b.hinzufuegen(QStringLiteral("0"), QStringLiteral("0.1"));
        QVERIFY(b.s().btn_41_2pt->isEnabled() && !b.s().btn_41_1pt->isEnabled());
        b.hinzufuegen(QStringLiteral("50"), QStringLiteral("50.3"));
        QVERIFY(b.meldungen.messages.isEmpty());
        QCOMPARE(b.spalte(0), (QStringList{"0.00000", "50.00000", "100.00000"}));
        // 50 °C lies between the points at 40 and 60 °C.
        QCOMPARE(b.spalte(1), (QStringList{"100.05000", "119.44135", "138.55550"}));
        QCOMPARE(b.spalte(2), (QStringList{"0.100", "50.300", "100.200"}));
        QVERIFY(b.s().btn_41_r2->isEnabled() && b.s().chk_RegressionLimit->isEnabled());
        QVERIFY(!b.s().btn_41_2pt->isEnabled() && !b.s().btn_41_r3->isEnabled());
        // No data row is current after an addition: deleting does nothing.
        b.s().btn_41DelSel->click();
        QCOMPARE(b.referenzen()->rowCount(), 3);
    }

    // Additions that are refused: the table is still sorted and the buttons follow it.
    void refusedAdditions_data() {
        QTest::addColumn<QString>("ist");
        QTest::addColumn<QString>("widerstand");
        QTest::addColumn<QString>("soll");
        QTest::addColumn<bool>("fokusSoll");
        QTest::newRow("no actual value") << "---"
                                         << "---"
                                         << "20" << false;
        QTest::newRow("no value from the last reading") << "-999999"
                                                        << "110.05000"
                                                        << "20" << false;
        QTest::newRow("no set value") << "20.5"
                                      << "---"
                                      << "abc" << true;
    }
    void refusedAdditions() {
        QFETCH(QString, ist);
        QFETCH(QString, widerstand);
        QFETCH(QString, soll);
        QFETCH(bool, fokusSoll);
        Referenzbank b;
        Zeigen(b.seite.get());
        b.setzeReferenzen(AufPt100({100, 0, 50, 20}));
        b.s().btn_41_r2->setEnabled(false); // a state behind the table's back
        b.s().txb_41akt_Tist->setText(ist);
        b.s().lbl_41Res->setText(widerstand);
        b.s().txb_41akt_Tsoll->setText(soll);
        b.s().btn_41GetRef->click();
        QCOMPARE(b.meldungen.texts(), QStringList{TextFor(714)});
        QCOMPARE(b.meldungen.messages[0].icon, MeldungSymbol::Ausruf);
        QCOMPARE(b.referenzen()->rowCount(), 4);
        QCOMPARE(b.spalte(2), (QStringList{"0.000", "20.000", "50.000", "100.000"}));
        QVERIFY(b.s().btn_41_r2->isEnabled() && b.s().btn_41_r3->isEnabled() &&
                !b.s().btn_41_r4->isEnabled());
        QVERIFY((fokusSoll ? b.s().txb_41akt_Tsoll : b.s().txb_41akt_Tist)->hasFocus());
    }

    // An actual temperature below the curve: the message, and the row carries the mark.
    void addingBelowTheCurve() {
        Referenzbank b;
        b.hinzufuegen(QStringLiteral("-210"), QStringLiteral("-209"));
        QCOMPARE(b.meldungen.texts(), QStringList{QStringLiteral("geht nicht, min -200")});
        QCOMPARE(b.meldungen.messages[0].icon, MeldungSymbol::Keins);
        QCOMPARE(b.spalte(1), QStringList{QStringLiteral("-99999999.00000")});
        // The computations refuse it, its row current.
        b.meldungen.clear();
        b.s().btn_41_1pt->click();
        QCOMPARE(b.meldungen.texts(), QStringList{TextFor(714)});
        QCOMPARE(b.referenzen()->currentRow(), 0);
    }

    // A curve file of three points changes the table, not the instrument's curve the
    // interpolations go along.
    void interpolationKeepsTheInstrumentCurveAfterAFile() {
        Referenzbank b;
        Lin41Texte t = b.s().Lin41TexteLesen();
        t.Lin41Punkte = 3;
        t.punkte.resize(3);
        b.s().Lin41TexteSetzen(t);
        b.hinzufuegen(QStringLiteral("300"), QStringLiteral("300"));
        QVERIFY(b.meldungen.messages.isEmpty());
        const double ohm = ZahlAusEingabe(b.spalte(1).value(0), nullptr);
        QVERIFY2(std::abs(ohm - Pt100Widerstand(300)) < 0.5, qPrintable(b.spalte(1).value(0)));
    }

    // The key is the column of the selected cell, by number (9 < 10 < 100 and -5 first); with
    // two columns selected, the left one first.
    void sortingByTheSelectedColumns() {
        Referenzbank b;
        b.setzeReferenzen({{"1.00000", "100.30000", "100.000"},
                           {"2.00000", "100.10000", "9.000"},
                           {"3.00000", "100.10000", "10.000"}});
        b.referenzen()->setCurrentCell(0, 2);
        // Selecting a reference fills the inputs.
        QCOMPARE(b.s().txb_41akt_Tist->text(), QStringLiteral("1.00000"));
        QCOMPARE(b.s().lbl_41Res->text(), QStringLiteral("100.30000"));
        QCOMPARE(b.s().txb_41akt_Tsoll->text(), QStringLiteral("100.000"));
        b.hinzufuegen(QStringLiteral("4"), QStringLiteral("-5"));
        QCOMPARE(b.spalte(2), (QStringList{"-5.000", "9.000", "10.000", "100.000"}));
        // The column stays the key while no cell is current.
        b.hinzufuegen(QStringLiteral("5"), QStringLiteral("50"));
        QCOMPARE(b.spalte(2), (QStringList{"-5.000", "9.000", "10.000", "50.000", "100.000"}));

        b.referenzen()->setCurrentCell(0, 1);
        b.referenzen()->setRangeSelected(QTableWidgetSelectionRange(0, 1, 4, 2), true);
        b.s().txb_41akt_Tist->setText(QStringLiteral("6"));
        b.s().lbl_41Res->setText(QStringLiteral("100.10000"));
        b.s().txb_41akt_Tsoll->setText(QStringLiteral("0"));
        b.s().btn_41GetRef->click();
        QCOMPARE(b.spalte(1).mid(0, 3), (QStringList{"100.10000", "100.10000", "100.10000"}));
        QCOMPARE(b.spalte(2).mid(0, 3), (QStringList{"0.000", "9.000", "10.000"}));
    }

    void deletingTheSelectedReference() {
        Referenzbank b;
        b.setzeReferenzen(AufPt100({0, 50, 100}));
        b.s().btn_41DelSel->click(); // no current row
        QCOMPARE(b.referenzen()->rowCount(), 3);
        b.referenzen()->setCurrentCell(1, 0);
        b.s().txb_41akt_Tsoll->setText(QStringLiteral("77"));
        b.s().btn_41DelSel->click();
        QCOMPARE(b.spalte(2), (QStringList{"0.000", "100.000"}));
        QCOMPARE(b.s().txb_41akt_Tsoll->text(), QStringLiteral("77"));
        QVERIFY(b.s().btn_41_2pt->isEnabled() && !b.s().btn_41_r2->isEnabled());
    }

    // Only an edit of the actual temperature drops the measured resistance.
    void typingTheActualTemperature() {
        Referenzbank b;
        Zeigen(b.seite.get());
        b.s().txb_41akt_Tist->setText(QStringLiteral("25.69618"));
        b.s().lbl_41Res->setText(QStringLiteral("110.05000"));
        b.s().txb_41akt_Tist->setFocus();
        for (const Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Shift, Qt::Key_Home, Qt::Key_Tab})
            QTest::keyClick(b.s().txb_41akt_Tist, k);
        QCOMPARE(b.s().lbl_41Res->text(), QStringLiteral("110.05000"));
        Tippen(b.s().txb_41akt_Tist, QStringLiteral("26"));
        QCOMPARE(b.s().lbl_41Res->text(), QStringLiteral("---"));
    }

    // The buttons as the page runs them: the edit table changes only when the whole curve was
    // computed, and an active correction that stays stops everything.
    void computations_data() {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QVector<Zeilentexte>>("refs");
        QTest::addColumn<QStringList>("meldungen");
        QTest::addColumn<QString>("zeile17");
        QTest::newRow("1-point") << "btn_41_1pt" << QVector<Zeilentexte>{{"0.00000", "100.50000", "0.000"}}
                                 << QStringList{} << "100.50000";
        QTest::newRow("2-point, equal set temperatures")
            << "btn_41_2pt"
            << QVector<Zeilentexte>{{"20.00000", "107.80000", "20.000"}, {"20.10000", "107.90000", "20.000"}}
            << QStringList{"Error 11: Division by zero"} << "";
        QTest::newRow("regression 3 over three references")
            << "btn_41_r3" << AufPt100({0, 50, 100})
            << QStringList{"at least 4 reference values are necessary"} << "";
        QTest::newRow("regression 2 on Pt100")
            << "btn_41_r2" << AufPt100({0, 50, 100}) << QStringList{} << "100.00000";
    }
    void computations() {
        QFETCH(QString, knopf);
        QFETCH(QVector<Zeilentexte>, refs);
        QFETCH(QStringList, meldungen);
        QFETCH(QString, zeile17);
        Referenzbank b;
        b.setzeReferenzen(refs);
        const QVector<Zeilentexte> vorher = b.s().Punktzeilen();
        const int roteVorher = b.roteZellen();
        Control<QPushButton>(b.seite.get(), knopf)->setEnabled(true);
        b.sim.bus.clearLog();
        Control<QPushButton>(b.seite.get(), knopf)->click();
        QCOMPARE(b.meldungen.texts(), meldungen);
        if (zeile17.isEmpty()) {
            QCOMPARE(b.s().Punktzeilen(), vorher);
            QCOMPARE(b.roteZellen(), roteVorher);
            QCOMPARE(b.meldungen.messages[0].icon,
                     meldungen[0].startsWith(u'E') ? MeldungSymbol::Ausruf : MeldungSymbol::Information);
        } else {
            QCOMPARE(b.zelle(17, 1), zeile17);
            QCOMPARE(b.tabelle()->rowCount(), 50);
            // Every resistance differs from the instrument's curve (0.05 Ohm above Pt100).
            QVERIFY(b.roteZellen() >= 50);
            QVERIFY(b.s().btn_41CopyEditToKDX->isEnabled());
        }
        // Only the correction guard talked to the instrument.
        QCOMPARE(b.sim.bus.log().size(), 2);
    }

    void activeCorrectionStopsTheComputation() {
        Referenzbank b;
        b.kanal(1).scale.value = 0.01;
        b.setzeReferenzen(AufPt100({0, 50, 100}));
        const QVector<Zeilentexte> vorher = b.s().Punktzeilen();
        b.sim.bus.clearLog();
        b.s().btn_41_r2->click(); // the question is answered No
        QCOMPARE(b.meldungen.texts(), QStringList{TextFor(773)});
        QCOMPARE(b.s().Punktzeilen(), vorher);
        QCOMPARE(b.sim.bus.log().size(), 2);
        QCOMPARE(b.sim.bus.log()[0].code, Anfrage::ScaleLesen);
        QCOMPARE(b.sim.bus.log()[1].code, Anfrage::OffsetLesen);
    }

    // The grid and the limit option reach the regression as they are at the click; checking the
    // factory grid leaves the table alone.
    void gridAndLimit_data() {
        QTest::addColumn<bool>("werk");
        QTest::addColumn<bool>("begrenzt");
        QTest::addColumn<QStringList>("anfang");
        QTest::newRow("standard grid, limited")
            << false << true << QStringList{"-10.000", "-10.000", "-10.000"};
        QTest::newRow("standard grid") << false << false << QStringList{"-200.000", "-190.000", "-180.000"};
        QTest::newRow("factory grid") << true << false << QStringList{"-200.000", "-180.000", "-160.000"};
    }
    void gridAndLimit() {
        QFETCH(bool, werk);
        QFETCH(bool, begrenzt);
        QFETCH(QStringList, anfang);
        const auto zurueck = qScopeGuard([] {
            StuetzpunkteStandard();
            SetzeProgrammdateiname(QStringLiteral("KDXKonfig"));
        });
        SetzeProgrammdateiname(QStringLiteral("KDXKonfig_RW"));
        Referenzbank b;
        b.seite->Aktivierung();
        b.setzeReferenzen(AufPt100({0, 50, 100}));
        const QVector<Zeilentexte> vorher = b.s().Punktzeilen();
        if (werk)
            b.s().chk_WerkskalibrierscheinRW->click();
        QCOMPARE(b.s().Punktzeilen(), vorher);
        b.s().chk_RegressionLimit->setChecked(begrenzt);
        b.s().btn_41_r2->click();
        QCOMPARE(b.tabellenSpalte(2).mid(0, 3), anfang);
    }

    // References as markers on the curve; the deviation view shows how far each curve lies from
    // Pt100: the instrument's 0.05 Ohm, the standard table's none.
    void plotOfReferencesAndDeviation() {
        Referenzbank b;
        b.setzeReferenzen({{"20.00000", "107.90000", "20.000"}, {"0.00000", "---", "0.000"}});
        b.s().btn_41Pt100EN->click();
        QVector<PlotReihe> reihen = b.s().pic_41Kurve->Reihen();
        QCOMPARE(reihen.size(), 3);
        QCOMPARE(reihen[0].punkte, QVector<QPointF>{QPointF(107.9, 20.0)});
        QVERIFY(reihen[0].marker && !reihen[0].linie);

        b.s().chk_41Abweichung->setChecked(true);
        reihen = b.s().pic_41Kurve->Reihen();
        QCOMPARE(b.s().pic_41Kurve->TitelX(), TextFor(982));
        QCOMPARE(b.s().pic_41Kurve->TitelY(), QStringLiteral("deviation from Pt100 [Ohm]"));
        QCOMPARE(reihen[0].punkte.size(), 1);
        QCOMPARE(reihen[0].punkte[0].x(), 20.0);
        QVERIFY(qAbs(reihen[0].punkte[0].y() - (107.9 - Pt100Widerstand(20))) < 1e-9);
        QCOMPARE(reihen[1].punkte.size(), 50);
        QCOMPARE(reihen[2].punkte.size(), 50);
        for (int i = 0; i < 50; ++i) {
            QVERIFY(qAbs(reihen[1].punkte[i].y() - 0.05) < 2e-5);
            QVERIFY(qAbs(reihen[2].punkte[i].y()) < 6e-5);
        }
        b.s().chk_41Abweichung->setChecked(false);
        QCOMPARE(b.s().pic_41Kurve->TitelX(), TextFor(971));
    }
};

QTEST_MAIN(ReferenceCaptureTest)
#include "tst_referencecapture.moc"
