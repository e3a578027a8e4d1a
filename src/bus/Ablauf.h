#pragma once

#include <QtGlobal>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

// A procedure that can pause at its bus requests: the polling of the timer tick. Written as
// plainly as a sequential procedure (request, status, next request) with co_await on each request
// (AnfrageNebenbei); whether it pauses decides the way it runs:
// - Starte(fertig): each request is sent without waiting (on the bus thread, or without it from
//   the event loop one request per turn); the procedure goes back to the event loop and continues
//   when the answer arrives; fertig runs at its end.
// - Synchron(): every request waits for its answer as any other call does; returns the result.
//
// A procedure belongs to an owner that hands it a lifetime token (Leben): when the token is gone
// (the window closed or was destroyed) a late answer is dropped and the procedure never resumes.
// The token holds the owner's "hold" question: while it answers true (a transfer runs on that
// instrument) an answer waits and is handed on afterwards. Procedures awaited inside one share
// its token and its way of running.
using Leben = std::shared_ptr<std::function<bool()>>;

template <typename T> class Ablauf;

namespace AblaufIntern {

struct PromiseBasis {
    std::coroutine_handle<> fortsetzung;
    std::weak_ptr<std::function<bool()>> leben;
    bool synchron = false;
    std::exception_ptr fehler;
    std::function<void()> ende; // the root's end

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct Schluss {
        bool await_ready() noexcept { return false; }
        template <typename P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            PromiseBasis& p = h.promise();
            if (p.fortsetzung)
                return p.fortsetzung;
            if (p.ende)
                std::exchange(p.ende, {})();
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    Schluss final_suspend() noexcept { return {}; }
    void unhandled_exception() { fehler = std::current_exception(); }
};

template <typename T> struct Promise : PromiseBasis {
    std::optional<T> wert;
    Ablauf<T> get_return_object();
    void return_value(T v) { wert = std::move(v); }
    T Ergebnis() {
        if (fehler)
            std::rethrow_exception(fehler);
        return std::move(*wert);
    }
};

} // namespace AblaufIntern

template <typename T> class [[nodiscard]] Ablauf {
public:
    using promise_type = AblaufIntern::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Ablauf() = default;
    explicit Ablauf(Handle h) : h(h) {}
    Ablauf(Ablauf&& o) noexcept : h(std::exchange(o.h, {})) {}
    Ablauf& operator=(Ablauf&& o) noexcept {
        if (this != &o) {
            Verwerfen();
            h = std::exchange(o.h, {});
        }
        return *this;
    }
    ~Ablauf() { Verwerfen(); }

    // Destroys a procedure that paused (its late answers are dropped through the token).
    void Verwerfen() {
        if (h)
            std::exchange(h, {}).destroy();
    }
    bool Laeuft() const { return h && !h.done(); }
    bool Fertig() const { return h && h.done(); }
    // The result of a finished procedure; rethrows what it threw.
    T Ergebnis() { return h.promise().Ergebnis(); }

    // Runs without pausing (see above) and returns the result.
    T Synchron() {
        h.promise().synchron = true;
        h.resume();
        Q_ASSERT(h.done());
        return Ergebnis();
    }
    // Runs until its first request; fertig runs when it ended.
    void Starte(const Leben& leben, std::function<void()> fertig) {
        h.promise().leben = leben;
        h.promise().ende = std::move(fertig);
        h.resume();
    }

    // Awaited inside another procedure: runs with its token and way of running.
    bool await_ready() const noexcept { return false; }
    template <typename P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> aufrufer) noexcept {
        h.promise().fortsetzung = aufrufer;
        h.promise().leben = aufrufer.promise().leben;
        h.promise().synchron = aufrufer.promise().synchron;
        return h;
    }
    T await_resume() { return Ergebnis(); }

private:
    Handle h;
};

template <typename T> Ablauf<T> AblaufIntern::Promise<T>::get_return_object() {
    return Ablauf<T>(Ablauf<T>::Handle::from_promise(*this));
}

// One KLTransmit inside a procedure. The Double may be an array of two (request 260); both go in
// and come back, as does the 32-bit value. Gives the status.
class AnfrageNebenbei {
public:
    AnfrageNebenbei(int adresse, qint32 code, double* wert, qint32* zahl, bool zweiWerte = false)
        : adresse(adresse), code(code), wert(wert), zahl(zahl), zweiWerte(zweiWerte) {}

    bool await_ready() { return false; }
    template <typename P> bool await_suspend(std::coroutine_handle<P> h) {
        return Senden(h, h.promise().leben, h.promise().synchron);
    }
    qint16 await_resume();

private:
    bool Senden(std::coroutine_handle<> h, std::weak_ptr<std::function<bool()>> leben, bool synchron);
    struct Antwort;
    int adresse;
    qint32 code;
    double* wert;
    qint32* zahl;
    bool zweiWerte;
    std::shared_ptr<Antwort> antwort;
};
