// The step cycle that all three drivers run. A driver reads its case (its
// settings, the sizes of its project file, its inflow series, its working
// arrays), then hands the cycle what is its own: its update step, what it
// keeps on a saving step, its ending, how it prints the step number and a
// failure, and its exit statuses. The cycle runs the steps: the engine on the
// project file, the update step, the step number, and on a saving step the
// driver's snapshots or frame; after the last step the driver's ending.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "izbirakamnine.h"
#include "kamnina.h"
#include "nastavitve.h"

namespace casefiles {

// ---------------------------------------------------------------- the case

// The keys every driver has, as fields of a case struct: a driver's Primer
// builds on them. Taken from the family's settings `n` (vzemiSkupne), so
// that the defaults are those of the key table. The cycle runs on the first
// four.
struct SkupneNastavitve {
    // The rock's D and c_eq in place of the keys' own (the same values with
    // the shipped halite); a rock the settings do not make (preberiNastavitve
    // refuses it) stands as halite.
    explicit SkupneNastavitve(const Nastavitve& n) {
        vzemiSkupne(n, *this);
        if (!preberiKamnino(n, kamnina).empty())
            kamnina = kamnina::prednastavitev(kamnina::Vrsta::halit, privzetoDruzine(n));
        difuzijskaKonstanta = kamnina.difuzijskaKonstanta;
        razmerjeVolumnov = kamnina.razmerjeVolumnov;
        casKoraka = trajanjeKoraka;
        zacetniKorak = n.celo("zacetniKorak");
        casovnaMejaMotorja = n.stevilo("casovnaMejaMotorja");
        ustaljenoResevanje = n.celo("ustaljenoResevanje") != 0;
        zapriSuheRobove = n.celo("zapriSuheRobove") != 0;
    }

    int stFajla;                  // number in the file names: primer<stFajla>.inp, ...
    int stKorakov;                // steps (engine runs), numbered 0 to stKorakov - 1
    int naKolikoKorakovSeShrani;  // the saving steps are the steps i with
    int fazaShranjevanja;         //   i % naKolikoKorakovSeShrani == fazaShranjevanja
    double trajanjeKoraka;        // the time one step stands for
    double difuzijskaKonstanta;   // diffusion constant of the dissolved salt
    double razmerjeVolumnov;      // saturation concentration
    kamnina::Kamnina kamnina;     // the rock and its rate law
    // The time the walls' growth of one step stands for (s): trajanjeKoraka,
    // times a driver's growth factor (pipenet's razmerjeCasov).
    double casKoraka;
    // The first step of this run: 0, or the step a resumed run goes on with
    // (the step journal names it, kImeDnevnika).
    int zacetniKorak;
    // The time limit of one engine run (s); 0: automatic (casovnaMeja).
    double casovnaMejaMotorja;
    // The engine solves each step's steady state directly (preberiNastavitve
    // passes it on as SWMM5_STEADY_SOLVE).
    bool ustaljenoResevanje;
    // The engine shuts the dry lips beside surcharged junctions (passed on as
    // SWMM5_SHUT_DRY_LIPS).
    bool zapriSuheRobove;

    bool jeKorakShranjevanja(int korak) const { return korak % naKolikoKorakovSeShrani == fazaShranjevanja; }
};

// The files of a case, every name "%s%d%s" of a stem, the case number and a
// suffix.
struct FajliPrimera {
    std::string originput;     // primer<N>.inp: the project file, the engine's input, replaced by every update step
    std::string SWMMinput;     // primer<N>vmes.inp: the update step's new project file
    std::string SWMMreport;    // primer<N>.rpt: the engine's report
    std::string SWMMoutput;    // primer<N>.out: the engine's output file
    std::string pretokiInput;  // <osnovaPretokov><N>.dat: the inflow series
};

// The file names of case stFajla; the inflow series has its own stem
// (pipenet's matrix is primer10000<N>.dat).
FajliPrimera fajliPrimera(int stFajla, std::string_view osnovaPretokov = "primer");

// The start of a driver's run, before it reads its inflow series: from here
// on a write past the file-size limit fails with a message instead of killing
// the program (brezSignalaVelikosti). The case's file names.
FajliPrimera zacniTek(int stFajla, std::string_view osnovaPretokov = "primer");

// ---------------------------------------------------------------- the steps

// Exit status of a driver stopped by SIGTERM or SIGINT at a step boundary:
// its journal names the step to go on with.
inline constexpr int kStatusUstavljen = 75;

// The step journal, kept when the working folder has one at the start (./run
// makes it empty; without it a run writes nothing more than its steps' files
// and a signal ends it at once), rewritten whole at every step boundary, in
// the way of the settings file:
//
//   naslednjiKorak = K     the step the run goes on with (stKorakov: all done)
//   stanje = P             the copies of the state before step K end in .stanjeP
//   datoteka = NAME        one line per file of that state
//
// Before the journal names step K, every file the steps carry from one to
// the next (the project file, the hot start files of its [FILES], a driver's
// own: Koraki::stanje) is copied whole to NAME.stanjeP, P = K % 2, so that
// the copies of step K - 1 stay until the journal names K.
inline constexpr const char* kImeDnevnika = "dnevnikKorakov.txt";

struct Dnevnik {
    int naslednjiKorak = 0;
    int stanje = 0;
    std::vector<std::string> datoteke;
};

// The journal `ime`; "" when read, else why not.
std::string preberiDnevnik(const std::string& ime, Dnevnik& d);

// The hot start files the project file `inp` names in [FILES] (USE HOTSTART
// and SAVE HOTSTART), each once, in file order.
std::vector<std::string> hotstartDatoteke(const std::string& inp);

// The hot start files that the project file `inp` has the engine write
// (SAVE HOTSTART), each once, in file order.
std::vector<std::string> shranjeniHotstarti(const std::string& inp);

// The engine's time limit (s) for the next run: `nastavitev` when above 0;
// otherwise automatic: kPrvaMejaMotorja while fewer than kMerjenihTekov runs
// of this process have been timed (`prviCasi`, seconds, in order), then
// kMnogokratnikMeje times the slowest of the first kMerjenihTekov, at least
// kNajmanjsaMejaMotorja.
inline constexpr double kPrvaMejaMotorja = 1800;
inline constexpr double kNajmanjsaMejaMotorja = 120;
inline constexpr double kMnogokratnikMeje = 50;
inline constexpr int kMerjenihTekov = 3;
double casovnaMeja(double nastavitev, const std::vector<double>& prviCasi);

// The lock of a run folder: the file kImeZaklepa in the working folder,
// locked (flock) for the whole run and removed at its end, so that a second
// driver in the same folder refuses to start instead of mixing its steps
// with the first one's. A run that is killed leaves the file, unlocked.
inline constexpr const char* kImeZaklepa = ".driver.lock";

class Zaklep {
public:
    // Takes the lock of the working folder; "" or why not (the folder named).
    std::string zakleni();
    // Removes the file and lets the lock go.
    ~Zaklep();

    Zaklep() = default;
    Zaklep(const Zaklep&) = delete;
    Zaklep& operator=(const Zaklep&) = delete;

private:
    int fd_ = -1;
};

// Asks the cycle to stop at the next step boundary (what SIGTERM and SIGINT
// do once pozeniKorake runs).
void zahtevajUstavitev();

// What makes one driver's steps its own.
struct Koraki {
    // The update step of step i: the project file for the next engine run.
    // 0, or not 0 after it has printed why.
    std::function<int(int i)> posodobitev;
    // What a saving step i keeps (snapshots, a frame): 0 or the exit status.
    std::function<int(int i)> shranjevanje;
    // After the last step (the viewer, the film): 0 or the exit status.
    std::function<int()> konec;

    const char* izpisKoraka;  // printf format of the step number, printed after every update step
    const char* izpisNapake;  // printf format of a failure message of the cycle's own (the engine's, a copy's)
    int statusMotorja;        // exit status when the engine run fails
    int statusPosodobitve;    // exit status when the update step fails
    // Files besides the project file and the engine's hot start files that
    // the next step reads as this one left them (pipenet's hitrosti file).
    std::vector<std::string> stanje = {};
    // Exit status of a run stopped at a step boundary by SIGTERM or SIGINT.
    int statusUstavitve = kStatusUstavljen;
    // Exit status when another driver runs in the folder (Zaklep).
    int statusZaklepa = 1;
};

// The steps 0 to s.stKorakov - 1, each: the engine on f.originput
// (pozeniSWMM, klicSWMM, under the time limit casovnaMeja; a run that leaves
// a SAVE HOTSTART file of the project file as it was fails), the update step, the step number (when the rock
// counts time in years, with "  t = T a" after it: the years at the end of
// the step, (i + 1) casKoraka), and on a saving
// step what the driver keeps; then the driver's ending. The first failure
// ends the run with its status, after the engine's message in the driver's
// layout; 0, or what the ending returns, after the last step.
//
// The steps begin with s.zacetniKorak: above 0, the state before that step is
// first put back from the copies the journal names (a run that was killed goes
// on exactly as if it had not been). At every step boundary the state is
// kept and the journal written; after SIGTERM or SIGINT the run ends at the
// next boundary with k.statusUstavitve; the run holds the folder's Zaklep
// (without it: k.statusZaklepa); when the engine, the update step or
// the saving step fails after the signal (it reached their programs too),
// at the boundary before that step.
int pozeniKorake(const SkupneNastavitve& s, const FajliPrimera& f, const Koraki& k);

// One copy and the status of its failure.
struct Kopija {
    std::string izvor, cilj;
    int status;
};

// The copies in order, each one whole or absent (zamenjajSKopijo): the
// snapshots of a saving step, the new project file put in place. At the
// first that fails, its message is printed with the format izpisNapake and
// its status returned; 0 when all are made.
int narediKopije(const std::vector<Kopija>& kopije, const char* izpisNapake);

}  // namespace casefiles
