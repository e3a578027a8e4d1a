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

// Frames of the screen, on the steady clock whatever the program clock does: a bus run lets paint
// and timer events run between two of its requests only when the event loop has not served them
// for a frame, and its progress window takes at most one new state per frame.
constexpr qint64 BildMs = 16;
// The event loop has just served paint and timer events (a wait, a pass between two requests).
void EreignisseBedient();
// A frame or more since the event loop last served them.
bool BildFaellig();
// Milliseconds since the event loop last served them (a frame when it never did).
qint64 SeitBedientMs();

// While a bus run drops user input (shell/InputBlocker.h), waits serve every event; otherwise
// user input waits until the wait is over.
bool EingabeGesperrt();
void SetzeEingabeGesperrt(bool gesperrt);
