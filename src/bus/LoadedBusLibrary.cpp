/*
 * Puts the vendor's shared library behind BusLibrary. Laden loads a file with QLibrary, resolves
 * every export by name into a Funktionen table, and keeps the table only if all of them resolved.
 * Each method then forwards to its function pointer. While nothing is loaded, a method answers
 * NichtGeladen, 0 or an empty text and never touches the library. Words passed by reference go
 * through a Wortplatz, so a library that writes 32 bits writes into a wider slot instead of past
 * the caller's 16-bit variable.
 */
#include "bus/LoadedBusLibrary.h"

#include "base/Texts.h"
#include "bus/BusLibraryExports.h"

#include <type_traits>

namespace {
// What a call answers while no library is loaded: an error status and empty texts.
constexpr qint16 NichtGeladen = -1;
// Texts of the loader (block 530-539).
constexpr int TextNichtGeladen = 530;
constexpr int TextFunktionFehlt = 531;

// The words the interface passes by reference are 16 bits wide. A library that writes one
// 32 bits wide must not run past the caller's variable: the call gets a 32-bit slot that starts
// with the caller's value, and its low word goes back.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the low word of a slot lies at its address");
// Lives for one call. The constructor copies the caller's word into the low half of a 32-bit slot,
// zeiger hands the library the slot's address, and the destructor copies the slot's low 16 bits
// back. A null target gives the library a null pointer and nothing is written back. Example: the
// caller holds -2, so the slot starts as 0x0000FFFE; if the library writes 0x00012345, the caller
// gets 0x2345.
class Wortplatz {
public:
    explicit Wortplatz(qint16* ziel) : ziel(ziel), platz(ziel ? quint16(*ziel) : 0) {}
    ~Wortplatz() {
        if (ziel)
            *ziel = static_cast<qint16>(platz & 0xFFFF);
    }
    Wortplatz(const Wortplatz&) = delete;
    Wortplatz& operator=(const Wortplatz&) = delete;
    int16_t* zeiger() { return ziel ? reinterpret_cast<int16_t*>(&platz) : nullptr; }

private:
    qint16* ziel;
    qint32 platz;
};

// Only the terminator is written, so a caller that reads the buffer as text sees an empty string.
void LeererText(quint8* buffer) {
    if (buffer)
        buffer[0] = 0;
}

// The library's functions; all set or all null.
struct Funktionen {
    BusExport::KLOpenCom KLOpenCom = nullptr;
    BusExport::KLCloseCom KLCloseCom = nullptr;
    BusExport::KLSysinit KLSysinit = nullptr;
    BusExport::KLReadID KLReadID = nullptr;
    BusExport::KLReadAddress KLReadAddress = nullptr;
    BusExport::KLTransmit KLTransmit = nullptr;
    BusExport::KLTransmitString KLTransmitString = nullptr;
    BusExport::GetUnit GetUnit = nullptr;
    BusExport::GetMeasurement GetMeasurement = nullptr;
    BusExport::GetType GetType = nullptr;
    BusExport::GetErrorMessageRet GetErrorMessageRet = nullptr;
    BusExport::GetErrorMessageFL GetErrorMessageFL = nullptr;
    BusExport::GetVersionNumber GetVersionNumber = nullptr;
    BusExport::ConvertIntsToFloat ConvertIntsToFloat = nullptr;
    BusExport::ConvertIntsToDate ConvertIntsToDate = nullptr;
    BusExport::ConvertFloatToInts ConvertFloatToInts = nullptr;
    BusExport::SearchForComPorts SearchForComPorts = nullptr;
};
} // namespace

struct LoadedBusLibrary::Impl {
    QLibrary bibliothek;
    QString pfad;
    Funktionen f;
    bool geladen = false;
};

LoadedBusLibrary::LoadedBusLibrary() : d(std::make_unique<Impl>()) {}

// The pointers are cleared before the unload, so none is left pointing into unmapped code.
LoadedBusLibrary::~LoadedBusLibrary() {
    d->f = {};
    if (d->bibliothek.isLoaded())
        d->bibliothek.unload();
}

bool LoadedBusLibrary::Laden(const QString& pfad, QString* fehler) {
    // Each load starts from the unloaded state. A failed Laden therefore leaves every method
    // answering as if nothing were loaded, even when an earlier load had succeeded.
    d->f = {};
    d->geladen = false;
    if (d->bibliothek.isLoaded())
        d->bibliothek.unload();
    d->pfad = pfad;
    d->bibliothek.setFileName(pfad);
    // A blank path is refused before load() is tried, and the message then carries QLibrary's
    // current error string.
    if (pfad.trimmed().isEmpty() || !d->bibliothek.load()) {
        if (fehler)
            *fehler = TextFor(TextNichtGeladen).arg(pfad, d->bibliothek.errorString());
        return false;
    }

    Funktionen f;
    QString fehlend;
    // The cast takes the type of the field it fills, so one lambda serves every signature. Only
    // the first missing name is kept for the message.
    auto aufloesen = [&](auto& ziel, const char* name) {
        ziel = reinterpret_cast<std::remove_reference_t<decltype(ziel)>>(d->bibliothek.resolve(name));
        if (!ziel && fehlend.isEmpty())
            fehlend = QString::fromLatin1(name);
    };
    aufloesen(f.KLOpenCom, "KLOpenCom");
    aufloesen(f.KLCloseCom, "KLCloseCom");
    aufloesen(f.KLSysinit, "KLSysinit");
    aufloesen(f.KLReadID, "KLReadID");
    aufloesen(f.KLReadAddress, "KLReadAddress");
    aufloesen(f.KLTransmit, "KLTransmit");
    aufloesen(f.KLTransmitString, "KLTransmitString");
    aufloesen(f.GetUnit, "GetUnit");
    aufloesen(f.GetMeasurement, "GetMeasurement");
    aufloesen(f.GetType, "GetType");
    aufloesen(f.GetErrorMessageRet, "GetErrorMessageRet");
    aufloesen(f.GetErrorMessageFL, "GetErrorMessageFL");
    aufloesen(f.GetVersionNumber, "GetVersionNumber");
    aufloesen(f.ConvertIntsToFloat, "ConvertIntsToFloat");
    aufloesen(f.ConvertIntsToDate, "ConvertIntsToDate");
    aufloesen(f.ConvertFloatToInts, "ConvertFloatToInts");
    aufloesen(f.SearchForComPorts, "SearchForComPorts");
    // A single missing export rejects the whole file and unloads it, which keeps Funktionen all
    // set or all null.
    if (!fehlend.isEmpty()) {
        if (fehler)
            *fehler = TextFor(TextFunktionFehlt).arg(pfad, fehlend);
        d->bibliothek.unload();
        return false;
    }
    d->f = f;
    d->geladen = true;
    return true;
}

QString LoadedBusLibrary::Pfad() const {
    return d->pfad;
}

qint32 LoadedBusLibrary::KLOpenCom(qint32 port, qint32 speed, qint32 mode) {
    return d->f.KLOpenCom ? d->f.KLOpenCom(port, speed, mode) : NichtGeladen;
}

void LoadedBusLibrary::KLCloseCom() {
    if (d->f.KLCloseCom)
        d->f.KLCloseCom();
}

qint16 LoadedBusLibrary::KLSysinit(qint32 flag) {
    return d->f.KLSysinit ? d->f.KLSysinit(flag) : NichtGeladen;
}

qint32 LoadedBusLibrary::KLReadID(qint32 index) {
    return d->f.KLReadID ? d->f.KLReadID(index) : 0;
}

qint32 LoadedBusLibrary::KLReadAddress(qint32 index) {
    return d->f.KLReadAddress ? d->f.KLReadAddress(index) : 0;
}

qint16 LoadedBusLibrary::KLTransmit(qint32 address, qint32 code, qint16* word, double* value,
                                    qint32* number) {
    if (!d->f.KLTransmit)
        return NichtGeladen;
    Wortplatz wort(word);
    // The Wortplatz destructor runs after the library call returns, so the caller receives the low
    // word the library wrote.
    return d->f.KLTransmit(address, code, wort.zeiger(), value, number);
}

qint16 LoadedBusLibrary::KLTransmitString(qint32 address, qint32 code, qint16* word, quint8* buffer,
                                          qint32* number) {
    // Without a library the buffer still gets a terminator, so a caller reads an empty text rather
    // than stale bytes.
    if (!d->f.KLTransmitString) {
        LeererText(buffer);
        return NichtGeladen;
    }
    Wortplatz wort(word);
    return d->f.KLTransmitString(address, code, wort.zeiger(), buffer, number);
}

qint32 LoadedBusLibrary::GetUnit(qint32 code, quint8* buffer) {
    if (!d->f.GetUnit) {
        LeererText(buffer);
        return NichtGeladen;
    }
    return d->f.GetUnit(code, buffer);
}

qint32 LoadedBusLibrary::GetMeasurement(qint32 code, quint8* buffer) {
    if (!d->f.GetMeasurement) {
        LeererText(buffer);
        return NichtGeladen;
    }
    return d->f.GetMeasurement(code, buffer);
}

void LoadedBusLibrary::GetType(qint32 id, quint8* buffer) {
    if (d->f.GetType)
        d->f.GetType(id, buffer);
    else
        LeererText(buffer);
}

qint32 LoadedBusLibrary::GetErrorMessageRet(qint32 status, quint8* buffer) {
    if (!d->f.GetErrorMessageRet) {
        LeererText(buffer);
        return NichtGeladen;
    }
    return d->f.GetErrorMessageRet(status, buffer);
}

qint32 LoadedBusLibrary::GetErrorMessageFL(double errorValue, quint8* buffer) {
    if (!d->f.GetErrorMessageFL) {
        LeererText(buffer);
        return NichtGeladen;
    }
    return d->f.GetErrorMessageFL(errorValue, buffer);
}

qint16 LoadedBusLibrary::GetVersionNumber() {
    return d->f.GetVersionNumber ? d->f.GetVersionNumber() : 0;
}

qint32 LoadedBusLibrary::ConvertIntsToFloat(qint16 word1, qint16 word2, float* result) {
    return d->f.ConvertIntsToFloat ? d->f.ConvertIntsToFloat(word1, word2, result) : NichtGeladen;
}

qint32 LoadedBusLibrary::ConvertIntsToDate(qint16 word1, qint16 word2, double* result) {
    return d->f.ConvertIntsToDate ? d->f.ConvertIntsToDate(word1, word2, result) : NichtGeladen;
}

qint32 LoadedBusLibrary::ConvertFloatToInts(float value, qint16* word1, qint16* word2) {
    if (!d->f.ConvertFloatToInts)
        return NichtGeladen;
    // Each word has its own slot, and each slot is written back to its own variable.
    Wortplatz erstes(word1);
    Wortplatz zweites(word2);
    return d->f.ConvertFloatToInts(value, erstes.zeiger(), zweites.zeiger());
}

qint32 LoadedBusLibrary::SearchForComPorts(qint16* ports, qint32* count) {
    // The count is set to 0 so a caller looping over the ports finds none. The ports array is left
    // untouched.
    if (!d->f.SearchForComPorts) {
        if (count)
            *count = 0;
        return NichtGeladen;
    }
    return d->f.SearchForComPorts(ports, count);
}
