#pragma once

#include <QDialog>

class QProgressBar;
class QPushButton;

// Modeless progress of a long bus exchange; centred, no control box.
class frm_WaitProgress : public QDialog {
    Q_OBJECT
public:
    explicit frm_WaitProgress(QWidget* parent = nullptr);

    bool CancelPressed = false;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* btn_cancel = nullptr; // hidden: no caller reads CancelPressed

    // Shows the dialog without waiting, with the caption and the bar at 0; it paints at the
    // caller's next pass of the event loop.
    void Zeigen(const QString& caption);
    // Moves the bar; it repaints at the next pass of the event loop.
    void SetzeWert(int wert);
    void SetzeTexte();
};
