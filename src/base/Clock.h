#pragma once

#include <QDateTime>

// The program's one clock: the millisecond tick counter, the PC's date and time and waiting.
// The real clock lets paint and timer events run while it waits; tests install a clock that
// advances at once.
class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 tickMs() = 0;
    virtual QDateTime now() = 0;
    // Waits until the tick counter has advanced by ms.
    virtual void wait(qint64 ms) = 0;
};

Clock& Uhr();
// Does not take ownership; nullptr restores the real clock.
void SetzeUhr(Clock* clock);

// While a bus run drops user input (shell/InputBlocker.h), waits serve every event; otherwise
// user input waits until the wait is over.
bool EingabeGesperrt();
void SetzeEingabeGesperrt(bool gesperrt);
