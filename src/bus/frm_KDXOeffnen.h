#pragma once

#include <QDialog>

// The instrument search: scans the bus, lists the instruments, opens their windows.
class frm_KDXOeffnen : public QDialog {
    Q_OBJECT
public:
    // Shows the dialog modally; a dialog kept loaded (hidden) from an earlier OK is reused.
    static void Zeigen(QWidget* parent);
    // Unloads a dialog kept loaded (program closing).
    static void Entladen();
    // The kept dialog, or nullptr.
    static frm_KDXOeffnen* Geladen();

protected:
    explicit frm_KDXOeffnen(QWidget* parent);
};
