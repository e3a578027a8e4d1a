#pragma once

#include "window/InstrumentPage.h"

#include <QStringList>

class QGroupBox;
class QListWidget;
class QPushButton;

// Page 5: the logger identifier texts. Reads them from the instrument, edits them one by one,
// writes them back and keeps them in .lid files. The list is the only copy of the texts.
class LoggerIdPage : public InstrumentPage {
    Q_OBJECT
public:
    explicit LoggerIdPage(InstrumentFields& felder, QWidget* parent = nullptr);

    void SetzeTexte() override;
    void Zuruecksetzen() override;
    // Texts edited or loaded from a file since the last read or whole write.
    bool HatUngeschriebenes() const override { return ungeschrieben; }

    void btn_LID_Laden_Click();
    // Edits the selected entry (also the list's double click).
    void btn_LID_edit_Click();
    void btn_LID_speichern_Click();
    void btn_LIDloadFile_Click();
    // 0 written, 2 cancelled, else the error number.
    int LID_SpeichernUnter();
    // 0 or the run-time error number.
    int LID_Speichern(const QString& path);
    // True when the file was read (even when its content was refused), false on a failure.
    bool LID_Lesen(const QString& path);

    // As the instrument reported them at the last read; 0 before.
    qint16 LID_Anzahl = 0;
    qint16 LID_Laenge = 0;

    QGroupBox* frm_LID = nullptr;
    QListWidget* lst_LID_Strings = nullptr;
    QPushButton* btn_LID_Laden = nullptr;
    QPushButton* btn_LID_edit = nullptr;
    QPushButton* btn_LID_speichern = nullptr;
    QPushButton* btn_LIDloadFile = nullptr;
    QPushButton* btn_LIDsaveFile = nullptr;

private:
    void KnoepfeFreigeben(bool frei);
    void SetzeUngeschrieben(bool ja);
    bool ungeschrieben = false;
    // After the instrument was lost during a write.
    void NachVerlust();
    void ListeFuellen(const QStringList& eintraege);
    QStringList Eintraege() const;
    QStringList Texte() const;
};
