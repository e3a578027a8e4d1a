// The printed user-curve report: through the print dialog's seam to a PDF file.
#include "TestBench.h"

#include "base/ProgramState.h"
#include "base/Texts.h"
#include "curves/resistance/ResistanceCurveReport.h"
#include "widgets/CommonDialogs.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTest>
#include <QTextDocument>

namespace {
// A report with three points, one cell marked red and two references. The plot callback draws a
// diagonal over the rectangle it is given.
Kurvenbericht Bericht() {
    Kurvenbericht b;
    b.titel = TextFor(964);
    b.typzeile = QStringLiteral("KDX 4150 #32500001 V1.5");
    b.caption = QStringLiteral("Address 05");
    b.gedruckt = QStringLiteral("05.03.2026 12:00");
    b.letzteAenderung = QStringLiteral("01.02.2026");
    b.zustand = TextFor(978);
    b.punkte = {{"1", "18.52008", "-200.000"}, {"2", "100.00000", "0.000"}, {"3", "138.50550", "100.000"}};
    // Marks only the resistance of point 2, "100.00000", as red.
    b.rot = {{false, false, false}, {false, true, false}, {false, false, false}};
    b.referenzen = {{"", "99.99520", "0.000"}, {"150.00000", "-99999999.00000", "150.000"}};
    b.plot = [](QPainter& p, const QRectF& r) { p.drawLine(r.topLeft(), r.bottomRight()); };
    return b;
}

// Answers the print dialog: PDF into the file, or cancel when the path is empty.
struct PdfDrucker {
    QString pfad;
    QStringList titel;
    PdfDrucker() {
        SetzeDruckDialogResponder([this](QPrinter& drucker, const QString& t) {
            titel << t;
            if (pfad.isEmpty())
                return false;
            drucker.setOutputFormat(QPrinter::PdfFormat);
            drucker.setOutputFileName(pfad);
            return true;
        });
    }
    ~PdfDrucker() { SetzeDruckDialogResponder({}); }
};
} // namespace

class CurveReportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { LanguageOffset = 2000; }

    void dokumentHaeltAlles() {
        // Builds the report at 300 dots per inch.
        const auto dokument = BerichtDokument(Bericht(), 300);
        const QString text = dokument->toPlainText();
        // Each listed text number must appear in the plain text. A missing one is named in the
        // failure message.
        for (int k : {964, 908, 971, 982, 970, 972, 936, 440, 980, 978, 442})
            QVERIFY2(text.contains(TextFor(k)), qPrintable(TextFor(k)));
        for (const auto& zeile : Bericht().punkte + Bericht().referenzen) {
            for (const QString& zelle : zeile)
                QVERIFY2(text.contains(zelle), qPrintable(zelle));
        }
        QVERIFY(text.contains(QStringLiteral("KDX 4150 #32500001 V1.5")));
        // The differing cell is red, and only that one.
        const QString html = dokument->toHtml();
        // Exactly two red spans are expected: the marked cell and the legend.
        QCOMPARE(html.count(QStringLiteral("color:#ff0000")), 2); // the cell and the legend
        QVERIFY(html.contains(QRegularExpression(QStringLiteral("color:#ff0000;\">100.00000"))));
        // The plot at the resolution asked for.
        const QImage bild =
            dokument->resource(QTextDocument::ImageResource, QUrl("kdx://plot")).value<QImage>();
        // 600 * 300 / 96 = 1875 pixels. The plot is scaled from 96 to the 300 asked for.
        QCOMPARE(bild.width(), 600 * 300 / 96);
    }

    void druckenAlsPdf() {
        ScriptedMessages m;
        QTemporaryDir dir;
        PdfDrucker drucker;
        // Cancel: nothing printed.
        QVERIFY(!BerichtDrucken(Bericht(), nullptr, QStringLiteral("KDX 5")));
        QCOMPARE(drucker.titel, QStringList{TextFor(441)});

        drucker.pfad = dir.filePath("bericht.pdf");
        QVERIFY(BerichtDrucken(Bericht(), nullptr, QStringLiteral("KDX 5")));
        QFile pdf(drucker.pfad);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(4) == "%PDF");
        QVERIFY(m.messages.isEmpty());

        // Printing into a missing folder fails. It reports text 443, titled with the window
        // caption.
        drucker.pfad = dir.filePath("no/such/folder/bericht.pdf");
        QVERIFY(!BerichtDrucken(Bericht(), nullptr, QStringLiteral("KDX 5")));
        QCOMPARE(m.texts(), QStringList{TextFor(443)});
        QCOMPARE(m.messages[0].title, QStringLiteral("KDX 5"));
    }
};

QTEST_MAIN(CurveReportTest)
#include "tst_curvereport.moc"
