#pragma once

// Shared pieces of the identifier and calibration page tests: a progress recorder and a driver for
// the value-entry dialog.
#include "window/BusTransfer.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

// Records what the transfers show of their progress instead of showing a window.
struct ProgressRecorder {
    struct Anzeige : TransferAnzeige {
        ProgressRecorder* r;
        explicit Anzeige(ProgressRecorder* rec) : r(rec) {}
        void Oeffnen(const QString& caption, bool) override {
            r->captions << caption;
            ++r->offen;
        }
        void Stand(int k, int n) override { r->staende << (n > 0 ? k * 100 / n : k); }
        void Schliessen() override { --r->offen; }
        bool AbbruchGedrueckt() const override { return false; }
        QWidget* Fenster() const override { return nullptr; }
    };
    QStringList captions;
    QList<int> staende; // percent
    int offen = 0;      // windows open now
    ProgressRecorder() {
        SetzeTransferAnzeigeFabrik([this] { return std::make_unique<Anzeige>(this); });
    }
    ~ProgressRecorder() { SetzeTransferAnzeigeFabrik(nullptr); }
};

// Answers the next modal value-entry dialog: types the text and confirms, or cancels when the text
// is empty. Records the caption and the text the dialog started with.
struct EditDriver {
    QString caption;
    QString start;
    void Naechster(const QString& eingabe) {
        QTimer::singleShot(0, [this, eingabe] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            caption = dialog->windowTitle();
            auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("txb_edit"));
            start = box->text();
            if (eingabe.isEmpty()) {
                dialog->findChild<QPushButton*>(QStringLiteral("btn_Cancel"))->click();
                return;
            }
            box->setText(eingabe);
            dialog->findChild<QPushButton*>(QStringLiteral("btn_Ok"))->click();
        });
    }
};
