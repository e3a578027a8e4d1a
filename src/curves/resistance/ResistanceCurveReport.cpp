/*
 * Builds the printed report of a resistance curve as HTML in a QTextDocument and sends it to a
 * printer. BerichtDokument writes the heading, the info rows, an optional plot, the point table
 * with red cells and the reference table. The plot callback paints into an off-screen image, which
 * is stored as a document resource under a fixed URL that the img tag names. BerichtDrucken shows
 * the print dialog first, then builds the document at the chosen printer's resolution, prints it,
 * and reports an error or aborted state with a message.
 */
#include "curves/resistance/ResistanceCurveReport.h"

#include "base/Messages.h"
#include "base/Texts.h"
#include "widgets/CommonDialogs.h"

#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QUrl>

namespace {

// Size of the plot in the document, in units of 1/96 inch (16 by 8 cm on the page).
constexpr int PlotBreite = 600;
constexpr int PlotHoehe = 300;
// More detail than this does not show on paper and only makes the image large.
constexpr int MaxPlotDpi = 600;

// The text is escaped before any font tag wraps it, so it always shows as literal text. Every cell
// is right-aligned, and kopf switches to a header cell.
QString Zelle(const QString& text, bool rot = false, bool kopf = false) {
    const QString tag = kopf ? QStringLiteral("th") : QStringLiteral("td");
    QString inhalt = text.toHtmlEscaped();
    if (rot)
        inhalt = QStringLiteral("<font color=\"#ff0000\">%1</font>").arg(inhalt);
    return QStringLiteral("<%1 align=\"right\">%2</%1>").arg(tag, inhalt);
}

// rot may be shorter than zeilen or empty, as for the references. Rows without flags print in
// black.
QString Tabelle(const std::array<int, 3>& koepfe, const QVector<std::array<QString, 3>>& zeilen,
                const QVector<std::array<bool, 3>>& rot) {
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>");
    for (int k : koepfe)
        html += Zelle(TextFor(k), false, true);
    html += QStringLiteral("</tr>");
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        html += QStringLiteral("<tr>");
        for (int s = 0; s < 3; ++s)
            html += Zelle(zeilen[i][s], i < rot.size() && rot[i][s]);
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

QString Zeile(const QString& beschriftung, const QString& wert) {
    return QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
        .arg(beschriftung.toHtmlEscaped(), wert.toHtmlEscaped());
}

} // namespace

std::unique_ptr<QTextDocument> BerichtDokument(const Kurvenbericht& b, int dpi) {
    auto dokument = std::make_unique<QTextDocument>();
    QString html = QStringLiteral("<html><body>");
    html += QStringLiteral("<h2>%1</h2>").arg(b.titel.toHtmlEscaped());
    html +=
        QStringLiteral("<p><b>%1</b><br>%2</p>").arg(b.typzeile.toHtmlEscaped(), b.caption.toHtmlEscaped());
    html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
    html += Zeile(TextFor(440), b.gedruckt);
    if (!b.letzteAenderung.isEmpty())
        html += Zeile(TextFor(980), b.letzteAenderung);
    html += QStringLiteral("</table>");
    if (!b.zustand.isEmpty())
        html += QStringLiteral("<p>%1</p>").arg(b.zustand.toHtmlEscaped());

    if (b.plot) {
        // The image resolution is clamped to 96 to 600 dpi. A 1200 dpi printer gives 600, an image
        // of 3750 by 1875 pixels. The img tag keeps 600 by 300, so the printed size does not
        // change with resolution.
        const int aufloesung = qBound(96, dpi, MaxPlotDpi);
        QImage bild(PlotBreite * aufloesung / 96, PlotHoehe * aufloesung / 96, QImage::Format_RGB32);
        // Dots per metre are dpi / 0.0254, so 600 dpi gives 23622.
        bild.setDotsPerMeterX(qRound(aufloesung / 0.0254));
        bild.setDotsPerMeterY(qRound(aufloesung / 0.0254));
        bild.fill(Qt::white);
        {
            // The painter is scoped so painting ends before the image is handed to the document.
            QPainter maler(&bild);
            maler.setRenderHint(QPainter::Antialiasing);
            b.plot(maler, QRectF(QPointF(0, 0), QSizeF(bild.size())));
        }
        const QUrl name(QStringLiteral("kdx://plot"));
        dokument->addResource(QTextDocument::ImageResource, name, bild);
        html += QStringLiteral("<p><img src=\"%1\" width=\"%2\" height=\"%3\"></p>")
                    .arg(name.toString())
                    .arg(PlotBreite)
                    .arg(PlotHoehe);
    }

    html += QStringLiteral("<h3>%1</h3>").arg(TextFor(964).toHtmlEscaped());
    html += Tabelle({908, 971, 982}, b.punkte, b.rot);
    bool rot = false;
    // The red note is printed when any cell of any point row is flagged.
    for (const auto& zeile : b.rot)
        rot = rot || zeile[0] || zeile[1] || zeile[2];
    if (rot)
        html += QStringLiteral("<p><font color=\"#ff0000\">%1</font></p>").arg(TextFor(442).toHtmlEscaped());
    if (!b.referenzen.isEmpty()) {
        html += QStringLiteral("<h3>%1</h3>").arg(TextFor(936).toHtmlEscaped());
        html += Tabelle({970, 971, 972}, b.referenzen, {});
    }
    html += QStringLiteral("</body></html>");
    dokument->setHtml(html);
    return dokument;
}

bool BerichtDrucken(const Kurvenbericht& bericht, QWidget* eltern, const QString& meldungstitel) {
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setDocName(bericht.caption);
    if (!DruckDialog(eltern, drucker, TextFor(441)))
        return false;
    // The document is built only after the dialog, so the plot uses the resolution of the printer
    // that was picked.
    const std::unique_ptr<QTextDocument> dokument = BerichtDokument(bericht, drucker.resolution());
    dokument->print(&drucker);
    // The state is read after print returns. An error or abort counts as failure and shows one
    // message.
    if (drucker.printerState() == QPrinter::Error || drucker.printerState() == QPrinter::Aborted) {
        Meldung(TextFor(443), meldungstitel, MeldungSymbol::Fehler);
        return false;
    }
    return true;
}
