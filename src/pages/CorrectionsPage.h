#pragma once

#include "pages/model/PageRequests.h"
#include "window/InstrumentPage.h"
#include <QHash>
#include <QVector>

struct InstrumentFields;
class QLabel;
class QLineEdit;

// Page 8: auto power-off time and, per channel, offset, scale and surface correction.
// Values are read each time the page comes to the front and written when the user leaves a box.
class CorrectionsPage : public InstrumentPage {
    Q_OBJECT
public:
    CorrectionsPage(InstrumentFields& felder, QWidget* parent = nullptr);
    ~CorrectionsPage() override;

    void SetzeTexte() override;
    void SeiteBetreten() override { WeiteresLesen(); }
    bool HatUngeschriebenes() const override;
    // Reads the power-off time and every channel's corrections.
    void WeiteresLesen();
    void PoffSchreiben();
    void OffsetSchreiben(int i);
    void ScaleSchreiben(int i);

    qint16 KorrZeilen = 0;

private:
    // The eight controls of one channel's block.
    struct Zeile {
        QLabel* lbl_KonfigKanal = nullptr;
        QLabel* lbl_Offset = nullptr;
        QLineEdit* txb_Offset = nullptr;
        QLabel* lbl_Unit3 = nullptr;
        QLabel* lbl_Scale = nullptr;
        QLineEdit* txb_Scale = nullptr;
        QLabel* lbl_Surface = nullptr;
        QLineEdit* txb_Surface = nullptr;
        qint32 offsetStellen = 1; // decimals of the last offset and scale read
        qint32 scaleStellen = 1;
        QList<QWidget*> alle() const;
    };

    void ZeileAnlegen(int i);
    void ZeilenEntladen();
    void InhaltGroesse();
    void PoffPlatzieren();
    // Shows a correction in its box, or marks its caption as not readable; returns its decimals.
    qint32 KorrekturZeigen(const KanalSender& sende, int i, QLabel* caption, int captionText, QLineEdit* box,
                           qint32 leseCode, qint32 schreibCode);
    void KorrekturSchreiben(int i, QLineEdit* box, qint32& stellen, qint32 leseCode, qint32 schreibCode);
    // Puts a text of the instrument into a box (red when it differs from what the user typed).
    void Zeigen(QLineEdit* box, const QString& text, bool abweichend = false);
    // The box still holds the text the page put there.
    bool Unveraendert(const QLineEdit* box) const;
    bool ZeileDa(int i) const { return i >= 1 && i < zeilen.size() && i <= KorrZeilen; }

    QWidget* inhalt = nullptr;
    QLabel* lbl_Poff = nullptr;
    QLineEdit* txb_Poff = nullptr;
    QLabel* lbl_Poffminute = nullptr;
    QVector<Zeile> zeilen;                    // element 0 unused
    QHash<const QLineEdit*, QString> gezeigt; // the text the page last put into each box
    int boxLinks = 128;                       // left edge of the correction boxes in pixels
    bool aufbau = false;                      // the page is being rebuilt: leaving a box means nothing
    bool schreiben = false;                   // a write runs: focus moves of its own do not write again
};
