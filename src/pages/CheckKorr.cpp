#include "pages/CheckKorr.h"

#include "bus/RequestCodes.h"
#include "bus/Uebertragung.h"
#include "shell/Messages.h"
#include "shell/Texts.h"
#include "window/InstrumentFields.h"

namespace {
constexpr int TextKorrekturAktiv = 773;
}

bool CheckKorr(InstrumentFields& felder) {
    if (felder.Basisadresse <= 0)
        return false;
    for (;;) {
        // A scale correction of 0 is the neutral value, as is an offset of 0. The base address is
        // taken anew each round: a lost instrument's window asks nothing more.
        double scale = 0.0;
        qint32 scaleStellen = 0;
        const qint16 scaleStatus =
            UebertrageKanal(felder.Basisadresse, 1, Anfrage::ScaleLesen, scale, scaleStellen);
        const bool scaleAktiv = scaleStatus >= 0 && scale != 0.0;
        double offset = 0.0;
        qint32 offsetStellen = 0;
        const qint16 offsetStatus =
            UebertrageKanal(felder.Basisadresse, 1, Anfrage::OffsetLesen, offset, offsetStellen);
        const bool offsetAktiv = offsetStatus == Status::Ok && offset != 0.0;
        if (!scaleAktiv && !offsetAktiv)
            return false;
        if (Meldung(TextFor(TextKorrekturAktiv), felder.Caption, MeldungSymbol::Keins,
                    MeldungKnoepfe::JaNein) != MeldungAntwort::Ja)
            return true;
        // Asked again for as long as the instrument keeps a correction.
        double null = 0.0;
        UebertrageKanal(felder.Basisadresse, 1, Anfrage::ScaleSchreiben, null, scaleStellen);
        null = 0.0;
        UebertrageKanal(felder.Basisadresse, 1, Anfrage::OffsetSchreiben, null, offsetStellen);
    }
}
