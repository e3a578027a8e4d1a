#pragma once

class BusTransfer;
struct InstrumentFields;

// The correction guard of the curve pages: true when an offset or scale correction of the first
// channel is still active after the user was asked to clear it, false when none is active.
// Given a transfer, the requests run inside it (events served between them, a lost instrument
// ends the run and counts as no correction).
bool CheckKorr(InstrumentFields& felder, BusTransfer* transfer = nullptr);
