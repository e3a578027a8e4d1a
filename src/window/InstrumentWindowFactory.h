#pragma once

class InstrumentWindow;

// A new instrument window for the window table.
InstrumentWindow* NeuesInstrumentFenster();
