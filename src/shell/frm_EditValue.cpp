/*
 * Asks for one text in a modal dialog, or lets a registered responder answer instead. Bearbeiten
 * is the entry point. With a responder set, it hands over the caption and a copy of EditText, and
 * writes the copy back only when the responder returns true. Otherwise it builds the dialog: the
 * constructor loads EditText into the box, and OK or Enter writes the box back to EditText before
 * accepting. Cancel rejects without touching EditText, so the caller must set EditText before
 * calling.
 */
#include "shell/frm_EditValue.h"

#include "shell/Bildschirmmitte.h"
#include "shell/ProgramState.h"
#include "shell/Texts.h"

#include <QHBoxLayout>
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
    knoepfe->addStretch();
    btn_Ok = new QPushButton(this);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Cancel = new QPushButton(this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    for (QPushButton* knopf : {btn_Ok, btn_Cancel}) {
        knopf->setAutoDefault(false);
        knoepfe->addWidget(knopf);
    }
    spalte->addLayout(knoepfe);

    connect(btn_Ok, &QPushButton::clicked, this, &frm_EditValue::btn_Ok_Click);
    connect(btn_Cancel, &QPushButton::clicked, this, &frm_EditValue::btn_Cancel_Click);
    // Enter in the text box confirms exactly as OK.
    connect(txb_edit, &QLineEdit::returnPressed, this, &frm_EditValue::btn_Ok_Click);

    SetzeTexte();
    // Read when the dialog is built, so EditText must already hold the start value at
    // construction.
    txb_edit->setText(EditText);
}

void frm_EditValue::SetzeTexte() {
    btn_Ok->setText(TextFor(200));
    btn_Cancel->setText(TextFor(201));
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
    // Focus and a full selection on every show, so typing at once replaces the start value.
    txb_edit->setFocus();
    txb_edit->selectAll();
}

namespace {
// Empty until a test sets one; while it is empty, Bearbeiten shows the real dialog.
WertEingabeResponder wertEingabeResponder;
}

void SetzeWertEingabeResponder(WertEingabeResponder responder) {
    wertEingabeResponder = std::move(responder);
}

bool frm_EditValue::Bearbeiten(QWidget* parent, const QString& caption) {
    if (wertEingabeResponder) {
        // Works on a copy, so a false answer leaves EditText unchanged even if the responder
        // altered the text.
        QString text = EditText;
        if (!wertEingabeResponder(caption, text))
            return false;
        EditText = text;
        return true;
    }
    frm_EditValue dialog(parent);
    dialog.setWindowTitle(caption);
    return dialog.exec() == QDialog::Accepted;
}
