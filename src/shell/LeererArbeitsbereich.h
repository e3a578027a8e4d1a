#pragma once

#include <QObject>

class QLabel;
class QMdiArea;

// The line of help the empty workspace shows: how to open instruments and which bus is in use.
// It hides while an instrument window is open.
class LeererArbeitsbereich : public QObject {
public:
    explicit LeererArbeitsbereich(QMdiArea* bereich);
    void SetzeTexte(const QString& busText);
    void Aktualisieren();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QMdiArea* bereich;
    QLabel* hinweis;
};
