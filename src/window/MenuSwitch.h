#pragma once

#include <QList>

class QAction;
class QMdiSubWindow;

// Qt's workspace does not merge a child window's menus into the frame. An instrument window
// registers its menu bar entries here; while it is the active child window the main window's
// menu bar shows them in place of its own, and the frame's own entries come back when no
// registered window is active. The frame's entries are taken out and put back unchanged.
namespace Menueumschaltung {
void Anmelden(QMdiSubWindow* fenster, const QList<QAction*>& eintraege);
void Abmelden(QMdiSubWindow* fenster);
// Shows the entries that belong to the workspace's active child window now.
void Aktualisieren(QMdiSubWindow* fenster);
} // namespace Menueumschaltung
