#pragma once

#include <QDialog>
#include <QVector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The interface dialog: which serial port the bus interface hangs on, and the user's name for it.
// OK tests the port, stores port and name and closes; a port that does not open keeps it open.
class frm_ConfigCom : public QDialog {
    Q_OBJECT
public:
    explicit frm_ConfigCom(QWidget* parent = nullptr);

    QComboBox* cmb_ComPorts = nullptr;
    QLineEdit* txb_PortBezeichnung = nullptr;
    QLabel* lbl_newName = nullptr;
    QPushButton* btn_Ok = nullptr;
    QPushButton* btn_Cancel = nullptr;

    // The ports the bus library reported, in its order.
    QVector<qint16> Ports;

    void SetzeTexte();
    void cmb_ComPorts_Click();
    void btn_Ok_Click();
    void btn_Cancel_Click();

private:
    void FuelleListe();
};
