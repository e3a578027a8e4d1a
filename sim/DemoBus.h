#pragma once

class SimBus;

// Fills a simulator with the demo bus: one instrument of each family at fixed addresses,
// one with two channels, each with a logger and a clock, values that move a little. The demo
// bus keeps no request log.
void BaueDemobus(SimBus& bus);
