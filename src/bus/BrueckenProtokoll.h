/* clang-format off */
/* The protocol between the program and its bus library bridge (bridge/kdxbridge.c): plain C so
   the bridge and the program share one definition.

   Every message, both ways: u32 length of the whole message (this header included), u16 protocol
   version, u16 function; then the function's fields, little-endian, packed, in the order below.
   The bridge sends the handshake (function 0) once, unasked, after loading the library:
     u8 loaded, u16 n + n bytes library path (UTF-8), u16 n + n bytes first missing function,
     u16 n + n bytes the loader's error text.
   Then it answers one request at a time with a reply of the same function:
     KLOpenCom          i32 port, i32 speed, i32 mode                    -> i32
     KLCloseCom         -                                                -> -
     KLSysinit          i32 flag                                         -> i16
     KLReadID           i32 index                                        -> i32
     KLReadAddress      i32 index                                        -> i32
     KLTransmit         i32 address, i32 code, u8 mask, i16 word, f64 value[2], i32 number
                                                                         -> i16, i16 word, f64 value[2], i32 number
     KLTransmitString   i32 address, i32 code, u8 mask, i16 word, i32 number, 256 bytes buffer
                                                                         -> i16, i16 word, i32 number, 256 bytes
     GetUnit, GetMeasurement, GetErrorMessageRet
                        i32 code, u8 mask                                -> i32, 256 bytes
     GetType            i32 id, u8 mask                                  -> 256 bytes
     GetErrorMessageFL  f64 value, u8 mask                               -> i32, 256 bytes
     GetVersionNumber   -                                                -> i16
     ConvertIntsToFloat i16 word1, i16 word2, u8 mask, f32 result        -> i32, f32 result
     ConvertIntsToDate  i16 word1, i16 word2, u8 mask, f64 result        -> i32, f64 result
     ConvertFloatToInts f32 value, u8 mask, i16 word1, i16 word2         -> i32, i16 word1, i16 word2
     SearchForComPorts  u8 mask, i32 count (capacity, at most KDXB_MAX_PORTS)
                                                                         -> i32, i32 count, u16 n, n x i16 ports
   mask: bit k set = the k-th by-reference argument is given (the library gets a null pointer
   otherwise). The Double of KLTransmit always travels as two; the library gets an array of two.
   SearchForComPorts carries at most the capacity asked for. */
/* clang-format on */
#ifndef KDX_BRUECKENPROTOKOLL_H
#define KDX_BRUECKENPROTOKOLL_H

#include <stdio.h>

#define KDXB_VERSION 1
#define KDXB_KOPF 8
#define KDXB_TEXT 256
#define KDXB_MAX_PORTS 256
#define KDXB_MAX_NACHRICHT 8192

enum KdxbFunktion {
    KDXB_HANDSHAKE = 0,
    KDXB_KLOpenCom,
    KDXB_KLCloseCom,
    KDXB_KLSysinit,
    KDXB_KLReadID,
    KDXB_KLReadAddress,
    KDXB_KLTransmit,
    KDXB_KLTransmitString,
    KDXB_GetUnit,
    KDXB_GetMeasurement,
    KDXB_GetType,
    KDXB_GetErrorMessageRet,
    KDXB_GetErrorMessageFL,
    KDXB_GetVersionNumber,
    KDXB_ConvertIntsToFloat,
    KDXB_ConvertIntsToDate,
    KDXB_ConvertFloatToInts,
    KDXB_SearchForComPorts,
    KDXB_ANZAHL
};

/* Fixed field bytes of each function's request and reply (after the header); -1 = variable. */
static const int kdxb_anfragelaenge[KDXB_ANZAHL] = {-1, 12, 0, 4, 4, 4, 31, 271, 5,
                                                    5,  5,  5, 9, 0, 9, 13, 9,   5};
static const int kdxb_antwortlaenge[KDXB_ANZAHL] = {-1,  4,   0,   2,   4, 4, 24, 264, 260,
                                                    260, 256, 260, 260, 2, 8, 12, 8,   -1};

/* The names the library exports, and the bytes of each function's arguments on 32-bit Windows
   (every argument takes a 4-byte slot, a Double 8), the N of the stdcall names. */
static const char* const kdxb_namen[KDXB_ANZAHL] = {"",
                                                    "KLOpenCom",
                                                    "KLCloseCom",
                                                    "KLSysinit",
                                                    "KLReadID",
                                                    "KLReadAddress",
                                                    "KLTransmit",
                                                    "KLTransmitString",
                                                    "GetUnit",
                                                    "GetMeasurement",
                                                    "GetType",
                                                    "GetErrorMessageRet",
                                                    "GetErrorMessageFL",
                                                    "GetVersionNumber",
                                                    "ConvertIntsToFloat",
                                                    "ConvertIntsToDate",
                                                    "ConvertFloatToInts",
                                                    "SearchForComPorts"};
static const int kdxb_argumentbytes[KDXB_ANZAHL] = {0, 12, 0, 4,  4, 4,  20, 20, 8,
                                                    8, 8,  8, 12, 0, 12, 12, 12, 8};

#define KDXB_NAMENSVARIANTEN 3
/* The k-th name the bridge looks a function up by: the plain name, then _Name@N, then Name@N.
   Writes at most groesse bytes (zero-terminated); returns 0 when k is out of range or it does not fit. */
static inline int kdxb_namensvariante(char* ziel, size_t groesse, const char* name, int bytes, int k) {
    int n;
    switch (k) {
    case 0:
        n = snprintf(ziel, groesse, "%s", name);
        break;
    case 1:
        n = snprintf(ziel, groesse, "_%s@%d", name, bytes);
        break;
    case 2:
        n = snprintf(ziel, groesse, "%s@%d", name, bytes);
        break;
    default:
        return 0;
    }
    return n > 0 && (size_t)n < groesse;
}

#endif
