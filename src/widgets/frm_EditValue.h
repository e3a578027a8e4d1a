#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for one text. The caller puts the start value into EditText and sets the caption;
// afterwards EditText holds the confirmed text, or still the start value after Cancel.
class frm_EditValue : public QDialog {
    Q_OBJECT
public:
    explicit frm_EditValue(QWidget* parent = nullptr);

    QLineEdit* txb_edit = nullptr;
    QPushButton* btn_Ok = nullptr;
    QPushButton* btn_Cancel = nullptr;
    // How many characters the entry still takes (shown for a limited entry only).
    QLabel* lbl_Rest = nullptr;

    void SetzeTexte();
    void btn_Ok_Click();
    void btn_Cancel_Click();

    // Typing stops at this many characters; 0 leaves the entry unlimited.
    void SetzeHoechstlaenge(int laenge);

    // Shows the dialog modally with this caption; true when confirmed. A limit (hoechstlaenge
    // characters) stops the typing there and shows what remains.
    static bool Bearbeiten(QWidget* parent, const QString& caption, int hoechstlaenge = 0);

protected:
    void showEvent(QShowEvent* event) override;
};

// Tests answer the value entry themselves: the responder gets the caption and the start value
// and returns false for Cancel (EditText then keeps its value).
using WertEingabeResponder = std::function<bool(const QString& caption, QString& text)>;
void SetzeWertEingabeResponder(WertEingabeResponder responder);
