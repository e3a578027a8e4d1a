// Placeholder until the alarm page lands.
#include "pages/AlarmPage.h"

AlarmPage::AlarmPage(InstrumentFields& felder, QWidget* parent) : QWidget(parent), f(felder) {}
AlarmPage::~AlarmPage() = default;
void AlarmPage::SetzeTexte() {}
void AlarmPage::AlarmSeiteLesen() { (void)f; }
