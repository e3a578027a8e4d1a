#pragma once

#include <QObject>
#include <QPointer>
#include <QVector>

class QWidget;

// Drops user input (mouse, keys, wheel, touch, context menus) and refuses closing windows for
// its lifetime, so nothing the user does during a bus run reaches a page or fires afterwards.
// Input to an open modal dialog (a message box) and to the windows passed to Erlaube passes,
// except to a window passed to Sperre (a modal dialog that runs bus work of its own).
// Nests: the filter is installed by the first guard and removed by the last.
class EingabeSperre {
public:
    EingabeSperre();
    ~EingabeSperre();
    EingabeSperre(const EingabeSperre&) = delete;
    EingabeSperre& operator=(const EingabeSperre&) = delete;
    void Erlaube(QWidget* fenster);
    void Sperre(QWidget* fenster);

private:
    QVector<QPointer<QWidget>> erlaubt;
    QVector<QPointer<QWidget>> gesperrt;
};
