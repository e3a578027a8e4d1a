#include "widgets/frm_WaitProgress.h"

#include "base/Texts.h"
#include "widgets/Bildschirmmitte.h"

#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

frm_WaitProgress::frm_WaitProgress(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frm_WaitProgress"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setMinimumWidth(320);
    layout->addWidget(ProgressBar);
    btn_cancel = new QPushButton(this);
    btn_cancel->setObjectName(QStringLiteral("btn_cancel"));
    btn_cancel->hide();
    layout->addWidget(btn_cancel);
    connect(btn_cancel, &QPushButton::clicked, this, [this] { CancelPressed = true; });
    SetzeTexte();
}

void frm_WaitProgress::SetzeTexte() {
    btn_cancel->setText(TextFor(201));
}

void frm_WaitProgress::Zeigen(const QString& caption) {
    CancelPressed = false;
    setWindowTitle(caption);
    ProgressBar->setValue(0);
    ZentriereAufBildschirm(this);
    show();
    raise();
}

void frm_WaitProgress::SetzeWert(int wert) {
    // The bar repaints itself where its picture changes (a new value, a new text), at the next
    // pass of the event loop: the run that moves it decides when that comes. (A progress bar
    // repaints at once when its value changes its picture; the request waiting to go out would
    // wait for that paint.)
    wert = qBound(0, wert, 100);
    if (ProgressBar->value() == wert)
        return;
    ProgressBar->setUpdatesEnabled(false);
    ProgressBar->setValue(wert);
    ProgressBar->setUpdatesEnabled(true); // schedules the repaint
}
