/*
 * Builds a PressurePage on a simulated pressure meter without showing a window and records what
 * the page does. Each transfer gets an Aufzeichnung from the installed factory, which writes its
 * captions, open count and progress into one Fortschritt; the last requested minimum height lands
 * in mindesthoehe. Tests find controls by object name under the page and call lesen to load the
 * configuration and then clear the log, messages and progress.
 */
#pragma once

// A pressure configuration page without window on one simulated pressure meter, with the
// progress of its transfers recorded.
#include "../pages/PageBench.h"

#include "pressure/PressurePage.h"
#include "window/BusTransfer.h"

#include <QAbstractButton>
#include <QComboBox>

constexpr int Basis = 6;

inline SimInstrument Druckmesser() {
    SimInstrument m;
    m.identity = 0x34100162;
    m.version = 14;
    SimChannel& c = m.channels[0];
    c.unitCode = 21;
    c.value = 1013.2;
    c.allowedUnits = {0, 18, 19, 20, 21, 22, 24, 25, 27, 28};
    m.hasLogger = true;
    m.loggerOn = true;
    // ConfigurePressure runs before unitValue is set, so 3.25 is what the instrument holds,
    // whatever that call put there.
    ConfigurePressure(m);
    m.pressure.unitValue = 3.25;
    return m;
}

// What the transfers showed of their progress.
struct Fortschritt {
    QStringList captions;
    // Opened minus closed; back to 0 once every transfer window was closed.
    int offen = 0;
    int letzterSchritt = -1;
    int schritte = 0;
};

class Aufzeichnung : public TransferAnzeige {
public:
    explicit Aufzeichnung(Fortschritt& f) : fs(f) {}
    void Oeffnen(const QString& caption, bool) override {
        fs.captions << caption;
        ++fs.offen;
    }
    void Stand(int k, int n) override {
        fs.letzterSchritt = k;
        fs.schritte = n;
    }
    void Schliessen() override { --fs.offen; }
    // Never asks to cancel, so transfers always run to their end.
    bool AbbruchGedrueckt() const override { return false; }
    QWidget* Fenster() const override { return nullptr; }

private:
    Fortschritt& fs;
};

struct Aufbau : PageBench {
    Fortschritt fortschritt;
    int mindesthoehe = 0;
    PressurePage page;

    Aufbau() : PageBench(Basis, Druckmesser(), QStringLiteral("hPa"), QStringLiteral("Pressure")), page(f) {
        SetzeTransferAnzeigeFabrik([this] { return std::make_unique<Aufzeichnung>(fortschritt); });
        f.FensterMindesthoehe = [this](int twips) { mindesthoehe = twips; };
    }
    // The factory captures this, so it is cleared here; otherwise a later transfer would write
    // into a destroyed Fortschritt.
    ~Aufbau() { SetzeTransferAnzeigeFabrik(nullptr); }

    QComboBox* box(int n) { return C<QComboBox>(QStringLiteral("cmb_82Konfig(%1)").arg(n)); }
    template <typename T = QWidget> T* C(const QString& name) {
        T* w = Control<T>(&page, name);
        // Stops the run with the control's name instead of letting a renamed control fail later on
        // a null pointer.
        if (!w)
            qFatal("control %s missing", qPrintable(name));
        return w;
    }
    // Visibility relative to the page, which works even though the page itself is never shown.
    bool sichtbar(const QString& name) { return C(name)->isVisibleTo(&page); }
    void klick(const QString& name) { C<QAbstractButton>(name)->click(); }
    // The requests after the log was last cleared, as "code/Double/integer in".
    QStringList anfragen() {
        QStringList a;
        for (const auto& e : sim.bus.log())
            a << QStringLiteral("%1/%2/%3").arg(e.code).arg(e.valueIn).arg(e.numberIn);
        return a;
    }
    // Loading first and clearing after keeps the read's requests, messages and progress out of
    // what the test checks next.
    void lesen() {
        page.KDX82_KonfigLaden();
        sim.bus.clearLog();
        meldungen.clear();
        fortschritt = Fortschritt{};
    }
};
