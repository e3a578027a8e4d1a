#pragma once

#include "bus/BridgeBusLibrary.h"

#include <QByteArray>
#include <QString>
#include <memory>

class BusLibrary;

// How the maker's library runs: loaded into the program, in the native bridge (a shared library,
// Interface/BusBridge=1), in the Windows bridge (a .dll on Windows) or in it under wine (a .dll
// elsewhere).
enum class Laufart { ImProgramm, Bruecke, BrueckeWine };

// The one platform difference of the bus layer: Windows starts the Windows bridges itself, every
// other system runs them under wine.
bool WindowsSystem();

// The machine field of a Windows library's first bytes (0x014c x86, 0x8664 x64); 0 when they are
// no PE file.
quint16 PeMaschine(const QByteArray& kopf);
// The bridge executable that serves a Windows library of this machine, empty when none does.
QString WindowsBruecke(quint16 maschine);

struct BusPlan {
    Laufart art = Laufart::ImProgramm;
    BrueckenAufruf aufruf; // for the bridges
    QString fehler;        // not empty: the library cannot run, and why (for the user)
};

// Decides from the file, the platform, the settings of section Interface and the environment
// (KDX_BUS_BRIDGE, KDX_WINE, KDX_BRIDGE_DIR: where the bridges are, else beside the program).
BusPlan PlaneBus(const QString& pfad);
// Loads the library as planned; nullptr with *fehler otherwise. A bridge is made, not started yet.
std::unique_ptr<BusLibrary> LadeBus(const QString& pfad, const BusPlan& plan, QString* fehler);
// Starts what a library needs before its first call (a bridge: the process and its handshake). For
// the current library this is the bus thread's first job, so the user-interface thread waits in the
// bus thread's one wait (paints and timers run, input is held); without a bus thread it blocks.
bool BusStarten(BusLibrary& bibliothek, QString* fehler);
// The status bar's text: the library and how it runs.
QString BusAnzeige(const QString& pfad, Laufart art);
