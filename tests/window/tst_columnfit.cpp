// The column fit of the curve grids: measured again whenever anything it depends on changed,
// and then with the widths a fresh measurement gives.
#include "window/SpaltenAnpassung.h"

#include <QApplication>
#include <QTableWidget>
#include <QTest>

namespace {

QTableWidget* Tabelle(QWidget* eltern) {
    auto* t = new QTableWidget(20, 3, eltern);
    t->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Value"), QStringLiteral("%")});
    for (int r = 0; r < 20; ++r)
        t->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
    return t;
}

QVector<int> Breiten(const QTableWidget* t) {
    QVector<int> b;
    for (int c = 0; c < t->columnCount(); ++c)
        b << t->columnWidth(c);
    return b;
}

// What a fit without any memory gives for the same grid.
QVector<int> Frisch(QTableWidget* t, int zugabe) {
    t->resizeColumnsToContents();
    for (int c = 0; c < t->columnCount(); ++c)
        t->setColumnWidth(c, t->columnWidth(c) + zugabe);
    return Breiten(t);
}

} // namespace

class tst_ColumnFit : public QObject {
    Q_OBJECT
private slots:
    void refitsOnlyWhenSomethingChanged() {
        QWidget fenster;
        QTableWidget* t = Tabelle(&fenster);
        QTableWidget* vergleich = Tabelle(&fenster);
        fenster.show();
        SpaltenAnpassung spalten;

        QVERIFY(spalten.Anpassen(t, 13));
        QCOMPARE(Breiten(t), Frisch(vergleich, 13));
        QVERIFY(!spalten.Anpassen(t, 13)); // nothing changed: the widths stand

        // A longer cell text, a longer heading, another margin: measured anew.
        const QString lang = QStringLiteral("123456789.123456789");
        t->setItem(4, 1, new QTableWidgetItem(lang));
        vergleich->setItem(4, 1, new QTableWidgetItem(lang));
        QVERIFY(spalten.Anpassen(t, 13));
        QCOMPARE(Breiten(t), Frisch(vergleich, 13));
        QVERIFY(t->columnWidth(1) > 13 + t->fontMetrics().horizontalAdvance(QStringLiteral("Value")));

        t->item(4, 1)->setText(QString());
        vergleich->item(4, 1)->setText(QString());
        QVERIFY(spalten.Anpassen(t, 13));
        QCOMPARE(Breiten(t), Frisch(vergleich, 13));

        t->setHorizontalHeaderLabels(
            {QStringLiteral("No."), QStringLiteral("A much longer heading"), QStringLiteral("%")});
        vergleich->setHorizontalHeaderLabels(
            {QStringLiteral("No."), QStringLiteral("A much longer heading"), QStringLiteral("%")});
        QVERIFY(spalten.Anpassen(t, 13));
        QCOMPARE(Breiten(t), Frisch(vergleich, 13));

        QVERIFY(spalten.Anpassen(t, 20));
        QCOMPARE(Breiten(t), Frisch(vergleich, 20));

        // A column the user dragged wider is fitted again, as before.
        t->setColumnWidth(2, 300);
        QVERIFY(spalten.Anpassen(t, 20));
        QCOMPARE(Breiten(t), Frisch(vergleich, 20));

        // Another font measures anew.
        QFont gross = t->font();
        gross.setPointSize(gross.pointSize() + 8);
        t->setFont(gross);
        vergleich->setFont(gross);
        QVERIFY(spalten.Anpassen(t, 20));
        QCOMPARE(Breiten(t), Frisch(vergleich, 20));
        QVERIFY(!spalten.Anpassen(t, 20));
    }
};

QTEST_MAIN(tst_ColumnFit)
#include "tst_columnfit.moc"
