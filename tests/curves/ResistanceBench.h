/*
 * Builds a test bench for the resistance curve page. KurvenBench is itself a PageBench at base 5
 * and holds a thermometer whose user curve is offset from Pt100. It creates the page only after
 * the transfer display factory points at a FortschrittRecorder. The recorder counts the displays
 * opened and closed, keeps every caption and the last step, and never reports cancel. lesen enters
 * the page, then clears the bus log, the messages and the progress, so a test sees only what
 * follows. Other helpers read table cells, red marks and parameter requests.
 */
#pragma once

// The resistance curve page on one simulated thermometer, without a window.
#include "../pages/PageBench.h"

#include "bus/Parameterzugriff.h"
#include "curves/resistance/ResistanceCurvePage.h"
#include "sim/SimThermometer.h"
#include "window/BusTransfer.h"

#include <QTableWidget>
#include <memory>

// What the transfers showed of their progress.
struct Fortschritte {
    int geoeffnet = 0;
    int geschlossen = 0;
    QStringList captions;
    // Stays (-1, -1) until a transfer reports its first step.
    QPair<int, int> letzterStand{-1, -1};
};

class FortschrittRecorder : public TransferAnzeige {
public:
    explicit FortschrittRecorder(Fortschritte& f) : f(f) {}
    void Oeffnen(const QString& caption, bool) override {
        ++f.geoeffnet;
        f.captions << caption;
    }
    void Stand(int k, int n) override { f.letzterStand = {k, n}; }
    void Schliessen() override { ++f.geschlossen; }
    bool AbbruchGedrueckt() const override { return false; }
    QWidget* Fenster() const override { return nullptr; }

private:
    Fortschritte& f;
};

// A thermometer whose user curve lies 0.05 Ohm above Pt100, with zero corrections.
inline SimInstrument KurvenThermometer(double version, quint16 schalter) {
    SimInstrument i;
    i.identity = 0x32500001;
    i.version = version;
    i.parameters[0] = schalter;
    PutUserCurve(i, 0.05, QDateTime(QDate(2026, 1, 24), QTime(9, 30)));
    i.channels[0].offset.value = 0.0;
    i.channels[0].scale.value = 0.0;
    return i;
}

struct KurvenBench : PageBench {
    static constexpr int Basis = 5;
    TestClock uhr;
    Fortschritte fortschritt;
    std::unique_ptr<ResistanceCurvePage> seite;

    explicit KurvenBench(double version = 15.0, quint16 schalter = 4)
        : PageBench(Basis, KurvenThermometer(version, schalter), QStringLiteral("°C"),
                    QStringLiteral("Temperature")) {
        LanguageOffset = 2000;
        BusTextOffset = 4096;
        f.Version = version;
        // Installed before the page exists, so any transfer the page starts, from its construction
        // on, is recorded.
        SetzeTransferAnzeigeFabrik([this] { return std::make_unique<FortschrittRecorder>(fortschritt); });
        seite = std::make_unique<ResistanceCurvePage>(f);
        seite->NachLaden();
    }
    ~KurvenBench() {
        // The page is destroyed first, while the factory is still installed; only then is the
        // factory cleared.
        seite.reset();
        SetzeTransferAnzeigeFabrik(nullptr);
    }

    QTableWidget* tabelle() const { return seite->grd_41DatenEdit; }
    QString zelle(int punkt, int spalte) const {
        const QTableWidgetItem* item = tabelle()->item(punkt - 1, spalte);
        return item ? item->text() : QStringLiteral("<none>");
    }
    bool rot(int punkt, int spalte) const {
        const QTableWidgetItem* item = tabelle()->item(punkt - 1, spalte);
        // Only the foreground colour is compared, and a missing item counts as not red.
        return item && item->foreground().color() == QColor(Qt::red);
    }
    int roteZellen() const {
        int n = 0;
        // Rows are 1-based here, and each row adds its columns 1 and 2, so 20 fully red rows give
        // 40.
        for (int z = 1; z <= tabelle()->rowCount(); ++z)
            n += int(rot(z, 1)) + int(rot(z, 2));
        return n;
    }
    // The Double of every parameter access (request 248) in the log, in order.
    QVector<int> parameterzugriffe() const {
        QVector<int> n;
        for (const auto& e : sim.bus.log()) {
            if (e.code == 248)
                n << qRound(e.valueIn);
        }
        return n;
    }
    // The single-precision value the instrument holds in two parameters.
    float wert(int erster) const {
        float v = 0;
        // IntsZuFloat joins the words at erster and erster + 1 into v.
        IntsZuFloat(geraet->parameters.value(erster), geraet->parameters.value(erster + 1), v);
        return v;
    }
    // Reads the curve as entering the page does.
    void lesen() {
        seite->SeiteBetreten();
        // Cleared after entering the page, so later checks see only the requests, messages and
        // progress that follow.
        sim.bus.clearLog();
        meldungen.clear();
        fortschritt = Fortschritte{};
    }
};
