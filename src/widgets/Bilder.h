#pragma once

#include <QIcon>
#include <QPixmap>

// The program's own pictures: tool-bar images and about-box pictures drawn in code, the window
// icons as pictures of the resources (:/images/icon20.png, :/images/icon40.png).

// Images of the tool bar's image list, 1..7:
// 1 open, 2 save, 3 search, 4 interface, 5 about, 6 print, 7 search (variants of other products).
QPixmap Werkzeugbild(int nummer);
// Icon 20 (this product) and icon 40 (the other products).
QIcon Symbol20();
QIcon Symbol40();
// The window icon of the running product: icon 20 for "KDXKonfig", else icon 40.
QIcon Programmsymbol();
// The mark of unwritten edits: on a page's tab and as its window's icon.
QIcon Aenderungssymbol();
// The about box: construction sign, the usual logo and bitmap 41 of the "TARVO" product.
QPixmap Baustellenbild();
QPixmap Logobild();
QPixmap Bitmap41();
