// The load of each instrument window of the demo bus (identification, measurements, logger).
#include "BenchSupport.h"

namespace {

struct Geraet {
    const char* name;
    int adresse;
};

bool Registriere() {
    // Addresses 1 to 4, 6 and 7; address 5 is not among them.
    static const Geraet geraete[] = {{"open thermometer", 1},    {"open moisture meter", 2},
                                     {"open material meter", 3}, {"open conductivity meter", 4},
                                     {"open pressure meter", 6}, {"open pH meter", 7}};
    for (const Geraet& g : geraete) {
        // Copied out so each lambda captures its own address by value.
        const int adresse = g.adresse;
        // No setup; the timed step opens the window, and the teardown closes every window so each
        // run opens it afresh.
        RegistriereBenchOperation({QString::fromLatin1(g.name),
                                   {},
                                   [adresse](BenchUmgebung& u) { u.Oeffne(adresse); },
                                   [](BenchUmgebung& u) { u.AlleSchliessen(); },
                                   false});
    }
    return true;
}

const bool registriert = Registriere();

} // namespace
