#pragma once

#include "bus/WeiterleitenderBus.h"

// Without the bus thread every call blocks the user-interface thread for its exchange. This
// stand-in lets paint and timer events run before and after a call on the wire when the event
// loop has not served them for a few milliseconds, as the bus thread's wait for a call serves
// them, with user input dropped (a run's input filter, else the wait's, SetzeWarteSperre): the
// interface then waits for one exchange plus a few milliseconds at most, or for the work between
// two requests, never for both, whoever asks the requests one after another.
class Bildtaktbus : public WeiterleitenderBus {
public:
    using WeiterleitenderBus::WeiterleitenderBus;

    qint16 KLSysinit(qint32 flag) override;
    qint16 KLTransmit(qint32 address, qint32 code, qint16* word, double* value, qint32* number) override;
    qint16 KLTransmitString(qint32 address, qint32 code, qint16* word, quint8* buffer,
                            qint32* number) override;
};

// The pass of the event loop around an exchange (see above).
void NebenDemAustausch();

// A call made straight from the event loop (a polling request's turn) needs no pass before it;
// the pass after it leaves user input queued for the event loop (nothing is dropped).
class AusDerEreignisschleife {
public:
    AusDerEreignisschleife() { ++tiefe; }
    ~AusDerEreignisschleife() { --tiefe; }
    AusDerEreignisschleife(const AusDerEreignisschleife&) = delete;
    AusDerEreignisschleife& operator=(const AusDerEreignisschleife&) = delete;
    static bool Aktiv() { return tiefe > 0; }

private:
    static inline int tiefe = 0;
};
