#pragma once

struct InstrumentFields;
class InstrumentPage;
class QWidget;

// The page of the tab control at this index (see Seite in window/FamilyTable.h), or nullptr when
// the index has no page of its own yet. Adding a page adds one line to PageFactory.cpp.
InstrumentPage* ErzeugeSeite(int index, InstrumentFields& felder, QWidget* parent);
