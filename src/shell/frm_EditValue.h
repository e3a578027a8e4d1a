#pragma once

#include <QDialog>
#include <functional>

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

    void SetzeTexte();
    void btn_Ok_Click();
    void btn_Cancel_Click();

    // Shows the dialog modally with this caption; true when confirmed.
    static bool Bearbeiten(QWidget* parent, const QString& caption);

protected:
    void showEvent(QShowEvent* event) override;
};

// Tests answer the value entry themselves: the responder gets the caption and the start value
// and returns false for Cancel (EditText then keeps its value).
using WertEingabeResponder = std::function<bool(const QString& caption, QString& text)>;
void SetzeWertEingabeResponder(WertEingabeResponder responder);
