/*
 * Drives the moisture curve page in tests without a window. A PageBench holds the copied
 * instrument and the page's data record, and the page is built on that record. The constructor
 * installs a display factory, so every transfer the page starts reports its captions, steps and
 * open count to one Fortschritt through an Aufzeichnung. The destructor removes the factory again,
 * so it never outlives the bench it writes into. Helpers find page controls by object name and
 * read the parameter requests back from the simulated bus log.
 */
#pragma once

// The moisture curve page without a window, on a copy of the demo bus's moisture meter (four
// curves, factory points, curve 4 with wood compensation), with the transfer display recorded.
#include "../pages/PageBench.h"

#include "curves/moisture/MoisturePage.h"
#include "sim/DemoBus.h"
#include "window/BusTransfer.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

// What the transfers showed: captions, steps, whether cancel was offered; the test presses it.
struct Fortschritt {
    QStringList titel;
    QList<QPair<int, int>> staende;
    bool abbrechbar = false;
    // A test sets this to make AbbruchGedrueckt report cancel to the running transfer.
    bool abbrechen = false;
    // Opened minus closed displays, so 0 after a run means every display that opened was closed
    // again.
    int offen = 0;
};

class Aufzeichnung : public TransferAnzeige {
public:
    explicit Aufzeichnung(Fortschritt& p) : p(p) {}
    void Oeffnen(const QString& caption, bool abbrechbar) override {
        p.titel << caption;
        p.abbrechbar = abbrechbar;
        ++p.offen;
    }
    void Stand(int k, int n) override { p.staende.append({k, n}); }
    void Beschriften(const QString& caption) override {
        // A caption is kept only when it differs from the last one, so labelling again with the
        // same text adds no entry.
        if (p.titel.isEmpty() || p.titel.last() != caption)
            p.titel << caption;
    }
    void Schliessen() override { --p.offen; }
    bool AbbruchGedrueckt() const override { return p.abbrechen; }
    QWidget* Fenster() const override { return nullptr; }

private:
    Fortschritt& p;
};

inline SimInstrument DemoFeuchtemesser() {
    SimBus demo;
    BaueDemobus(demo);
    // The instrument at base 2 is copied out by value before the local demo bus is destroyed.
    return *demo.instrumentAtBase(2);
}

struct MoistureBench {
    TestClock uhr;
    PageBench b{2, DemoFeuchtemesser(), QStringLiteral("%"), QStringLiteral("Material moisture")};
    Fortschritt fortschritt;
    // Members initialise in declaration order, so b.f and fortschritt already exist when the page
    // is built on them.
    MoisturePage page{b.f};

    MoistureBench() {
        // Version 12 lies inside the range 10 to 19, which readNeedsVersion shows the read
        // accepting.
        b.f.Version = 12;
        b.f.Messartcode[1] = 16;
        // Every transfer the page starts gets a new recorder that writes into this bench's
        // fortschritt.
        SetzeTransferAnzeigeFabrik([this] { return std::make_unique<Aufzeichnung>(fortschritt); });
    }
    ~MoistureBench() { SetzeTransferAnzeigeFabrik(nullptr); }

    SimInstrument& geraet() { return *b.geraet; }
    SimBus& bus() { return b.sim.bus; }

    template <typename T = QWidget> T* c(const QString& name) {
        T* w = Control<T>(&page, name);
        // Stops the run at once and names the missing control, instead of returning null to the
        // test.
        if (!w)
            qFatal("control %s missing", qPrintable(name));
        return w;
    }
    template <typename T = QWidget> T* c(const char* array, int k) {
        // Controls in an array are named like "txb_465Name(0)".
        return c<T>(QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(k));
    }
    QLineEdit* box(const char* array, int k) { return c<QLineEdit>(array, k); }
    QTableWidget* tabelle(int i) { return c<QTableWidget>("grd_465DatenEdit", i); }
    // Points are 1-based rows. Column 0 holds the point number, column 1 the reference and column
    // 2 the moisture value, as the page tests read them.
    QTableWidgetItem* zelle(int i, int punkt, int spalte) { return tabelle(i)->item(punkt - 1, spalte); }
    QString text(int i, int punkt, int spalte) {
        const QTableWidgetItem* z = zelle(i, punkt, spalte);
        return z ? z->text() : QString();
    }
    void setzeZelle(int i, int punkt, int spalte, const QString& t) { zelle(i, punkt, spalte)->setText(t); }
    QTabWidget* register_() { return c<QTabWidget>("reg_465UserTab"); }
    QPushButton* knopf(const char* name) { return c<QPushButton>(QString::fromLatin1(name)); }
    // The write is offered exactly when the copy-to-instrument button is enabled.
    bool schreibbar() { return knopf("btn_465CopyEditToKDX")->isEnabled(); }

    // Entering the page and reading the curves, as the user does.
    void lesen() {
        page.Lin465TabAktivieren();
        knopf("btn_465UserTabOpen")->click();
    }
    // The write, answering Yes to the question.
    void schreiben() {
        // The answer is queued before the call because the write asks its question first and takes
        // the queued answers in order.
        b.meldungen.answers << MeldungAntwort::Ja;
        page.Lin465Schreiben();
    }

    // Parameter requests of the log: the Double sent (n reads, n + 256 writes).
    QList<int> parameter() {
        QList<int> n;
        for (const SimBus::LogEntry& e : bus().requests(248))
            n << static_cast<int>(e.valueIn);
        return n;
    }
    quint16 wort(int parameter) { return geraet().parameters.value(parameter); }
};

inline bool Rot(const QLineEdit* box) {
    return box->palette().color(QPalette::Text) == QColor(Qt::red);
}
inline bool Rot(const QTableWidgetItem* zelle) {
    // An item that was never given a foreground has a NoBrush brush, so it counts as not red,
    // whatever colour that brush reports.
    return zelle->foreground().style() != Qt::NoBrush && zelle->foreground().color() == QColor(Qt::red);
}
