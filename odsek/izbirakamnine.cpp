// The rock as a case's settings file gives it.
#include <cstdio>

#include "kamnina.h"
#include "nastavitve.h"

namespace kamnina {

// Gathers only the settings the file gives into an Izbira and lets razresi lay them over the
// rock's preset. The caller's k is written on success alone; a refusal prints a message and
// returns 1.
int preberiKamnino(const casefiles::Nastavitve& n, const PrivzetoDruzine& druzina, Kamnina& k) {
    Izbira iz;
    // A key not given must stay an empty optional: razresi takes any filled one as the user's
    // choice and would put it in place of the preset's constant.
    auto stevilo = [&](const char* ime, std::optional<double>& v) {
        if (n.podano(ime)) v = n.stevilo(ime);
    };
    auto zastavica = [&](const char* ime, std::optional<bool>& v) {
        if (n.podano(ime)) v = n.celo(ime) != 0;
    };
    iz.vrsta = vrstaIzImena(n.beseda("kamnina"));
    if (n.podano("zakonRaztapljanja")) iz.zakon = zakonIzImena(n.beseda("zakonRaztapljanja"));
    if (n.podano("enotaSoli")) iz.enotaSoli = enotaSoliIzImena(n.beseda("enotaSoli"));
    if (n.podano("enotaCasa")) iz.enotaCasa = enotaCasaIzImena(n.beseda("enotaCasa"));
    stevilo("molskiVolumen", iz.molskiVolumen);
    stevilo("molskaMasa", iz.molskaMasa);
    stevilo("ravnoteznaKoncentracija", iz.ravnoteznaKoncentracija);
    stevilo("razmerjeVolumnov", iz.razmerjeVolumnov);
    stevilo("temperatura", iz.temperatura);
    stevilo("tlakCO2", iz.tlakCO2);
    stevilo("difuzijskaKonstanta", iz.difuzijskaKonstanta);
    stevilo("hitrostnaKonstanta", iz.hitrostnaKonstanta);
    for (const auto& kljuc : n.kljuci())
        if (kljuc.ime == "alfaEs") stevilo("alfaEs", iz.alfaEs);  // pipenet's own key
    stevilo("pragPreklopa", iz.pragPreklopa);
    stevilo("redPreklopa", iz.redPreklopa);
    stevilo("viskoznost", iz.viskoznost);
    zastavica("pravaStena", iz.pravaStena);
    zastavica("mejnaPlastPoD", iz.mejnaPlastPoD);

    // The family's own values stand for halite's; a file that gives
    // difuzijskaKonstanta or alfaEs gives them for every rock.
    PrivzetoDruzine d = druzina;
    // Of the caller's family only the law remains; its diffusion constant is replaced without
    // asking podano.
    d.difuzijskaKonstanta = n.stevilo("difuzijskaKonstanta");
    std::string kljuc, napaka;
    const auto kamnina = razresi(iz, d, kljuc, napaka);
    if (!kamnina) {
        // razresi can name a key the file lacks, such as molskiVolumen for a custom rock; where
        // vrstica gives 0, the message points to kamnina instead.
        const int vrstica = n.vrstica(kljuc) != 0 ? n.vrstica(kljuc) : n.vrstica("kamnina");
        std::printf("V vrstici %d datoteke %s (ključ %s): %s.\n", vrstica, casefiles::kImeNastavitev,
                    n.vrstica(kljuc) != 0 ? kljuc.c_str() : "kamnina", napaka.c_str());
        return 1;
    }
    k = *kamnina;
    return 0;
}

}  // namespace kamnina
