#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>

class BusLibrary;

// The bus thread: one thread of its own owns the bus library and makes every call of it, one at a
// time, in the order they were asked for. The program reaches it through a stand-in library (the
// one Bus() returns), so every caller keeps calling the library as before:
// - a call from the user-interface thread waits for its answer in a local event loop that serves
//   paint and timer events and drops user input (the input filter the widget layer installs with
//   SetzeWarteSperre), so the interface never blocks for an exchange;
// - polling sends without waiting (Nebenbei): the answer comes back through the event loop, and
//   a waiting call always goes before a polling request that is still queued.
class BusFaden {
public:
    // Starts the thread for this library (not owned); the library is called only there from now on.
    explicit BusFaden(BusLibrary& bibliothek);
    // Finishes the call in flight and the waiting calls, drops queued polling requests, ends the thread.
    ~BusFaden();
    BusFaden(const BusFaden&) = delete;
    BusFaden& operator=(const BusFaden&) = delete;

    // The stand-in that forwards each of the library's functions to the thread and waits.
    BusLibrary& Stellvertreter();

    // Runs auftrag on the bus thread and waits for it (see above).
    void Ausfuehren(const std::function<void()>& auftrag);
    // Queues auftrag behind the waiting calls and returns at once; fertig runs afterwards on the
    // user-interface thread from its event loop, never inside a wait of Ausfuehren, and not while
    // halten (when given) answers true.
    void Nebenbei(std::function<void(BusLibrary&)> auftrag, std::function<void()> fertig,
                  std::function<bool()> halten = {});

    // Lets queued polling requests go again (the user-interface thread is back in its event loop).
    void Freigeben();
    // True when called on the bus thread itself.
    bool AufDemFaden() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The running bus thread, or nullptr when the calls go straight to the library.
BusFaden* AktuellerBusFaden();

// True while the user-interface thread waits for a call of the bus thread.
bool BusWartet();
// Polling answers held back (a call waited, or their owner said hold) are handed on from the event
// loop after each wait and at the end of each input hold (a transfer).
// A run holding input keeps them paused until it ends.
void NebenbeiFortsetzen();
// A run that waits on the program clock (nothing of it in flight) lets the polling of the other
// instruments go for the lifetime of this guard; its next call goes first again. With the bus
// thread their queued requests go; without it the requests kept for the run go, one per turn of
// the clock's event loop, and a tick that falls due meanwhile polls too.
class PauseAufDerUhr {
public:
    PauseAufDerUhr();
    ~PauseAufDerUhr();
    PauseAufDerUhr(const PauseAufDerUhr&) = delete;
    PauseAufDerUhr& operator=(const PauseAufDerUhr&) = delete;
};

// Without the bus thread, polling keeps whole runs just as with it: while a run holds input and
// is not in a PauseAufDerUhr, or while the interface is served around a procedure's call
// (Bildtaktbus), a polling request does not go between two of its requests.
bool NebenbeiZurueckhalten();
// The interface is served around a procedure's call for the lifetime of this guard; the kept
// polling goes on from the event loop afterwards.
class PassImAufruf {
public:
    PassImAufruf();
    ~PassImAufruf();
    PassImAufruf(const PassImAufruf&) = delete;
    PassImAufruf& operator=(const PassImAufruf&) = delete;
};
// Without the bus thread a polling request goes as the bus thread would send it: from the event
// loop, one per turn, in the order asked, never while a run holds the bus (then in its next pause
// on the clock or after its end). auftrag runs on the user-interface thread and fertig is handed
// on as Nebenbei does (unless halten says hold).
void NebenbeiAufDerOberflaeche(std::function<void()> auftrag, std::function<void()> fertig,
                               std::function<bool()> halten);
// Called around each such request on the user-interface thread: true before it goes, false after
// (the benchmark tells the polling's exchanges from a run's).
void SetzeNebenbeiBeobachter(std::function<void(bool)> beobachter);

// What holds user input back during a wait: the widget layer installs its input filter
// (shell/InputBlocker.h); without one input is held back only by the wait's event loop.
using WarteSperre = std::function<std::shared_ptr<void>()>;
void SetzeWarteSperre(WarteSperre sperre);
// The installed filter, taken for a wait (nullptr when none is installed).
std::shared_ptr<void> WarteSperreNehmen();

// Called on the user-interface thread after every answer the stand-in hands out (tests deliver
// the simulator's notices there).
void SetzeNachAntwort(std::function<void()> beobachter);
void NachAntwort();

// The choice of the settings store: BusThread=0 in section Interface runs every call on the
// user-interface thread; the environment variable KDX_BUS_THREAD (0 or 1) overrides it.
bool BusFadenEingestellt();
