#include "window/CheckKorr.h"

#include "bus/CurrentBus.h"
#include "bus/RequestCodes.h"
#include "bus/Uebertragung.h"
#include "shell/Messages.h"
#include "shell/Texts.h"
#include "window/InstrumentFields.h"

namespace {
constexpr int TextKorrekturAktiv = 773;
}

bool CheckKorr(InstrumentFields& felder) {
    if (felder.Basisadresse <= 0 || !BusVorhanden())
        return false;
    const int adresse = felder.Basisadresse;
    for (;;) {
        // A scale correction of 0 is the neutral value, as is an offset of 0.
        double scale = 0.0;
        qint32 scaleStellen = 0;
        const qint16 scaleStatus = Uebertrage(adresse, Anfrage::ScaleLesen, scale, scaleStellen);
        const bool scaleAktiv = scaleStatus >= 0 && scale != 0.0;
        double offset = 0.0;
        qint32 offsetStellen = 0;
        const qint16 offsetStatus = Uebertrage(adresse, Anfrage::OffsetLesen, offset, offsetStellen);
        const bool offsetAktiv = offsetStatus == Status::Ok && offset != 0.0;
        if (!scaleAktiv && !offsetAktiv)
            return false;
        if (Meldung(TextFor(TextKorrekturAktiv), felder.Caption, MeldungSymbol::Keins,
                    MeldungKnoepfe::JaNein) != MeldungAntwort::Ja)
            return true;
        // Asked again for as long as the instrument keeps a correction.
        double null = 0.0;
        Uebertrage(adresse, Anfrage::ScaleSchreiben, null, scaleStellen);
        null = 0.0;
        Uebertrage(adresse, Anfrage::OffsetSchreiben, null, offsetStellen);
    }
}
