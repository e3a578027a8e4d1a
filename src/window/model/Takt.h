#pragma once

// The cadence of the polling that rides on the clock readings: every timer tick reads the clock;
// every second successful reading also the logger's record count, and the seventh the whole
// logger state, after which the count starts again.
struct Taktschritt {
    bool datensaetzeLesen = false; // request 228 (a changed count reads the logger state)
    bool zustandLesen = false;     // the whole logger state
};

// One successful clock reading: counts it in taktzaehler and says what follows.
Taktschritt NaechsterTakt(int& taktzaehler);
