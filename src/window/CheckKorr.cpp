#include "window/CheckKorr.h"

#include "base/Messages.h"
#include "base/Texts.h"
#include "bus/CurrentBus.h"
#include "bus/RequestCodes.h"
#include "bus/Uebertragung.h"
#include "window/BusTransfer.h"
#include "window/InstrumentFields.h"

namespace {
constexpr int TextKorrekturAktiv = 773;

struct Antwort {
    qint16 status = 0;
    double wert = 0.0;
    qint32 zahl = 0;
};

// The base address is taken anew each time: a lost instrument's window asks nothing more.
Antwort Sende(BusTransfer* transfer, const InstrumentFields& felder, qint32 code, double wert = 0.0,
              qint32 zahl = 0) {
    Antwort a;
    a.wert = wert;
    a.zahl = zahl;
    a.status = transfer ? transfer->Sende(code, a.wert, a.zahl)
                        : UebertrageKanal(felder.Basisadresse, 1, code, a.wert, a.zahl);
    return a;
}
} // namespace

bool CheckKorr(InstrumentFields& felder, BusTransfer* transfer) {
    if (felder.Basisadresse <= 0 || !BusVorhanden())
        return false;
    for (;;) {
        // A scale correction of 0 is the neutral value, as is an offset of 0.
        const Antwort scale = Sende(transfer, felder, Anfrage::ScaleLesen);
        const bool scaleAktiv = scale.status >= 0 && scale.wert != 0.0;
        const Antwort offset = Sende(transfer, felder, Anfrage::OffsetLesen);
        const bool offsetAktiv = offset.status == Status::Ok && offset.wert != 0.0;
        if ((!scaleAktiv && !offsetAktiv) || (transfer && transfer->Verloren()))
            return false;
        if (Meldung(TextFor(TextKorrekturAktiv), felder.Caption, MeldungSymbol::Keins,
                    MeldungKnoepfe::JaNein) != MeldungAntwort::Ja)
            return true;
        // Asked again for as long as the instrument keeps a correction.
        Sende(transfer, felder, Anfrage::ScaleSchreiben, 0.0, scale.zahl);
        Sende(transfer, felder, Anfrage::OffsetSchreiben, 0.0, offset.zahl);
    }
}
