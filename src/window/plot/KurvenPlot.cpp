/*
 * Paints the plot onto any painter in a fixed order. The axes come from the union of the finite
 * ranges of all series, the field rectangle is fitted around the measured label widths, and grid,
 * labels, series and legend follow in that order. Because the legend is painted last, its
 * translucent ground lies over the curves. paintEvent and printed reports share Zeichne. The
 * setters store state and schedule a repaint, and SetzeReihen also asks for a new layout when the
 * minimum width moves.
 */
#include "window/plot/KurvenPlot.h"

#include "window/plot/model/PlotAchsen.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {
bool Endlich(const QPointF& p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}
} // namespace

KurvenPlot::KurvenPlot(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The base role with auto-fill puts the palette's base colour behind the plot, the same colour
    // the legend's ground takes.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void KurvenPlot::SetzeAchsentitel(const QString& x, const QString& y) {
    titelX = x;
    titelY = y;
    update();
}

void KurvenPlot::SetzeMarkenTextX(std::function<QString(double)> text) {
    markenTextX = std::move(text);
    update();
}

void KurvenPlot::SetzeReihen(const QVector<PlotReihe>& reihen) {
    // The legend's names decide the least width. Only a change of it lays the page out again:
    // new points alone repaint the plot, not every widget around it (a tab widget holding the
    // plot repaints itself whole on each layout).
    const QSize vorher = minimumSizeHint();
    reihenDaten = reihen;
    if (minimumSizeHint() != vorher)
        updateGeometry();
    update();
}

QSize KurvenPlot::sizeHint() const {
    // At least 45 average characters wide and never narrower than the minimum; 22 lines high.
    return {std::max(fontMetrics().averageCharWidth() * 45, minimumSizeHint().width()),
            fontMetrics().height() * 22};
}

QSize KurvenPlot::minimumSizeHint() const {
    // Wide enough for the legend inside the field: the y axis' title and labels at the left, the
    // legend's line and its longest name, and a margin at the right.
    const QFontMetrics fm = fontMetrics();
    int legende = 0;
    for (const PlotReihe& r : reihenDaten)
        legende = std::max(legende, fm.horizontalAdvance(r.name));
    // Labels of the caller's (dates) stand half beyond the field's right edge.
    const int rechterRand = markenTextX ? fm.horizontalAdvance(markenTextX(0.0)) / 2 : 0;
    // Six lines cover the legend's sample line and gaps, and the sample number covers a y label; a
    // plot without named series asks for no extra width.
    const int mitLegende = legende > 0 ? legende + fm.height() * 6 +
                                             fm.horizontalAdvance(QStringLiteral("-00000.0")) + rechterRand
                                       : 0;
    // Example: an average character width of 7 gives at least 175 px; a line height of 16 gives
    // 192 px.
    return {std::max(fm.averageCharWidth() * 25, mitLegende), fm.height() * 12};
}

void KurvenPlot::SetzeMindestspanneY(double spanne) {
    // An unchanged span causes no repaint.
    if (spanne == mindestspanneY)
        return;
    mindestspanneY = spanne;
    update();
}

void KurvenPlot::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.setRenderHint(QPainter::Antialiasing);
    Zeichne(maler, QRectF(rect()));
}

void KurvenPlot::Zeichne(QPainter& maler, const QRectF& flaeche) const {
    maler.save();
    // Metrics are taken for the painter's device, so on a printer page the line height and every
    // length derived from it follow that device's resolution.
    const QFontMetricsF fm(maler.font(), maler.device());
    const double zeile = fm.height();
    // The pen width grows with the font: a 28 px line gives 2, and any line up to 14 px gives 1.
    const double strich = std::max(1.0, zeile / 14.0);

    // Ranges over every finite point of every series.
    double xlo = NAN, xhi = NAN, ylo = NAN, yhi = NAN;
    for (const PlotReihe& r : reihenDaten) {
        double lo = 0, hi = 0;
        if (Bereich(r.punkte, true, lo, hi)) {
            xlo = std::isfinite(xlo) ? std::min(xlo, lo) : lo;
            xhi = std::isfinite(xhi) ? std::max(xhi, hi) : hi;
        }
        if (Bereich(r.punkte, false, lo, hi)) {
            ylo = std::isfinite(ylo) ? std::min(ylo, lo) : lo;
            yhi = std::isfinite(yhi) ? std::max(yhi, hi) : hi;
        }
    }
    // Example: values 20.1 to 20.3 with a minimum span of 1 become 19.7 to 20.7 around the centre
    // 20.2. Without any points ylo stays NAN and AchseFuer falls back to 0 to 1.
    if (std::isfinite(ylo) && std::isfinite(yhi) && yhi - ylo < mindestspanneY) {
        const double mitte = (ylo + yhi) / 2.0;
        ylo = mitte - mindestspanneY / 2.0;
        yhi = mitte + mindestspanneY / 2.0;
    }
    // Labels of the caller's (dates) are wider than numbers: fewer ticks keep them apart.
    double abstandX = zeile * 5;
    if (markenTextX)
        abstandX =
            std::max(abstandX, fm.horizontalAdvance(markenTextX(std::isfinite(xlo) ? xlo : 0.0)) * 1.4);
    // Tick counts follow from the area's size: 600 px wide at 80 px spacing asks for at most 7,
    // and never fewer than 2.
    const PlotAchse ax = AchseFuer(xlo, xhi, std::max(2, int(flaeche.width() / abstandX)));
    const PlotAchse ay = AchseFuer(ylo, yhi, std::max(2, int(flaeche.height() / (zeile * 2.5))));

    double markenBreite = 0;
    for (double w : ay.marken)
        markenBreite = std::max(markenBreite, fm.horizontalAdvance(MarkenText(ay, w)));
    // The left margin holds the rotated y title (1.6 lines), the widest y label and half a line of
    // gap; the right margin holds half of the last x label, which is centred on the field's right
    // edge.
    const double links = flaeche.left() + zeile * 1.6 + markenBreite + zeile * 0.5;
    const double unten = flaeche.bottom() - zeile * 2.8;
    const double oben = flaeche.top() + zeile * 0.8;
    const auto textX = [&](double w) { return markenTextX ? markenTextX(w) : MarkenText(ax, w); };
    const double rechts = flaeche.right() - fm.horizontalAdvance(textX(ax.max)) / 2 - zeile * 0.5;
    // std::max keeps the field at least one unit wide and high when the area is too small for the
    // margins, so the field never turns inside out.
    const QRectF feld(QPointF(links, oben), QPointF(std::max(links + 1, rechts), std::max(oben + 1, unten)));
    // px and py map axis values to device coordinates; y is flipped so that larger values stand
    // higher.
    const auto px = [&](double x) { return feld.left() + ax.Anteil(x) * feld.width(); };
    const auto py = [&](double y) { return feld.bottom() - ay.Anteil(y) * feld.height(); };

    // Grid, ticks and labels.
    const QColor text = palette().color(QPalette::Text);
    // The grid is a light grey, thinner than the frame drawn next.
    maler.setPen(QPen(QColor(220, 220, 220), strich * 0.7));
    for (double w : ax.marken)
        maler.drawLine(QPointF(px(w), feld.top()), QPointF(px(w), feld.bottom()));
    for (double w : ay.marken)
        maler.drawLine(QPointF(feld.left(), py(w)), QPointF(feld.right(), py(w)));
    maler.setPen(QPen(text, strich));
    maler.drawRect(feld);
    // The x labels: every tick's where they stand apart, else every second, third... The
    // caller's labels (dates) of a plot without points would name made-up values: none then.
    const bool punkte = std::isfinite(xlo);
    QVector<QString> xTexte;
    for (double w : ax.marken)
        xTexte.append(textX(w));
    const int n = int(ax.marken.size());
    // getrennt checks every pair of ticks schritt apart: the distance between their centres must
    // exceed half the sum of the two label widths plus half a line.
    const auto getrennt = [&](int schritt) {
        for (int i = 0; i + schritt < n; i += schritt) {
            const double platz = px(ax.marken[i + schritt]) - px(ax.marken[i]);
            if (platz < (fm.horizontalAdvance(xTexte[i]) + fm.horizontalAdvance(xTexte[i + schritt])) / 2 +
                            zeile * 0.5)
                return false;
        }
        return true;
    };
    int schritt = 1;
    // The smallest step at which all shown labels stay apart is kept; if none works, schritt ends
    // at n and only the first label is drawn.
    while (schritt < n && !getrennt(schritt))
        ++schritt;
    for (int i = 0; i < n && (punkte || !markenTextX); i += schritt) {
        const double b = fm.horizontalAdvance(xTexte[i]);
        // Each label is centred under its tick, a third of a line below the field.
        maler.drawText(QPointF(px(ax.marken[i]) - b / 2, feld.bottom() + zeile * 0.3 + fm.ascent()),
                       xTexte[i]);
    }
    for (double w : ay.marken) {
        const QString t = MarkenText(ay, w);
        // Y labels end a third of a line left of the field; shifting by ascent / 2.5 lowers the
        // text so it sits about centred on its grid line.
        maler.drawText(
            QPointF(feld.left() - zeile * 0.3 - fm.horizontalAdvance(t), py(w) + fm.ascent() / 2.5), t);
    }
    maler.drawText(QRectF(feld.left(), feld.bottom() + zeile * 1.5, feld.width(), zeile * 1.2),
                   Qt::AlignHCenter | Qt::AlignTop, titelX);
    maler.save();
    // The y title is drawn after a -90 degree turn around a point at the left edge, level with the
    // field's centre, so the rectangle centred at local x 0 runs along the field's height and the
    // text reads upward.
    maler.translate(flaeche.left() + zeile * 0.2, feld.center().y());
    maler.rotate(-90);
    maler.drawText(QRectF(-feld.height() / 2, 0, feld.height(), zeile * 1.2), Qt::AlignHCenter | Qt::AlignTop,
                   titelY);
    maler.restore();

    // The series, clipped to the field.
    maler.save();
    // The clip reaches four pen widths beyond the field, so markers and thick strokes on the
    // field's edge are not cut off.
    maler.setClipRect(feld.adjusted(-strich * 4, -strich * 4, strich * 4, strich * 4));
    const double radius = std::max(2.0, zeile / 5.0);
    for (const PlotReihe& r : reihenDaten) {
        if (r.linie) {
            QPainterPath pfad;
            bool offen = false;
            // Non-finite points are skipped without starting a new subpath, so the line joins the
            // finite points on either side of a gap.
            for (const QPointF& p : r.punkte) {
                if (!Endlich(p))
                    continue;
                const QPointF q(px(p.x()), py(p.y()));
                if (offen) {
                    pfad.lineTo(q);
                } else {
                    pfad.moveTo(q);
                    offen = true;
                }
            }
            QPen stift(r.farbe, strich * 1.3);
            if (r.gestrichelt)
                stift.setStyle(Qt::DashLine);
            maler.setPen(stift);
            maler.setBrush(Qt::NoBrush);
            maler.drawPath(pfad);
        }
        for (int k = 0; k < r.punkte.size(); ++k) {
            const QPointF& p = r.punkte[k];
            // rot may be shorter than punkte or empty; missing entries count as not red.
            const bool rot = k < r.rot.size() && r.rot[k];
            // A red point is drawn even in a series without markers, and filled; ordinary markers
            // are hollow rings.
            if (!Endlich(p) || (!r.marker && !rot))
                continue;
            const QColor farbe = rot ? QColor(Qt::red) : r.farbe;
            maler.setPen(QPen(farbe, strich));
            maler.setBrush(rot ? QBrush(farbe) : QBrush(Qt::NoBrush));
            maler.drawEllipse(QPointF(px(p.x()), py(p.y())), radius, radius);
        }
    }
    maler.restore();

    // Legend in the upper left corner of the field, on a ground of its own where it lies over
    // the curves.
    double legendenBreite = 0;
    int eintraege = 0;
    for (const PlotReihe& r : reihenDaten) {
        if (r.name.isEmpty())
            continue;
        legendenBreite = std::max(legendenBreite, fm.horizontalAdvance(r.name));
        ++eintraege;
    }
    if (eintraege > 0) {
        QColor grund = palette().color(QPalette::Base);
        // Alpha 220 of 255 leaves the curves under the legend faintly visible.
        grund.setAlpha(220);
        maler.fillRect(QRectF(feld.left() + zeile * 0.3, feld.top() + zeile * 0.3,
                              zeile * 2.2 + legendenBreite, zeile * (1.1 * eintraege + 0.2)),
                       grund);
    }
    // Entries step by 1.1 lines, the same pitch the ground was sized with.
    double y = feld.top() + zeile * 0.4;
    for (const PlotReihe& r : reihenDaten) {
        if (r.name.isEmpty())
            continue;
        const double x = feld.left() + zeile * 0.5;
        QPen stift(r.farbe, strich * 1.3);
        if (r.gestrichelt)
            stift.setStyle(Qt::DashLine);
        maler.setPen(stift);
        maler.drawLine(QPointF(x, y + zeile / 2), QPointF(x + zeile * 1.5, y + zeile / 2));
        maler.setPen(QPen(text, strich));
        maler.drawText(QPointF(x + zeile * 2, y + fm.ascent()), r.name);
        y += zeile * 1.1;
    }
    // Undoes the save at the start, so the caller's painter comes back with its own state.
    maler.restore();
}
