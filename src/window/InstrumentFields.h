#pragma once

#include "window/model/Geraeteerkennung.h"

#include <QString>
#include <QVector>
#include <functional>

// What every page of an instrument window knows of its instrument. The per-channel arrays are
// indexed from 1 (element 0 is unused), as the channels are counted.
struct InstrumentFields {
    int MyIndex = 0;        // slot in the window table
    QString Caption;        // window caption: title of messages about this instrument
    int Basisadresse = 0;   // bus base address; 0 when there is no instrument (or it was lost)
    qint32 Kanalzahl = 0;   // channels, at least 1 after load
    qint32 GeraeteID = 0;   // identity number (request 12)
    double Version = 0.0;   // firmware version x 10 (13 = 1.3)
    qint32 VersionCode = 0; // second answer of request 254
    QString Typ;            // TypText(GeraeteID)
    QString Filename;       // file last written by the window; empty for an instrument window

    QVector<qint32> Nachkommastellen;
    QVector<double> BereichMin;
    QVector<double> BereichMax;
    QVector<qint32> Einheitcode;
    QVector<qint32> Messartcode;
    QVector<QString> EinheitTexte;
    QVector<QString> MessartTexte;

    // Busy flags that keep the polling timer off this instrument.
    bool KDX41_ReadR_Active = false;   // reference reading on the user-curve page
    bool KDX46_ReadMat_Active = false; // reading on the material page
    int TransferAktiv = 0;             // nesting count of transfers and waits without a flag of their own
    // The alarm page fills a row: its own writers and the power-off writer stay quiet.
    bool AlarmLesenAktiv = false;
    // A curve table is being compared and coloured: the edit boxes' lost-focus handling is
    // skipped meanwhile (the resistance and the moisture curve pages).
    bool TabelleAktualisieren = false;
    // Number of user curves of a moisture meter (parameter 16), 0..4; shared by the moisture
    // curve page and the material page.
    qint16 Lin465Anzahl = 0;

    // Logger: records counted at the last reading, and whether the logger holds records
    // (set by CheckLoggerDaten, window/LoggerState.h; pages that write refuse while it is set).
    qint32 Info_Datensaetze = 0;
    bool LoggerHatDaten = false;

    // Lays the window out again and updates its menus (set by the window; pages call it after
    // loading or saving a file).
    std::function<void()> FensterAuffrischen;
    // Updates the window's menus and tool bar buttons alone (set by the window; the curve page
    // calls it when its table changed, so print and save follow the table at once).
    std::function<void()> MenuesPruefen;
    // The window's file commands for the pages' load and save buttons (set by the window; the
    // argument is the file type of window/WindowFileHooks.h): open dialog and read, save dialog
    // and write. Results as DateiOeffnenProc and DateiSpeichernUnter of files/FileCommands.h.
    std::function<int(int dateiTyp)> DateiOeffnenProc;
    std::function<int(int dateiTyp)> DateiSpeichernUnter;
    // Shows a line about a finished read or write in the main window's status bar (set by the
    // window; BusTransfer hands on the line of its run).
    std::function<void(const QString& zeile)> Statuszeile;
    // Raises the window's height to at least this many twips (set by the window).
    std::function<void(int twips)> FensterMindesthoehe;

    // Bus address of channel k (from 1).
    int Kanaladresse(int kanal) const { return Basisadresse + kanal - 1; }
    bool BusBeschaeftigt() const { return KDX41_ReadR_Active || KDX46_ReadMat_Active || TransferAktiv > 0; }
    // Sizes the per-channel arrays to 1..Kanalzahl (an untrusted count is first brought into
    // 1..HoechsteKanalzahl).
    void KanaeleAnlegen() {
        Kanalzahl = GueltigeKanalzahl(Kanalzahl);
        const int n = Kanalzahl + 1;
        Nachkommastellen.resize(n);
        BereichMin.resize(n);
        BereichMax.resize(n);
        Einheitcode.resize(n);
        Messartcode.resize(n);
        EinheitTexte.resize(n);
        MessartTexte.resize(n);
    }
};
