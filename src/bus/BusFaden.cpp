#include "bus/BusFaden.h"

#include "base/Clock.h"
#include "base/Einstellungen.h"
#include "base/Product.h"
#include "bus/Bildtaktbus.h"
#include "bus/BusLibrary.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QScopedValueRollback>
#include <QThread>
#include <QTimer>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// User-interface thread only: the depth of nested waits and the polling answers held back meanwhile.
int wartetiefe = 0;
struct Zustellung {
    std::function<void()> fertig;
    std::function<bool()> halten;
};
std::deque<Zustellung> aufgeschoben;
// Without the bus thread: polling requests waiting for their turn on the user-interface thread
// (kept while a run holds the bus, until its next pause on the clock or its end).
struct Zurueckgehalten {
    std::function<void()> auftrag;
    Zustellung zustellung;
};
std::deque<Zurueckgehalten> zurueckgehalten;
int pausentiefe = 0;
int passtiefe = 0;
WarteSperre& warteSperre() {
    static WarteSperre sperre;
    return sperre;
}
std::function<void()> nachAntwort;
std::function<void(bool)> nebenbeiBeobachter;

bool AufOberflaeche() {
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

void AufOberflaecheAusfuehren(std::function<void()> f) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(f), Qt::QueuedConnection);
}

void AufgeschobeneZustellen();

// A polling answer: handed to its owner from the event loop, never inside a wait.
// Held back while the user-interface thread waits for a call (the polling goes on after it, so its
// requests never get between those of a procedure) or while the owner asks for it.
bool Halten(const Zustellung& z) {
    return wartetiefe > 0 || (z.halten && z.halten());
}

void Zustellen(Zustellung z) {
    if (Halten(z)) {
        aufgeschoben.push_back(std::move(z));
        return;
    }
    NachAntwort();
    z.fertig();
}

void NaechsteZurueckgehalteneSenden();

// The kept requests go one per turn of the event loop, in the order they were asked for, as the
// bus thread sends them: paint, timer and input events are served between two of them, so the
// interface never waits for more than one exchange.
void ZurueckgehalteneEinplanen() {
    if (zurueckgehalten.empty() || !QCoreApplication::instance())
        return;
    // A timer, not a posted call: the event loop delays timers while posted calls follow each
    // other, so a chain of posted requests would keep the interface's own timers waiting.
    static QPointer<QTimer> takt;
    if (!takt) {
        takt = new QTimer(QCoreApplication::instance());
        takt->setSingleShot(true);
        takt->setInterval(0);
        QObject::connect(takt, &QTimer::timeout, [] { NaechsteZurueckgehalteneSenden(); });
    }
    if (!takt->isActive())
        takt->start();
}

// The oldest kept request goes now unless a run holds the bus (its pause on the clock or its end
// plans the next turn); its answer is handed on as the bus thread's are, so the procedure asks its
// next request from here, and that one waits for the next turn.
void NaechsteZurueckgehalteneSenden() {
    // The pass after a request may come here again: that turn is planned once this one is through.
    static bool sendet = false;
    if (sendet || zurueckgehalten.empty() || NebenbeiZurueckhalten())
        return;
    const QScopedValueRollback<bool> jetzt(sendet, true);
    Zurueckgehalten z = std::move(zurueckgehalten.front());
    zurueckgehalten.pop_front();
    {
        const AusDerEreignisschleife schleife;
        if (nebenbeiBeobachter)
            nebenbeiBeobachter(true);
        z.auftrag();
        if (nebenbeiBeobachter)
            nebenbeiBeobachter(false);
    }
    Zustellen(std::move(z.zustellung));
    ZurueckgehalteneEinplanen();
}

void AufgeschobeneZustellen() {
    std::deque<Zustellung> jetzt;
    jetzt.swap(aufgeschoben);
    while (!jetzt.empty()) {
        Zustellung z = std::move(jetzt.front());
        jetzt.pop_front();
        Zustellen(std::move(z));
    }
}

struct Auftrag {
    std::function<void()> ausfuehren;
    std::function<void()> danach; // on the bus thread, after the call
};

class Weiterleitung;

} // namespace

struct BusFaden::Impl {
    BusLibrary& bibliothek;
    std::mutex sperre;
    std::condition_variable wecker;
    std::deque<Auftrag> wartende; // calls someone waits for: always first
    std::deque<Auftrag> nebenbei; // polling requests
    bool ende = false;
    // Polling requests wait while a procedure runs: from its first waiting call until the
    // user-interface thread is back in its event loop with nothing held.
    bool frei = true;
    std::thread faden;
    std::thread::id fadenId;
    std::unique_ptr<BusLibrary> stellvertreter;

    explicit Impl(BusLibrary& b) : bibliothek(b) {}

    void Einreihen(Auftrag auftrag, bool warten) {
        {
            std::lock_guard<std::mutex> lock(sperre);
            (warten ? wartende : nebenbei).push_back(std::move(auftrag));
            if (warten)
                frei = false;
        }
        wecker.notify_one();
    }

    void Lauf() {
        for (;;) {
            Auftrag auftrag;
            {
                std::unique_lock<std::mutex> lock(sperre);
                wecker.wait(lock,
                            [this] { return ende || !wartende.empty() || (frei && !nebenbei.empty()); });
                if (!wartende.empty()) {
                    auftrag = std::move(wartende.front());
                    wartende.pop_front();
                } else if (!ende && frei && !nebenbei.empty()) {
                    auftrag = std::move(nebenbei.front());
                    nebenbei.pop_front();
                } else {
                    return; // ending: queued polling requests are dropped
                }
            }
            auftrag.ausfuehren();
            if (auftrag.danach)
                auftrag.danach();
        }
    }
};

namespace {

// Forwards every function of the library to the bus thread and waits for its answer.
class Weiterleitung : public BusLibrary {
public:
    explicit Weiterleitung(BusFaden& f, BusLibrary& b) : faden(f), bib(b) {}

    template <typename F> auto Rufe(F&& f) {
        using Ergebnis = decltype(f());
        if constexpr (std::is_void_v<Ergebnis>) {
            faden.Ausfuehren([&] { f(); });
            NachAntwort();
        } else {
            Ergebnis ergebnis{};
            faden.Ausfuehren([&] { ergebnis = f(); });
            NachAntwort();
            return ergebnis;
        }
    }

    qint32 KLOpenCom(qint32 port, qint32 speed, qint32 mode) override {
        return Rufe([&] { return bib.KLOpenCom(port, speed, mode); });
    }
    void KLCloseCom() override {
        Rufe([&] { bib.KLCloseCom(); });
    }
    qint16 KLSysinit(qint32 flag) override {
        return Rufe([&] { return bib.KLSysinit(flag); });
    }
    qint32 KLReadID(qint32 index) override {
        return Rufe([&] { return bib.KLReadID(index); });
    }
    qint32 KLReadAddress(qint32 index) override {
        return Rufe([&] { return bib.KLReadAddress(index); });
    }
    qint16 KLTransmit(qint32 address, qint32 code, qint16* word, double* value, qint32* number) override {
        return Rufe([&] { return bib.KLTransmit(address, code, word, value, number); });
    }
    qint16 KLTransmitString(qint32 address, qint32 code, qint16* word, quint8* buffer,
                            qint32* number) override {
        return Rufe([&] { return bib.KLTransmitString(address, code, word, buffer, number); });
    }
    qint32 GetUnit(qint32 code, quint8* buffer) override {
        return Rufe([&] { return bib.GetUnit(code, buffer); });
    }
    qint32 GetMeasurement(qint32 code, quint8* buffer) override {
        return Rufe([&] { return bib.GetMeasurement(code, buffer); });
    }
    void GetType(qint32 id, quint8* buffer) override {
        Rufe([&] { bib.GetType(id, buffer); });
    }
    qint32 GetErrorMessageRet(qint32 status, quint8* buffer) override {
        return Rufe([&] { return bib.GetErrorMessageRet(status, buffer); });
    }
    qint32 GetErrorMessageFL(double errorValue, quint8* buffer) override {
        return Rufe([&] { return bib.GetErrorMessageFL(errorValue, buffer); });
    }
    qint16 GetVersionNumber() override {
        return Rufe([&] { return bib.GetVersionNumber(); });
    }
    qint32 ConvertIntsToFloat(qint16 word1, qint16 word2, float* result) override {
        return Rufe([&] { return bib.ConvertIntsToFloat(word1, word2, result); });
    }
    qint32 ConvertIntsToDate(qint16 word1, qint16 word2, double* result) override {
        return Rufe([&] { return bib.ConvertIntsToDate(word1, word2, result); });
    }
    qint32 ConvertFloatToInts(float value, qint16* word1, qint16* word2) override {
        return Rufe([&] { return bib.ConvertFloatToInts(value, word1, word2); });
    }
    qint32 SearchForComPorts(qint16* ports, qint32* count) override {
        return Rufe([&] { return bib.SearchForComPorts(ports, count); });
    }

private:
    BusFaden& faden;
    BusLibrary& bib;
};

} // namespace

BusFaden::BusFaden(BusLibrary& bibliothek) : d(std::make_unique<Impl>(bibliothek)) {
    d->stellvertreter = std::make_unique<Weiterleitung>(*this, bibliothek);
    d->faden = std::thread([this] { d->Lauf(); });
    d->fadenId = d->faden.get_id();
}

BusFaden::~BusFaden() {
    {
        std::lock_guard<std::mutex> lock(d->sperre);
        d->ende = true;
    }
    d->wecker.notify_one();
    d->faden.join();
}

BusLibrary& BusFaden::Stellvertreter() {
    return *d->stellvertreter;
}

bool BusFaden::AufDemFaden() const {
    return std::this_thread::get_id() == d->fadenId;
}

void BusFaden::Ausfuehren(const std::function<void()>& auftrag) {
    if (AufDemFaden()) {
        auftrag();
        return;
    }
    struct Warten {
        std::mutex sperre;
        std::condition_variable wecker;
        bool fertig = false;
        QPointer<QEventLoop> schleife;
    };
    auto warten = std::make_shared<Warten>();
    const bool oberflaeche = AufOberflaeche();
    d->Einreihen({auftrag,
                  [warten, oberflaeche] {
                      {
                          std::lock_guard<std::mutex> lock(warten->sperre);
                          warten->fertig = true;
                      }
                      warten->wecker.notify_one();
                      if (oberflaeche)
                          AufOberflaecheAusfuehren([warten] {
                              if (warten->schleife)
                                  warten->schleife->quit();
                          });
                  }},
                 true);
    const auto istFertig = [&] {
        std::lock_guard<std::mutex> lock(warten->sperre);
        return warten->fertig;
    };
    if (!oberflaeche) {
        std::unique_lock<std::mutex> lock(warten->sperre);
        warten->wecker.wait(lock, [&] { return warten->fertig; });
        return;
    }
    ++wartetiefe;
    {
        const std::shared_ptr<void> eingabe = WarteSperreNehmen();
        QEventLoop schleife;
        warten->schleife = &schleife;
        if (!istFertig()) {
            schleife.exec(eingabe ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
            EreignisseBedient();
        }
        warten->schleife = nullptr;
    }
    if (--wartetiefe == 0)
        NebenbeiFortsetzen();
}

void BusFaden::Nebenbei(std::function<void(BusLibrary&)> auftrag, std::function<void()> fertig,
                        std::function<bool()> halten) {
    d->Einreihen({[this, auftrag = std::move(auftrag)] { auftrag(d->bibliothek); },
                  [z = Zustellung{std::move(fertig), std::move(halten)}]() mutable {
                      AufOberflaecheAusfuehren([z = std::move(z)]() mutable { Zustellen(std::move(z)); });
                  }},
                 false);
}

void NebenbeiFortsetzen() {
    if (!QCoreApplication::instance())
        return;
    // Without the bus thread there is nothing to let go when nothing was kept.
    if (!AktuellerBusFaden() && aufgeschoben.empty() && zurueckgehalten.empty())
        return;
    AufOberflaecheAusfuehren([] {
        if (wartetiefe > 0)
            return; // the end of that wait comes back here
        // A run (input held) keeps the polling paused between its requests; its end comes back here.
        if (!EingabeGesperrt()) {
            if (BusFaden* faden = AktuellerBusFaden())
                faden->Freigeben();
            ZurueckgehalteneEinplanen();
        }
        AufgeschobeneZustellen();
    });
}

PauseAufDerUhr::PauseAufDerUhr() {
    ++pausentiefe;
    if (wartetiefe > 0)
        return;
    if (BusFaden* faden = AktuellerBusFaden())
        faden->Freigeben();
    else
        ZurueckgehalteneEinplanen();
}

PauseAufDerUhr::~PauseAufDerUhr() {
    --pausentiefe;
}

bool NebenbeiZurueckhalten() {
    return (EingabeGesperrt() && pausentiefe == 0) || passtiefe > 0;
}

PassImAufruf::PassImAufruf() {
    ++passtiefe;
}

PassImAufruf::~PassImAufruf() {
    if (--passtiefe == 0)
        NebenbeiFortsetzen();
}

void NebenbeiAufDerOberflaeche(std::function<void()> auftrag, std::function<void()> fertig,
                               std::function<bool()> halten) {
    zurueckgehalten.push_back({std::move(auftrag), Zustellung{std::move(fertig), std::move(halten)}});
    if (!NebenbeiZurueckhalten())
        ZurueckgehalteneEinplanen();
}

void BusFaden::Freigeben() {
    {
        std::lock_guard<std::mutex> lock(d->sperre);
        d->frei = true;
    }
    d->wecker.notify_one();
}

bool BusWartet() {
    return wartetiefe > 0;
}

void SetzeWarteSperre(WarteSperre sperre) {
    warteSperre() = std::move(sperre);
}

std::shared_ptr<void> WarteSperreNehmen() {
    return warteSperre() ? warteSperre()() : nullptr;
}

void SetzeNebenbeiBeobachter(std::function<void(bool)> beobachter) {
    nebenbeiBeobachter = std::move(beobachter);
}

void SetzeNachAntwort(std::function<void()> beobachter) {
    nachAntwort = std::move(beobachter);
}

void NachAntwort() {
    if (nachAntwort)
        nachAntwort();
}

bool BusFadenEingestellt() {
    const QString umgebung = qEnvironmentVariable("KDX_BUS_THREAD").trimmed();
    if (!umgebung.isEmpty())
        return umgebung != QLatin1String("0");
    return Einstellungen::LeseZahl(Produktname(), QStringLiteral("Interface"), QStringLiteral("BusThread"),
                                   1) != 0;
}
