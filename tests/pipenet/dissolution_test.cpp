// Pipe dissolution and incision: the worked example and the edge cases.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "casefiles.h"
#include "pipenet.h"

namespace {

using casefiles::oblikuj;

const double kDifuzija = 1.5e-9;
// The concentration at which dissolution stops: water that enters with this much or more dissolves
// nothing.
const double kNasicenje = 0.166;
const double kTrajanje = 300;
// Against a diffusion coefficient of about 7.8e-5 this is so large that it hardly changes the
// combined one.
const double kAlfaEs = 1.0;

// The network walk on arrays given one by one: they are copied into the
// conduits' and nodes' arrays (the counts and constants into the case), and
// the results back.
int presek(std::vector<double>& aVrez, std::vector<double>& aRast, std::vector<double>& aSol,
           const std::vector<double>& aQ, const std::vector<double>& aV, const std::vector<double>& aGlobine,
           const std::vector<double>& aSirine, const std::vector<double>& aKonc, const std::vector<double>& aDolzine,
           const std::vector<int>& aSmer, const std::vector<int>& aOutleti, int steviloVozlov, int steviloLinkov,
           double difuzija, double nasicenje, double trajanje, double alfaEs) {
    pipenet::Primer p;
    p.steviloVozlov = steviloVozlov;
    p.steviloLinkov = steviloLinkov;
    p.difuzijskaKonstanta = difuzija;
    p.razmerjeVolumnov = nasicenje;
    p.trajanjeKoraka = trajanje;
    p.alfaEs = alfaEs;
    pipenet::Kanali k(steviloLinkov);
    pipenet::Vozli v(steviloVozlov);
    // These assignments replace the arrays made by the constructors, sizes included, so the
    // vectors given must fit the two counts: aOutleti needs two entries per conduit.
    k.aVrez = aVrez;
    k.aHitrostiRasti = aRast;
    k.aPretokiLinkov = aQ;
    k.aBrzine = aV;
    k.aGlobine = aGlobine;
    k.aSirine = aSirine;
    k.aDolzinaOdseka = aDolzine;
    k.aSmeriToka = aSmer;
    k.aImeOutleta = aOutleti;
    v.aStopljeniVolumen = aKonc;
    v.aFiktivniDotokSoli = aSol;
    const int r = pipenet::poskrbiZaPresek(k, v, p);
    // The results are copied back even when the walk fails; the caller has to look at the status
    // first.
    aVrez = k.aVrez;
    aRast = k.aHitrostiRasti;
    aSol = v.aFiktivniDotokSoli;
    return r;
}

// Three significant digits, as a text: 7.62e-04.
std::string tri(double x) { return oblikuj("%.2e", x); }

TEST(PipeDissolution, WorkedExampleToThreeDigits) {
    // Diameter 0.5, length 100, half full, flow 0.01, velocity 0.5, water
    // entering with concentration 0.
    const double Q = 0.01, v = 0.5;
    // The exponents are 1/12 and 13/12. For these inputs that is 0.681 * 1.329e-5 / 0.472 =
    // 1.92e-5.
    const double Blayer = std::pow(Q, 0.08333333333333333) * 1.3290734824281149e-05 / std::pow(v, 1.0833333333333333);
    EXPECT_EQ(tri(Blayer), "1.92e-05");
    const double alfaDe = kDifuzija / Blayer;
    EXPECT_EQ(tri(alfaDe * kAlfaEs / (alfaDe + kAlfaEs)), "7.82e-05");

    // The -1 would show up if one of the results were not written.
    double vrez = -1, rast = -1, pravo = -1;
    ASSERT_EQ(pipenet::pogruntejTopljenjeCevi(vrez, rast, pravo, 0.25, Blayer, kDifuzija, 0.5, kNasicenje, 0, 100,
                                              kTrajanje, Q, kAlfaEs),
              0);
    // The rise agrees with 0.166 * (1 - exp(-7.82e-5 * 0.785 * 100 / 0.01)) = 0.0762, where 0.785
    // is the wetted half of the circumference.
    EXPECT_EQ(tri(pravo / Q), "7.62e-02");  // concentration rise
    EXPECT_EQ(tri(pravo), "7.62e-04");
    // This fits the salt of one step spread over the wetted wall: 7.62e-4 * 300 / (0.785 * 100) =
    // 2.91e-3.
    EXPECT_EQ(tri(rast), "2.91e-03");
    EXPECT_EQ(tri(vrez), "2.91e-03");

    // The same conduit through the network walk: node 1 upstream, node 2 gets the salt.
    std::vector<double> aVrez(1), aRast(1), aSol(2, 99);
    const std::vector<double> aQ{Q}, aV{v}, aGlobine{0.25}, aSirine{0.5}, aKonc{0, 0}, aDolzine{100};
    const std::vector<int> aSmer{0}, aOutleti{2, 1};
    ASSERT_EQ(presek(aVrez, aRast, aSol, aQ, aV, aGlobine, aSirine, aKonc, aDolzine, aSmer, aOutleti, 2, 1, kDifuzija,
                     kNasicenje, kTrajanje, kAlfaEs),
              0);
    // Exact equality, so the walk has to form the boundary layer from flow and velocity just as it
    // is done above.
    EXPECT_EQ(aRast[0], rast);
    EXPECT_EQ(aVrez[0], vrez);
    EXPECT_EQ(aSol[0], 0);
    // The node's inflow is 1000 times the value that the single conduit gave, 7.62e-04.
    EXPECT_EQ(tri(aSol[1]), "7.62e-01");
}

// One network case: conduits with their inputs, node concentrations, and what
// the results must show.
struct Cevi {
    // One entry per conduit, all in the same order; only outleti has two. With n conduits, conduit
    // i has its To node at i and its From node at n + i, so {3, 3, 1, 2} means 1 -> 3 and 2 -> 3.
    std::vector<double> Q, v, globina, premer, dolzina;
    std::vector<int> smer;
    std::vector<int> outleti;  // To nodes, then From nodes
};
// vrez and rast have one value per conduit, sol one per node.
struct Izid {
    std::vector<double> vrez, rast, sol;
};
struct RobniPrimer {
    const char* ime;
    Cevi cevi;
    std::vector<double> koncentracije;
    std::function<void(const Izid&)> preveri;
};

Izid izracunaj(const Cevi& c, const std::vector<double>& konc) {
    const int n = static_cast<int>(c.Q.size());
    // Every result starts at -7, so an element that the walk leaves untouched fails the checks for
    // 0 and for more than 0.
    Izid r{std::vector<double>(c.Q.size(), -7), std::vector<double>(c.Q.size(), -7),
           std::vector<double>(konc.size(), -7)};
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this function
    // has a result.
    EXPECT_EQ(presek(r.vrez, r.rast, r.sol, c.Q, c.v, c.globina, c.premer, konc, c.dolzina, c.smer, c.outleti,
                     static_cast<int>(konc.size()), n, kDifuzija, kNasicenje, kTrajanje, kAlfaEs),
              0);
    return r;
}

void nicNiRaztopljeno(const Izid& r) {
    for (double x : r.rast) EXPECT_EQ(x, 0);
    for (double x : r.vrez) EXPECT_EQ(x, 0);  // a number, never nan
    for (double x : r.sol) EXPECT_EQ(x, 0);
}

// A single conduit 1 -> 2 of diameter 0.5 and length 100.
Cevi ena(double Q, double v, double globina, int smer = 0) {
    return {{Q}, {v}, {globina}, {0.5}, {100}, {smer}, {2, 1}};
}

TEST(PipeDissolution, EdgeCases) {
    // The first five rows each take away one condition of dissolving. Velocity 0 would divide by
    // zero in the layer formula, and an inflow of 0.3 lies above 0.166, where the difference turns
    // negative; both must still give plain zeros.
    const std::vector<RobniPrimer> primeri = {
        {"velocity 0 (counts as reversed)", ena(0.01, 0, 0.25, 1), {0, 0}, nicNiRaztopljeno},
        {"flow 0", ena(0, 0.5, 0.25), {0, 0}, nicNiRaztopljeno},
        {"depth 0", ena(0.01, 0.5, 0), {0, 0}, nicNiRaztopljeno},
        {"inflow at saturation", ena(0.01, 0.5, 0.25), {0.166, 0}, nicNiRaztopljeno},
        {"inflow above saturation", ena(0.01, 0.5, 0.25), {0.3, 0}, nicNiRaztopljeno},
        {"full pipe: incision is half the growth",
         ena(0.01, 0.5, 0.6),
         {0, 0},
         [](const Izid& r) {
             // Needed beside the ratio, which 0 and 0 would satisfy as well.
             EXPECT_GT(r.rast[0], 0);
             EXPECT_DOUBLE_EQ(r.vrez[0], r.rast[0] / 2);
         }},
        {"pipe exactly full",
         ena(0.01, 0.5, 0.5),
         {0, 0},
         [](const Izid& r) {
             // A depth equal to the diameter already counts as full.
             EXPECT_GT(r.rast[0], 0);
             EXPECT_DOUBLE_EQ(r.vrez[0], r.rast[0] / 2);
         }},
        {"half full: incision equals growth",
         ena(0.01, 0.5, 0.25),
         {0, 0},
         [](const Izid& r) {
             EXPECT_GT(r.rast[0], 0);
             EXPECT_DOUBLE_EQ(r.vrez[0], r.rast[0]);
             EXPECT_EQ(r.sol[0], 0);
             EXPECT_GT(r.sol[1], 0);
         }},
        {"two conduits into node 3, none into nodes 1 and 2",
         {{0.01, 0.02}, {0.5, 0.3}, {0.25, 0.1}, {0.5, 0.4}, {100, 60}, {0, 0}, {3, 3, 1, 2}},
         {0, 0.05, 0},
         [](const Izid& r) {
             // Each conduit is computed alone as well. The second starts at node 2, hence the 0.05
             // upstream in its own run.
             const Izid a = izracunaj(ena(0.01, 0.5, 0.25), {0, 0});
             const Izid b = izracunaj({{0.02}, {0.3}, {0.1}, {0.4}, {60}, {0}, {2, 1}}, {0.05, 0});
             EXPECT_EQ(r.sol[0], 0);
             EXPECT_EQ(r.sol[1], 0);
             // The sum may differ in its last bits from the order of adding, while the growth of
             // each conduit below must match exactly.
             EXPECT_DOUBLE_EQ(r.sol[2], a.sol[1] + b.sol[1]);
             EXPECT_EQ(r.rast[0], a.rast[0]);
             EXPECT_EQ(r.rast[1], b.rast[0]);
         }},
        {"reversed flow reads the To node and feeds the From node",
         ena(0.01, 0.5, 0.25, 1),
         {0.2, 0},  // From node saturated, To node fresh
         [](const Izid& r) {
             // The mirrored case: fresh water upstream and 0.2 downstream. If the walk read the
             // From node in the reversed case, it would find 0.2, above saturation, and nothing
             // would grow.
             const Izid naprej = izracunaj(ena(0.01, 0.5, 0.25), {0, 0.2});
             EXPECT_GT(r.rast[0], 0);
             EXPECT_EQ(r.rast[0], naprej.rast[0]);
             EXPECT_EQ(r.sol[0], naprej.sol[1]);
             EXPECT_EQ(r.sol[1], 0);
         }},
    };
    for (const auto& p : primeri) {
        SCOPED_TRACE(p.ime);
        p.preveri(izracunaj(p.cevi, p.koncentracije));
    }
}

TEST(PipeDissolution, ConduitNamingAMissingNodeFailsTheStep) {
    std::vector<double> aVrez(1), aRast(1), aSol(2);
    const std::vector<double> aQ{0.01}, aV{0.5}, aGlobine{0.25}, aSirine{0.5}, aKonc{0, 0}, aDolzine{100};
    // Nodes count from 1, so with two nodes both 3 and 0 are missing; the first pair has the bad
    // To node, the second the bad From node.
    for (const std::vector<int>& outleti : {std::vector<int>{3, 1}, std::vector<int>{2, 0}}) {
        // Capturing starts anew in each round and must be ended by GetCapturedStdout, as
        // googletest allows only one capture of the output at a time.
        testing::internal::CaptureStdout();
        EXPECT_EQ(presek(aVrez, aRast, aSol, aQ, aV, aGlobine, aSirine, aKonc, aDolzine, std::vector<int>{0}, outleti,
                         2, 1, kDifuzija, kNasicenje, kTrajanje, kAlfaEs),
                  1);
        EXPECT_NE(testing::internal::GetCapturedStdout().find("Povezava 1 "), std::string::npos);
    }
}

}  // namespace
