#pragma once

#include <QString>
#include <QtGlobal>

// Which window a call of the bus library belongs to. The window layer names each instrument
// window's addresses (base address and channels) and caption here; the monitor looks a call's
// address up when it records it and keeps the entry's number, so a call keeps the caption its
// window had then. Entries are never removed (a window that changes gets a new one).
// Safe from any thread.

// window: any key the caller keeps for one window. kanalzahl below 1 counts as 1.
void BusfensterMelden(const void* fenster, int basisadresse, int kanalzahl, const QString& caption);
// The window no longer has an instrument (closed, or it lost its instrument).
void BusfensterAbmelden(const void* fenster);
// The entry of the window whose instrument has this address now; 0: none.
quint16 BusfensterZuAdresse(qint32 adresse);
// The caption of an entry; empty for 0.
QString BusfensterCaption(quint16 eintrag);
