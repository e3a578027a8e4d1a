/*
 * Centres a window's frame on its screen's available area, after adjustSize so the frame size
 * matches the contents; with no screen at all, nothing happens.
 */
#include "widgets/Bildschirmmitte.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void ZentriereAufBildschirm(QWidget* fenster) {
    QScreen* bildschirm = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    if (!bildschirm)
        return;
    fenster->adjustSize();
    QRect rahmen = fenster->frameGeometry();
    rahmen.moveCenter(bildschirm->availableGeometry().center());
    fenster->move(rahmen.topLeft());
}
