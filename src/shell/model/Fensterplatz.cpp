/*
 * Does window-placement geometry only, with no widget access. FensterplatzEinpassen fits a stored
 * main-window rectangle onto a chosen screen, FensterzustandAusSpeicher filters the stored state,
 * and DialogplatzEinpassen centres a dialog inside an area. Callers pass in screen areas and
 * stored values, and the functions keep no state.
 */
#include "shell/model/Fensterplatz.h"

#include <algorithm>

namespace {
qint64 Flaeche(const QRect& r) {
    // Widened to 64 bits so width times height cannot overflow int; an empty intersection counts
    // as 0.
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}
} // namespace

QRect FensterplatzEinpassen(int links, int oben, int breite, int hoehe, const QList<QRect>& flaechen) {
    using namespace Fensterplatz;
    int w = std::max(breite, Mindestgroesse.width());
    int h = std::max(hoehe, Mindestgroesse.height());
    if (flaechen.isEmpty())
        return QRect(links, oben, w, h);

    // The screen the window goes to: the one its title strip lies on most, else the one the
    // window overlaps most, else the first.
    const auto meiste = [&](const QRect& teil) {
        // Only a strictly positive overlap wins, and a tie keeps the lower index; -1 means no
        // overlap with any screen.
        qint64 beste = 0;
        int index = -1;
        for (int i = 0; i < flaechen.size(); ++i) {
            const qint64 f = Flaeche(teil & flaechen[i]);
            if (f > beste) {
                beste = f;
                index = i;
            }
        }
        return index;
    };
    int ziel = meiste(QRect(links, oben, w, Titelleiste));
    if (ziel < 0)
        ziel = meiste(QRect(links, oben, w, h));
    // When both searches return -1, the first screen is used.
    const QRect schirm = flaechen[std::max(ziel, 0)];
    const bool zuGross = w > schirm.width() || h > schirm.height();
    w = std::min(w, schirm.width());
    h = std::min(h, schirm.height());

    const QRect leiste(links, oben, w, Titelleiste);
    const bool sichtbar = std::any_of(flaechen.begin(), flaechen.end(), [&](const QRect& f) {
        const QRect teil = leiste & f;
        // The strip must lie on some screen at full height (or the screen's whole height if that
        // is lower), and be at least 100 px wide or as wide as the window if it is narrower.
        return teil.height() == std::min(Titelleiste, f.height()) &&
               teil.width() >= std::min(w, SichtbareBreite);
    });
    if (!sichtbar || zuGross) {
        // Example: screen at 0,0 sized 1920x1080 and w 800: links 1500 clamps to 1120, so the
        // right edge meets the screen's edge.
        links = std::clamp(links, schirm.left(), schirm.left() + schirm.width() - w);
        oben = std::clamp(oben, schirm.top(), schirm.top() + schirm.height() - h);
    }
    return QRect(links, oben, w, h);
}

int FensterzustandAusSpeicher(int gespeichert) {
    return gespeichert >= 0 && gespeichert <= 2 ? gespeichert : 0;
}

QPoint DialogplatzEinpassen(QPoint mitte, QSize rahmen, const QRect& verfuegbar) {
    int x = mitte.x() - rahmen.width() / 2;
    int y = mitte.y() - rahmen.height() / 2;
    if (verfuegbar.isValid()) {
        x = std::max(verfuegbar.left(), std::min(x, verfuegbar.right() + 1 - rahmen.width()));
        y = std::max(verfuegbar.top(), std::min(y, verfuegbar.bottom() + 1 - rahmen.height()));
    }
    return {x, y};
}
