#pragma once

#include "bus/Ablauf.h"

#include <QFrame>
#include <functional>

class QLabel;
class QPushButton;
class LoggerZustand;
struct InstrumentFields;

// pic_Echtzeit, the lower panel of page 0: the instrument's clock, the button that sets it to the
// PC's time, and the polling of the logger state that rides on the clock readings.
class ClockPanel : public QFrame {
    Q_OBJECT
public:
    ClockPanel(InstrumentFields& felder, LoggerZustand& logger, QWidget* parent = nullptr);

    QLabel* lbl_Echtzeit = nullptr;
    QLabel* lbl_KDXZeit = nullptr;
    QPushButton* btn_Gleichsetzen = nullptr;

    void SetzeTexte();
    // One clock reading (every timer tick); the record count on every second successful reading
    // and the whole logger state on the seventh. false when the instrument no longer answers.
    bool LeseEchtzeit();
    // The same as a procedure of the timer tick (bus/Ablauf.h).
    Ablauf<bool> LeseEchtzeitAblauf();
    // Sets the instrument clock to the PC's date and time.
    void Gleichsetzen();
    // Right edge of the time label inside the panel, in pixels.
    int ZeitRechterRand() const;
    // Set by the window: its width rules, run when the time label needs another width.
    std::function<void()> PasseMesswertbreite;

private:
    void VerbindungVerloren();
    void ZeitAnzeigen(const QString& text);

    InstrumentFields& f;
    LoggerZustand& logger;
};

// The instrument time as the clock label shows it: the user's short date, ", ", the long time.
QString ZeitText(const QDateTime& zeit);
