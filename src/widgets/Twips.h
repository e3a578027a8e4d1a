#pragma once

#include <QtMath>

// Sizes of the forms are given in twips; the screen has 15 twips per pixel.
inline int Tw(int twips) {
    return qRound(twips / 15.0);
}
