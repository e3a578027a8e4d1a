// The window's menus, its activation and CheckMenues.
#include "window/frm_KDX.h"

#include "window/InstrumentPage.h"

#include "base/Einstellungen.h"
#include "base/Product.h"
#include "base/ProgramState.h"
#include "base/Texts.h"
#include "shell/Hauptfenster.h"
#include "widgets/frm_BusMonitor.h"
#include "window/MenuSwitch.h"
#include "window/WindowArrangement.h"
#include "window/WindowFileHooks.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>

namespace {
// Values of the int passed to Anordnen: Vertikal places windows side by side, Horizontal stacks
// them, Kaskade cascades them, and Symbole lines up only the minimised windows.
enum Anordnung { Vertikal, Horizontal, Kaskade, Symbole };
// Count of recent-file entries, numbered 1 to 4; the separator before them carries the number 0 in
// its name.
constexpr int LetzteDateienAnzahl = 4;

// The entry starts without text. MenueTexte fills it in later by object name, and that name is
// also the key under which BaueMenues files the action for Menueeintrag.
QAction* Eintrag(QMenu* menue, const QString& name) {
    QAction* a = menue->addAction(QString());
    a->setObjectName(name);
    return a;
}

// The menu and its menu action get the same name, so MenueTexte can reach the action through
// menueeintraege and the menu through its objectName.
QMenu* Menue(QWidget* besitzer, const QString& name) {
    auto* m = new QMenu(besitzer);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    return m;
}
} // namespace

// BaueMenues has to run before MenueTexte, Menueeintrag or CheckMenues, because they only find
// actions filed here. The save, print and recent-file entries begin hidden; CheckMenues and
// ZeigeLetzteDateien decide later what is enabled or shown.
void frm_KDX::BaueMenues() {
    mnu_Datei = Menue(this, QStringLiteral("mnu_Datei"));
    Eintrag(mnu_Datei, QStringLiteral("mnu_DOeffnen"))->setVisible(false);
    QAction* schliessen = Eintrag(mnu_Datei, QStringLiteral("mnu_DSchliessen"));
    schliessen->setVisible(false);
    connect(schliessen, &QAction::triggered, this, [this] { close(); });
    QAction* speichern = Eintrag(mnu_Datei, QStringLiteral("mnu_DSpeichern"));
    speichern->setVisible(false);
    connect(speichern, &QAction::triggered, this, [this] { mnu_DSpeichern_Click(); });
    Eintrag(mnu_Datei, QStringLiteral("mnu_DSpeichernUnter"))->setVisible(false);
    QAction* sep1 = mnu_Datei->addSeparator();
    sep1->setObjectName(QStringLiteral("mnu_DSep_1"));
    sep1->setVisible(false);
    QAction* drucker = Eintrag(mnu_Datei, QStringLiteral("mnu_DDruckereinrichtung"));
    drucker->setVisible(false);
    connect(drucker, &QAction::triggered, this, [] {
        if (Hauptfenster* mdi = Hauptfenster::Instanz())
            mdi->DruckerSetup();
    });
    QAction* drucken = Eintrag(mnu_Datei, QStringLiteral("mnu_DDrucken"));
    drucken->setVisible(false);
    connect(drucken, &QAction::triggered, this, [this] { mnu_DDrucken_Click(); });
    // Named as recent-file entry 0, so ZeigeLetzteDateien can show this separator together with
    // the numbered entries.
    QAction* letzteTrenner = mnu_Datei->addSeparator();
    letzteTrenner->setObjectName(QStringLiteral("mnu_DLetzteDatei(0)"));
    letzteTrenner->setVisible(false);
    for (int k = 1; k <= LetzteDateienAnzahl; ++k) {
        QAction* datei = Eintrag(mnu_Datei, QStringLiteral("mnu_DLetzteDatei(%1)").arg(k));
        datei->setVisible(false);
        // The entry's own text is the path that ZeigeLetzteDateien put there. After the file is
        // opened, the recent list is redrawn by the main window when there is one, and otherwise
        // in this window only.
        connect(datei, &QAction::triggered, this, [this, datei] {
            DateiBefehle().DateiOeffnen(DateiKontext(), datei->text());
            if (Hauptfenster* mdi = Hauptfenster::Instanz())
                mdi->ZeigeLetzteDateien();
            else
                ZeigeLetzteDateien(LetzteDateien());
        });
    }
    QAction* sep2 = mnu_Datei->addSeparator();
    sep2->setObjectName(QStringLiteral("mnu_DSep_2"));
    sep2->setVisible(false);
    QAction* ende = Eintrag(mnu_Datei, QStringLiteral("mnu_DEnde"));
    // Exit closes the program through the main window; without a main window the entry does
    // nothing.
    connect(ende, &QAction::triggered, this, [] {
        if (Hauptfenster* mdi = Hauptfenster::Instanz())
            mdi->Schliessen();
    });

    mnu_Messgeraet = Menue(this, QStringLiteral("mnu_Messgeraet"));
    connect(Eintrag(mnu_Messgeraet, QStringLiteral("mnu_MOeffnen")), &QAction::triggered, this, [] {
        if (Hauptfenster* mdi = Hauptfenster::Instanz())
            mdi->ZeigeSuchdialog();
    });

    mnu_Konfiguration = Menue(this, QStringLiteral("mnu_Konfiguration"));
    connect(Eintrag(mnu_Konfiguration, QStringLiteral("mnu_KSchnittstelle")), &QAction::triggered, this, [] {
        if (Hauptfenster* mdi = Hauptfenster::Instanz())
            mdi->ZeigeSchnittstellendialog();
    });
    connect(Eintrag(mnu_Konfiguration, QStringLiteral("mnu_KSprache")), &QAction::triggered, this, [] {
        if (Hauptfenster* mdi = Hauptfenster::Instanz())
            mdi->ZeigeSprachdialog();
    });
    QAction* busmonitor = Eintrag(mnu_Konfiguration, QStringLiteral("mnu_KBusmonitor"));
    busmonitor->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+B")));
    connect(busmonitor, &QAction::triggered, this, [this] {
        Hauptfenster* mdi = Hauptfenster::Instanz();
        // With a main window, the bus monitor gets that window as its parent; otherwise it gets
        // this window's top-level window.
        frm_BusMonitor::Zeigen(mdi ? mdi->Fenster() : window());
    });

    mnu_Ansicht = Menue(this, QStringLiteral("mnu_Ansicht"));
    const struct {
        const char* name;
        int art;
    } anordnen[] = {{"mnu_AAnordnenV", Vertikal},
                    {"mnu_AAnordnenH", Horizontal},
                    {"mnu_AAnordnenC", Kaskade},
                    {"mnu_AAnordnenI", Symbole}};
    for (const auto& a : anordnen) {
        // The arrangement is copied into a local int so each lambda captures its own value.
        const int art = a.art;
        connect(Eintrag(mnu_Ansicht, QString::fromLatin1(a.name)), &QAction::triggered, this,
                [this, art] { Anordnen(art); });
    }
    // The Window menu's list of open windows is rebuilt every time the menu opens, so it matches
    // the windows present at that moment.
    connect(mnu_Ansicht, &QMenu::aboutToShow, this, [this] { FensterlisteFuellen(); });

    // Info is a single action on the menu bar itself, not a menu with entries.
    mnu_Info = new QAction(this);
    mnu_Info->setObjectName(QStringLiteral("mnu_Info"));
    connect(mnu_Info, &QAction::triggered, this, [] {
        if (Hauptfenster* mdi = Hauptfenster::Instanz())
            mdi->ZeigeInfo();
    });

    menueleiste = {mnu_Datei->menuAction(), mnu_Messgeraet->menuAction(), mnu_Konfiguration->menuAction(),
                   mnu_Ansicht->menuAction(), mnu_Info};
    // menueeintraege maps each object name to a list of actions, so one name may stand for several
    // actions. Every menu action and every named entry in the four menus is filed here; the window
    // list made by FensterlisteFuellen is not.
    for (QMenu* m : {mnu_Datei, mnu_Messgeraet, mnu_Konfiguration, mnu_Ansicht}) {
        menueeintraege[m->objectName()].append(m->menuAction());
        for (QAction* a : m->actions()) {
            if (!a->objectName().isEmpty())
                menueeintraege[a->objectName()].append(a);
        }
    }
    menueeintraege[mnu_Info->objectName()].append(mnu_Info);
}

QAction* frm_KDX::Menueeintrag(const QString& name) const {
    // For a name that was never filed, value(0) gives a null pointer, and the search continues
    // among child actions. Callers here use the result directly, so every name they pass is one
    // created in BaueMenues or by FensterlisteFuellen.
    if (QAction* a = menueeintraege.value(name).value(0))
        return a;
    // The Window menu's list of windows is made anew each time it opens.
    return findChild<QAction*>(name);
}

void frm_KDX::MenueTexte() {
    // Each name is paired with a text number for TextFor, so calling this again after a language
    // change retitles everything. Two names may share a number: both open entries use 102.
    const struct {
        const char* name;
        int text;
    } texte[] = {{"mnu_Datei", 100},      {"mnu_DOeffnen", 102},        {"mnu_DSchliessen", 105},
                 {"mnu_DSpeichern", 103}, {"mnu_DSpeichernUnter", 104}, {"mnu_DDruckereinrichtung", 108},
                 {"mnu_DDrucken", 107},   {"mnu_DEnde", 106},           {"mnu_Messgeraet", 160},
                 {"mnu_MOeffnen", 102},   {"mnu_Konfiguration", 150},   {"mnu_KSchnittstelle", 151},
                 {"mnu_KSprache", 152},   {"mnu_Ansicht", 170},         {"mnu_AAnordnenV", 171},
                 {"mnu_AAnordnenH", 172}, {"mnu_AAnordnenC", 173},      {"mnu_AAnordnenI", 174},
                 {"mnu_Info", 199}};
    const QList<QMenu*> menues = {mnu_Datei, mnu_Messgeraet, mnu_Konfiguration, mnu_Ansicht};
    // The bus monitor entry sits outside the table and gets text 800.
    for (QAction* a : menueeintraege.value(QStringLiteral("mnu_KBusmonitor")))
        a->setText(TextFor(800));
    for (const auto& t : texte) {
        const QString name = QString::fromLatin1(t.name);
        for (QAction* a : menueeintraege.value(name))
            a->setText(TextFor(t.text));
        // For a menu, the title is set as well as its action's text, since MenueTexte finds the
        // menu itself by objectName.
        for (QMenu* m : menues) {
            if (m->objectName() == name)
                m->setTitle(TextFor(t.text));
        }
    }
}

void frm_KDX::ZeigeLetzteDateien(const QStringList& dateien) {
    // An empty list, or one whose first path is empty, changes nothing: entries shown before keep
    // their text and stay visible.
    if (dateien.isEmpty() || dateien.first().isEmpty())
        return;
    // At most LetzteDateienAnzahl paths are shown. With 6 paths, entries 1 to 4 get paths 0 to 3
    // and the rest are ignored; with 2 paths, only entries 1 and 2 change.
    for (int k = 0; k < dateien.size() && k < LetzteDateienAnzahl; ++k) {
        Menueeintrag(QStringLiteral("mnu_DLetzteDatei(0)"))->setVisible(true);
        QAction* eintrag = Menueeintrag(QStringLiteral("mnu_DLetzteDatei(%1)").arg(k + 1));
        eintrag->setText(dateien[k]);
        eintrag->setVisible(true);
    }
}

void frm_KDX::FensterlisteFuellen() {
    // The previous list goes first. deleteLater leaves the actual deletion to the event loop.
    for (QAction* a : fensterliste) {
        mnu_Ansicht->removeAction(a);
        a->deleteLater();
    }
    fensterliste.clear();
    QMdiArea* bereich = mdiArea();
    if (!bereich)
        return;
    QList<QMdiSubWindow*> offen;
    // Only visible windows are listed, in creation order and numbered from 1; the "&" makes that
    // number the entry's shortcut key, and the active window's entry is checked.
    for (QMdiSubWindow* w : bereich->subWindowList(QMdiArea::CreationOrder)) {
        if (w->isVisible())
            offen.append(w);
    }
    if (offen.isEmpty())
        return;
    QAction* trenner = mnu_Ansicht->addSeparator();
    trenner->setObjectName(QStringLiteral("mnu_AFensterTrenner"));
    fensterliste.append(trenner);
    for (int i = 0; i < offen.size(); ++i) {
        QMdiSubWindow* w = offen[i];
        QAction* a = mnu_Ansicht->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(w->windowTitle()));
        a->setObjectName(QStringLiteral("mnu_AFenster(%1)").arg(i + 1));
        a->setCheckable(true);
        a->setChecked(w == bereich->activeSubWindow());
        connect(a, &QAction::triggered, this, [bereich, w] {
            // A minimised window is restored before it is made active.
            if (w->isMinimized())
                w->showNormal();
            bereich->setActiveSubWindow(w);
        });
        fensterliste.append(a);
    }
}

void frm_KDX::Anordnen(int art) {
    QMdiArea* bereich = mdiArea();
    if (!bereich)
        return;
    // Cascading is left to QMdiArea. Every other arrangement first sorts the visible windows into
    // minimised ones and the rest.
    if (art == Kaskade) {
        bereich->cascadeSubWindows();
        return;
    }
    QList<QMdiSubWindow*> normal;
    QList<QMdiSubWindow*> symbole;
    for (QMdiSubWindow* w : bereich->subWindowList(QMdiArea::CreationOrder)) {
        if (!w->isVisible())
            continue;
        (w->isMinimized() ? symbole : normal).append(w);
    }
    const QRect flaeche = bereich->viewport()->rect();
    if (art == Symbole) {
        if (symbole.isEmpty())
            return;
        // Every icon is laid out at the size of the first minimised window, one place per icon.
        const QVector<QRect> plaetze = SymboleAnordnen(flaeche, symbole.first()->size(), int(symbole.size()));
        for (int i = 0; i < symbole.size(); ++i)
            symbole[i]->move(plaetze[i].topLeft());
        return;
    }
    // Vertikal maps to NebeneinanderAnordnen (side by side), the rest to UntereinanderAnordnen.
    // Either returns one rectangle per normal window, in the same order as the list.
    const QVector<QRect> plaetze = art == Vertikal ? NebeneinanderAnordnen(flaeche, int(normal.size()))
                                                   : UntereinanderAnordnen(flaeche, int(normal.size()));
    for (int i = 0; i < normal.size(); ++i) {
        // A maximised window is restored first; otherwise setGeometry would be overridden by its
        // maximised state.
        if (normal[i]->isMaximized())
            normal[i]->showNormal();
        normal[i]->setGeometry(plaetze[i]);
    }
}

void frm_KDX::Aktivieren() {
    // Inside a workspace, the window is restored if minimised and made the active subwindow;
    // without one, the top-level window is activated. In both cases the menus are then switched to
    // this window.
    if (QMdiArea* bereich = mdiArea()) {
        if (isMinimized())
            showNormal();
        bereich->setActiveSubWindow(this);
    } else {
        activateWindow();
    }
    raise();
    setFocus();
    Menueumschaltung::Aktualisieren(this);
}

void frm_KDX::Aktivierung() {
    Hauptfenster* mdi = Hauptfenster::Instanz();
    if (mdi) {
        // A base address of zero or less means no instrument is attached, so the instrument
        // buttons go off; otherwise this window's index is marked active. Button 3 follows whether
        // the user table has points.
        if (felder.Basisadresse <= 0)
            mdi->KDXButtonsAus();
        else
            mdi->SetzeKDXAktiv(felder.MyIndex);
        mdi->SetzeKnopfAktiv(3, BenutzertabelleHatPunkte());
    }
    CheckMenues();
    if (mdi) {
        mdi->CheckSchnittstelle();
        // The interface entry is enabled exactly when the main window's button 7 is.
        Menueeintrag(QStringLiteral("mnu_KSchnittstelle"))->setEnabled(mdi->KnopfAktiv(7));
    }
    for (InstrumentPage* objekt : seitenObjekte) {
        if (objekt)
            objekt->Aktivierung();
    }
}

void frm_KDX::CheckMenues() {
    // The changed flag counts only for an index from 1 to size minus 1; any other index counts as
    // unchanged. Example: base address 0 and no points leaves Save As enabled and Save and Print
    // disabled.
    const bool punkte = BenutzertabelleHatPunkte();
    const bool geaendert =
        felder.MyIndex > 0 && felder.MyIndex < KDXZustand.size() && KDXZustand[felder.MyIndex].Geaendert;
    Menueeintrag(QStringLiteral("mnu_DSpeichern"))->setEnabled(punkte && geaendert);
    Menueeintrag(QStringLiteral("mnu_DDrucken"))->setEnabled(punkte);
    Menueeintrag(QStringLiteral("mnu_DSpeichernUnter"))->setEnabled(punkte || felder.Basisadresse == 0);
    if (Hauptfenster* mdi = Hauptfenster::Instanz()) {
        // Button 2 is enabled under the same condition as the Save entry.
        mdi->SetzeKnopfAktiv(2, punkte && geaendert);
        // The print button belongs to the active window: it follows that window's table.
        if (mdi->Arbeitsbereich() && mdi->Arbeitsbereich()->activeSubWindow() == this)
            mdi->SetzeKnopfAktiv(3, punkte);
        mdi->CheckMDIMenues();
    }
}

void frm_KDX::SchnittstellenEintragAktiv(bool aktiv) {
    Menueeintrag(QStringLiteral("mnu_KSchnittstelle"))->setEnabled(aktiv);
}
