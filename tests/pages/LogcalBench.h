#pragma once

// Shared pieces of the identifier and calibration page tests: a progress recorder and a driver for
// the value-entry dialog.
#include "window/BusTransfer.h"

#include "widgets/frm_EditValue.h"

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

// Answers the value entry: confirms the text, or cancels when it is empty. Records the caption
// and the text the entry started with.
struct EditDriver {
    QString caption;
    QString start;
    ~EditDriver() { SetzeWertEingabeResponder({}); }
    void Naechster(const QString& eingabe) {
        SetzeWertEingabeResponder([this, eingabe](const QString& titel, QString& text) {
            caption = titel;
            start = text;
            if (eingabe.isEmpty())
                return false;
            text = eingabe;
            return true;
        });
    }
};
