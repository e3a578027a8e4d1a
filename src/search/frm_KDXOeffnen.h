#pragma once

#include <QDialog>
#include <QString>
#include <QVector>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

// The instruments listed by the last search, indexed from 1 (element 0 unused). They keep their
// values while the program runs, so a later showing of the dialog lists them again.
extern QVector<QString> GeraeteListe;
extern QVector<qint16> GeraeteAdressen;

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

    // The steps of a showing, one by one (Zeigen runs them around the modal loop).
    // The loaded dialog, or a new one.
    static frm_KDXOeffnen* Laden(QWidget* parent);
    // Scans on the first showing when nothing was found before, then lists; false when the
    // dialog unloaded meanwhile.
    bool Aktivierung();
    // This showing starts with a scan (nothing found before, first showing).
    bool SuchtBeimZeigen() const;
    // The "searching" panel with the port, OK disabled.
    void WarteAnzeigen();
    void SucheGeraete();
    void ZeigeGeraeteliste();
    void btn_Ok_Click();
    void btn_Cancel_Click();

    // Check box k of the list (from 1), or nullptr.
    QCheckBox* chk_KDX(int k) const;

    QFrame* pic_Wait = nullptr;
    QLabel* lbl_Wait = nullptr;
    QFrame* pic_KDXs = nullptr;
    QPushButton* btn_Suchen = nullptr;
    QPushButton* btn_Ok = nullptr;
    QPushButton* btn_Cancel = nullptr;
    int AnzahlKontrollkaestchen = 0;
    bool ErsteAnzeige = true;

protected:
    explicit frm_KDXOeffnen(QWidget* parent);
    ~frm_KDXOeffnen() override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void SetzeTexte();
    void Entlade();
    // OK is offered exactly while instruments are listed.
    void OkFreigeben();
    // The ticked entry k: focus on its open window, or the presence check and a new window.
    // false when the port could not be opened (no further entries).
    bool EintragOeffnen(int k);

    QVector<QCheckBox*> kaestchen; // element 0 unused
    bool entladen = false;
    // A scan serves events; a Cancel clicked meanwhile unloads the dialog only once it is over.
    bool sucheLaeuft = false;
};
