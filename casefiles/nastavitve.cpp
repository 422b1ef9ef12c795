/*
 * Holds each family's table of settings, reads a settings file against it and counts what a
 * project file contains. A table is the common keys, then the family's own, then the rock's;
 * Nastavitve points at one and keeps two maps by key name, the values, which start as the
 * defaults, and the line numbers of the keys the file set. Drivers go through preberiNastavitve:
 * read the file, resolve the rock, then set the engine's environment variables. Scripts go through
 * nastavitveMape, which hands back a folder's settings and sizes as text. Errors travel as message
 * strings, with "" for success.
 */
#include "nastavitve.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "casefiles.h"
#include "izbirakamnine.h"

namespace casefiles {

// ---------------------------------------------------------------- the families' keys

namespace {

// Keys that every family has; the defaults differ.
std::vector<Kljuc> skupni(int stFajla, int stKorakov, int naKoliko, double trajanjeKoraka, double difuzija) {
    // The numbers after the empty word list are the inclusive range and the reason shown when a
    // value falls outside it. Entries that stop at the description leave these to Kljuc's own
    // defaults. A range may start at 0 although the key must be positive: trajanjeKoraka = 0 lies
    // within 0 to 3.2e9 and is refused by Meja::Pozitivno instead.
    return {
        {"stFajla",
         true,
         double(stFajla),
         Meja::NeNegativno,
         "the case's number in its file names (primerN.inp, primerN.rpt, ...)",
         {},
         0,
         99999999,
         "številka je del imen datotek primera"},
        {"stKorakov",
         true,
         double(stKorakov),
         Meja::Pozitivno,
         "steps of the run (engine runs)",
         {},
         1,
         1e8,
         "vsak korak je tek motorja: 1e8 korakov bi teklo leta"},
        {"naKolikoKorakovSeShrani", true, double(naKoliko), Meja::Pozitivno,
         "a frame or snapshot every this many steps"},
        {"fazaShranjevanja", true, 0, Meja::NeNegativno,
         "... on the steps i with i % naKolikoKorakovSeShrani == fazaShranjevanja"},
        {"trajanjeKoraka",
         false,
         trajanjeKoraka,
         Meja::Pozitivno,
         "the time one step stands for (s)",
         {},
         0,
         3.2e9,
         "korak stoji za ustaljen tok in ne za več kot 100 let"},
        {"difuzijskaKonstanta",
         false,
         difuzija,
         Meja::Pozitivno,
         "diffusion constant of the dissolved salt (m2/s)",
         {},
         1e-13,
         1e-6,
         "difuzija raztopljene snovi v vodi je blizu 1e-9 m2/s"},
        {"razmerjeVolumnov",
         false,
         0.166,
         Meja::NeNegativno,
         "saturation concentration c_eq (volume ratio: m3 of rock per m3 of water)",
         {},
         0,
         1,
         "m3 vode ne raztopi več kot m3 kamnine"},
        {"zacetniKorak",
         true,
         0,
         Meja::NeNegativno,
         "the step the run begins with: ./run --resume sets it to go on after the last finished step",
         {},
         0,
         1e8,
         "noben tek nima več kot 1e8 korakov"},
        {"casovnaMejaMotorja",
         false,
         0,
         Meja::NeNegativno,
         "time limit of one engine run (s); 0: automatic (1800 s for the first three steps, then 50 x the "
         "slowest of them, at least 120 s)",
         {},
         0,
         1e7,
         "tek motorja, ki traja več kot 1e7 s (štiri mesece), je obtičal"},
        {"ustaljenoResevanje",
         true,
         0,
         Meja::NeNegativno,
         "1: the engine solves each step's steady state directly (SWMM5_STEADY_SOLVE), 0: routes it",
         {},
         0,
         1,
         "0 ali 1"},
        {"zapriSuheRobove",
         true,
         0,
         Meja::NeNegativno,
         "1: the flow over a dry conduit end's lip is held to the critical flow for the water above it, so that "
         "surcharged junctions beside it converge "
         "(SWMM5_SHUT_DRY_LIPS; changes results), 0: as shipped",
         {},
         0,
         1,
         "0 ali 1"},
    };
}

// Marks a default that the rock's preset supplies. It has to be tested with std::isnan, since NaN
// compares unequal even to itself, and before any cast to int or to a word index, which is
// undefined for NaN.
const double kIzKamnine = std::nan("");

// The longest step (s) of a halite case without a warning: the shipped
// cases step 50 to 300 s.
constexpr double kNajdaljsiKorakHalita = 3600;

// Appends the keys of the rock.
std::vector<Kljuc> zKamnino(std::vector<Kljuc> v) {
    // kljuciKamnine returns a fresh vector, so its entries can be moved out. They follow the
    // family's keys, and the listings print them in that order.
    for (Kljuc& k : kljuciKamnine()) v.push_back(std::move(k));
    return v;
}

}  // namespace

std::vector<Kljuc> kljuciKamnine() {
    // For a key with words, the default and the stored value are an index into the word list: the
    // 0 of kamnina means halite. Putting another word first would change the default rock.
    std::vector<Kljuc> v = {
        {"kamnina",
         false,
         0,
         Meja::Poljubno,
         "the rock: halite (the shipped model), limestone, gypsum or custom; its preset fills every key below",
         {"halite", "limestone", "gypsum", "custom"}},
        {"zakonRaztapljanja",
         false,
         kIzKamnine,
         Meja::Poljubno,
         "rate law: transport (wall saturated), linear (k1 in series with the boundary layer), switch (order n "
         "near saturation)",
         {"transport", "linear", "switch"}},
        {"molskiVolumen",
         false,
         kIzKamnine,
         Meja::Pozitivno,
         "molar volume V_m (cm3/mol; halite 27, limestone 36.9, gypsum 74.5)",
         {},
         1,
         1000},
        {"molskaMasa",
         false,
         kIzKamnine,
         Meja::Pozitivno,
         "molar mass (g/mol; 58.44, 100.09, 172.17), for the salt in mg/L",
         {},
         1,
         1000},
        {"ravnoteznaKoncentracija",
         false,
         kIzKamnine,
         Meja::Pozitivno,
         "saturation c_eq (mol/m3; limestone 2, gypsum 15.4; halite: razmerjeVolumnov)",
         {},
         1e-6,
         1e5},
        {"temperatura",
         false,
         kIzKamnine,
         Meja::Poljubno,
         "limestone: c_eq from the water's temperature (C, 0 to 90; 10 if only tlakCO2) ...",
         {},
         0,
         90},
        {"tlakCO2",
         false,
         kIzKamnine,
         Meja::Pozitivno,
         "... and the CO2 partial pressure (atm; 0.01 if only temperatura)",
         {},
         1e-6,
         1},
        {"hitrostnaKonstanta",
         false,
         kIzKamnine,
         Meja::Pozitivno,
         "surface rate constant k1 (mol m-2 s-1; limestone 4e-7, gypsum 4e-5)",
         {},
         1e-15,
         1e6},
    };
    // The upper end of pragPreklopa stays below 1 because k_n divides by a power of 1 - c_s/c_eq.
    // With threshold 0.9 and order 4, k_n = k1 x 0.1^(-3) = 1000 k1; at a threshold of 1 the base
    // would be zero. viskoznost differs from its neighbours in having a real default, so it reads
    // as a number even when the file leaves it out.
    std::vector<Kljuc> ostali = {
        {"pragPreklopa",
         false,
         kIzKamnine,
         Meja::Pozitivno,
         "switch: c_s/c_eq where the order-n law begins (limestone 0.9, gypsum 0.94)",
         {},
         0,
         0.999999},
        {"redPreklopa",
         false,
         kIzKamnine,
         Meja::Pozitivno,
         "switch: the order n, k_n = k1 (1 - c_s/c_eq)^(1 - n) (limestone 4, gypsum 4.5)",
         {},
         1,
         20},
        {"enotaSoli",
         false,
         kIzKamnine,
         Meja::Poljubno,
         "the salt in the engine: volume (volume ratio) or mgL (mg/L of the mineral)",
         {"volume", "mgL"}},
        {"enotaCasa", false, kIzKamnine, Meja::Poljubno, "the run's time shown in s or years", {"s", "years"}},
        {"pravaStena",
         true,
         kIzKamnine,
         Meja::NeNegativno,
         "1: the real wall: profiles 2 walls x length (0: the shipped 0.04), pipes the exact area gained",
         {},
         0,
         1},
        {"mejnaPlastPoD",
         true,
         kIzKamnine,
         Meja::NeNegativno,
         "1: the boundary layer from difuzijskaKonstanta and viskoznost, 0: the shipped formula (D = 1e-9)",
         {},
         0,
         1},
        {"viskoznost", false, 1.0e-6, Meja::Pozitivno, "kinematic viscosity of the water (m2/s)", {}, 1e-7, 1e-4},
    };
    for (Kljuc& k : ostali) v.push_back(std::move(k));
    return v;
}

// Built at the first call and kept for the life of the program. Nastavitve stores only a pointer
// to its table, so the table must not be a temporary.
const std::vector<Kljuc>& kljuciProfnet() {
    static const std::vector<Kljuc> k = [] {
        // Case 17 with 501 steps, one snapshot every 10: steps 0, 10, ... 500 make 51 snapshots.
        auto v = skupni(17, 501, 10, 50.0, 1e-9);
        v.push_back({"tockProfila",
                     true,
                     200,
                     Meja::Pozitivno,
                     "points of every section profile (curve rows)",
                     {},
                     1,
                     10000,
                     "profil ima največ 10000 točk"});
        v.push_back({"vrezovanjeDna", true, 0, Meja::NeNegativno,
                     "1: the floors dissolve and cut down, lowering the conduits' offsets (0: the floor stays)"});
        return zKamnino(v);
    }();
    return k;
}

const std::vector<Kljuc>& kljuciProfchan() {
    static const std::vector<Kljuc> k = [] {
        // 15001 steps with one snapshot every 5000 keep steps 0, 5000, 10000 and 15000. The odd
        // step at the end is what brings step 15000 into the run. These numbers equal the
        // constants in kanal.h, and a change to one place has to be made in the other too.
        auto v = skupni(12, 15001, 5000, 90.0, 1e-9);
        v.push_back({"tockProfila",
                     true,
                     200,
                     Meja::Pozitivno,
                     "points of every section profile (curve rows)",
                     {},
                     1,
                     10000,
                     "profil ima največ 10000 točk"});
        v.push_back({"vrezovanjeDna", true, 0, Meja::NeNegativno,
                     "1: the floors dissolve and cut down, lowering the conduits' offsets (0: the floor stays)"});
        return zKamnino(v);
    }();
    return k;
}

const std::vector<Kljuc>& kljuciPipenet() {
    static const std::vector<Kljuc> k = [] {
        auto v = skupni(21, 1501, 30, 300.0, 1.5e-9);
        // Having this key in the table is also what makes privzetoDruzine choose the linear law
        // for the family; adding it to another table would change that family's default law.
        v.push_back({"alfaEs", false, 1.0, Meja::Poljubno,
                     "surface rate as a velocity k1/c_eq (m/s), in series with the diffusion"});
        v.push_back(
            {"razmerjeCasov", false, 1.0, Meja::Pozitivno,
             "growth written per step = growth velocity x this ratio (a step stands for trajanjeKoraka x this)"});
        // The film (netreel).
        v.push_back({"faktorHitrosti", false, 10000.0, Meja::Pozitivno,
                     "netreel: growth velocity to colour units (0 blue ... 1024 red)"});
        v.push_back({"faktorPretoka", false, 0.2, Meja::NeNegativno, "netreel: stroke px per L/s of flow"});
        v.push_back({"faktorSirine", false, 30.0, Meja::NeNegativno, "netreel: stroke px per m of diameter"});
        v.push_back({"faktorDotoka", false, 0.5, Meja::Poljubno, "netreel: factor on a node's inflow label"});
        return zKamnino(v);
    }();
    return k;
}

// ---------------------------------------------------------------- reading

Nastavitve::Nastavitve(const std::vector<Kljuc>& kljuci) : kljuci_(&kljuci) {
    // Every key of the table gets a value here, which is why the getters can dereference the find
    // result without a check. vrstice_ stays empty: no key counts as given until preberi stores
    // its line.
    for (const Kljuc& k : kljuci) vrednosti_[k.ime] = k.privzeto;
}

// A name outside the table is a mistake in the calling code and not in the user's file, so it
// throws instead of returning a message.
const Kljuc& Nastavitve::kljuc(std::string_view ime) const {
    for (const Kljuc& k : *kljuci_)
        if (k.ime == ime) return k;
    throw std::out_of_range("no setting " + std::string(ime));
}

double Nastavitve::stevilo(std::string_view ime) const {
    // Called only for its exception: once the name is known to be in the table, the lookup below
    // cannot miss.
    kljuc(ime);
    return vrednosti_.find(ime)->second;
}

// Cuts off any fraction. For a key whose default is NaN, such as pravaStena, ask podano first:
// converting NaN to int is undefined.
int Nastavitve::celo(std::string_view ime) const { return static_cast<int>(stevilo(ime)); }

// Goes by the line and not by the value, so a key written with its default value still counts as
// given. The rock's preset yields to such a key.
bool Nastavitve::podano(std::string_view ime) const {
    kljuc(ime);
    return vrstice_.find(ime) != vrstice_.end();
}

const std::string& Nastavitve::beseda(std::string_view ime) const {
    const Kljuc& k = kljuc(ime);
    // The stored number is the word's index. A key without words makes at() throw, and a word key
    // with a NaN default may be asked only after podano.
    return k.besede.at(static_cast<std::size_t>(vrednosti_.find(ime)->second));
}

int Nastavitve::vrstica(std::string_view ime) const {
    kljuc(ime);
    const auto p = vrstice_.find(ime);
    // Lines count from 1, so 0 is free to mean that the file did not set the key.
    return p == vrstice_.end() ? 0 : p->second;
}

namespace {

// The result is a view into the caller's text and is valid only as long as that text is. Stripping
// \r as well lets files with Windows line ends read the same.
std::string_view obrezi(std::string_view s) {
    const auto prvi = s.find_first_not_of(" \t\r\n");
    if (prvi == std::string_view::npos) return {};
    const auto zadnji = s.find_last_not_of(" \t\r\n");
    return s.substr(prvi, zadnji - prvi + 1);
}

bool jeIme(std::string_view s) {
    if (s.empty()) return false;
    // Compares against ASCII ranges, so the result does not depend on the locale, and a letter
    // such as č is refused.
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

// A whole number written as one: optional sign and digits only, within int.
bool celoStevilo(std::string_view s, double& v) {
    std::size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    // Refuses an empty text and a lone sign. The limit of 11 characters fits "-2147483647" and
    // keeps std::stoll below from overflowing, as 11 digits always fit in a long long.
    if (i == s.size() || s.size() > 11) return false;
    for (std::size_t j = i; j < s.size(); ++j)
        if (s[j] < '0' || s[j] > '9') return false;
    const long long n = std::stoll(std::string(s));
    // The range is symmetric, so -2147483648 is refused although an int could hold it.
    if (n < -2147483647LL || n > 2147483647LL) return false;
    v = static_cast<double>(n);
    return true;
}

// Each text starts with a space because it is appended directly to "ki" in the message.
// Meja::Poljubno gives "", but preberi does not ask for it, since that bound refuses nothing.
const char* opisMeje(Meja m) {
    switch (m) {
        case Meja::NeNegativno: return " ni manjša od 0";
        case Meja::Pozitivno: return " je večja od 0";
        default: return "";
    }
}

}  // namespace

// Stores values line by line, so after an error the keys above the faulty line are already set and
// the object should not be used. The line numbers are not cleared either: a second call on the
// same object would report repeated keys, so each object reads one file.
std::string Nastavitve::preberi(const std::string& ime) {
    Fajl f = odpri(ime, "r");
    if (!f) {
        // A missing settings file is no error: the case then runs on the family's defaults.
        if (errno == ENOENT) return "";
        return oblikuj("Datoteke %s ni mogoče brati: %s.", ime.c_str(), std::strerror(errno));
    }
    if (std::string nicla = preveriNicle(ime); !nicla.empty()) return nicla;
    std::string vrstica, cela;
    int n = 0;
    // Captures n and cela by reference, so that the message shows the number and text of the line
    // being read when it is called.
    auto napaka = [&](const std::string& kaj) {
        return oblikuj("V vrstici %d datoteke %s %s: %s", n, ime.c_str(), kaj.c_str(), brezKonca(cela).c_str());
    };
    bool konec = false;
    while (!konec) {
        // Whole lines of any length.
        cela.clear();
        bool karKaj = false;
        // A line longer than 4095 characters arrives in pieces, which are joined until one ends in
        // a line end. A line of 5000 characters takes two reads.
        while (beriVrstico(f.get(), vrstica, 4096)) {
            karKaj = true;
            cela += vrstica;
            if (!cela.empty() && cela.back() == '\n') break;
            if (vrstica.size() < 4095 && !std::feof(f.get()))
                return oblikuj("Datoteka %s ima v vrstici %d ničelni bajt.", ime.c_str(), n + 1);
        }
        if (!karKaj) break;
        // A last line without a line end is still parsed; the flag only stops the loop afterwards.
        if (cela.empty() || cela.back() != '\n') konec = true;
        // Blank and comment lines are counted too, so that the numbers in messages match those of
        // a text editor.
        ++n;
        std::string_view v = cela;
        // The first # ends the setting wherever it stands, so a value cannot contain one.
        if (const auto h = v.find('#'); h != std::string_view::npos) v = v.substr(0, h);
        v = obrezi(v);
        if (v.empty()) continue;
        const auto je = v.find('=');
        if (je == std::string_view::npos) return napaka("ni oblike ime = vrednost");
        const std::string_view kljucIme = obrezi(v.substr(0, je));
        const std::string_view zapis = obrezi(v.substr(je + 1));
        if (!jeIme(kljucIme)) return napaka("ni oblike ime = vrednost");
        const Kljuc* k = nullptr;
        for (const Kljuc& c : *kljuci_)
            if (c.ime == kljucIme) k = &c;
        if (!k) return napaka("je neznan ključ " + std::string(kljucIme));
        // A repeated key is refused even with the same value, and the message names the first
        // line, so that no setting silently overrides another.
        if (const auto p = vrstice_.find(kljucIme); p != vrstice_.end())
            return napaka(oblikuj("je ključ %s drugič (prvič v vrstici %d)", k->ime.c_str(), p->second));
        double vrednost = 0;
        if (!k->besede.empty()) {
            bool najdena = false;
            // Words must match exactly, including upper and lower case. The index is what gets
            // stored: kamnina = gypsum becomes 2.
            for (std::size_t i = 0; i < k->besede.size(); ++i)
                if (zapis == k->besede[i]) {
                    vrednost = static_cast<double>(i);
                    najdena = true;
                }
            if (!najdena) {
                std::string besede;
                for (const std::string& b : k->besede) besede += (besede.empty() ? "" : ", ") + b;
                return napaka(oblikuj("ni ene od besed %s za %s", besede.c_str(), k->ime.c_str()));
            }
            vrednosti_[k->ime] = vrednost;
            vrstice_[k->ime] = n;
            // The bounds below are meant for numbers; an index found in the word list needs no
            // such check.
            continue;
        }
        // The separate test for an empty text makes "trajanjeKoraka =" an error whatever
        // celoKoncno makes of it; celoStevilo refuses an empty text by itself.
        const bool dobro = k->celo ? celoStevilo(zapis, vrednost) : celoKoncno(zapis, vrednost) && !zapis.empty();
        if (!dobro)
            return napaka(oblikuj("ni %s za %s", k->celo ? "celega števila" : "končnega števila", k->ime.c_str()));
        // Tested before the range, so a zero or negative value gets the plainer message about its
        // sign.
        if ((k->meja == Meja::NeNegativno && vrednost < 0) || (k->meja == Meja::Pozitivno && !(vrednost > 0)))
            return napaka(oblikuj("ni vrednosti za %s, ki%s", k->ime.c_str(), opisMeje(k->meja)));
        // Both ends of the range are allowed values. The reason, where the table has one, is added
        // in brackets.
        if (vrednost < k->najmanj || vrednost > k->najvec)
            return napaka(oblikuj("ni vrednosti za %s od %g do %g%s", k->ime.c_str(), k->najmanj, k->najvec,
                                  k->zakaj.empty() ? "" : (" (" + k->zakaj + ")").c_str()));
        vrednosti_[k->ime] = vrednost;
        // Recording the line is what marks the key as given, for podano as well as for the check
        // on repeated keys.
        vrstice_[k->ime] = n;
    }
    // The loop ends in the same way at the end of the file and on a read error; only ferror tells
    // them apart, and without it a half-read file would pass as complete.
    if (std::ferror(f.get())) return oblikuj("Datoteke %s ni mogoče brati do konca.", ime.c_str());
    return "";
}

bool preberiNastavitve(Nastavitve& n) {
    std::string napaka = n.preberi(kImeNastavitev);
    if (napaka.empty()) {
        // The rock must come out of its settings whole.
        kamnina::Kamnina k;
        // Resolved here only to refuse a bad combination before the run starts. The result serves
        // the warning below and is then dropped; SkupneNastavitve resolves the rock again for the
        // driver.
        napaka = preberiKamnino(n, k);
        // A step that a user may mean but that the shipped halite model
        // was not made for: the walls of halite retreat fast.
        if (napaka.empty() && k.vrsta == kamnina::Vrsta::halit && n.podano("trajanjeKoraka") &&
            n.stevilo("trajanjeKoraka") > kNajdaljsiKorakHalita)
            std::printf(
                "Opozorilo: trajanjeKoraka = %g s v vrstici %d datoteke %s je za halit daljši od %g s (vzorčni "
                "primeri imajo od 50 do 300 s): stene v enem koraku zrastejo za veliko.\n",
                n.stevilo("trajanjeKoraka"), n.vrstica("trajanjeKoraka"), kImeNastavitev, kNajdaljsiKorakHalita);
    }
    // The environment is changed only after the file and the rock have both been accepted. Child
    // processes inherit it, so this has to happen before the first engine run.
    if (napaka.empty()) {
        // The engine, started through the shell, finds the choices in its
        // environment; its command line stays the original's.
        for (const IzbiraMotorja& i : kIzbireMotorja) {
            // A choice that is off is removed from the environment and not just left alone, so
            // that a variable inherited from the user's shell cannot switch it on against the
            // settings file.
            if (n.celo(i.kljuc) == 1)
                ::setenv(i.spremenljivka, "1", 1);
            else
                ::unsetenv(i.spremenljivka);
        }
        return true;
    }
    std::printf("%s\n", napaka.c_str());
    return false;
}

std::string opisKljucev(const std::vector<Kljuc>& kljuci) {
    std::string s;
    for (const Kljuc& k : kljuci) {
        // The NaN test comes first because the branches after it cast the default to an index or
        // an int. enotaSoli, a word key without a default of its own, therefore shows "(kamnina)".
        const std::string privzeto = std::isnan(k.privzeto) ? std::string("(kamnina)")
                                     : !k.besede.empty()    ? k.besede.at(static_cast<std::size_t>(k.privzeto))
                                     : k.celo               ? oblikuj("%d", static_cast<int>(k.privzeto))
                                                            : oblikuj("%g", k.privzeto);
        s += oblikuj("  %-24s = %-8s  %s\n", k.ime.c_str(), privzeto.c_str(), k.opis.c_str());
    }
    return s;
}

// Counts the steps i from 0 to stKorakov - 1 with i % naKolikoKorakovSeShrani == fazaShranjevanja,
// without looping. With 501 steps, interval 10 and phase 3 the saved steps are 3, 13, ... 493:
// (501 - 1 - 3) / 10 + 1 = 50.
int steviloPosnetkov(int stKorakov, int naKolikoKorakovSeShrani, int fazaShranjevanja) {
    // A remainder is always below the interval, so a phase as large as the interval matches no
    // step; a phase past the last step comes too late. With a phase of 0 or more, this test also
    // returns before an interval of 0 could reach the division.
    if (fazaShranjevanja >= naKolikoKorakovSeShrani || fazaShranjevanja >= stKorakov) return 0;
    return (stKorakov - 1 - fazaShranjevanja) / naKolikoKorakovSeShrani + 1;
}

// Returns 0 or 1 in the manner of an exit status, after printing why. It lets a driver refuse
// settings under which a whole run would keep no snapshot.
int preveriPosnetke(int stKorakov, int naKolikoKorakovSeShrani, int fazaShranjevanja) {
    if (steviloPosnetkov(stKorakov, naKolikoKorakovSeShrani, fazaShranjevanja) >= 1) return 0;
    std::printf(
        "Nastavitve ne dajo nobenega posnetka: fazaShranjevanja %d ni manjša od "
        "naKolikoKorakovSeShrani %d in od stKorakov %d.\n",
        fazaShranjevanja, naKolikoKorakovSeShrani, stKorakov);
    return 1;
}

// ---------------------------------------------------------------- a case's settings for scripts

namespace {

// The shortest text that reads back as the same double ("50", "0.166", "1e-09").
std::string kratko(double x) {
    char b[64];
    // to_chars writes no terminating zero, so the length comes from r.ptr.
    const auto r = std::to_chars(b, b + sizeof b, x);
    return std::string(b, r.ptr);
}

}  // namespace

std::string izpisNastavitev(const Nastavitve& n, const Velikosti* v, const std::string& imeProjekta) {
    std::string s;
    kamnina::Kamnina kamnina;
    // If the rock cannot be resolved, the listing is still made: its keys then show their plain
    // stored values or "-".
    const bool zKamnino = preberiKamnino(n, kamnina).empty();
    for (const Kljuc& k : n.kljuci()) {
        // The rock's keys as its preset and the file make them.
        std::string vrednost = zKamnino ? vrednostKamnine(kamnina, k.ime) : "";
        // True when the file did not set the key and the rock supplied a value other than the
        // table's default. For limestone, a razmerjeVolumnov other than 0.166 is credited to the
        // rock, while a value equal to the default is labelled as default. Word keys are left out
        // of the comparison because their default is an index: for kamnina it would set "halite"
        // against "0".
        const bool izKamnine = n.vrstica(k.ime) == 0 && !vrednost.empty() &&
                               (std::isnan(k.privzeto) || (k.besede.empty() && vrednost != kratko(k.privzeto)));
        if (vrednost.empty()) {
            // Reached by keys that vrednostKamnine does not know, and by the rock's keys when it
            // was not resolved. NaN is tested first, since beseda and celo would cast it.
            if (std::isnan(n.stevilo(k.ime)))
                vrednost = "-";
            else if (!k.besede.empty())
                vrednost = n.beseda(k.ime);
            else
                vrednost = k.celo ? oblikuj("%d", n.celo(k.ime)) : kratko(n.stevilo(k.ime));
        }
        const int vr = n.vrstica(k.ime);
        // The file takes precedence as the source: a key with a line number is credited to that
        // line even if the rock would give the same value.
        const std::string od = vr > 0            ? oblikuj("%s, line %d", kImeNastavitev, vr)
                               : izKamnine       ? oblikuj("kamnina %s", kamnina::ime(kamnina.vrsta))
                               : vrednost == "-" ? std::string("not given")
                                                 : std::string("default");
        s += oblikuj("%s = %s   # %s\n", k.ime.c_str(), vrednost.c_str(), od.c_str());
    }
    // From here on the lines are derived figures in the same form as the settings, so that a
    // script can read both alike. They are not keys, and preberi would refuse them.
    s += oblikuj("posnetkov = %d   # saving steps of the run\n",
                 steviloPosnetkov(n.celo("stKorakov"), n.celo("naKolikoKorakovSeShrani"), n.celo("fazaShranjevanja")));
    // Without sizes these lines are left out instead of being shown as 0, so a folder without a
    // project file differs from one with an empty project.
    if (v) {
        const char* ime = imeProjekta.c_str();
        s += oblikuj("kanalov = %d   # %s\n", v->kanalov, ime);
        s += oblikuj("vozlov = %d   # %s\n", v->vozlov, ime);
        s += oblikuj("krivulj = %d   # %s\n", v->krivulj, ime);
        s += oblikuj("tockKrivulje = %d   # %s\n", v->tockKrivulje, ime);
    }
    return s;
}

std::string nastavitveMape(const std::vector<Kljuc>& kljuci, const std::string& mapa, std::string& izpis) {
    // Cleared first, so that after an error the caller does not find an earlier listing in it.
    izpis.clear();
    Nastavitve n(kljuci);
    // An empty folder name asks for the family's defaults; no file is opened.
    if (mapa.empty()) {
        izpis = izpisNastavitev(n, nullptr, "");
        return "";
    }
    const std::string predpona = mapa.back() == '/' ? mapa : mapa + "/";
    std::string napaka = n.preberi(predpona + kImeNastavitev);
    if (napaka.empty()) {
        kamnina::Kamnina k;
        // Checked here so that a rock the settings do not make is returned as an error;
        // izpisNastavitev alone would pass over it and still produce a listing.
        napaka = preberiKamnino(n, k);
    }
    if (!napaka.empty()) return napaka;
    // The project file's name depends on stFajla, so the settings have to be read before it can be
    // looked for.
    const std::string projekt = imeFajla("primer", n.celo("stFajla"), ".inp");
    // A folder without its project file has settings but no sizes.
    if (const Fajl f = odpri(predpona + projekt, "r"); !f) {
        // Only a file that does not exist counts as a folder without sizes. Other failures, such
        // as missing permission, are reported, since the sizes would otherwise disappear without a
        // word.
        if (errno != ENOENT)
            return oblikuj("Datoteke %s ni mogoče odpreti: %s.", (predpona + projekt).c_str(), std::strerror(errno));
        izpis = izpisNastavitev(n, nullptr, "");
        return "";
    }
    Velikosti v;
    napaka = preberiVelikosti(predpona + projekt, v);
    if (!napaka.empty()) return napaka;
    izpis = izpisNastavitev(n, &v, projekt);
    return "";
}

// ---------------------------------------------------------------- sizes

std::string preberiVelikosti(const std::string& ime, Velikosti& v) {
    // Starts from zero whatever the caller passes in. After an error v may hold partial counts, so
    // the returned message must be checked before v is used.
    v = Velikosti{};
    Fajl f = odpri(ime, "r");
    if (!f) return oblikuj("Datoteke %s ni mogoče odpreti: %s.", ime.c_str(), std::strerror(errno));
    if (std::string nicla = preveriNicle(ime); !nicla.empty()) return nicla;
    // Drug covers the sections that are not counted and also the lines before the first header.
    enum class Razdelek { Drug, Kanali, Prerezi, Vozli, Krivulje } r = Razdelek::Drug;
    std::string vrstica, cela, zadnjaKrivulja;
    std::vector<int> tock;  // points per curve, in order
    int n = 0;
    bool karKaj = true;
    while (karKaj) {
        cela.clear();
        karKaj = false;
        while (beriVrstico(f.get(), vrstica, 4096)) {
            karKaj = true;
            cela += vrstica;
            if (!cela.empty() && cela.back() == '\n') break;
            // A piece shorter than the read and without its line end stopped
            // at a zero byte (fgets goes on to the line end).
            if (vrstica.size() < 4095 && !std::feof(f.get()))
                return oblikuj("Datoteka %s ima v vrstici %d ničelni bajt.", ime.c_str(), n + 1);
        }
        if (!karKaj) break;
        ++n;
        const std::string_view s = obrezi(cela);
        // A header is recognised only with its bracket in the first column, so the untrimmed line
        // is tested.
        if (!cela.empty() && cela[0] == '[') {
            // Anything after the closing bracket is ignored. Without a bracket, find gives npos
            // and npos + 1 wraps to 0, so glava is empty and the section falls to Drug.
            const std::string_view glava = s.substr(0, s.find(']') + 1);
            if (glava == "[CONDUITS]")
                r = Razdelek::Kanali;
            else if (glava == "[XSECTIONS]")
                r = Razdelek::Prerezi;
            else if (glava == "[JUNCTIONS]" || glava == "[OUTFALLS]" || glava == "[STORAGE]" || glava == "[DIVIDERS]")
                r = Razdelek::Vozli;
            else if (glava == "[CURVES]")
                r = Razdelek::Krivulje;
            else
                r = Razdelek::Drug;
            continue;
        }
        // The order matters: when s is not empty, cela has at least one character and cela[0] can
        // be read.
        if (s.empty() || cela[0] == ';') continue;
        switch (r) {
            case Razdelek::Kanali: ++v.kanalov; break;
            case Razdelek::Prerezi: ++v.prerezov; break;
            // Four sections add to the same count: 5 junctions and 1 outfall make 6 nodes.
            case Razdelek::Vozli: ++v.vozlov; break;
            case Razdelek::Krivulje: {
                const std::string ime1(s.substr(0, s.find_first_of(" \t")));
                // A change of name starts a new curve, so the rows of one curve must stand
                // together. Rows named A A A B B B give 3 and 3; the same name appearing again
                // after another would count as a further curve.
                if (tock.empty() || ime1 != zadnjaKrivulja) {
                    tock.push_back(0);
                    zadnjaKrivulja = ime1;
                }
                // Counts rows, which gives the number of points when each row holds one.
                ++tock.back();
                break;
            }
            default: break;
        }
    }
    if (std::ferror(f.get())) return oblikuj("Datoteke %s ni mogoče brati do konca.", ime.c_str());
    // Compares only the numbers of rows and not the names in them.
    if (v.kanalov != v.prerezov)
        return oblikuj("Datoteka %s ima %d kanalov v [CONDUITS] in %d prerezov v [XSECTIONS].", ime.c_str(), v.kanalov,
                       v.prerezov);
    v.krivulj = static_cast<int>(tock.size());
    // The curves must be equally long because Velikosti has a single tockKrivulje for them all.
    // The message counts curves from 1 in file order.
    for (std::size_t i = 0; i < tock.size(); ++i)
        if (tock[i] != tock[0])
            return oblikuj("Datoteka %s ima krivulje različnih dolžin: %d. krivulja ima %d točk, 1. pa %d.",
                           ime.c_str(), static_cast<int>(i) + 1, tock[i], tock[0]);
    // A project without curves is accepted and gives 0 points.
    v.tockKrivulje = tock.empty() ? 0 : tock[0];
    return "";
}

}  // namespace casefiles
