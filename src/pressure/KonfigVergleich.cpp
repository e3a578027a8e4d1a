/*
 * Shows the pressure configuration comparison without waiting. With no rows it shows a single
 * label; otherwise a read-only table of parameter, instrument value and file value, one row per
 * entry in the order given. The dialog is a child of eltern and deletes itself when closed, so the
 * returned pointer is valid only while it is open.
 */
#include "pressure/KonfigVergleich.h"

#include "base/Texts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

QDialog* KonfigVergleichZeigen(QWidget* eltern, const QList<VergleichZeile>& zeilen) {
    auto* fenster = new QDialog(eltern);
    fenster->setObjectName(QStringLiteral("frm_82Vergleich"));
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    // WindowModal blocks only the parent's window, and show() returns at once, unlike exec().
    fenster->setWindowModality(Qt::WindowModal);
    fenster->setWindowTitle(TextFor(475));
    auto* layout = new QVBoxLayout(fenster);
    if (zeilen.isEmpty()) {
        auto* keine = new QLabel(TextFor(474), fenster);
        keine->setObjectName(QStringLiteral("lbl_82Vergleich"));
        layout->addWidget(keine);
    } else {
        // One row per entry of zeilen; the vertical header is hidden, so there are no row numbers.
        auto* liste = new QTableWidget(static_cast<int>(zeilen.size()), 3, fenster);
        liste->setObjectName(QStringLiteral("grd_82Vergleich"));
        liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
        liste->verticalHeader()->hide();
        liste->setHorizontalHeaderLabels({TextFor(476), TextFor(477), TextFor(478)});
        for (int r = 0; r < zeilen.size(); ++r) {
            liste->setItem(r, 0, new QTableWidgetItem(zeilen[r].parameter));
            liste->setItem(r, 1, new QTableWidgetItem(zeilen[r].geraet));
            liste->setItem(r, 2, new QTableWidgetItem(zeilen[r].datei));
        }
        liste->resizeColumnsToContents();
        // After the columns are sized to their contents, the minimum width fits all of them plus
        // the frame on both sides.
        liste->setMinimumWidth(liste->horizontalHeader()->length() + 2 * liste->frameWidth());
        layout->addWidget(liste);
    }
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Close, fenster);
    // The Close button emits rejected, and close() then deletes the dialog through
    // WA_DeleteOnClose.
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, fenster, &QDialog::close);
    layout->addWidget(knoepfe);
    fenster->show();
    return fenster;
}
