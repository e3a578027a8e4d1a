#pragma once

#include <QWidget>

struct InstrumentFields;

// Page 8: auto power-off time and, per channel, offset, scale and surface correction.
class CorrectionsPage : public QWidget {
    Q_OBJECT
public:
    CorrectionsPage(InstrumentFields& felder, QWidget* parent = nullptr);
    ~CorrectionsPage() override;

    void SetzeTexte();
    void WeiteresLesen();

private:
    InstrumentFields& f;
};
