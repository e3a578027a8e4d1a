#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The about box: product, version, purpose and the bus library's version.
class frm_SoftInfo : public QDialog {
    Q_OBJECT
public:
    explicit frm_SoftInfo(QWidget* parent = nullptr);

    QFrame* Frame1 = nullptr;
    QLabel* pic_Construction = nullptr; // shown for a development version (revision or major 0)
    QLabel* pic_LOGO = nullptr;
    QLabel* lbl_Prog = nullptr;
    QLabel* lbl_Function = nullptr;
    QLabel* lbl_dll_Version = nullptr;
    QPushButton* btn_Ok = nullptr;

    void SetzeTexte();

    // "product Vmajor.minor", with ".revision" when the revision is not 0.
    static QString Versionszeile();
    // The two lines of the product's purpose.
    static QString Funktionstext();

protected:
    void showEvent(QShowEvent* event) override;
};
