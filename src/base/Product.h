#pragma once

#include <QString>

// The product variant: "KDXKonfig" (default), "NPXKonfig" or "TARVO".
QString Produktname();
// The executable's file name without extension; "KDXKonfig_RW" selects the RW variant.
QString Programmdateiname();
// Version of this program.
int VersionMajor();
int VersionMinor();
int VersionRevision();

// For tests and the variants' start-up.
void SetzeProduktname(const QString& name);
void SetzeProgrammdateiname(const QString& name);
void SetzeVersion(int major, int minor, int revision);
