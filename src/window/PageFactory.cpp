/*
 * Builds the page object for one tab index of the instrument window's tab control. Every page gets
 * the same InstrumentFields and the same parent, so all pages read and write the one shared set of
 * instrument fields.
 */
#include "window/PageFactory.h"

#include "curves/moisture/MaterialPage.h"
#include "curves/moisture/MoisturePage.h"
#include "curves/resistance/ResistanceCurvePage.h"
#include "pages/AlarmPage.h"
#include "pages/CalibrationHistoryPage.h"
#include "pages/CorrectionsPage.h"
#include "pages/LoggerIdPage.h"
#include "pressure/PressurePage.h"
#include "window/model/FamilyTable.h"

InstrumentPage* ErzeugeSeite(int index, InstrumentFields& felder, QWidget* parent) {
    switch (index) {
    case Seite::Userkurve:
        return new ResistanceCurvePage(felder, parent);
    case Seite::Feuchtekurven:
        return new MoisturePage(felder, parent);
    case Seite::Materialwahl:
        return new MaterialPage(felder, parent);
    case Seite::Alarm:
        return new AlarmPage(felder, parent);
    case Seite::Druck:
        return new PressurePage(felder, parent);
    case Seite::LoggerIds:
        return new LoggerIdPage(felder, parent);
    case Seite::Kalibrierhistorie:
        return new CalibrationHistoryPage(felder, parent);
    case Seite::Weiteres:
        return new CorrectionsPage(felder, parent);
    // Any index without a case, negative or past the last tab included, yields nullptr and no
    // page.
    default:
        return nullptr;
    }
}
