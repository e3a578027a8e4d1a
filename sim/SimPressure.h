#pragma once

#include <QMap>
#include <QtGlobal>

struct SimInstrument;

// What a pressure meter keeps besides the plain parameter memory: the tare, the limits its
// configuration parameters clamp to, and the Double that goes with its display unit.
struct SimPressure {
    bool enabled = false;
    // Parameter 32 written with 1 takes the present value as tare; request 0 then reads the value
    // less the tare. 2 clears it.
    double tare = 0.0;
    // Request 202 at the base address hands this Double out (the program keeps it and sends it
    // back with request 194; the log shows what 194 received).
    double unitValue = 1.0;
    // A write of one of these parameters outside its limits is applied clamped and answered -44
    // with the applied word. Parameters with a negative minimum hold signed words.
    struct Limit {
        qint32 min;
        qint32 max;
    };
    QMap<int, Limit> limits;
};

// Turns the instrument into a pressure meter with the demo configuration and the limits of its
// parameter list.
void ConfigurePressure(SimInstrument& instrument);
