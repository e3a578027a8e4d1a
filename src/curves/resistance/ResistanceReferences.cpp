// Reference capture, adjustments and regressions of the user-curve page. The controls exist (see
// ResistanceCurvePage.cpp); their procedures come here.
#include "curves/resistance/ResistanceCurvePage.h"

void ResistanceCurvePage::btn_41ReadR_Click() {}

void ResistanceCurvePage::btn_41GetRef_Click() {}

void ResistanceCurvePage::btn_41DelSel_Click() {}

void ResistanceCurvePage::grd_41Regression_EnterCell(int, int) {}

void ResistanceCurvePage::txb_41akt_Tist_Geaendert() {}

void ResistanceCurvePage::btn_41_1pt_Click() {}

void ResistanceCurvePage::btn_41_2pt_Click() {}

void ResistanceCurvePage::btn_41_r2_Click() {}

void ResistanceCurvePage::btn_41_r3_Click() {}

void ResistanceCurvePage::btn_41_r4_Click() {}
