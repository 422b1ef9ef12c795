// What both profile drivers do before and after the rock's rate law acts on
// one section: the wall and the law of the step, and the floor's descent.
#pragma once

#include "kamnina.h"
#include "odsek.h"

namespace odsek {

// What a profile driver's case gives the wall of one conduit.
struct PodatkiStene {
    const kamnina::Kamnina& kamnina;
    double difuzijskaKonstanta;  // m2/s
    double razmerjeVolumnov;     // the saturation of the step, volume ratio
    bool vrezovanjeDna;          // the floor dissolves and cuts down
    double dolzinaOdseka;        // m, the conduit's length (the real wall)
};

// The wall and the rate law one section dissolves under.
struct Stena {
    kamnina::StenaProfila stena;
    kamnina::ZakonRaztapljanja zakon;
};

// The boundary layer (from D and the water's viscosity where the rock asks
// for it), the section's geometry with its dissolving points (and the floor's
// strip when the floor cuts down), the wall (the shipped one, or both walls
// of the conduit's length) and the rock's law at the step's saturation.
// 1 when the section's geometry fails (its message printed), 0 otherwise.
int pripraviSteno(double rast, Delo& d, double BavndariLejerVGrobem, PraviloSosedov pravilo, const PodatkiStene& p,
                  Stena& izid);

// When the floor cuts down, the floor's growth rastProfila[0] is its descent
// (returned, m) and its width stays (its growth becomes 0); otherwise 0 and
// nothing changes. sirinaDna is the floor's width, point 0 of the profile.
double vzemiSpustDna(bool vrezovanjeDna, double* rastProfila, double sirinaDna);

}  // namespace odsek
