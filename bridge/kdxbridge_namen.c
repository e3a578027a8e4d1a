/* Prints the k-th name the bridge looks each function up by (argument k: 0, 1 or 2), one a line. */
#include "BrueckenProtokoll.h"

#include <stdlib.h>

int main(int argc, char** argv) {
    const int k = argc > 1 ? atoi(argv[1]) : 0;
    for (int f = 1; f < KDXB_ANZAHL; ++f) {
        char name[96];
        if (!kdxb_namensvariante(name, sizeof name, kdxb_namen[f], kdxb_argumentbytes[f], k))
            return 1;
        puts(name);
    }
    return 0;
}
