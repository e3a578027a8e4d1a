#pragma once

#include <QColor>
#include <QPointF>
#include <QString>
#include <QVector>
#include <QWidget>
#include <functional>

class QPainter;

// One series of a curve plot: points joined by a line and/or drawn as markers. Points whose
// entry in rot is set are drawn as red markers (values that differ from the instrument).
struct PlotReihe {
    QString name;
    QVector<QPointF> punkte;
    QVector<bool> rot; // per point; may be empty
    QColor farbe = Qt::darkBlue;
    bool linie = true;
    bool marker = false;
    bool gestrichelt = false;
};

// A small x/y plot of curves: axes with round ticks and titles, several series, a legend. Used
// by the curve pages and, through Zeichne, by printed reports. Non-finite points are left out;
// a plot without points shows its empty axes.
class KurvenPlot : public QWidget {
    Q_OBJECT
public:
    explicit KurvenPlot(QWidget* parent = nullptr);

    void SetzeAchsentitel(const QString& x, const QString& y);
    // The labels of the x ticks (e.g. dates for a day count); empty: the number with the axis'
    // decimals.
    void SetzeMarkenTextX(std::function<QString(double)> text);
    void SetzeReihen(const QVector<PlotReihe>& reihen);
    // The y axis spans at least this much (values finer than the data resolve are noise).
    void SetzeMindestspanneY(double spanne);
    const QVector<PlotReihe>& Reihen() const { return reihenDaten; }
    QString TitelX() const { return titelX; }
    QString TitelY() const { return titelY; }

    // Paints the plot into the rectangle (the screen, an image or a printer page).
    void Zeichne(QPainter& maler, const QRectF& flaeche) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString titelX;
    QString titelY;
    std::function<QString(double)> markenTextX;
    QVector<PlotReihe> reihenDaten;
    double mindestspanneY = 0.0;
};
