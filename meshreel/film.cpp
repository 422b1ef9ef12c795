/*
 * Turns the snapshots of a single channel into plot data and builds the gnuplot text that draws
 * them. The settings in a Film decide which snapshot numbers are listed; each number is converted
 * from its project and report into curve files and one water file, and the same number goes into
 * the commands that plot them. The first conversion fills in steviloOdsekov, which ukaziSlike
 * takes as its count, so conversion comes first. The file names built in premeljiFajl and those
 * quoted in ukaziSlike must stay alike.
 */
#include "film.h"

#include "casefiles.h"
#include "krivulje.h"
#include "nastavitve.h"

namespace meshreel {

// The fields are filled before the last check, so a 1 from that check still leaves the film
// changed. steviloOdsekov is no setting and keeps its value.
int preberiFilm(Film& film) {
    casefiles::Nastavitve n(casefiles::kljuciProfchan());
    if (!casefiles::preberiNastavitve(n)) return 1;
    film.stFajla = n.celo("stFajla");
    film.stKorakov = n.celo("stKorakov");
    film.naKolikoKorakovSeShrani = n.celo("naKolikoKorakovSeShrani");
    film.fazaShranjevanja = n.celo("fazaShranjevanja");
    film.tockProfila = n.celo("tockProfila");
    return casefiles::preveriPosnetke(film.stKorakov, film.naKolikoKorakovSeShrani, film.fazaShranjevanja);
}

std::vector<int> stevilkePosnetkov(const Film& film) {
    std::vector<int> posnetki;
    // Needs a positive period. Film's defaults give 0, 5000, 10000 and 15000, the last because
    // 15000 < 15001. The remainder test matters when the phase is not below the period: phase 7
    // with period 5 gives 7 % 5 = 2, so nothing is listed.
    for (int i = film.fazaShranjevanja; i < film.stKorakov; i += film.naKolikoKorakovSeShrani)
        if (i % film.naKolikoKorakovSeShrani == film.fazaShranjevanja) posnetki.push_back(i);
    return posnetki;
}

// The node's depth, not its head: the profile heights count from the conduit's
// invert, and the head would add the invert elevation of a sloping channel.
int preberiRezultateSWMM(std::FILE* pVhod, int zastavica, double* rast) {
    return krivulje::preberiPetoPolje(pVhod, casefiles::kNodeResults, zastavica, rast);
}

int premeljiFajl(int stVhod, Film& film) {
    const std::string vhodnifajl = casefiles::imeFajla("primerfilm", stVhod, ".inp");
    const std::string vhodnifajlvoda = casefiles::imeFajla("primerfilm", stVhod, ".rpt");
    const std::string izhodnifajlosnova = casefiles::imeFajla("primerfilm", stVhod, "curve");
    const std::string izhodnifajlvoda = casefiles::imeFajla("primerfilm", stVhod, "voda.dat");

    casefiles::Fajl pVhodVoda = casefiles::odpriZaBranje(vhodnifajlvoda);
    if (!pVhodVoda) return 1;
    casefiles::Fajl pVhod = casefiles::odpriZaBranje(vhodnifajl);
    if (!pVhod) return 1;
    // Counted only while the film has no count; later snapshots are held to the same number
    // through potrebnihKrivulj.
    if (film.steviloOdsekov == 0 && !krivulje::velikostiSlike(vhodnifajl, film.tockProfila, film.steviloOdsekov))
        return 1;
    const int steviloOdsekov = film.steviloOdsekov;
    // The outputs get their names only when the whole snapshot has been
    // converted: a failure leaves no file that looks complete and is not.
    casefiles::NovaDatoteka pIzhodVoda = krivulje::nova(izhodnifajlvoda);
    if (!pIzhodVoda) return 1;

    // Every node needs its level: a report without it is no picture.
    casefiles::Branje porocilo(pVhodVoda.get(), vhodnifajlvoda);
    std::vector<double> tabelaRast;
    if (!krivulje::tabelaRasti(porocilo, casefiles::kNodeResults, steviloOdsekov, nullptr, tabelaRast)) return 1;

    krivulje::PravilaPrehoda pravila;
    pravila.vhodnifajl = vhodnifajl;
    pravila.izhodnifajlosnova = izhodnifajlosnova;
    pravila.dolzinaStruna1 = 119;
    pravila.dolzinaStrunaTipa = 79;
    pravila.izpisiImena = true;
    pravila.tock = film.tockProfila;
    pravila.krivuljaDo200 = true;
    pravila.potrebnihKrivulj = steviloOdsekov;
    pravila.vodaKrivulje = [&](int c, double x, double y) { krivulje::zapisiVodo(pIzhodVoda.get(), 2 * c, x, y); };

    std::vector<casefiles::NovaDatoteka> datoteke;
    if (krivulje::prehodKrivulj(pVhod.get(), tabelaRast, pravila, datoteke) == krivulje::KonecPrehoda::Napaka) return 1;
    // Pointers are taken only once the pass has ended and datoteke no longer grows, since a
    // reallocation would leave them dangling.
    std::vector<casefiles::NovaDatoteka*> vse;
    for (auto& d : datoteke) vse.push_back(&d);
    vse.push_back(&pIzhodVoda);
    return krivulje::potrdiVse(vse) ? 0 : 1;
}

// i picks the data files and j numbers the pictures: with the default settings frame 1 reads
// primerfilm5000curve1.dat and writes slika1.jpg. Needs at least one conduit, because the line
// before the curve list ends in a continuation.
std::string ukaziSlike(int i, int j, int steviloOdsekov) {
    using casefiles::oblikuj;
    // Hides the namespace krivulje inside this function. The text is used twice, once for each
    // splot; its last entry has no continuation, which ends the command.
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
