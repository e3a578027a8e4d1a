#pragma once

#include "base/WindowTable.h"
#include "window/InstrumentFields.h"
#include "window/LoggerState.h"
#include "window/WindowFileHooks.h"

#include <QHash>
#include <QIcon>
#include <QMdiSubWindow>
#include <QVector>

class BusTransfer;
class ClockPanel;
class InstrumentPage;
class MeasurementsPanel;
class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QTabWidget;
class QTableWidget;

// The child window of one opened instrument: identifies the instrument at load and shows the
// pages of the tab control Register that it supports. The window object stays in its slot of the
// window table after closing and serves again when the slot is reused.
//
// The code is split by purpose: frm_KDX.cpp (construction, texts, timer entry points),
// frm_KDX_Laden.cpp (load sequence, identification), frm_KDX_Seiten.cpp (pages, visibility, page
// change), frm_KDX_Menues.cpp (menus, activation), frm_KDX_Layout.cpp (sizes, resize rules),
// frm_KDX_Schliessen.cpp (closing), frm_KDX_Aenderungen.cpp (marks of unwritten edits).
class frm_KDX : public QMdiSubWindow, public InstrumentWindow {
    Q_OBJECT
public:
    explicit frm_KDX(QWidget* parent = nullptr);
    ~frm_KDX() override;

    // --- InstrumentWindow -----------------------------------------------------------------
    void Laden(int index, const QString& filename, const QString& caption) override;
    bool CheckLoggerDaten() override;
    bool LeseEchtzeit() override;
    void Abfragen(std::function<void(TaktErgebnis)> fertig) override;
    // Drops the tick's procedure that waits for an answer (closing, destruction); the tick goes on.
    void TaktVerwerfen();
    bool LesenAktiv() const override { return felder.BusBeschaeftigt(); }
    void CheckMenues() override;
    void mnu_DSpeichern_Click() override;
    void mnu_DDrucken_Click() override;
    void ZeigeLetzteDateien(const QStringList& dateien) override;
    bool Entladen() override;
    void Aktivieren() override;
    bool IsLogger() const override { return logger.HatLogger; }
    qint32 Info_Datensaetze() const override { return felder.Info_Datensaetze; }
    bool IsAktiv() const override { return logger.IsAktiv; }
    QMdiSubWindow* Unterfenster() override { return this; }
    void SchnittstellenEintragAktiv(bool aktiv) override;
    // Asks once whether the unwritten edits of its pages may go; true when there are none or the
    // user said yes. No brings a page with edits to the front (frm_KDX_Aenderungen.cpp).
    bool UngeschriebenesVerwerfen() override;
    // The tabs of the pages that hold unwritten edits.
    QList<int> SeitenMitUngeschriebenem() const;
    // The mark on every such tab and as the window's icon.
    void MarkenAktualisieren();

    // --- the running part of a timer tick (bus/Ablauf.h) ---------------------------------
    Leben NeuesLeben();
    Leben leben = NeuesLeben();
    Ablauf<bool> takt;
    std::function<void(TaktErgebnis)> taktFertig;
    Ablauf<bool> TaktAblauf();

    // --- the instrument and its logger ----------------------------------------------------
    InstrumentFields felder;
    LoggerZustand logger{felder};
    int MyIndex() const { return felder.MyIndex; }
    int Basisadresse() const { return felder.Basisadresse; }
    bool LoggerZyklisch() const { return logger.LoggerZyklisch; }
    qint32 LoggerZykluszeit() const { return logger.LoggerZykluszeit; }
    bool LoggerDeaktiviert() const { return logger.LoggerDeaktiviert(); }
    qint32 LeseLoggerzustand() { return logger.LeseLoggerzustand(); }
    QString Messbereich(int kanal) const;
    // The library's name of measuring kind 16 (material moisture), the moisture pages' unit.
    QString MessartFeuchte;

    // The user-curve table holds at least one point (drives Save, Print and tool-bar button 3).
    // The resistance curve page answers this once it exists.
    bool BenutzertabelleHatPunkte() const;
    // What the file commands see of this window.
    DateiFenster DateiKontext();

    // --- load, texts, layout --------------------------------------------------------------
    void SetzeTexte();
    // Identification of the instrument (load step 4.5) inside the load's transfer.
    bool LeseGeraetedaten(BusTransfer& lauf);
    bool LeseMesswerte();
    void BaueMesswerttabelle();
    void PasseMesswertbreite();
    void Neuanordnen();
    // Runs when the window becomes active and at the end of its load.
    void Aktivierung();
    // The read-in of the page that was brought to the front.
    void SeiteGewechselt(int seite);
    // Widens the window so the page needs no horizontal scroll bar (within the workspace).
    void SeiteEinpassen(int seite);

    // --- controls -------------------------------------------------------------------------
    QWidget* inhalt = nullptr;
    QLabel* lbl_Typ = nullptr;
    QTabWidget* Register = nullptr;
    // Page k of Register (also when hidden): the page, or the tab's empty holder until it is built.
    QVector<QWidget*> seiten;
    // The scroll area around page k in its tab's holder, nullptr while the tab has no page.
    QScrollArea* RolleBei(int index) const;
    MeasurementsPanel* pic_Messungen = nullptr;
    ClockPanel* pic_Echtzeit = nullptr;
    // The page objects built so far, by tab index (nullptr where the tab has no page of its own or
    // its page was not needed yet). A window builds only pages its instrument shows: those of the
    // family at load, any other shown one when it is entered.
    QVector<InstrumentPage*> seitenObjekte;
    InstrumentPage* SeiteBei(int index) const {
        return index >= 0 && index < seitenObjekte.size() ? seitenObjekte[index] : nullptr;
    }
    // The page at this index, built now (through the page factory) if it was not yet.
    InstrumentPage* SeiteHolen(int index);
    // The scroll area of tab k, set up in its holder when the tab gets a page.
    QScrollArea* RolleAnlegen(int index);

    // The window's menu bar entries (File, Instrument, Configuration, Window, About).
    QList<QAction*> Menueleiste() const { return menueleiste; }
    // A menu entry by its name, e.g. "mnu_KSchnittstelle" or "mnu_DLetzteDatei(2)".
    QAction* Menueeintrag(const QString& name) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BaueOberflaeche();
    void BaueSeiten();
    void BaueMenues();
    void MenueTexte();
    void FensterlisteFuellen();
    void Anordnen(int art);
    void SeitenZuruecksetzen();
    // Builds every page whose tab is shown and drops the built pages of hidden tabs; every page
    // takes its tab's enabled state (a load sets only the tabs' until then).
    void SeitenAbgleichen();
    void SetzeSeitenSichtbarkeit(BusTransfer& lauf);
    // Shows or hides a page; a hidden page is disabled too, so that no key reaches it.
    void SeiteZeigen(int seite, bool sichtbar);
    // The bus part of the load; false when the instrument did not answer.
    bool LadeInstrument();
    void LadeSequenz();
    void FenstergroesseSetzen(int zugabeTwips);
    // Width at which every visible tab caption shows whole.
    int TableisteBreite() const;
    // Places a window that opens beside others below their caption bars.
    void Staffeln();
    // Closing steps; false when the closing was cancelled.
    bool Schliessen();

    QIcon fenstersymbol;                // the window's icon without marks
    bool ungeschriebenMarkiert = false; // the window's icon shows the mark

    QMenu* mnu_Datei = nullptr;
    QMenu* mnu_Messgeraet = nullptr;
    QMenu* mnu_Konfiguration = nullptr;
    QMenu* mnu_Ansicht = nullptr;
    QAction* mnu_Info = nullptr;
    QList<QAction*> menueleiste;
    // The named entries of the window's menus, collected once they are built: looking them up
    // through the window's whole tree of controls at every load and activation cost more than
    // the rest of the menu work.
    QHash<QString, QList<QAction*>> menueeintraege;
    QList<QAction*> fensterliste; // entries of the Window menu that name the open windows
};
