// Placeholder until the demo bus lands.
#include "sim/DemoBus.h"

#include "sim/SimBus.h"

void BaueDemobus(SimBus&) {}
