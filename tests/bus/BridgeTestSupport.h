#pragma once

// The program with a given bus library: main window, search, instrument windows, every call
// written down (tests of the bridge process, in the program, natively and under wine).
#include "../window/WindowTestSupport.h"
#include "BusMitschnitt.h"

#include "bus/BridgeBusLibrary.h"
#include "bus/CurrentBus.h"

#include <QAbstractButton>
#include <QTabWidget>

inline BrueckenAufruf Aufruf(const QString& programm, const QString& bibliothek, double frist = 10) {
    BrueckenAufruf a;
    a.programm = programm;
    a.bibliothek = bibliothek;
    a.name = bibliothek;
    a.startFrist = a.rufFrist = a.langeFrist = frist;
    return a;
}

// The program with this library as its bus: main window, search, instrument windows; every call
// is written down.
class BusBench {
public:
    explicit BusBench(BusLibrary& bibliothek) : mitschnitt(bibliothek) {
        ProgrammzustandZuruecksetzen();
        SetzeBus(&mitschnitt, QStringLiteral("bridge test"));
        SetzeFensterFabrik(&NeuesInstrumentFenster);
        mdi = std::make_unique<MDI>();
        mdi->Timer()->stop();
        mdi->resize(1200, 900);
        mdi->show();
    }
    ~BusBench() {
        frm_KDXOeffnen::Entladen();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdi.reset();
        SetzeFensterFabrik({});
        FenstertabelleZuruecksetzen();
        GeraeteListe = {QString()};
        GeraeteAdressen = {0};
        GefundeneGeraete = 0;
        SchnittstelleBelegt = false;
        SucheAktiv = false;
        SetzeBus(nullptr, QString());
    }

    // The search dialog's scan; with oeffnen its OK opens every instrument found.
    int Suche(bool oeffnen) {
        frm_KDXOeffnen::Laden(mdi.get())->Aktivierung();
        frm_KDXOeffnen* dialog = frm_KDXOeffnen::Geladen();
        if (!dialog)
            return 0;
        const int gefunden = GefundeneGeraete;
        if (oeffnen && gefunden > 0)
            dialog->btn_Ok_Click();
        return gefunden;
    }

    QList<frm_KDX*> Fenster() const {
        QList<frm_KDX*> liste;
        for (int i = 1; i < KDXZustand.size(); ++i) {
            if (!KDXZustand[i].Geschlossen)
                if (auto* w = dynamic_cast<frm_KDX*>(KDXFenster[i]))
                    liste << w;
        }
        return liste;
    }

    // Every tab of every window once (each page's read-in).
    void AlleSeiten() {
        for (frm_KDX* w : Fenster()) {
            auto* register_ = w->findChild<QTabWidget*>();
            for (int i = 0; register_ && i < register_->count(); ++i)
                register_->setCurrentIndex(i);
        }
    }

    // Clicks the named button in every window that has it, on its own tab.
    void Klicke(const QString& name) {
        for (frm_KDX* w : Fenster()) {
            auto* knopf = w->findChild<QAbstractButton*>(name);
            if (!knopf)
                continue;
            if (auto* register_ = w->findChild<QTabWidget*>()) {
                for (int i = 0; i < register_->count(); ++i) {
                    if (register_->widget(i)->isAncestorOf(knopf))
                        register_->setCurrentIndex(i);
                }
            }
            // A write button waits for an edit: the values shown are written as they stand.
            knopf->setEnabled(true);
            knopf->click();
        }
    }

    TemporarySettings settings;
    TestClock clock;
    ScriptedMessages messages;
    BusMitschnitt mitschnitt;
    std::unique_ptr<MDI> mdi;
};

inline int Meldungen(const ScriptedMessages& m, int nummer) {
    const QString anfang = TextFor(nummer).section(QStringLiteral("%1"), 0, 0);
    int n = 0;
    for (const QString& t : m.texts())
        n += t.startsWith(anfang) ? 1 : 0;
    return n;
}

// Lines of the bus log from which one on.
inline QStringList Ab(const QStringList& zeilen, int von) {
    return zeilen.mid(von);
}
