// Menus and tool bar of the main window.
#include "base/Einstellungen.h"
#include "base/WindowTable.h"
#include "shell/MainWindowImpl.h"
#include "widgets/Bilder.h"
#include "widgets/frm_BusMonitor.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

// The caption stays empty here and is set elsewhere; the object name is what identifies the entry.
QAction* Eintrag(QMenu* menue, const QString& name) {
    QAction* eintrag = menue->addAction(QString());
    eintrag->setObjectName(name);
    return eintrag;
}

QAction* Trenner(QMenu* menue, const QString& name) {
    QAction* trenner = menue->addSeparator();
    trenner->setObjectName(name);
    return trenner;
}

// A file path as menu caption: an ampersand is part of the name, not a shortcut.
QString Menuetext(QString text) {
    // For example "A&B.kdx" becomes "A&&B.kdx", which the menu shows with one ampersand instead of
    // taking B as a mnemonic.
    return text.replace(u'&', QStringLiteral("&&"));
}

} // namespace

void MDI::BaueMenues() {
    QMenuBar* leiste = menuBar();

    d->mnu_Datei = leiste->addMenu(QString());
    d->mnu_Datei->setObjectName(QStringLiteral("mnu_Datei"));
    d->mnu_DOeffnen = Eintrag(d->mnu_Datei, QStringLiteral("mnu_DOeffnen"));
    d->mnu_DSep_1 = Trenner(d->mnu_Datei, QStringLiteral("mnu_DSep_1"));
    d->mnu_DDruckereinrichtung = Eintrag(d->mnu_Datei, QStringLiteral("mnu_DDruckereinrichtung"));
    // Slot 0 is the separator above the recent files and slots 1 to 4 are entries.
    // ZeigeLetzteDateien relies on this split.
    for (int k = 0; k < 5; ++k) {
        const QString name = QStringLiteral("mnu_DLetzteDatei(%1)").arg(k);
        d->mnu_DLetzteDatei[k] = k == 0 ? Trenner(d->mnu_Datei, name) : Eintrag(d->mnu_Datei, name);
    }
    d->mnu_DSep_2 = Trenner(d->mnu_Datei, QStringLiteral("mnu_DSep_2"));
    d->mnu_DEnde = Eintrag(d->mnu_Datei, QStringLiteral("mnu_DEnde"));
    // Of the File menu only Exit shows until recent files are stored.
    for (QAction* verborgen : {d->mnu_DOeffnen, d->mnu_DSep_1, d->mnu_DDruckereinrichtung, d->mnu_DSep_2})
        verborgen->setVisible(false);
    // All five recent-file slots, the separator included, start hidden.
    for (QAction* letzte : d->mnu_DLetzteDatei)
        letzte->setVisible(false);
    connect(d->mnu_DDruckereinrichtung, &QAction::triggered, this, &MDI::DruckerSetup);
    connect(d->mnu_DEnde, &QAction::triggered, this, &MDI::mnu_DEnde_Click);

    d->mnu_Messgeraet = leiste->addMenu(QString());
    d->mnu_Messgeraet->setObjectName(QStringLiteral("mnu_Messgeraet"));
    d->mnu_MOeffnen = Eintrag(d->mnu_Messgeraet, QStringLiteral("mnu_MOeffnen"));
    connect(d->mnu_MOeffnen, &QAction::triggered, this, &MDI::ZeigeSuchdialog);

    d->mnu_Konfiguration = leiste->addMenu(QString());
    d->mnu_Konfiguration->setObjectName(QStringLiteral("mnu_Konfiguration"));
    d->mnu_KSchnittstelle = Eintrag(d->mnu_Konfiguration, QStringLiteral("mnu_KSchnittstelle"));
    d->mnu_KSprache = Eintrag(d->mnu_Konfiguration, QStringLiteral("mnu_KSprache"));
    connect(d->mnu_KSchnittstelle, &QAction::triggered, this, &MDI::ZeigeSchnittstellendialog);
    connect(d->mnu_KSprache, &QAction::triggered, this, &MDI::ZeigeSprachdialog);
    d->mnu_KBusmonitor = Eintrag(d->mnu_Konfiguration, QStringLiteral("mnu_KBusmonitor"));
    d->mnu_KBusmonitor->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+B")));
    connect(d->mnu_KBusmonitor, &QAction::triggered, this, [this] { frm_BusMonitor::Zeigen(this); });

    // Info is an action placed directly on the menu bar rather than a menu, so clicking that bar
    // item triggers ZeigeInfo at once.
    d->mnu_Info = leiste->addAction(QString());
    d->mnu_Info->setObjectName(QStringLiteral("mnu_Info"));
    connect(d->mnu_Info, &QAction::triggered, this, &MDI::ZeigeInfo);
}

void MDI::BaueWerkzeugleiste() {
    d->toolbar = addToolBar(QString());
    d->toolbar->setObjectName(QStringLiteral("Toolbar"));
    d->toolbar->setMovable(false);
    d->toolbar->setIconSize(QSize(24, 24));
    // Hiding the tool bar's toggle action removes its entry from the main window's context menu,
    // so the user cannot hide the tool bar.
    d->toolbar->toggleViewAction()->setVisible(false);

    // Position, description (the button's name) and image of the image list; no name = separator.
    struct Knopfdaten {
        const char* beschreibung;
        int bild;
    };
    // Array order is position order: index n becomes position n+1. So "search" at index 4 is
    // position 5, and the separators at 3, 5 and 7 are positions 4, 6 and 8. Image numbers do not
    // follow positions ("print" uses image 6).
    const Knopfdaten knoepfe[9] = {{"open", 1},  {"save", 2},      {"print", 6}, {nullptr, 0}, {"search", 3},
                                   {nullptr, 0}, {"interface", 4}, {nullptr, 0}, {"info", 5}};
    for (const Knopfdaten& k : knoepfe) {
        QAction* knopf = nullptr;
        if (k.beschreibung) {
            knopf = d->toolbar->addAction(QIcon(Werkzeugbild(k.bild)), QString());
            knopf->setObjectName(QLatin1String(k.beschreibung));
        } else {
            knopf = d->toolbar->addSeparator();
        }
        // Separators are appended as well, so that knoepfe[position - 1] holds for every position.
        d->knoepfe.append(knopf);
    }
    // "open" has no command: a button that does nothing is not shown.
    d->knoepfe[0]->setVisible(false);
    // actionTriggered fires for any action on the tool bar; Werkzeugklick tells them apart by
    // object name.
    connect(d->toolbar, &QToolBar::actionTriggered, this, &MDI::Werkzeugklick);
}

// Save and print act only on the active instrument window and do nothing when there is none. Names
// not listed here, such as "open", are ignored.
void MDI::Werkzeugklick(QAction* knopf) {
    const QString beschreibung = knopf->objectName();
    if (beschreibung == QLatin1String("save")) {
        if (InstrumentWindow* fenster = AktivesInstrumentfenster())
            fenster->mnu_DSpeichern_Click();
    } else if (beschreibung == QLatin1String("print")) {
        if (InstrumentWindow* fenster = AktivesInstrumentfenster())
            fenster->mnu_DDrucken_Click();
    } else if (beschreibung == QLatin1String("search")) {
        ZeigeSuchdialog();
    } else if (beschreibung == QLatin1String("interface")) {
        ZeigeSchnittstellendialog();
    } else if (beschreibung == QLatin1String("info")) {
        ZeigeInfo();
    }
}

QAction* MDI::Knopf(int position) const {
    // Positions outside 1..9, such as 0 or 10, give nullptr, which the callers below check.
    return position >= 1 && position <= d->knoepfe.size() ? d->knoepfe[position - 1] : nullptr;
}

void MDI::SetzeKnopfAktiv(int position, bool aktiv) {
    // Separators are skipped, so positions 4, 6 and 8 never change state.
    if (QAction* knopf = Knopf(position); knopf && !knopf->isSeparator())
        knopf->setEnabled(aktiv);
}

bool MDI::KnopfAktiv(int position) const {
    const QAction* knopf = Knopf(position);
    // False for separators and for positions out of range.
    return knopf && !knopf->isSeparator() && knopf->isEnabled();
}

void MDI::ZeigeLetzteDateien() {
    // At most four files are taken, one for each of slots 1 to 4; further stored files are not
    // shown.
    const QStringList dateien = LetzteDateien().mid(0, 4);
    // With no stored file, the slots keep their current state.
    if (dateien.isEmpty())
        return;
    for (int k = 0; k < dateien.size(); ++k) {
        d->mnu_DLetzteDatei[0]->setVisible(true);
        // File k goes to slot k+1 because slot 0 is the separator; e.g. the third file (k = 2)
        // fills mnu_DLetzteDatei(3).
        d->mnu_DLetzteDatei[k + 1]->setText(Menuetext(dateien[k]));
        d->mnu_DLetzteDatei[k + 1]->setVisible(true);
    }
    // Starting at 1 skips slot 0 of the window table. Each open window gets the same capped list.
    for (int i = 1; i < KDXZustand.size() && i < KDXFenster.size(); ++i) {
        if (!KDXZustand[i].Geschlossen && KDXFenster[i])
            KDXFenster[i]->ZeigeLetzteDateien(dateien);
    }
}
