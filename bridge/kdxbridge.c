/* kdxbridge: loads one bus library by path and answers calls of its 17 functions over standard
   input and output, one call at a time (protocol: src/bus/BrueckenProtokoll.h).
   Usage: kdxbridge <library>. Exit codes: 0 end of input, 2 usage, 3 unreadable request,
   4 broken pipe; a fault inside the library ends the bridge at once (Windows: with the exception
   code as exit code; elsewhere by its signal). */
#include "BrueckenProtokoll.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#define KDX_CALL __stdcall
#else
#include <dlfcn.h>
#include <errno.h>
#include <unistd.h>
#define KDX_CALL
#endif

typedef int32_t(KDX_CALL* F_KLOpenCom)(int32_t, int32_t, int32_t);
typedef void(KDX_CALL* F_KLCloseCom)(void);
typedef int16_t(KDX_CALL* F_KLSysinit)(int32_t);
typedef int32_t(KDX_CALL* F_KLReadID)(int32_t);
typedef int16_t(KDX_CALL* F_KLTransmit)(int32_t, int32_t, int16_t*, double*, int32_t*);
typedef int16_t(KDX_CALL* F_KLTransmitString)(int32_t, int32_t, int16_t*, uint8_t*, int32_t*);
typedef int32_t(KDX_CALL* F_GetText)(int32_t, uint8_t*);
typedef void(KDX_CALL* F_GetType)(int32_t, uint8_t*);
typedef int32_t(KDX_CALL* F_GetErrorMessageFL)(double, uint8_t*);
typedef int16_t(KDX_CALL* F_GetVersionNumber)(void);
typedef int32_t(KDX_CALL* F_ConvertIntsToFloat)(int16_t, int16_t, float*);
typedef int32_t(KDX_CALL* F_ConvertIntsToDate)(int16_t, int16_t, double*);
typedef int32_t(KDX_CALL* F_ConvertFloatToInts)(float, int16_t*, int16_t*);
typedef int32_t(KDX_CALL* F_SearchForComPorts)(int16_t*, int32_t*);

static void* funktion[KDXB_ANZAHL];

/* ---- standard input and output, binary ---- */
#ifdef _WIN32
static HANDLE eingang, ausgang;
static int LiesGenau(uint8_t* ziel, size_t n) {
    while (n > 0) {
        DWORD gelesen = 0;
        if (!ReadFile(eingang, ziel, (DWORD)n, &gelesen, NULL) || gelesen == 0)
            return 0;
        ziel += gelesen;
        n -= gelesen;
    }
    return 1;
}
static int SchreibGenau(const uint8_t* quelle, size_t n) {
    while (n > 0) {
        DWORD geschrieben = 0;
        if (!WriteFile(ausgang, quelle, (DWORD)n, &geschrieben, NULL) || geschrieben == 0)
            return 0;
        quelle += geschrieben;
        n -= geschrieben;
    }
    return 1;
}
/* A fault in the library ends the process with its code: no error dialog, no debugger. */
static LONG WINAPI Absturz(EXCEPTION_POINTERS* info) {
    TerminateProcess(GetCurrentProcess(), info->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}
static void KanaeleVorbereiten(void) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(Absturz);
    eingang = GetStdHandle(STD_INPUT_HANDLE);
    /* The replies go through a handle of their own; what the library prints goes to standard
       error, never into the replies (the C runtime's descriptor 1 closes its handle below). */
    DuplicateHandle(GetCurrentProcess(), GetStdHandle(STD_OUTPUT_HANDLE), GetCurrentProcess(), &ausgang, 0,
                    FALSE, DUPLICATE_SAME_ACCESS);
    SetStdHandle(STD_OUTPUT_HANDLE, GetStdHandle(STD_ERROR_HANDLE));
    _setmode(0, _O_BINARY);
    _dup2(2, 1);
}
#else
static int eingang = 0, ausgang = 1;
static int LiesGenau(uint8_t* ziel, size_t n) {
    while (n > 0) {
        const ssize_t r = read(eingang, ziel, n);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return 0;
        ziel += r;
        n -= (size_t)r;
    }
    return 1;
}
static int SchreibGenau(const uint8_t* quelle, size_t n) {
    while (n > 0) {
        const ssize_t r = write(ausgang, quelle, n);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return 0;
        quelle += r;
        n -= (size_t)r;
    }
    return 1;
}
static void KanaeleVorbereiten(void) {
    /* What the library prints goes to standard error, never into the replies. */
    ausgang = dup(1);
    dup2(2, 1);
}
#endif

/* ---- little-endian fields ---- */
typedef struct {
    uint8_t* p;
    size_t pos, ende;
} Puffer;

static void PutU(Puffer* b, uint64_t v, int n) {
    for (int i = 0; i < n && b->pos < b->ende; ++i)
        b->p[b->pos++] = (uint8_t)(v >> (8 * i));
}
static uint64_t GetU(Puffer* b, int n) {
    uint64_t v = 0;
    for (int i = 0; i < n && b->pos < b->ende; ++i)
        v |= (uint64_t)b->p[b->pos++] << (8 * i);
    return v;
}
static void PutI32(Puffer* b, int32_t v) {
    PutU(b, (uint32_t)v, 4);
}
static void PutI16(Puffer* b, int16_t v) {
    PutU(b, (uint16_t)v, 2);
}
static void PutF64(Puffer* b, double v) {
    uint64_t u;
    memcpy(&u, &v, 8);
    PutU(b, u, 8);
}
static void PutF32(Puffer* b, float v) {
    uint32_t u;
    memcpy(&u, &v, 4);
    PutU(b, u, 4);
}
static void PutBytes(Puffer* b, const void* q, size_t n) {
    if (b->pos + n <= b->ende) {
        memcpy(b->p + b->pos, q, n);
        b->pos += n;
    }
}
static int32_t GetI32(Puffer* b) {
    return (int32_t)(uint32_t)GetU(b, 4);
}
static int16_t GetI16(Puffer* b) {
    return (int16_t)(uint16_t)GetU(b, 2);
}
static uint8_t GetU8(Puffer* b) {
    return (uint8_t)GetU(b, 1);
}
static double GetF64(Puffer* b) {
    const uint64_t u = GetU(b, 8);
    double v;
    memcpy(&v, &u, 8);
    return v;
}
static float GetF32(Puffer* b) {
    const uint32_t u = (uint32_t)GetU(b, 4);
    float v;
    memcpy(&v, &u, 4);
    return v;
}
static void GetBytes(Puffer* b, void* z, size_t n) {
    if (b->pos + n <= b->ende) {
        memcpy(z, b->p + b->pos, n);
        b->pos += n;
    }
}
static void PutText(Puffer* b, const char* t) {
    size_t n = strlen(t);
    if (n > 1024)
        n = 1024;
    PutU(b, n, 2);
    PutBytes(b, t, n);
}

/* A 16-bit word passed by reference lives in a 32-bit slot that starts with the caller's value,
   so a library that writes it 32 bits wide cannot run past it; the low word goes back. */
typedef union {
    int32_t breit;
    int16_t wort[2];
} Wortplatz;
static void WortSetzen(Wortplatz* w, int16_t v) {
    w->breit = (int32_t)(uint16_t)v; /* little-endian: the low word lies at the slot's address */
}

static void Kopf(Puffer* b, uint32_t laenge, int f) {
    PutU(b, laenge, 4);
    PutU(b, KDXB_VERSION, 2);
    PutU(b, (uint64_t)f, 2);
}

/* ---- loading ---- */
static char fehlend[128];
static char ladefehler[512];

#ifdef _WIN32
static HMODULE modul;
static void* Suche(const char* name) {
    return (void*)GetProcAddress(modul, name);
}
static int Laden(const wchar_t* pfad) {
    modul = LoadLibraryW(pfad);
    if (!modul) {
        const DWORD code = GetLastError();
        char text[400] = "";
        FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, code, 0, text,
                       sizeof text, NULL);
        for (char* c = text; *c; ++c)
            if (*c == '\r' || *c == '\n')
                *c = ' ';
        snprintf(ladefehler, sizeof ladefehler, "error %lu %s", (unsigned long)code, text);
        return 0;
    }
    return 1;
}
#else
static void* modul;
static void* Suche(const char* name) {
    return dlsym(modul, name);
}
static int Laden(const char* pfad) {
    modul = dlopen(pfad, RTLD_NOW | RTLD_LOCAL);
    if (!modul) {
        snprintf(ladefehler, sizeof ladefehler, "%s", dlerror());
        return 0;
    }
    return 1;
}
#endif

static int Aufloesen(void) {
    for (int f = 1; f < KDXB_ANZAHL; ++f) {
        funktion[f] = NULL;
        for (int k = 0; k < KDXB_NAMENSVARIANTEN && !funktion[f]; ++k) {
            char name[96];
            if (kdxb_namensvariante(name, sizeof name, kdxb_namen[f], kdxb_argumentbytes[f], k))
                funktion[f] = Suche(name);
        }
        if (!funktion[f]) {
            snprintf(fehlend, sizeof fehlend, "%s", kdxb_namen[f]);
            return 0;
        }
    }
    return 1;
}

static int Handshake(int geladen, const char* pfad) {
    uint8_t daten[KDXB_MAX_NACHRICHT];
    Puffer b = {daten, 0, sizeof daten};
    Kopf(&b, 0, KDXB_HANDSHAKE);
    PutU(&b, (uint64_t)geladen, 1);
    PutText(&b, pfad);
    PutText(&b, fehlend);
    PutText(&b, ladefehler);
    const size_t laenge = b.pos;
    b.pos = 0;
    PutU(&b, laenge, 4);
    return SchreibGenau(daten, laenge);
}

/* ---- one call ---- */
static void Antworten(int f, Puffer* a, Puffer* r) {
    uint8_t text[KDXB_TEXT + 16];
    memset(text, 0, sizeof text);
    switch (f) {
    case KDXB_KLOpenCom: {
        const int32_t port = GetI32(a), speed = GetI32(a), mode = GetI32(a);
        PutI32(r, ((F_KLOpenCom)funktion[f])(port, speed, mode));
        break;
    }
    case KDXB_KLCloseCom:
        ((F_KLCloseCom)funktion[f])();
        break;
    case KDXB_KLSysinit:
        PutI16(r, ((F_KLSysinit)funktion[f])(GetI32(a)));
        break;
    case KDXB_KLReadID:
    case KDXB_KLReadAddress:
        PutI32(r, ((F_KLReadID)funktion[f])(GetI32(a)));
        break;
    case KDXB_KLTransmit: {
        const int32_t adresse = GetI32(a), code = GetI32(a);
        const uint8_t maske = GetU8(a);
        Wortplatz wort;
        WortSetzen(&wort, GetI16(a));
        double wert[2];
        wert[0] = GetF64(a);
        wert[1] = GetF64(a);
        int32_t zahl = GetI32(a);
        const int16_t status =
            ((F_KLTransmit)funktion[f])(adresse, code, (maske & 1) ? wort.wort : NULL,
                                        (maske & 2) ? wert : NULL, (maske & 4) ? &zahl : NULL);
        PutI16(r, status);
        PutI16(r, wort.wort[0]);
        PutF64(r, wert[0]);
        PutF64(r, wert[1]);
        PutI32(r, zahl);
        break;
    }
    case KDXB_KLTransmitString: {
        const int32_t adresse = GetI32(a), code = GetI32(a);
        const uint8_t maske = GetU8(a);
        Wortplatz wort;
        WortSetzen(&wort, GetI16(a));
        int32_t zahl = GetI32(a);
        GetBytes(a, text, KDXB_TEXT);
        const int16_t status =
            ((F_KLTransmitString)funktion[f])(adresse, code, (maske & 1) ? wort.wort : NULL,
                                              (maske & 2) ? text : NULL, (maske & 4) ? &zahl : NULL);
        PutI16(r, status);
        PutI16(r, wort.wort[0]);
        PutI32(r, zahl);
        PutBytes(r, text, KDXB_TEXT);
        break;
    }
    case KDXB_GetUnit:
    case KDXB_GetMeasurement:
    case KDXB_GetErrorMessageRet: {
        const int32_t code = GetI32(a);
        const uint8_t maske = GetU8(a);
        PutI32(r, ((F_GetText)funktion[f])(code, (maske & 1) ? text : NULL));
        PutBytes(r, text, KDXB_TEXT);
        break;
    }
    case KDXB_GetType: {
        const int32_t id = GetI32(a);
        const uint8_t maske = GetU8(a);
        ((F_GetType)funktion[f])(id, (maske & 1) ? text : NULL);
        PutBytes(r, text, KDXB_TEXT);
        break;
    }
    case KDXB_GetErrorMessageFL: {
        const double wert = GetF64(a);
        const uint8_t maske = GetU8(a);
        PutI32(r, ((F_GetErrorMessageFL)funktion[f])(wert, (maske & 1) ? text : NULL));
        PutBytes(r, text, KDXB_TEXT);
        break;
    }
    case KDXB_GetVersionNumber:
        PutI16(r, ((F_GetVersionNumber)funktion[f])());
        break;
    case KDXB_ConvertIntsToFloat: {
        const int16_t w1 = GetI16(a), w2 = GetI16(a);
        const uint8_t maske = GetU8(a);
        float ergebnis = GetF32(a);
        PutI32(r, ((F_ConvertIntsToFloat)funktion[f])(w1, w2, (maske & 1) ? &ergebnis : NULL));
        PutF32(r, ergebnis);
        break;
    }
    case KDXB_ConvertIntsToDate: {
        const int16_t w1 = GetI16(a), w2 = GetI16(a);
        const uint8_t maske = GetU8(a);
        double ergebnis = GetF64(a);
        PutI32(r, ((F_ConvertIntsToDate)funktion[f])(w1, w2, (maske & 1) ? &ergebnis : NULL));
        PutF64(r, ergebnis);
        break;
    }
    case KDXB_ConvertFloatToInts: {
        const float wert = GetF32(a);
        const uint8_t maske = GetU8(a);
        Wortplatz w1, w2;
        WortSetzen(&w1, GetI16(a));
        WortSetzen(&w2, GetI16(a));
        PutI32(r, ((F_ConvertFloatToInts)funktion[f])(wert, (maske & 1) ? w1.wort : NULL,
                                                      (maske & 2) ? w2.wort : NULL));
        PutI16(r, w1.wort[0]);
        PutI16(r, w2.wort[0]);
        break;
    }
    case KDXB_SearchForComPorts: {
        const uint8_t maske = GetU8(a);
        int32_t kapazitaet = GetI32(a);
        if (kapazitaet < 0)
            kapazitaet = 0;
        if (kapazitaet > KDXB_MAX_PORTS)
            kapazitaet = KDXB_MAX_PORTS;
        int16_t ports[KDXB_MAX_PORTS];
        memset(ports, 0, sizeof ports);
        int32_t anzahl = kapazitaet;
        const int32_t status =
            ((F_SearchForComPorts)funktion[f])((maske & 1) ? ports : NULL, (maske & 2) ? &anzahl : NULL);
        int32_t n = (maske & 1) ? anzahl : 0;
        if (n < 0)
            n = 0;
        if (n > kapazitaet)
            n = kapazitaet;
        PutI32(r, status);
        PutI32(r, anzahl);
        PutU(r, (uint64_t)n, 2);
        for (int32_t i = 0; i < n; ++i)
            PutI16(r, ports[i]);
        break;
    }
    default:
        break;
    }
}

static int Lauf(void) {
    uint8_t anfrage[KDXB_MAX_NACHRICHT];
    uint8_t antwort[KDXB_MAX_NACHRICHT];
    for (;;) {
        if (!LiesGenau(anfrage, KDXB_KOPF))
            return 0;
        Puffer kopf = {anfrage, 0, KDXB_KOPF};
        const uint32_t laenge = (uint32_t)GetU(&kopf, 4);
        const int version = (int)GetU(&kopf, 2);
        const int f = (int)GetU(&kopf, 2);
        if (version != KDXB_VERSION || f <= KDXB_HANDSHAKE || f >= KDXB_ANZAHL ||
            laenge != (uint32_t)(KDXB_KOPF + kdxb_anfragelaenge[f]))
            return 3;
        if (!LiesGenau(anfrage + KDXB_KOPF, laenge - KDXB_KOPF))
            return 3;
        Puffer a = {anfrage, KDXB_KOPF, laenge};
        Puffer r = {antwort, KDXB_KOPF, sizeof antwort};
        Antworten(f, &a, &r);
        const size_t n = r.pos;
        r.pos = 0;
        Kopf(&r, (uint32_t)n, f);
        if (!SchreibGenau(antwort, n))
            return 4;
    }
}

#ifdef _WIN32
int main(void) {
    KanaeleVorbereiten();
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 2) {
        fprintf(stderr, "usage: kdxbridge <bus library>\n");
        return 2;
    }
    char pfad[1024] = "";
    WideCharToMultiByte(CP_UTF8, 0, argv[1], -1, pfad, sizeof pfad - 1, NULL, NULL);
    const int geladen = Laden(argv[1]) && Aufloesen();
#else
int main(int argc, char** argv) {
    KanaeleVorbereiten();
    if (argc != 2) {
        fprintf(stderr, "usage: kdxbridge <bus library>\n");
        return 2;
    }
    const char* pfad = argv[1];
    const int geladen = Laden(argv[1]) && Aufloesen();
#endif
    if (!Handshake(geladen, pfad))
        return 4;
    return geladen ? Lauf() : 0;
}
