#pragma once

#include <QString>

// The maker's bus library file the program should load: the environment variable
// KDX_BUS_LIBRARY, else the setting Interface/BusLibrary of the product; empty = the demo bus.
QString BusBibliothekPfad();
