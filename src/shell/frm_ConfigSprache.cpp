#include "shell/frm_ConfigSprache.h"

#include "base/Einstellungen.h"
#include "base/Messages.h"
#include "base/Product.h"
#include "base/ProgramState.h"
#include "base/Texts.h"
#include "widgets/Bildschirmmitte.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

frm_ConfigSprache::frm_ConfigSprache(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frm_ConfigSprache"));
    setModal(true);
    auto* raster = new QGridLayout(this);
    raster->setHorizontalSpacing(16);
    for (int k = 0; k < 3; ++k) {
        lbl_Query[k] = new QLabel(this);
        lbl_Query[k]->setObjectName(QStringLiteral("lbl_Query(%1)").arg(k));
        btn_Language[k] = new QPushButton(this);
        btn_Language[k]->setObjectName(QStringLiteral("btn_Language(%1)").arg(k));
        btn_Language[k]->setAutoDefault(false);
        btn_Language[k]->setMinimumWidth(200);
        raster->addWidget(lbl_Query[k], k, 0);
        raster->addWidget(btn_Language[k], k, 1);
        connect(btn_Language[k], &QPushButton::clicked, this, [this, k] { btn_Language_Click(k); });
    }
    SetzeTexte();
    setFixedSize(sizeHint());
    ZentriereAufBildschirm(this);
}

void frm_ConfigSprache::SetzeTexte() {
    setWindowTitle(Produktname());
    // Each language asks in its own words, whatever language runs.
    for (int k = 0; k < 3; ++k) {
        lbl_Query[k]->setText(TextEntry((k + 1) * 1000 + 799));
        btn_Language[k]->setText(TextEntry(k));
    }
}

void frm_ConfigSprache::btn_Language_Click(int index) {
    const int bisher = LanguageOffset;
    const int neu = index == 0 ? 1000 : index == 2 ? 3000 : 2000;
    LanguageOffset = neu;
    if (neu != bisher || Erststart) {
        SpeichereSprache();
        // Looked up with the new offset: the notice speaks the chosen language.
        if (!Erststart)
            Meldung(TextFor(700), Produktname(), MeldungSymbol::Information);
    }
    // The running program keeps its language; only the first run takes the choice at once.
    if (!Erststart)
        LanguageOffset = bisher;
    Erststart = false;
    accept();
}
