/*
 * Builds the about box: a grey modal dialog with one sunken frame. The frame holds the version
 * line, a construction picture, a logo, the purpose text, the bus library's version line and an OK
 * button. The constructor creates and lays out the widgets, decides whether the construction
 * picture shows, fills the texts through SetzeTexte, and then recolours the box for one product
 * name. Versionszeile and Funktionstext are static and compose their strings from the product data
 * and the text table. showEvent centres the box each time it appears.
 */
#include "shell/frm_SoftInfo.h"

#include "base/Product.h"
#include "base/Texts.h"
#include "bus/KoralinDeklarationen.h"
#include "widgets/Bilder.h"
#include "widgets/Bildschirmmitte.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QColor Grau(0xC0, 0xC0, 0xC0);
const QColor Dunkelblau(0x00, 0x00, 0x80);

// Bold and italic always go together; in this file only the program line asks for them.
QFont Schrift(double punkte, bool hervorgehoben) {
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPointSizeF(punkte);
    schrift.setBold(hervorgehoben);
    schrift.setItalic(hervorgehoben);
    return schrift;
}

// A palette colour alone does not paint a plain widget's ground; autoFillBackground makes the
// Window colour fill it.
void Hintergrund(QWidget* w, const QColor& farbe) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, farbe);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void Schriftfarbe(QWidget* w, const QColor& farbe) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, farbe);
    w->setPalette(p);
}

QLabel* Bildfeld(QWidget* eltern, const QString& name, const QPixmap& bild) {
    auto* feld = new QLabel(eltern);
    feld->setObjectName(name);
    feld->setPixmap(bild);
    feld->setAlignment(Qt::AlignCenter);
    return feld;
}
} // namespace

// Example: major 2, minor 5, revision 0 gives "<product> V2.5"; with revision 3 it gives
// "<product> V2.5.3". No number is zero-padded.
QString frm_SoftInfo::Versionszeile() {
    QString zeile = Produktname() + QStringLiteral(" V") + QString::number(VersionMajor()) +
                    QLatin1Char('.') + QString::number(VersionMinor());
    if (VersionRevision() != 0)
        zeile += QLatin1Char('.') + QString::number(VersionRevision());
    return zeile;
}

QString frm_SoftInfo::Funktionstext() {
    // One product name takes the first pair of entries; every other name takes the second pair.
    if (Produktname() == QLatin1String("KDXKonfig"))
        return TextFor(991) + QLatin1Char('\n') + TextFor(992);
    // The table doubles the ampersand for captions; a label shows one.
    return TextFor(993) + QLatin1Char('\n') +
           QString(TextFor(994)).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

frm_SoftInfo::frm_SoftInfo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frm_SoftInfo"));
    setModal(true);
    Hintergrund(this, Grau);

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(10, 7, 10, 7);
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    aussen->addWidget(Frame1);

    // Both pictures come at double size with device pixel ratio 2, so the labels lay them out at
    // their logical size.
    pic_Construction = Bildfeld(Frame1, QStringLiteral("pic_Construction"), Baustellenbild());
    pic_LOGO = Bildfeld(Frame1, QStringLiteral("pic_LOGO"), Logobild());
    lbl_Prog = new QLabel(Frame1);
    lbl_Prog->setObjectName(QStringLiteral("lbl_Prog"));
    lbl_Prog->setFont(Schrift(16.5, true));
    lbl_Function = new QLabel(Frame1);
    lbl_Function->setObjectName(QStringLiteral("lbl_Function"));
    lbl_Function->setFont(Schrift(9, false));
    lbl_dll_Version = new QLabel(Frame1);
    lbl_dll_Version->setObjectName(QStringLiteral("lbl_dll_Version"));
    lbl_dll_Version->setFont(Schrift(7.5, false));
    btn_Ok = new QPushButton(Frame1);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Ok->setDefault(true);
    connect(btn_Ok, &QPushButton::clicked, this, &QDialog::accept);

    // Name and version with the logo to their right, the purpose below, the library's version
    // below that, OK at the bottom right of the frame.
    auto* inhalt = new QVBoxLayout(Frame1);
    inhalt->setContentsMargins(14, 10, 14, 7);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(lbl_Prog);
    kopf->addSpacing(16);
    kopf->addWidget(pic_Construction);
    kopf->addStretch();
    kopf->addWidget(pic_LOGO);
    inhalt->addLayout(kopf);
    inhalt->addSpacing(13);
    inhalt->addWidget(lbl_Function);
    inhalt->addSpacing(20);
    inhalt->addWidget(lbl_dll_Version);
    auto* fuss = new QHBoxLayout;
    fuss->addStretch();
    fuss->addWidget(btn_Ok);
    inhalt->addLayout(fuss);

    // Shown for a revision other than 0 or a major version below 1, e.g. 1.4.2 or 0.9; hidden for
    // 1.4.
    pic_Construction->setVisible(VersionRevision() != 0 || VersionMajor() < 1);
    SetzeTexte();

    // For this product the logo becomes the wave picture, and the dialog and frame turn dark blue
    // with white name and purpose text. The Window colour set above is replaced, the other palette
    // entries kept.
    if (Produktname() == QLatin1String("TARVO")) {
        pic_LOGO->setPixmap(Bitmap41());
        Hintergrund(this, Dunkelblau);
        Hintergrund(Frame1, Dunkelblau);
        Schriftfarbe(lbl_Prog, Qt::white);
        Schriftfarbe(lbl_Function, Qt::white);
        // The library line keeps its grey ground, so it stays legible on the dark blue.
        Hintergrund(lbl_dll_Version, Grau);
    }
}

// Sets every text of the box in one place, so calling it again refreshes them without touching
// colours or pictures.
void frm_SoftInfo::SetzeTexte() {
    setWindowTitle(Produktname());
    btn_Ok->setText(TextFor(200));
    lbl_Function->setText(Funktionstext());
    lbl_Prog->setText(Versionszeile());
    lbl_dll_Version->setText(DllVersionText());
}

// Centred after the base show, when the frame size is known, so the box lands in the middle of its
// screen each time.
void frm_SoftInfo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ZentriereAufBildschirm(this);
}
