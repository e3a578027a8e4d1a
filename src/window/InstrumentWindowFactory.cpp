/*
 * Each new instrument window is an frm_KDX, handed out as its InstrumentWindow base.
 */
#include "window/InstrumentWindowFactory.h"

#include "window/frm_KDX.h"

InstrumentWindow* NeuesInstrumentFenster() {
    return new frm_KDX;
}
