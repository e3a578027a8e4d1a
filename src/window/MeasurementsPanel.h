#pragma once

#include <QFrame>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;
struct InstrumentFields;

// pic_Messungen, the upper panel of page 0: one grid row per channel with its number, measuring
// kind and current value. Read at load and on btn_Aktualisieren; the timer leaves it alone.
class MeasurementsPanel : public QFrame {
    Q_OBJECT
public:
    MeasurementsPanel(InstrumentFields& felder, QWidget* parent = nullptr);

    QLabel* lbl_Messungen = nullptr;
    QTableWidget* grd_Messungen = nullptr;
    QPushButton* btn_Aktualisieren = nullptr;

    // Set by the window: its width rules (PasseMesswertbreite) and its resize rules.
    std::function<void()> PasseMesswertbreite;
    std::function<void()> Neuanordnen;

    void SetzeTexte();
    void BaueMesswerttabelle();
    // false when the instrument no longer answers (the base address is then 0).
    bool LeseMesswerte();
    // Measuring range of a channel: "min..max unit".
    QString Messbereich(int kanal) const;

    // Sum of the grid's column widths in pixels.
    int Spaltensumme() const;
    // Empty grid (a window that serves another instrument).
    void Leeren();

private:
    // Widens column 1 or 2 when its text (plus margin) does not fit.
    void Verbreitern(int spalte, const QString& text);
    int Textbreite(const QString& text) const;

    InstrumentFields& f;
};
