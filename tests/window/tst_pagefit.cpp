// Every page of every instrument of the demo bus, in the three languages, at the window's default
// size and maximised in a 1366x768 workspace: no text is cut, no scroll bar where none may be.
#include "WindowTestSupport.h"

#include "sim/DemoBus.h"
#include "widgets/Twips.h"
#include "window/model/FamilyTable.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

namespace {
// What is cut on the page shown: one line per control.
QStringList Abgeschnitten(QWidget* seite) {
    // Collects one line for each cut control, so a single call reports every defect on the page
    // and not just the first.
    QStringList fehler;
    // A control without an object name is reported by its class name, so no line is left without a
    // name.
    const auto name = [](const QWidget* w) {
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                         : w->objectName();
    };
    for (QWidget* w : seite->findChildren<QWidget*>()) {
        // Visibility is judged relative to the page, so a page whose window is not on screen is
        // still checked. Zero-width controls are skipped.
        if (!w->isVisibleTo(seite) || w->width() <= 0)
            continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // Empty labels and labels that show a picture have no text that could be cut.
            if (label->text().isEmpty() || !label->pixmap().isNull())
                continue;
            // A wrapping label can only lack height. For example, a label 120 wide whose
            // heightForWidth(120) is 34 fails at a height of 20 with "20 high, needs 34". A label
            // that does not wrap is compared by width against its minimumSizeHint.
            if (label->wordWrap()) {
                if (label->height() < label->heightForWidth(label->width()))
                    fehler << QStringLiteral("%1 \"%2\": %3 high, needs %4")
                                  .arg(name(w), label->text())
                                  .arg(label->height())
                                  .arg(label->heightForWidth(label->width()));
            } else if (label->width() < label->minimumSizeHint().width()) {
                fehler << QStringLiteral("%1 \"%2\": %3 wide, needs %4")
                              .arg(name(w), label->text())
                              .arg(label->width())
                              .arg(label->minimumSizeHint().width());
            }
        } else if (auto* knopf = qobject_cast<QAbstractButton*>(w)) {
            // Only push buttons, check boxes and radio buttons are checked. Other QAbstractButton
            // kinds, such as tool buttons, are skipped even when they carry text.
            const bool beschriftet = qobject_cast<QPushButton*>(w) || qobject_cast<QCheckBox*>(w) ||
                                     qobject_cast<QRadioButton*>(w);
            if (knopf->text().isEmpty() || !beschriftet)
                continue;
            // Buttons are measured against sizeHint, not minimumSizeHint, so a button narrower
            // than its preferred width counts as cut.
            if (knopf->width() < knopf->sizeHint().width())
                fehler << QStringLiteral("%1 \"%2\": %3 wide, needs %4")
                              .arg(name(w), knopf->text())
                              .arg(knopf->width())
                              .arg(knopf->sizeHint().width());
        }
    }
    return fehler;
}
// Returns the first write button of this list that is visible on the page, or nullptr when the
// page has none of them.
QWidget* Schreibknopf(QWidget* seite) {
    for (const char* name : {"btn_41CopyEditToKDX", "btn_465CopyEditToKDX", "btn_LID_speichern",
                             "btn_CalInterval_speichern", "btn_82Konf_speichern"}) {
        if (auto* knopf = seite->findChild<QPushButton*>(QString::fromLatin1(name));
            knopf && knopf->isVisibleTo(seite))
            return knopf;
    }
    return nullptr;
}
} // namespace

class PageFitTest : public QObject {
    Q_OBJECT
private slots:
    // Three language offsets times two window sizes give six rows, named for example "en
    // 1366x768".
    void noTextIsCut_data() {
        QTest::addColumn<int>("sprache");
        QTest::addColumn<bool>("maximiert");
        for (int sprache : {1000, 2000, 3000}) {
            for (bool maximiert : {false, true})
                QTest::addRow("%s %s",
                              sprache == 1000   ? "de"
                              : sprache == 2000 ? "en"
                                                : "cs",
                              maximiert ? "1366x768" : "default")
                    << sprache << maximiert;
        }
    }
    void noTextIsCut() {
        QFETCH(int, sprache);
        QFETCH(bool, maximiert);
        WindowBench bench;
        // LanguageOffset is global state. It is set back to 2000 before the verdict, so a failing
        // verdict still leaves it reset for the next test.
        LanguageOffset = sprache;
        BaueDemobus(bench.sim.bus);
        bench.sim.bus.movingValues = false;
        // Sets the workspace size that both the maximised case and the viewport comparison below
        // are measured against.
        bench.mdi->resize(1366, 768);
        QStringList fehler;
        for (int adresse : {1, 2, 3, 4, 6, 7}) {
            frm_KDX* w = bench.Oeffne(adresse, QStringLiteral("Address %1").arg(adresse));
            QVERIFY(w);
            if (maximiert) {
                // A window that opens beside a maximised one is maximised too: it fills the
                // workspace like the one maximised by hand.
                w->showMaximized();
                // Lets the maximise take effect before the window size is compared with the
                // viewport.
                QCoreApplication::processEvents();
                // A maximised window must match the workspace viewport exactly. It is not enough
                // for it to fit inside.
                if (w->size() != w->mdiArea()->viewport()->size())
                    fehler << QStringLiteral("%1: maximised at %2x%3 in a workspace of %4x%5")
                                  .arg(adresse)
                                  .arg(w->width())
                                  .arg(w->height())
                                  .arg(w->mdiArea()->viewport()->width())
                                  .arg(w->mdiArea()->viewport()->height());
            }
            // Hidden tabs are skipped, since their pages are not shown for this instrument.
            for (int k = 0; k < w->Register->count(); ++k) {
                if (!w->Register->isTabVisible(k))
                    continue;
                w->Register->setCurrentIndex(k);
                // The layouts settle (a change of size posts its layout requests).
                for (int runde = 0; runde < 3; ++runde) {
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                    QCoreApplication::processEvents();
                }
                // The scroll area for page k is found by its name "Rolle(k)".
                auto* rolle = w->findChild<QScrollArea*>(QStringLiteral("Rolle(%1)").arg(k));
                const QString wo = QStringLiteral("%1 page %2: ").arg(adresse).arg(k);
                // No page scrolls sideways.
                if (rolle->horizontalScrollBar()->isVisible())
                    fehler << wo + QStringLiteral("horizontal scroll bar (needs %1, has %2)")
                                       .arg(w->seiten[k]->minimumSizeHint().width())
                                       .arg(rolle->viewport()->width());
                // Maximised, a page's write button shows without scrolling.
                if (auto* schreiben = Schreibknopf(w->seiten[k]); maximiert && schreiben) {
                    // The button's top-left corner is mapped into viewport coordinates, and its
                    // whole rectangle must lie inside the viewport rectangle.
                    const QRect ort(schreiben->mapTo(rolle->viewport(), QPoint(0, 0)), schreiben->size());
                    if (!rolle->viewport()->rect().contains(ort))
                        fehler << wo + schreiben->objectName() +
                                      QStringLiteral(" needs scrolling (page needs %1, has %2)")
                                          .arg(w->seiten[k]->minimumSizeHint().height())
                                          .arg(rolle->viewport()->height());
                }
                // Each cut control is prefixed with address and page, so the joined report points
                // to the exact place.
                for (const QString& f : Abgeschnitten(w->seiten[k]))
                    fehler << wo + f;
            }
            // The window is unloaded before the next address is opened.
            w->Entladen();
        }
        LanguageOffset = 2000;
        // All defects of all rows are gathered first, so one failing run lists every cut text at
        // once.
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(PageFitTest)
#include "tst_pagefit.moc"
