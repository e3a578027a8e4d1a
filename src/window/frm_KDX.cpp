#include "window/frm_KDX.h"

#include "base/ProgramState.h"
#include "base/Texts.h"
#include "bus/Busfenster.h"
#include "bus/CurrentBus.h"
#include "bus/KoralinDeklarationen.h"
#include "shell/Hauptfenster.h"
#include "widgets/Twips.h"
#include "window/ClockPanel.h"
#include "window/InstrumentPage.h"
#include "window/MeasurementsPanel.h"
#include "window/MenuSwitch.h"
#include "window/WindowFileHooks.h"
#include "window/model/FamilyTable.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

frm_KDX::frm_KDX(QWidget* parent) : QMdiSubWindow(parent) {
    setObjectName(QStringLiteral("frm_KDX"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    felder.FensterAuffrischen = [this] {
        Neuanordnen();
        CheckMenues();
    };
    felder.MenuesPruefen = [this] {
        // Pages compare their tables while the window is still being built.
        if (!menueeintraege.isEmpty())
            CheckMenues();
    };
    felder.DateiOeffnenProc = [this](int typ) {
        return DateiBefehle().DateiOeffnenProc(DateiKontext(), typ);
    };
    felder.DateiSpeichernUnter = [this](int typ) {
        return DateiBefehle().DateiSpeichernUnter(DateiKontext(), typ, QString());
    };
    felder.Statuszeile = [](const QString& zeile) {
        if (Hauptfenster* mdi = Hauptfenster::Instanz())
            mdi->Statuszeile(zeile);
    };
    felder.FensterMindesthoehe = [this](int twips) {
        // A maximised window keeps its size; its pages scroll where they must.
        if (!isMaximized() && height() < Tw(twips))
            resize(width(), Tw(twips));
    };
    BaueOberflaeche();
    BaueMenues();
    // Ctrl+F4 is the main window's (it closes the active window by the path of its close
    // button); the same key on the system menu's Close would make the key ambiguous, and then
    // neither runs.
    if (QMenu* system = systemMenu()) {
        for (QAction* eintrag : system->actions()) {
            QList<QKeySequence> tasten = eintrag->shortcuts();
            if (tasten.removeAll(QKeySequence(Qt::CTRL | Qt::Key_F4)) > 0)
                eintrag->setShortcuts(tasten);
        }
    }
    connect(this, &QMdiSubWindow::aboutToActivate, this, [this] {
        if (!FensterLaedt && felder.MyIndex > 0)
            Aktivierung();
    });
}

frm_KDX::~frm_KDX() {
    TaktVerwerfen();
    Menueumschaltung::Abmelden(this);
    BusfensterAbmelden(this);
}

void frm_KDX::BaueOberflaeche() {
    inhalt = new QWidget;
    inhalt->setObjectName(QStringLiteral("frm_KDX_Inhalt"));
    auto* layout = new QVBoxLayout(inhalt);
    lbl_Typ = new QLabel(inhalt);
    lbl_Typ->setObjectName(QStringLiteral("lbl_Typ"));
    layout->addWidget(lbl_Typ);
    Register = new QTabWidget(inhalt);
    // A caption is never cut: the window opens wide enough, and a narrower one scrolls the tabs.
    Register->setElideMode(Qt::ElideNone);
    Register->setUsesScrollButtons(true);
    Register->setObjectName(QStringLiteral("Register"));
    layout->addWidget(Register, 1);
    BaueSeiten();
    setWidget(inhalt);
    connect(Register, &QTabWidget::currentChanged, this, [this](int seite) { SeiteGewechselt(seite); });
}

void frm_KDX::SetzeTexte() {
    MenueTexte();
    static const int seitentexte[] = {933, 964, 751, 750, 935, 774, 782, 600, 977};
    for (int k = 0; k < Register->count() && k < int(std::size(seitentexte)); ++k)
        Register->setTabText(k, TextFor(seitentexte[k]));
    pic_Messungen->SetzeTexte();
    pic_Echtzeit->SetzeTexte();
    for (InstrumentPage* objekt : seitenObjekte) {
        if (objekt)
            objekt->SetzeTexte();
    }
    MessartFeuchte = BusVorhanden() ? MessartText(16) : QString();
}

bool frm_KDX::CheckLoggerDaten() {
    // A window whose instrument is gone has nothing to ask.
    if (felder.Basisadresse <= 0) {
        felder.LoggerHatDaten = false;
        return false;
    }
    return ::CheckLoggerDaten(felder);
}

bool frm_KDX::LeseEchtzeit() {
    return pic_Echtzeit->LeseEchtzeit();
}

Ablauf<bool> frm_KDX::TaktAblauf() {
    // A window whose instrument is gone has nothing to ask.
    if (felder.Basisadresse == 0)
        felder.LoggerHatDaten = false;
    else
        co_await CheckLoggerDatenAblauf(felder);
    co_return co_await pic_Echtzeit->LeseEchtzeitAblauf();
}

void frm_KDX::Abfragen(std::function<void(TaktErgebnis)> fertig) {
    TaktVerwerfen();
    taktFertig = std::move(fertig);
    takt = TaktAblauf();
    takt.Starte(leben, [this] {
        TaktErgebnis ergebnis = TaktErgebnis::Verbunden;
        try {
            ergebnis = takt.Ergebnis() ? TaktErgebnis::Verbunden : TaktErgebnis::Verloren;
        } catch (...) {
            ergebnis = TaktErgebnis::Fehler;
        }
        // The procedure ends here; it is destroyed with the next tick or the window.
        if (auto f = std::exchange(taktFertig, {}))
            f(ergebnis);
    });
}

Leben frm_KDX::NeuesLeben() {
    // While a transfer runs on this instrument the tick's answers wait for its end.
    return std::make_shared<std::function<bool()>>([this] { return felder.BusBeschaeftigt(); });
}

void frm_KDX::TaktVerwerfen() {
    if (!takt.Laeuft())
        return;
    // A late answer finds the old token gone and is dropped.
    leben = NeuesLeben();
    takt.Verwerfen();
    if (auto f = std::exchange(taktFertig, {}))
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [f] { f(TaktErgebnis::Verbunden); }, Qt::QueuedConnection);
}

bool frm_KDX::LeseMesswerte() {
    return pic_Messungen->LeseMesswerte();
}

void frm_KDX::BaueMesswerttabelle() {
    pic_Messungen->BaueMesswerttabelle();
}

QString frm_KDX::Messbereich(int kanal) const {
    return pic_Messungen->Messbereich(kanal);
}

DateiFenster frm_KDX::DateiKontext() {
    DateiFenster w{felder};
    w.seiten = seitenObjekte;
    // A file command reaches only shown pages; one the window has not needed yet is built then.
    w.seiteHolen = [this](int k) { return Register->isTabVisible(k) ? SeiteHolen(k) : SeiteBei(k); };
    for (int k = 0; k < Register->count(); ++k)
        w.gezeigt.append(Register->isTabVisible(k));
    w.aktuelleSeite = Register->currentIndex();
    w.dialogEltern = this;
    w.fenster = this;
    return w;
}

bool frm_KDX::BenutzertabelleHatPunkte() const {
    const InstrumentPage* kurve = SeiteBei(Seite::Userkurve);
    return kurve && kurve->HatPunkte();
}

void frm_KDX::mnu_DSpeichern_Click() {
    // An instrument window saves on its pages' own commands; the tool bar's save does nothing here.
}

void frm_KDX::mnu_DDrucken_Click() {
    // The window offers no recorded logger data; a page with a report of its own prints that.
    if (InstrumentPage* kurve = SeiteBei(Seite::Userkurve); kurve && kurve->HatPunkte())
        kurve->Drucken();
}
