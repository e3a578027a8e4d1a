/*
 * A modal dialog that edits the shared EditText in one line, with OK and Cancel and, when a length
 * limit is set, a label showing the characters left. Bearbeiten runs the dialog, or a test
 * responder when one is set, and returns true only on OK; EditText changes only then.
 */
#include "widgets/frm_EditValue.h"

#include "base/ProgramState.h"
#include "base/Texts.h"
#include "widgets/Bildschirmmitte.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frm_EditValue::frm_EditValue(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frm_EditValue"));
    setModal(true);
    auto* spalte = new QVBoxLayout(this);
    txb_edit = new QLineEdit(this);
    txb_edit->setObjectName(QStringLiteral("txb_edit"));
    txb_edit->setMinimumWidth(320);
    spalte->addWidget(txb_edit);
    auto* knoepfe = new QHBoxLayout;
    lbl_Rest = new QLabel(this);
    lbl_Rest->setObjectName(QStringLiteral("lbl_Rest"));
    lbl_Rest->hide();
    knoepfe->addWidget(lbl_Rest);
    knoepfe->addStretch();
    btn_Ok = new QPushButton(this);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Cancel = new QPushButton(this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    for (QPushButton* knopf : {btn_Ok, btn_Cancel}) {
        // No button becomes the default through focus, so Enter reaches OK only through
        // returnPressed.
        knopf->setAutoDefault(false);
        knoepfe->addWidget(knopf);
    }
    spalte->addLayout(knoepfe);

    connect(btn_Ok, &QPushButton::clicked, this, &frm_EditValue::btn_Ok_Click);
    connect(btn_Cancel, &QPushButton::clicked, this, &frm_EditValue::btn_Cancel_Click);
    // Enter in the text box confirms exactly as OK.
    connect(txb_edit, &QLineEdit::returnPressed, this, &frm_EditValue::btn_Ok_Click);
    connect(txb_edit, &QLineEdit::textChanged, this, [this] { SetzeTexte(); });

    SetzeTexte();
    // Filled after SetzeTexte, while the remaining-count label is still hidden; Bearbeiten sets
    // the limit afterwards, so the limit can account for this text.
    txb_edit->setText(EditText);
}

void frm_EditValue::SetzeTexte() {
    btn_Ok->setText(TextFor(200));
    btn_Cancel->setText(TextFor(201));
    // Uses isVisibleTo because the dialog itself may not be shown yet.
    if (lbl_Rest->isVisibleTo(this))
        lbl_Rest->setText(TextFor(555).arg(txb_edit->maxLength() - txb_edit->text().size()));
}

void frm_EditValue::SetzeHoechstlaenge(int laenge) {
    // The start value is never cut without a word: the box takes it whole and says so.
    const int grenze = laenge > 0 ? qMax(laenge, int(txb_edit->text().size())) : 32767;
    txb_edit->setMaxLength(grenze);
    lbl_Rest->setVisible(laenge > 0);
    SetzeTexte();
}

void frm_EditValue::btn_Ok_Click() {
    EditText = txb_edit->text();
    accept();
}

void frm_EditValue::btn_Cancel_Click() {
    reject();
}

void frm_EditValue::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ZentriereAufBildschirm(this);
    txb_edit->setFocus();
    txb_edit->selectAll();
}

namespace {
WertEingabeResponder wertEingabeResponder;
}

void SetzeWertEingabeResponder(WertEingabeResponder responder) {
    wertEingabeResponder = std::move(responder);
}

bool frm_EditValue::Bearbeiten(QWidget* parent, const QString& caption, int hoechstlaenge) {
    if (wertEingabeResponder) {
        QString text = EditText;
        if (!wertEingabeResponder(caption, text))
            return false;
        // The answer is typed into the box: it stops at the limit as the typing does.
        const int grenze = qMax(hoechstlaenge, int(EditText.size()));
        // Example: a limit of 5 and a 7-character EditText give a limit of 7, so a 10-character
        // answer keeps its first 7 characters.
        EditText = hoechstlaenge > 0 ? text.left(grenze) : text;
        return true;
    }
    frm_EditValue dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.SetzeHoechstlaenge(hoechstlaenge);
    return dialog.exec() == QDialog::Accepted;
}
