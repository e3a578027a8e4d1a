/*
 * Keeps the window table as two parallel vectors, the windows and their state, with slot 0
 * reserved from the start. FreierIndex reuses the first closed slot above 0, or appends one slot
 * to both vectors. OeffneFenster fills that slot and creates a window through the installed
 * factory only when the slot holds none.
 */
#include "base/WindowTable.h"

QVector<InstrumentWindow*> KDXFenster{nullptr};
QVector<FensterZustand> KDXZustand{FensterZustand{}};

namespace {
InstrumentWindowFactory fabrik;
}

void SetzeFensterFabrik(InstrumentWindowFactory f) {
    fabrik = std::move(f);
}

int FreierIndex() {
    for (int i = 1; i < KDXZustand.size(); ++i) {
        if (KDXZustand[i].Geschlossen) {
            KDXZustand[i].Geschlossen = false;
            return i;
        }
    }
    KDXZustand.append(FensterZustand{});
    KDXFenster.append(nullptr);
    return static_cast<int>(KDXZustand.size()) - 1;
}

int OeffneFenster(const QString& caption, int address) {
    const int index = FreierIndex();
    KDXZustand[index].Adresse = static_cast<qint16>(address);
    KDXZustand[index].Geschlossen = false;
    // A closed window stays in its slot and serves again.
    if (!KDXFenster[index] && fabrik)
        KDXFenster[index] = fabrik();
    if (KDXFenster[index])
        KDXFenster[index]->Laden(index, address != 0 ? QString() : caption, caption);
    return index;
}

bool FensterOffen() {
    for (int i = 1; i < KDXZustand.size(); ++i) {
        if (!KDXZustand[i].Geschlossen)
            return true;
    }
    return false;
}

void FenstertabelleZuruecksetzen() {
    KDXFenster = {nullptr};
    KDXZustand = {FensterZustand{}};
}
