#pragma once

// Installs the program's message boxes (QMessageBox with the program's button texts) behind
// Meldung. The program and the test bench call it once at start.
void InstalliereMeldungsfenster();
