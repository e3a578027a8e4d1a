#pragma once

#include <QByteArray>
#include <QString>

// Writes the bytes as the file at the path through a save file: the old file stays byte for byte as
// it was unless every byte of the new one reached the disk; a failure (full disk, file-size limit,
// I/O error) leaves no partial file behind. 0, or the run-time error number of the failure.
int DateiSichern(const QString& pfad, const QByteArray& bytes);
