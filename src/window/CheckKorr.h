#pragma once

struct InstrumentFields;

// The correction guard of the curve pages: true when an offset or scale correction of the first
// channel is still active after the user was asked to clear it, false when none is active.
bool CheckKorr(InstrumentFields& felder);
