#pragma once

#include <QWidget>

struct InstrumentFields;

// Page 4: alarm switch, limits, horn and delay of every channel that offers alarm data.
class AlarmPage : public QWidget {
    Q_OBJECT
public:
    AlarmPage(InstrumentFields& felder, QWidget* parent = nullptr);
    ~AlarmPage() override;

    void SetzeTexte();
    void AlarmSeiteLesen();

private:
    InstrumentFields& f;
};
