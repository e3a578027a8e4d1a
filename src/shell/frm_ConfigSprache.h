#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The language choice: three buttons, each language asked in its own words.
// A change applies at the next start; on the first run (Erststart) it applies at once.
class frm_ConfigSprache : public QDialog {
    Q_OBJECT
public:
    explicit frm_ConfigSprache(QWidget* parent = nullptr);

    QLabel* lbl_Query[3] = {};
    QPushButton* btn_Language[3] = {};

    void SetzeTexte();
    // 0 German, 1 English, 2 Czech.
    void btn_Language_Click(int index);
};
