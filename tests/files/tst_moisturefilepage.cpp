// The moisture curve page with its file and plots: a file fills the curve shown; damaged files
// change nothing; the question before reference pairs are replaced; saves that fail keep the old
// file; plots stay finite; and the whole round on the demo bus in a window.
#include "../curves/MoistureBench.h"
#include "../window/WindowTestSupport.h"
#include "BadCurveFiles.h"

#include "base/ProgramState.h"
#include "base/RuntimeErrors.h"
#include "widgets/CommonDialogs.h"
#include "window/model/FamilyTable.h"
#include "window/plot/KurvenPlot.h"

#include <QDir>
#include <QFile>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray Fixture(const QString& name) {
    return LeseFixture(KDX_FILES_FIXTURES, name);
}

// Yields one text per row and an empty string where a row has no item, so two columns with the
// same row count compare position by position.
QStringList Spalte(const QTableWidget* t, int spalte) {
    QStringList l;
    for (int r = 0; r < t->rowCount(); ++r)
        l << (t->item(r, spalte) ? t->item(r, spalte)->text() : QString());
    return l;
}

// Fills the actual and target fields and clicks the button that takes them as a reference pair;
// two calls give the pair table two rows.
void Referenz(MoistureBench& m, const QString& ist, const QString& soll) {
    m.c<QLineEdit>("txb_465_Ist")->setText(ist);
    m.c<QLineEdit>("txb_465_Soll")->setText(soll);
    m.knopf("btn_465GetRef")->click();
}

// Everything a refused load must leave as it was.
struct Seitenstand {
    // Columns 1 and 2 of each of the four curve tables, in the order curve 0 column 1, curve 0
    // column 2, curve 1 column 1, and so on.
    QList<QStringList> zellen;
    // The red mark of rows 1 to 20 for the same columns in the same order: 4 curves × 2 columns ×
    // 20 rows = 160 flags.
    QList<bool> rot;
    // The pair table's first column followed by its second.
    QStringList paare;
    bool schreiben = false;
    bool interpolation = false;
    // The defaulted comparison checks every field, so a single changed cell, mark or button state
    // fails the QCOMPARE.
    bool operator==(const Seitenstand&) const = default;
};

Seitenstand Stand(MoistureBench& m) {
    Seitenstand s;
    for (int i = 0; i < 4; ++i) {
        for (int spalte = 1; spalte <= 2; ++spalte) {
            s.zellen << Spalte(m.tabelle(i), spalte);
            for (int j = 1; j <= 20; ++j)
                s.rot << Rot(m.zelle(i, j, spalte));
        }
    }
    // Reading both columns as one list also catches a changed number of pairs.
    auto* paare = m.c<QTableWidget>("grd_465Regression");
    s.paare = Spalte(paare, 0) + Spalte(paare, 1);
    s.schreiben = m.schreibbar();
    s.interpolation = m.knopf("btn_465Interpol")->isEnabled();
    return s;
}

// A paint device that records every coordinate the plot hands to the painter.
class Aufnahme : public QPaintEngine {
public:
    // Claiming all features makes QPainter pass each primitive to these overrides instead of
    // emulating it through other calls.
    Aufnahme() : QPaintEngine(QPaintEngine::AllFeatures) {}
    // begin must return true, or the painter on the device never becomes active and nothing is
    // recorded.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { Rechteck(r); }
    // Every element of the path counts, including curve control points, so a NaN anywhere in a
    // curve is caught.
    void drawPath(const QPainterPath& pfad) override {
        for (int k = 0; k < pfad.elementCount(); ++k)
            Punkt(pfad.elementAt(k));
    }
    void drawPolygon(const QPointF* p, int n, PolygonDrawMode) override {
        for (int k = 0; k < n; ++k)
            Punkt(p[k]);
    }
    void drawLines(const QLineF* l, int n) override {
        for (int k = 0; k < n; ++k) {
            Punkt(l[k].p1());
            Punkt(l[k].p2());
        }
    }
    void drawRects(const QRectF* r, int n) override {
        for (int k = 0; k < n; ++k)
            Rechteck(r[k]);
    }
    // Ellipses are also counted on their own so the test can count the plot's markers.
    void drawEllipse(const QRectF& r) override {
        Rechteck(r);
        ++ellipsen;
    }
    // Only the text's position is checked, not the coordinates of its glyphs.
    void drawTextItem(const QPointF& p, const QTextItem&) override { Punkt(p); }

    // Counts every coordinate seen; nichtEndlich counts those with an x or y that is NaN or
    // infinite.
    int punkte = 0;
    int nichtEndlich = 0;
    int ellipsen = 0;

private:
    void Punkt(const QPointF& p) {
        ++punkte;
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            ++nichtEndlich;
    }
    // A rectangle is checked by its two opposite corners.
    void Rechteck(const QRectF& r) {
        Punkt(r.topLeft());
        Punkt(r.bottomRight());
    }
};

class Aufnahmegeraet : public QPaintDevice {
public:
    // paintEngine is const, so it hands out the mutable member; each device owns its own engine
    // and therefore its own counters.
    QPaintEngine* paintEngine() const override { return &aufnahme; }
    mutable Aufnahme aufnahme;

protected:
    // 600 × 400 pixels matches the rectangle handed to Zeichne. 600 px across 158 mm is about 96
    // dpi, the same as the default that answers the resolution metrics.
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
            return 600;
        case PdmHeight:
            return 400;
        case PdmWidthMM:
            return 158;
        case PdmHeightMM:
            return 105;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 96;
        }
    }
};

} // namespace

class MoistureFilePageTest : public QObject {
    Q_OBJECT
private slots:
    // init runs before every test function, so each one starts with these settings.
    void init() {
        LanguageOffset = 2000;
        Fehlerpraefix = TextFor(702) + QLatin1Char(' ');
    }

    // A file saved from curve 3 fills the curve shown (curve 1) and nothing else; its values
    // that differ from the instrument are red, the write button is on, the pairs arrive sorted.
    // Line ends of LF alone load the same.
    void ladenInDieGezeigteKurve_data() {
        QTest::addColumn<bool>("lf");
        QTest::newRow("CR LF") << false;
        QTest::newRow("LF") << true;
    }
    void ladenInDieGezeigteKurve() {
        QFETCH(bool, lf);
        // An English locale gives texts with a decimal point, such as "-0.49".
        LocaleGuard g(QLocale(QLocale::English, QLocale::UnitedStates));
        MoistureBench m;
        m.lesen();
        QByteArray datei = Fixture(QStringLiteral("moisture_pairs.lin"));
        // The pairs out of order in the file.
        const QByteArray paareDerDatei =
            "3.00          9.00\r\n4.00          10.00\r\n5.00          12.19\r\n";
        // This proves the fixture holds its pairs in ascending order, so the replacement really
        // puts 5.00 first and the sorting on load is tested.
        QVERIFY(datei.endsWith(paareDerDatei));
        datei.replace(paareDerDatei, "5.00          12.19\r\n3.00          9.00\r\n4.00          10.00\r\n");
        if (lf)
            datei.replace("\r\n", "\n");
        // Index 0 shows curve 1. Table 2 is saved first so it can be shown untouched afterwards.
        m.register_()->setCurrentIndex(0);
        const QStringList kurve2 = Spalte(m.tabelle(2), 1);
        // The write button starts off, so its being on afterwards comes from the load.
        QVERIFY(!m.schreibbar());

        QVERIFY(m.page.DateiLaden(datei));
        QVERIFY(m.b.meldungen.messages.isEmpty());
        // These are fixture values: point 1 reference -0.49, point 4 reference 12.19, and point 20
        // moisture 20 × 1.25 + 0.01 = 25.01.
        QCOMPARE(m.text(0, 1, 1), QStringLiteral("-0.49"));
        QCOMPARE(m.text(0, 2, 2), QStringLiteral("0.50"));
        QCOMPARE(m.text(0, 4, 1), QStringLiteral("12.19"));
        QCOMPARE(m.text(0, 20, 2), QStringLiteral("25.01"));
        QCOMPARE(Spalte(m.tabelle(2), 1), kurve2);
        // The factory curve's first point is -0.49 in both columns.
        QVERIFY(!Rot(m.zelle(0, 1, 1)) && !Rot(m.zelle(0, 1, 2)));
        QVERIFY(Rot(m.zelle(0, 2, 2)) && Rot(m.zelle(0, 20, 1)));
        QVERIFY(m.schreibbar());
        auto* paare = m.c<QTableWidget>("grd_465Regression");
        // The pairs arrive ordered by reference value even though the file lists 5.00 first.
        QCOMPARE(Spalte(paare, 0), (QStringList{"3.00", "4.00", "5.00"}));
        QCOMPARE(Spalte(paare, 1), (QStringList{"9.00", "10.00", "12.19"}));
        QVERIFY(m.knopf("btn_465Interpol")->isEnabled());
    }

    void schlechteDateienAendernNichts_data() { SchlechteFeuchtedateien(); }
    void schlechteDateienAendernNichts() {
        QFETCH(QByteArray, datei);
        QFETCH(int, fehler);
        MoistureBench m;
        m.lesen();
        // Index 1 shows curve 2, which the pairs are interpolated into. The messages are cleared
        // afterwards, so the load's message is the only one counted.
        m.register_()->setCurrentIndex(1);
        Referenz(m, "5", "12");
        Referenz(m, "3", "9");
        m.knopf("btn_465Interpol")->click(); // curve 2 from the pairs: red cells, write button on
        m.b.meldungen.clear();
        const Seitenstand vorher = Stand(m);
        QVERIFY(vorher.schreiben && vorher.interpolation);

        // A refused load must return false, leave the whole page equal to the snapshot and show
        // exactly one message.
        QVERIFY(!m.page.DateiLaden(datei));
        QCOMPARE(Stand(m), vorher);
        QCOMPARE(m.b.meldungen.messages.size(), 1);
        const auto& meldung = m.b.meldungen.messages[0];
        // Number 0 means a refusal without a run-time error: text 724 under the window caption
        // with an exclamation icon. Any other number shows that error's text under title 639 with
        // the error icon.
        if (fehler == 0) {
            QCOMPARE(meldung.text, TextFor(724));
            QCOMPARE(meldung.title, m.b.f.Caption);
            QCOMPARE(meldung.icon, MeldungSymbol::Ausruf);
        } else {
            // In the body of a moisture file the error report goes alone.
            QCOMPARE(meldung.text, Laufzeitfehler::Meldungstext(fehler));
            QCOMPARE(meldung.title, TextFor(639));
            QCOMPARE(meldung.icon, MeldungSymbol::Fehler);
        }
    }

    // Pairs into a table that holds some: text 769; No keeps the table and still loads the
    // points, Yes replaces it sorted, and the interpolation button follows the new count.
    void paareInVolleTabelle_data() {
        QTest::addColumn<bool>("ja");
        QTest::addColumn<QByteArray>("abschnitt");
        QTest::addColumn<QStringList>("paare");
        QTest::addColumn<bool>("interpolation");
        // The three pairs are out of order; sorted by reference they become -2.50→3.00, 7.00→2.00
        // and 8.00→1.00. The "Yes, sorted" row expects exactly that. The "No" row expects the two
        // pairs entered by hand, 1→9 and 2→12.
        const QByteArray drei = "Abgleichpunkte\r\n 3 \r\n8.00 1.00\r\n-2.5 3\r\n7.00 2.00\r\n";
        QTest::newRow("No") << false << drei << QStringList{"1.00", "2.00", "9.00", "12.00"} << true;
        QTest::newRow("Yes, sorted") << true << drei
                                     << QStringList{"-2.50", "7.00", "8.00", "3.00", "2.00", "1.00"} << true;
        // With a single pair left after the replacement, the interpolation button goes off.
        QTest::newRow("Yes, one pair") << true << QByteArray("Abgleichpunkte\r\n 1 \r\n8.00 1.00\r\n")
                                       << QStringList{"8.00", "1.00"} << false;
    }
    void paareInVolleTabelle() {
        QFETCH(bool, ja);
        QFETCH(QByteArray, abschnitt);
        QFETCH(QStringList, paare);
        QFETCH(bool, interpolation);
        LocaleGuard g(QLocale(QLocale::English, QLocale::UnitedStates));
        MoistureBench m;
        m.lesen();
        // Two pairs already in the table make the load ask question 769.
        Referenz(m, "2", "12");
        Referenz(m, "1", "9");
        m.b.meldungen.clear();
        // The message stub answers the question with this queued answer.
        m.b.meldungen.answers = {ja ? MeldungAntwort::Ja : MeldungAntwort::Nein};
        m.register_()->setCurrentIndex(3);

        QVERIFY(m.page.DateiLaden(Feuchtedatei(20, abschnitt)));
        QCOMPARE(m.b.meldungen.texts(), QStringList{TextFor(769)});
        QCOMPARE(m.b.meldungen.messages[0].icon, MeldungSymbol::Ausruf);
        QCOMPARE(m.b.meldungen.messages[0].buttons, MeldungKnoepfe::JaNein);
        auto* tabelle = m.c<QTableWidget>("grd_465Regression");
        QCOMPARE(Spalte(tabelle, 0) + Spalte(tabelle, 1), paare);
        QCOMPARE(m.knopf("btn_465Interpol")->isEnabled(), interpolation);
        // Whatever the answer, the points arrive in curve 4, the one shown.
        QCOMPARE(m.text(3, 20, 1), QStringLiteral("20.00"));
        QCOMPARE(m.text(3, 20, 2), QStringLiteral("40.50"));
    }

    // Twenty equal points (from equal pairs) and a table without any number still draw with
    // finite coordinates only.
    void plotOhneSpanne_data() {
        QTest::addColumn<bool>("striche");
        QTest::newRow("twenty equal points") << false;
        QTest::newRow("all ---") << true;
    }
    void plotOhneSpanne() {
        QFETCH(bool, striche);
        MoistureBench m;
        m.lesen();
        m.register_()->setCurrentIndex(1);
        if (striche) {
            for (int j = 1; j <= 20; ++j) {
                // All 40 cells of curve 2 become "---", so the table has no number to plot.
                m.setzeZelle(1, j, 1, QStringLiteral("---"));
                m.setzeZelle(1, j, 2, QStringLiteral("---"));
            }
        } else {
            // Two equal pairs make the interpolation give twenty points of 5.00, a curve with no
            // span on either axis.
            Referenz(m, "5", "12");
            Referenz(m, "5", "12");
            m.knopf("btn_465Interpol")->click();
            QCOMPARE(Spalte(m.tabelle(1), 1), QStringList(20, QStringLiteral("5.00")));
        }
        // Without the instrument's copy every point of the plot is the same (or none is left).
        m.page.Lin465Geladen = false;
        m.page.Lin465Vergleichen();
        auto* plot = m.c<KurvenPlot>("pic_465Kurve", 1);
        // The last series is the table's; with "---" cells it has no points.
        const PlotReihe& tabelle = plot->Reihen().last();
        QCOMPARE(tabelle.punkte.size(), striche ? 0 : 20);
        QCOMPARE(plot->TitelX(), TextFor(758));

        Aufnahmegeraet geraet;
        {
            // The painter lives in its own scope so that it has ended before the counters are
            // read.
            QPainter maler(&geraet);
            plot->Zeichne(maler, QRectF(0, 0, 600, 400));
        }
        // In both rows the plot must still record more than 20 coordinates, and none may be NaN or
        // infinite, even when there is no span or no point.
        QVERIFY(geraet.aufnahme.punkte > 20);
        QCOMPARE(geraet.aufnahme.nichtEndlich, 0);
        // The table's twenty markers and the two reference markers.
        QCOMPARE(geraet.aufnahme.ellipsen, striche ? 0 : 22);
    }

    // A save that fails leaves the old file byte for byte and nothing else in the folder.
    void speichernMisslingt_data() {
        QTest::addColumn<QString>("fall");
        QTest::newRow("--- cell over an existing file") << "---";
        QTest::newRow("read-only folder") << "read-only";
        QTest::newRow("folder that is a file") << "file";
    }
    void speichernMisslingt() {
        QFETCH(QString, fall);
        QTemporaryDir dir;
        // The old content that every failing case must leave byte for byte.
        const QByteArray alt("KDXKonfig\r\nold\r\n");
        QString ordner = dir.filePath(QStringLiteral("curves"));
        QVERIFY(QDir().mkpath(ordner));
        QString pfad = ordner + QStringLiteral("/curve.lin");
        {
            QFile datei(pfad);
            QVERIFY(datei.open(QIODevice::WriteOnly));
            datei.write(alt);
        }
        // The scope guard restores the folder's permissions so that QTemporaryDir can remove it
        // afterwards, including in the read-only case.
        const QFile::Permissions rechte = QFile::permissions(ordner);
        const auto zurueck = qScopeGuard([&] { QFile::setPermissions(dir.filePath("curves"), rechte); });
        if (fall == QLatin1String("read-only")) {
            QFile::setPermissions(ordner,
                                  QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser);
            // Some accounts can still write to a folder without write permission; if the probe
            // opens, it is removed and the case is skipped, since it cannot be set up.
            QFile probe(ordner + QStringLiteral("/probe"));
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                QSKIP("the folder stays writable for this user");
            }
        } else if (fall == QLatin1String("file")) {
            // The new path puts a file under curve.lin, which is a plain file, so writing it must
            // fail.
            pfad += QStringLiteral("/new.lin");
        }

        // Opens the demo bus device at address 2 and switches to the moisture curve page.
        WindowBench bench;
        BaueDemobus(bench.sim.bus);
        frm_KDX* w = bench.Oeffne(2, QStringLiteral("Address 02 moisture"));
        QVERIFY(w);
        w->Register->setCurrentIndex(Seite::Feuchtekurven);
        Control<QPushButton>(w, QStringLiteral("btn_465UserTabOpen"))->click();
        if (fall == QLatin1String("---"))
            Control<QTableWidget>(w, QStringLiteral("grd_465DatenEdit(0)"))->item(5, 2)->setText("---");
        bench.messages.clear();
        // The responder returns pfad for every file dialog, so no dialog appears; the guard clears
        // it at the end of the test.
        SetzeDateiDialogResponder([&](bool, const QString&, const QString&, const QString&) { return pfad; });
        const auto ende = qScopeGuard([] { SetzeDateiDialogResponder({}); });
        Control<QPushButton>(w, QStringLiteral("btn_465save(0)"))->click();

        const int fehler = fall == QLatin1String("---") ? Laufzeitfehler::Typunvertraeglich
                                                        : Laufzeitfehler::PfadZugriffsfehler;
        QCOMPARE(bench.messages.texts(), QStringList{Laufzeitfehler::Meldungstext(fehler)});
        QCOMPARE(bench.messages.messages[0].title, TextFor(6));
        QCOMPARE(bench.messages.messages[0].icon, MeldungSymbol::Fehler);
        // The old file is unchanged, and the folder holds nothing but curve.lin, so the failed
        // save left no temporary or partial file behind.
        QFile datei(ordner + QStringLiteral("/curve.lin"));
        QVERIFY(datei.open(QIODevice::ReadOnly));
        QCOMPARE(datei.readAll(), alt);
        QCOMPARE(
            QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"curve.lin"});
        // A failed save does not set the window's file name.
        QVERIFY(w->felder.Filename.isEmpty());
    }

    // On the demo bus: curve 2 from three reference pairs is saved with them; after the pairs
    // were deleted, the file loads into curve 1; red marks show what differs from the instrument
    // and every curve is drawn beside its table.
    void demoRunde() {
        LocaleGuard g(QLocale(QLocale::English, QLocale::UnitedStates));
        WindowBench bench;
        BaueDemobus(bench.sim.bus);
        QTemporaryDir dir;
        const QString pfad = dir.filePath(QStringLiteral("moisture.lin"));
        SetzeDateiDialogResponder([&](bool, const QString&, const QString&, const QString&) { return pfad; });
        const auto ende = qScopeGuard([] { SetzeDateiDialogResponder({}); });

        frm_KDX* w = bench.Oeffne(2, QStringLiteral("Address 02 moisture"));
        QVERIFY(w);
        w->Register->setCurrentIndex(Seite::Feuchtekurven);
        const auto knopf = [&](const QString& name) { return Control<QPushButton>(w, name); };
        const auto tabelle = [&](int i) {
            return Control<QTableWidget>(w, QStringLiteral("grd_465DatenEdit(%1)").arg(i));
        };
        knopf("btn_465UserTabOpen")->click();
        // The three pairs are entered out of order and all lie on target = 2.5 × actual: 8 → 20, 2
        // → 5 and 4.5 → 11.25.
        for (const auto& [ist, soll] : {std::pair{"8", "20"}, {"2", "5"}, {"4.5", "11.25"}}) {
            Control<QLineEdit>(w, QStringLiteral("txb_465_Ist"))->setText(ist);
            Control<QLineEdit>(w, QStringLiteral("txb_465_Soll"))->setText(soll);
            knopf("btn_465GetRef")->click();
        }
        auto* reg = Control<QTabWidget>(w, QStringLiteral("reg_465UserTab"));
        // Index 1 shows curve 2, which is interpolated and saved.
        reg->setCurrentIndex(1);
        knopf("btn_465Interpol")->click();
        const QStringList refs = Spalte(tabelle(1), 1);
        const QStringList feuchten = Spalte(tabelle(1), 2);
        QCOMPARE(refs.first(), QStringLiteral("2.00"));
        QVERIFY(bench.messages.messages.isEmpty());
        knopf("btn_465save(1)")->click();
        QVERIFY(bench.messages.messages.isEmpty());
        QCOMPARE(w->felder.Filename, pfad);
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::ReadOnly));
        const QByteArray bytes = datei.readAll();
        // After the header come the point count 20, the curve number 2 and point 1 with 2.00 and
        // 5.00.
        QVERIFY(bytes.contains(
            "\r\nKDX4650 Linearisierungstabelle\r\n 20 \r\n 2 \r\n1             2.00          5.00\r\n"));
        // The pairs are written sorted by reference value, not in the order they were entered.
        QVERIFY(bytes.endsWith("Abgleichpunkte\r\n 3 \r\n2.00          5.00\r\n4.50          11.25\r\n"
                               "8.00          20.00\r\n"));

        // The pairs go, curve 1 is shown; the file brings both back.
        auto* paare = Control<QTableWidget>(w, QStringLiteral("grd_465Regression"));
        // Deleting row 0 until the table is empty leaves nothing, so the pairs afterwards can only
        // have come from the file.
        while (paare->rowCount() > 0) {
            paare->setCurrentCell(0, 0);
            knopf("btn_465DelSel")->click();
        }
        reg->setCurrentIndex(0);
        // Curve 1 is shown now; the responder returns the same path, so the saved file loads into
        // it.
        knopf("btn_465load(0)")->click();
        QVERIFY(bench.messages.messages.isEmpty());
        QCOMPARE(Spalte(tabelle(0), 1), refs);
        QCOMPARE(Spalte(tabelle(0), 2), feuchten);
        QCOMPARE(Spalte(paare, 0), (QStringList{"2.00", "4.50", "8.00"}));
        // The loaded value differs from the instrument's copy, so it is marked red.
        QVERIFY(Rot(tabelle(0)->item(0, 1)));
        QVERIFY(knopf("btn_465CopyEditToKDX")->isEnabled());
        QVERIFY(knopf("btn_465Interpol")->isEnabled());

        // Each curve drawn beside its table: the instrument's copy, and the table with its marks.
        for (int i = 0; i < 4; ++i) {
            // Each of the four plots has three series, whichever curve is shown.
            auto* plot = Control<KurvenPlot>(w, QStringLiteral("pic_465Kurve(%1)").arg(i));
            QVERIFY(plot);
            const QVector<PlotReihe>& reihen = plot->Reihen();
            QCOMPARE(reihen.size(), 3);
            QCOMPARE(reihen[0].punkte.size(), 3);  // the reference pairs
            QCOMPARE(reihen[1].punkte.size(), 20); // the instrument's copy
            QCOMPARE(reihen[2].punkte.size(), 20); // the table
            // Only tables 0 and 1 were changed, by interpolation and by loading, so only they
            // carry red marks.
            QCOMPARE(reihen[2].rot.contains(true), i <= 1);
        }
    }
};

// QTEST_MAIN creates a full application because these tests use widgets.
QTEST_MAIN(MoistureFilePageTest)
#include "tst_moisturefilepage.moc"
