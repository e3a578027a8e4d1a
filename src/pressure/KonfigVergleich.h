#pragma once

#include <QList>
#include <QString>

class QDialog;
class QWidget;

// One parameter whose value from a file differs from the instrument's, as the page shows both.
struct VergleichZeile {
    QString parameter;
    QString geraet;
    QString datei;
};

// Shows the differing parameters read-only (or text 474 when there are none) in a window that is
// modal to the parent's window and deleted when closed.
QDialog* KonfigVergleichZeigen(QWidget* eltern, const QList<VergleichZeile>& zeilen);
