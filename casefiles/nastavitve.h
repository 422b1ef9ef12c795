// A case's own settings and sizes.
//
// Settings: an optional plain-text file in the case folder (kImeNastavitev),
// one "name = value" per line; "#" starts a comment, blank lines are skipped.
// Every key a program knows has a default (the values the shipped cases were
// made with), so a case without the file, or without a key, runs as before.
// A key the case family does not know, a key given twice, a line that is not
// "name = value" or a value that is not a number of the key's kind is an
// error naming the file and the line.
//
// Sizes: the counts of conduits, nodes and curve points are read from the
// case's own project file; a file whose sections disagree is refused.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace casefiles {

// ---------------------------------------------------------------- settings

// The settings file of a case, in the folder the programs run in.
inline constexpr const char* kImeNastavitev = "nastavitve.txt";

// What a key's value must be.
enum class Meja {
    Poljubno,     // any finite number
    NeNegativno,  // >= 0
    Pozitivno,    // > 0
};

struct Kljuc {
    std::string ime;   // the name in the file, the same as in the code
    bool celo;         // a whole number (written without fraction or exponent)
    double privzeto;   // the default (not a number: the rock's preset gives it)
    Meja meja;         // the range of the value
    std::string opis;  // one line for --help and the README
    // A key whose value is one of these words (kept as its index, the default
    // an index too).
    std::vector<std::string> besede = {};
    // The physical range, both ends included, besides meja.
    double najmanj = -1e308, najvec = 1e308;
    // Why the range ends where it does (named in the message).
    std::string zakaj = "";
};

// The rock and its rate law, the same keys in every family (pipenet's alfaEs,
// the surface rate as a velocity, stays pipenet's own).
std::vector<Kljuc> kljuciKamnine();

// The keys of one family of cases (a driver and the viewer of its results).
// Each family's table lives with the family's name in nastavitve.cpp.
const std::vector<Kljuc>& kljuciProfnet();   // profnet and curvedump
const std::vector<Kljuc>& kljuciProfchan();  // profchan and meshreel
const std::vector<Kljuc>& kljuciPipenet();   // pipenet and netreel

class Nastavitve {
public:
    // All keys at their defaults.
    explicit Nastavitve(const std::vector<Kljuc>& kljuci);

    // Reads the settings file `ime`. A missing file leaves every default and
    // is not an error. Returns "" or the message (without a line end) naming
    // the file and the line: "V vrstici N datoteke IME ...: VRSTICA".
    std::string preberi(const std::string& ime);

    // The value of a key of the family (a whole key's value converted to
    // int). A name that is not a key of the family is a programming error
    // and throws std::out_of_range.
    double stevilo(std::string_view ime) const;
    int celo(std::string_view ime) const;

    // True when the file gave the key.
    bool podano(std::string_view ime) const;

    // The word of a word key, given or default.
    const std::string& beseda(std::string_view ime) const;

    // The line of the file that gave the key; 0 for a default.
    int vrstica(std::string_view ime) const;

    const std::vector<Kljuc>& kljuci() const { return *kljuci_; }

private:
    const Kljuc& kljuc(std::string_view ime) const;

    const std::vector<Kljuc>* kljuci_;
    std::map<std::string, double, std::less<>> vrednosti_;
    std::map<std::string, int, std::less<>> vrstice_;  // key -> line that gave it
};

// The settings of every family that are choices of the engine: a key of 0
// or 1 and the environment variable the engine reads (its command line
// stays as it is).
struct IzbiraMotorja {
    const char* kljuc;
    const char* spremenljivka;
};
inline constexpr IzbiraMotorja kIzbireMotorja[] = {
    {"ustaljenoResevanje", "SWMM5_STEADY_SOLVE"},  // the steady solve
    {"zapriSuheRobove", "SWMM5_SHUT_DRY_LIPS"},    // the dry lips beside surcharged junctions shut
};

// Reads the settings of a family from kImeNastavitev in the working folder;
// on an error (in a line, or in the rock they make: preberiKamnino) prints
// the message and a line end and returns false. For every kIzbireMotorja
// sets its variable to 1 in the environment for the engine when the key is
// 1, and clears it when 0.
bool preberiNastavitve(Nastavitve& n);

// The keys every driver has (stFajla, the step count, the saving period and
// phase, the step length, the diffusion constant and the saturation ratio),
// copied into the driver's own case struct under the same names.
template <class Primer>
void vzemiSkupne(const Nastavitve& n, Primer& p) {
    p.stFajla = n.celo("stFajla");
    p.stKorakov = n.celo("stKorakov");
    p.naKolikoKorakovSeShrani = n.celo("naKolikoKorakovSeShrani");
    p.fazaShranjevanja = n.celo("fazaShranjevanja");
    p.trajanjeKoraka = n.stevilo("trajanjeKoraka");
    p.difuzijskaKonstanta = n.stevilo("difuzijskaKonstanta");
    p.razmerjeVolumnov = n.stevilo("razmerjeVolumnov");
}

// The keys of a family as a text for --help: "  name = default   description".
std::string opisKljucev(const std::vector<Kljuc>& kljuci);

// How many steps of a run of stKorakov steps are saving steps, the steps i
// with i % naKolikoKorakovSeShrani == fazaShranjevanja (naKolikoKorakovSeShrani
// above 0, fazaShranjevanja not below 0).
int steviloPosnetkov(int stKorakov, int naKolikoKorakovSeShrani, int fazaShranjevanja);

// 1, with a message, when no step of such a run is a saving step: the
// viewers film the snapshots, and a run that keeps none has nothing to show.
int preveriPosnetke(int stKorakov, int naKolikoKorakovSeShrani, int fazaShranjevanja);

// ---------------------------------------------------------------- sizes

struct Velikosti {
    int kanalov = 0;       // data lines of [CONDUITS]
    int prerezov = 0;      // data lines of [XSECTIONS]
    int vozlov = 0;        // data lines of [JUNCTIONS], [OUTFALLS], [STORAGE] and [DIVIDERS]
    int krivulj = 0;       // curves of [CURVES], in the order they first appear
    int tockKrivulje = 0;  // points of every curve (0 without curves)
};

// Counts the sections of the project file `ime`. A data line is one that
// does not begin with ';' and holds a token. Returns "" or the message
// (without a line end) when the file cannot be read, [CONDUITS] and
// [XSECTIONS] differ in their counts, or two curves differ in their points.
std::string preberiVelikosti(const std::string& ime, Velikosti& v);

// ---------------------------------------------------------------- a case's settings for scripts

// What the scripts around the drivers read of a case: every key of the
// family with the value in effect, then the sizes of its project file.
// One "name = value" line each, the value a number (whole keys as integers,
// the others in the shortest form that reads back as the same double), and
// after it a comment that tells where the value comes from:
//
//   stFajla = 31   # nastavitve.txt, line 2
//   trajanjeKoraka = 50   # default
//   posnetkov = 21   # saving steps of the run
//   kanalov = 32   # primer31.inp
//
// posnetkov is steviloPosnetkov of the run; kanalov, vozlov, krivulj and
// tockKrivulje are Velikosti (without the project file they are left out).
// A shell reads it with `while read -r ime je vrednost ostalo`.
std::string izpisNastavitev(const Nastavitve& n, const Velikosti* v, const std::string& imeProjekta);

// The settings of the case in folder `mapa`: its kImeNastavitev (the
// defaults without it) and the sizes of its project file primer<stFajla>.inp
// when the folder holds one. With an empty `mapa` the defaults alone.
// Returns "" with the lines in `izpis`, or the message (without a line end)
// of the settings reader or of the size reader, which name the file (and
// the line).
std::string nastavitveMape(const std::vector<Kljuc>& kljuci, const std::string& mapa, std::string& izpis);

}  // namespace casefiles
