// Placeholder until the corrections page lands.
#include "pages/CorrectionsPage.h"

CorrectionsPage::CorrectionsPage(InstrumentFields& felder, QWidget* parent) : QWidget(parent), f(felder) {}
CorrectionsPage::~CorrectionsPage() = default;
void CorrectionsPage::SetzeTexte() {}
void CorrectionsPage::WeiteresLesen() { (void)f; }
