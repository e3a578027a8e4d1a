// Placeholder until the instrument window lands.
#include "window/InstrumentWindowFactory.h"

InstrumentWindow* NeuesInstrumentFenster() { return nullptr; }
