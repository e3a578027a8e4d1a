#pragma once

// The printed report of a resistance thermometer's user curve (the window's print command):
// type line and caption, the date printed, the instrument's last change, which curve the
// instrument uses, the points (values that differ from the instrument in red), the reference
// rows and the plot of the curve.

#include <QImage>
#include <QString>
#include <QVector>
#include <array>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QRectF;
class QTextDocument;
class QWidget;

struct Kurvenbericht {
    QString titel;           // the page's caption
    QString typzeile;        // type, identity and firmware version
    QString caption;         // the window caption
    QString gedruckt;        // date and time of printing
    QString letzteAenderung; // the instrument's last change; empty when not known
    QString zustand;         // which curve the instrument uses (user or standard); may be empty
    QVector<std::array<QString, 3>> punkte;     // nr, resistance, temperature
    QVector<std::array<bool, 3>> rot;           // per point cell: differs from the instrument
    QVector<std::array<QString, 3>> referenzen; // actual temperature, resistance, set temperature
    // Paints the plot into a rectangle; empty: no plot.
    std::function<void(QPainter&, const QRectF&)> plot;
};

// The report as a document; the plot becomes an image of the given resolution (dots per inch).
std::unique_ptr<QTextDocument> BerichtDokument(const Kurvenbericht& bericht, int dpi);
// The print dialog (the dialog seam), then the report on the chosen printer, PDF included.
// False when the user cancelled or the printer could not print (with a message then).
bool BerichtDrucken(const Kurvenbericht& bericht, QWidget* eltern, const QString& meldungstitel);
