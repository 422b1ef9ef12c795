#include "film.h"

#include "casefiles.h"
#include "kanal.h"
#include "krivulje.h"

namespace meshreel {

std::vector<int> stevilkePosnetkov() {
    std::vector<int> posnetki;
    for (int i = 0; i < kanal::stKorakov; ++i)
        if (i % kanal::naKolikoKorakovSeShrani == kanal::fazaShranjevanja) posnetki.push_back(i);
    return posnetki;
}

// The node's depth, not its head: the profile heights count from the conduit's
// invert, and the head would add the invert elevation of a sloping channel.
int preberiRezultateSWMM(std::FILE* pVhod, int zastavica, double* rast) {
    return krivulje::preberiPetoPolje(pVhod, casefiles::kNodeResults, zastavica, rast);
}

int premeljiFajl(int stVhod) {
    const std::string vhodnifajl = casefiles::imeFajla("primerfilm", stVhod, ".inp");
    const std::string vhodnifajlvoda = casefiles::imeFajla("primerfilm", stVhod, ".rpt");
    const std::string izhodnifajlosnova = casefiles::imeFajla("primerfilm", stVhod, "curve");
    const std::string izhodnifajlvoda = casefiles::imeFajla("primerfilm", stVhod, "voda.dat");

    casefiles::Fajl pVhodVoda = casefiles::odpriZaBranje(vhodnifajlvoda);
    if (!pVhodVoda) return 1;
    casefiles::Fajl pVhod = casefiles::odpriZaBranje(vhodnifajl);
    if (!pVhod) return 1;
    casefiles::Fajl pIzhodVoda = casefiles::ustvari(izhodnifajlvoda);
    if (!pIzhodVoda) return 1;

    // A node whose row the report does not hold has no level and no water segment.
    const std::vector<double> tabelaRast = krivulje::tabelaRasti(pVhodVoda.get(), steviloOdsekov, preberiRezultateSWMM);

    krivulje::PravilaPrehoda pravila;
    pravila.vhodnifajl = vhodnifajl;
    pravila.izhodnifajlosnova = izhodnifajlosnova;
    pravila.dolzinaStruna1 = 119;
    pravila.dolzinaStrunaTipa = 79;
    pravila.izpisiImena = true;
    pravila.krivuljaDo200 = true;
    pravila.vodaKrivulje = [&](int c, double x, double y) { krivulje::zapisiVodo(pIzhodVoda.get(), 2 * c, x, y); };

    if (krivulje::prehodKrivulj(pVhod.get(), tabelaRast, pravila) == krivulje::KonecPrehoda::Napaka) return 1;
    return 0;
}

std::string ukaziSlike(int i, int j) {
    using casefiles::oblikuj;
    std::string krivulje;
    for (int k = 1; k <= steviloOdsekov; ++k) {
        if (k < steviloOdsekov)
            krivulje += oblikuj("%s%d%s%d%s%d%s", "'primerfilm", i, "curve", k, ".dat' using (2*$1):(", 2 * k,
                                "):(2*$2) lt -1, \\\n");
        else
            krivulje += oblikuj("%s%d%s%d%s%d%s", "'primerfilm", i, "curve", k, ".dat' using (2*$1):(", 2 * k,
                                "):(2*$2) lt -1\n");
    }
    std::string s;
    s += oblikuj("%s%d%s", "set output \"izpisograje", j, ".tex\"\n");
    s += oblikuj("%s%d%s", "splot 'primerfilm", i, "voda.dat' using (2*$1):($2):(2*$3) with pm3d, \\\n");
    s += oblikuj("%s%d%s", "'primerfilm", i, "voda.dat' using (2*$1):($2):(2*$3) lt -1, \\\n");
    s += krivulje;
    s += "set term jpeg size 640,480\n";
    s += "set xlabel \"x [m]\"\n";
    s += "set ylabel \"y [m]\"\n";
    s += "set zlabel \"z [m]\"\n";
    s += oblikuj("%s%d%s", "set output \"slika", j, ".jpg\"\n");
    s += oblikuj("%s%d%s", "splot 'primerfilm", i, "voda.dat' using (2*$1):($2):(2*$3) lt 3, \\\n");
    s += oblikuj("%s%d%s", "'primerfilm", i, "voda.dat' using (2*$1):($2):(2*$3) lt 3 with pm3d, \\\n");
    s += krivulje;
    return s;
}

}  // namespace meshreel
