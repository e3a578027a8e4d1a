/*
 * Draws the program's small pictures with QPainter instead of loading image files; only the two
 * window icons are read from resources, once, and then shared. Bild is the common path. It makes a
 * transparent pixmap at double size, scales the painter by 2 and marks the result with device
 * pixel ratio 2. Every drawing routine therefore works in logical coordinates: 32x32 for tool
 * images, 64 wide for about-box pictures, 16x16 for the edit mark. The helpers in the anonymous
 * namespace each draw one motif; the public functions pick motifs and sizes.
 */
#include "widgets/Bilder.h"

#include "base/Product.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// Draws at twice the logical size so the pictures stay sharp on high-density screens.
template <typename Zeichnen> QPixmap Bild(int breite, int hoehe, Zeichnen zeichnen) {
    QPixmap bild(breite * 2, hoehe * 2);
    // A new pixmap's contents are undefined, so the clear fill is what leaves the parts the motif
    // does not cover transparent.
    bild.fill(Qt::transparent);
    {
        // The painter lives in its own block, so painting has ended before the ratio is set and
        // the pixmap is returned.
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(2.0, 2.0);
        zeichnen(p);
    }
    bild.setDevicePixelRatio(2.0);
    return bild;
}

const QColor Umriss(40, 40, 40);

// A handheld instrument: body, display and keys.
void Handgeraet(QPainter& p, const QRectF& r, const QColor& gehaeuse) {
    // Pen width, corner radius, display and keys all scale from the rectangle, so the routine fits
    // any size; with the 14x24 body used here, the pen is 0.875 wide.
    p.setPen(QPen(Umriss, r.width() / 16.0));
    p.setBrush(gehaeuse);
    p.drawRoundedRect(r, r.width() / 6.0, r.width() / 6.0);
    const QRectF anzeige(r.x() + r.width() * 0.18, r.y() + r.height() * 0.12, r.width() * 0.64,
                         r.height() * 0.32);
    p.setBrush(QColor(190, 220, 170));
    p.drawRect(anzeige);
    p.setBrush(QColor(230, 230, 230));
    // Keys are 18% of the width across, in columns at 22% and 58% of the width and rows at 56% and
    // 76% of the height.
    const double k = r.width() * 0.18;
    for (int reihe = 0; reihe < 2; ++reihe) {
        for (int spalte = 0; spalte < 2; ++spalte) {
            p.drawEllipse(QRectF(r.x() + r.width() * (0.22 + 0.36 * spalte),
                                 r.y() + r.height() * (0.56 + 0.2 * reihe), k, k));
        }
    }
}

void Lupe(QPainter& p, const QPointF& mitte, double radius, const QColor& griff) {
    // The handle is drawn first, so the lens, drawn afterwards with a translucent fill, lies over
    // its inner end.
    p.setPen(QPen(griff, radius * 0.55, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(mitte + QPointF(radius * 0.7, radius * 0.7), mitte + QPointF(radius * 1.8, radius * 1.8));
    p.setPen(QPen(Umriss, radius * 0.3));
    p.setBrush(QColor(200, 230, 255, 170));
    p.drawEllipse(mitte, radius, radius);
}

void Ordner(QPainter& p) {
    p.setPen(QPen(QColor(150, 110, 20), 1.2));
    p.setBrush(QColor(240, 200, 80));
    QPainterPath hinten;
    hinten.moveTo(2, 7);
    hinten.lineTo(11, 7);
    hinten.lineTo(13, 10);
    hinten.lineTo(28, 10);
    hinten.lineTo(28, 26);
    hinten.lineTo(2, 26);
    hinten.closeSubpath();
    p.drawPath(hinten);
    p.setBrush(QColor(252, 222, 120));
    p.drawPolygon(QPolygonF({{2, 26}, {7, 14}, {31, 14}, {28, 26}}));
}

void Diskette(QPainter& p) {
    p.setPen(QPen(Umriss, 1.2));
    p.setBrush(QColor(50, 90, 170));
    p.drawPolygon(QPolygonF({{3, 3}, {25, 3}, {29, 7}, {29, 29}, {3, 29}}));
    p.setBrush(QColor(235, 235, 235));
    p.drawRect(QRectF(8, 3, 15, 9));
    p.setBrush(QColor(50, 90, 170));
    p.drawRect(QRectF(18, 4.5, 3, 6));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 17, 18, 12));
    p.setPen(QPen(QColor(150, 150, 150), 1));
    // Three label lines, at y 20, 23 and 26.
    for (int y = 20; y <= 26; y += 3)
        p.drawLine(QPointF(9, y), QPointF(23, y));
}

void Drucker(QPainter& p) {
    p.setPen(QPen(Umriss, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 10));
    p.setBrush(QColor(150, 150, 160));
    p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 20, 16, 9));
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.drawLine(QPointF(10, 23), QPointF(22, 23));
    p.drawLine(QPointF(10, 26), QPointF(20, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 200, 60));
    p.drawEllipse(QRectF(24, 15, 3, 3));
}

void Schnittstelle(QPainter& p) {
    // A nine-pin serial plug with its cable.
    p.setPen(QPen(Umriss, 1.2));
    p.setBrush(QColor(170, 175, 185));
    p.drawPolygon(QPolygonF({{3, 6}, {29, 6}, {26, 20}, {6, 20}}));
    p.setBrush(QColor(220, 180, 60));
    p.setPen(Qt::NoPen);
    // Five pins in the upper row, and four below shifted right by 2 so they sit between them.
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QRectF(6.5 + i * 4, 9, 2.6, 2.6));
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QRectF(8.5 + i * 4, 14, 2.6, 2.6));
    p.setPen(QPen(QColor(60, 60, 60), 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath kabel;
    kabel.moveTo(16, 20);
    kabel.cubicTo(16, 28, 26, 24, 28, 30);
    p.drawPath(kabel);
}

void InfoZeichen(QPainter& p) {
    p.setPen(QPen(QColor(20, 60, 140), 1.2));
    QRadialGradient verlauf(QPointF(12, 12), 18);
    verlauf.setColorAt(0, QColor(90, 150, 240));
    verlauf.setColorAt(1, QColor(30, 80, 180));
    p.setBrush(verlauf);
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(14, 7, 4, 4));
    p.drawRoundedRect(QRectF(14, 13, 4, 12), 1.5, 1.5);
}

} // namespace

// Any number outside 1..7 gives a fully transparent 32x32 picture, because the default case draws
// nothing on the cleared pixmap.
QPixmap Werkzeugbild(int nummer) {
    return Bild(32, 32, [nummer](QPainter& p) {
        switch (nummer) {
        case 1:
            Ordner(p);
            break;
        case 2:
            Diskette(p);
            break;
        case 3:
            // Cases 3 and 7 share the motif and differ only in the body and handle colours.
            Handgeraet(p, QRectF(3, 2, 14, 24), QColor(40, 100, 190));
            Lupe(p, QPointF(19, 17), 6.5, QColor(120, 70, 30));
            break;
        case 4:
            Schnittstelle(p);
            break;
        case 5:
            InfoZeichen(p);
            break;
        case 6:
            Drucker(p);
            break;
        case 7:
            Handgeraet(p, QRectF(3, 2, 14, 24), QColor(120, 130, 140));
            Lupe(p, QPointF(19, 17), 6.5, QColor(60, 60, 60));
            break;
        default:
            break;
        }
    });
}

// The window icons are pictures of the resources, shared with the instrument windows: read once,
// not again at every window load (the icon keeps the pictures it drew at each size).
QIcon Symbol20() {
    // Created once and never deleted, so the icon lives until the process ends; a function-local
    // static is initialised only once, even with concurrent first calls.
    static const QIcon* symbol = new QIcon(QStringLiteral(":/images/icon20.png"));
    return *symbol;
}
QIcon Symbol40() {
    static const QIcon* symbol = new QIcon(QStringLiteral(":/images/icon40.png"));
    return *symbol;
}

QIcon Programmsymbol() {
    // One product name gets icon 20; every other name gets icon 40.
    return Produktname() == QLatin1String("KDXKonfig") ? Symbol20() : Symbol40();
}

QPixmap Baustellenbild() {
    return Bild(64, 48, [](QPainter& p) {
        // A barrier with warning stripes under a warning triangle.
        p.setPen(QPen(Umriss, 1.5));
        p.setBrush(QColor(250, 200, 0));
        p.drawPolygon(QPolygonF({{32, 2}, {52, 30}, {12, 30}}));
        p.setPen(QPen(Umriss, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(32, 11), QPointF(32, 21));
        p.drawPoint(QPointF(32, 26));
        p.setPen(QPen(Umriss, 1.2));
        p.setBrush(Qt::white);
        const QRectF balken(4, 34, 56, 8);
        p.drawRect(balken);
        p.save();
        // Clipping to the bar lets the stripes start left of it and run past its right edge
        // without spilling; restore drops the clip before the legs are drawn.
        p.setClipRect(balken);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 30, 30));
        // x runs -8, 4, 16, 28, 40, 52: six slanted stripes, each 6 wide and leaning 8 to the
        // right across the bar's height.
        for (int x = -8; x < 64; x += 12)
            p.drawPolygon(QPolygonF({{double(x), 42}, {x + 6.0, 42}, {x + 14.0, 34}, {x + 8.0, 34}}));
        p.restore();
        p.drawLine(QPointF(10, 42), QPointF(10, 47));
        p.drawLine(QPointF(54, 42), QPointF(54, 47));
    });
}

QPixmap Logobild() {
    return Bild(64, 64, [](QPainter& p) {
        // A dial with its pointer: the measuring instrument as a sign.
        p.setPen(QPen(QColor(20, 60, 140), 3));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(4, 4, 56, 56));
        p.setPen(QPen(QColor(20, 60, 140), 2));
        for (int i = 0; i <= 8; ++i) {
            p.save();
            p.translate(32, 32);
            // Nine ticks from -135 to +135 degrees in steps of 33.75 (270 / 8); each is drawn
            // upright and rotated about the centre 32,32.
            p.rotate(-135 + i * 33.75);
            p.drawLine(QPointF(0, -24), QPointF(0, -19));
            p.restore();
        }
        p.setPen(QPen(QColor(200, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
        // The pointer is fixed at 45 degrees to the right of upright.
        p.drawLine(QPointF(32, 32), QPointF(46, 18));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(20, 60, 140));
        p.drawEllipse(QPointF(32, 32), 4, 4);
    });
}

QPixmap Bitmap41() {
    return Bild(64, 64, [](QPainter& p) {
        // Light waves over a dark blue ground, for the dark blue about box.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0x80));
        p.drawRect(QRectF(0, 0, 64, 64));
        p.setBrush(Qt::NoBrush);
        const QColor farben[] = {QColor(255, 255, 255), QColor(120, 190, 255), QColor(255, 210, 60)};
        for (int i = 0; i < 3; ++i) {
            p.setPen(QPen(farben[i], 4, Qt::SolidLine, Qt::RoundCap));
            QPainterPath welle;
            // Waves at y 20, 32 and 44, each a cubic curve ending 2 px above its start.
            const double y = 20 + i * 12;
            welle.moveTo(6, y);
            welle.cubicTo(20, y - 10, 34, y + 10, 58, y - 2);
            p.drawPath(welle);
        }
    });
}

QIcon Aenderungssymbol() {
    // A pencil over a red dot: something typed here is not in the instrument yet.
    return QIcon(Bild(16, 16, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 30, 30));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 11), QPointF(11, 5));
        p.drawPoint(QPointF(4.5, 11.5));
    }));
}
