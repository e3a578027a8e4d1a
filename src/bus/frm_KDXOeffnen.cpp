// Placeholder until the search dialog lands.
#include "bus/frm_KDXOeffnen.h"

frm_KDXOeffnen::frm_KDXOeffnen(QWidget* parent) : QDialog(parent) {}
void frm_KDXOeffnen::Zeigen(QWidget*) {}
void frm_KDXOeffnen::Entladen() {}
frm_KDXOeffnen* frm_KDXOeffnen::Geladen() { return nullptr; }
