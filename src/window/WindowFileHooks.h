#pragma once

#include <QString>
#include <functional>

class frm_KDX;

// The file commands of an instrument window live with the file layouts; they plug in here.
// Unset commands do nothing (opening) or fail (saving).
struct FensterDateiBefehle {
    // Opens the file into the window: 0 read, -1 no such file, else the error number.
    std::function<int(frm_KDX&, const QString& pfad)> DateiOeffnen;
    // Saves what the window shows: 0 or the error number.
    std::function<int(frm_KDX&, const QString& pfad)> DateiSpeichern;
};

FensterDateiBefehle& DateiBefehle();
