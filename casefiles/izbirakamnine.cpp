// The rock as a case's settings file gives it.
#include "izbirakamnine.h"

#include <charconv>

#include "casefiles.h"

namespace casefiles {

namespace {

// Guards the optional keys: Nastavitve::podano and stevilo throw std::out_of_range for a name that
// the family's table lacks, as profnet's and profchan's tables lack alfaEs.
bool imaKljuc(const Nastavitve& n, const char* ime) {
    for (const Kljuc& k : n.kljuci())
        if (k.ime == ime) return true;
    return false;
}

std::string kratko(double x) {
    char b[64];
    // to_chars without a format writes the shortest digits that read back as the same double. It
    // adds no terminating zero, so the string is cut at r.ptr.
    const auto r = std::to_chars(b, b + sizeof b, x);
    return std::string(b, r.ptr);
}

}  // namespace

kamnina::PrivzetoDruzine privzetoDruzine(const std::vector<Kljuc>& kljuci) {
    kamnina::PrivzetoDruzine d;
    d.zakon = kamnina::Zakon::prenos;
    for (const Kljuc& k : kljuci) {
        if (k.ime == "difuzijskaKonstanta") d.difuzijskaKonstanta = k.privzeto;
        // The mere presence of alfaEs in the table picks the linear law; its value plays no part.
        if (k.ime == "alfaEs") d.zakon = kamnina::Zakon::linearni;
    }
    return d;
}

kamnina::PrivzetoDruzine privzetoDruzine(const Nastavitve& n) { return privzetoDruzine(n.kljuci()); }

std::string preberiKamnino(const Nastavitve& n, kamnina::Kamnina& k) {
    kamnina::Izbira iz;
    // An option stays empty unless the file sets the key, so that razresi can tell a chosen value
    // from one the preset has to fill.
    auto stevilo = [&](const char* ime, std::optional<double>& v) {
        if (imaKljuc(n, ime) && n.podano(ime)) v = n.stevilo(ime);
    };
    auto zastavica = [&](const char* ime, std::optional<bool>& v) {
        if (n.podano(ime)) v = n.celo(ime) != 0;
    };
    // Read without asking podano, because this key has a real default, index 0 (halite). The word
    // keys below default to NaN and must be asked for first.
    iz.vrsta = kamnina::vrstaIzImena(n.beseda("kamnina"));
    if (n.podano("zakonRaztapljanja")) iz.zakon = kamnina::zakonIzImena(n.beseda("zakonRaztapljanja"));
    if (n.podano("enotaSoli")) iz.enotaSoli = kamnina::enotaSoliIzImena(n.beseda("enotaSoli"));
    if (n.podano("enotaCasa")) iz.enotaCasa = kamnina::enotaCasaIzImena(n.beseda("enotaCasa"));
    stevilo("molskiVolumen", iz.molskiVolumen);
    stevilo("molskaMasa", iz.molskaMasa);
    stevilo("ravnoteznaKoncentracija", iz.ravnoteznaKoncentracija);
    stevilo("razmerjeVolumnov", iz.razmerjeVolumnov);
    stevilo("temperatura", iz.temperatura);
    stevilo("tlakCO2", iz.tlakCO2);
    stevilo("difuzijskaKonstanta", iz.difuzijskaKonstanta);
    stevilo("hitrostnaKonstanta", iz.hitrostnaKonstanta);
    stevilo("alfaEs", iz.alfaEs);  // pipenet's own key
    stevilo("pragPreklopa", iz.pragPreklopa);
    stevilo("redPreklopa", iz.redPreklopa);
    stevilo("viskoznost", iz.viskoznost);
    zastavica("pravaStena", iz.pravaStena);
    zastavica("mejnaPlastPoD", iz.mejnaPlastPoD);

    std::string kljuc, napaka;
    const auto kamnina = kamnina::razresi(iz, privzetoDruzine(n), kljuc, napaka);
    if (!kamnina) {
        const bool podan = n.vrstica(kljuc) != 0;
        return oblikuj("V vrstici %d datoteke %s (ključ %s): %s.", podan ? n.vrstica(kljuc) : n.vrstica("kamnina"),
                       kImeNastavitev, podan ? kljuc.c_str() : "kamnina", napaka.c_str());
    }
    k = *kamnina;
    return "";
}

std::string vrednostKamnine(const kamnina::Kamnina& k, const std::string& ime) {
    if (ime == "kamnina") return kamnina::ime(k.vrsta);
    if (ime == "zakonRaztapljanja") return kamnina::ime(k.zakon);
    if (ime == "enotaSoli") return kamnina::ime(k.enotaSoli);
    if (ime == "enotaCasa") return kamnina::ime(k.enotaCasa);
    // The key is in cm3/mol, so the rock's value is divided by 1e-6: 3.69e-5 is written as about
    // 36.9.
    if (ime == "molskiVolumen") return kratko(k.molskiVolumen / 1e-6);
    if (ime == "molskaMasa") return kratko(k.molskaMasa);
    if (ime == "ravnoteznaKoncentracija") return kratko(k.cEq());
    if (ime == "hitrostnaKonstanta") return kratko(k.k1());
    if (ime == "pragPreklopa") return kratko(k.pragPreklopa);
    if (ime == "redPreklopa") return kratko(k.redPreklopa);
    if (ime == "pravaStena") return k.pravaStena ? "1" : "0";
    if (ime == "mejnaPlastPoD") return k.mejnaPlastPoD ? "1" : "0";
    if (ime == "viskoznost") return kratko(k.viskoznost);
    if (ime == "razmerjeVolumnov") return kratko(k.razmerjeVolumnov);
    if (ime == "difuzijskaKonstanta") return kratko(k.difuzijskaKonstanta);
    if (ime == "alfaEs") return kratko(k.alfaEs);
    // temperatura and tlakCO2 also end here, so izpisNastavitev shows what the file gave for them,
    // or "-".
    return "";
}

}  // namespace casefiles
