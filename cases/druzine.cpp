/*
 * Writes the input files of generated cave cases (a maze for pipenet, a chain of conduits for
 * profchan, a described network for profnet) and rebuilds a maze case's inflow matrix. The writers
 * check their parameters before they write, then build the geometry in memory, write the project
 * file and the per-step data, and finish with the settings file. A network takes two calls:
 * preberiOpisOmrezja turns the description into a checked OpisOmrezja, which pisiDruzinoOmrezje
 * then numbers and writes. Errors travel as text, and an empty string means success. Files are
 * written one after another, so a failure part way leaves the earlier ones in the folder.
 */
#include "druzine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "izbirakamnine.h"
#include "kamnina.h"
#include "pisanje.h"
#include "projekt.h"
#include "skripte.h"

namespace casegen {

using casefiles::oblikuj;

namespace {

// A value as the settings file and the reader take it back unchanged.
std::string vrednost(double v, bool celo) {
    // The cast drops any fraction, so a whole-number key has to hold a value that fits an int.
    if (celo) return oblikuj("%d", static_cast<int>(v));
    std::string s = oblikuj("%g", v);
    // %g keeps six significant digits and reads well, so it stays when it parses back to the same
    // double: 0.1 gives "0.1". 1234567 would become "1.23457e+06", a different number, so it is
    // written again with 17 digits, which are enough for any double.
    if (std::strtod(s.c_str(), nullptr) != v) s = oblikuj("%.17g", v);
    return s;
}

// A key's value as the file writes it: a word key's word; "(kamnina)" for a
// default that the rock's preset gives.
std::string vrednost(const casefiles::Kljuc& k, double v) {
    // NaN has to be caught first: turned into a word index below, it would be undefined behaviour.
    if (std::isnan(v)) return "(kamnina)";
    // A word key's value is the index of its word; at() throws if the index lies past the list.
    if (!k.besede.empty()) return k.besede.at(static_cast<std::size_t>(v));
    return vrednost(v, k.celo);
}

// Writes the settings under the fixed name kImeNastavitev, the same name pisiMatrikoPrimera reads
// back. Returns "" or the text of the write error.
std::string pisiNastavitve(const std::string& mapa, const std::vector<casefiles::Kljuc>& kljuci,
                           const std::map<std::string, double>& podano, const std::string& glava) {
    const std::string ime = mapa + "/" + casefiles::kImeNastavitev;
    if (!zapisi(ime, besediloNastavitev(kljuci, podano, glava))) return napakaPisanja(ime);
    return "";
}

// The word's index among a key's words.
double indeksBesede(const std::vector<casefiles::Kljuc>& kljuci, const std::string& kljuc, const std::string& beseda) {
    for (const casefiles::Kljuc& k : kljuci)
        if (k.ime == kljuc)
            for (std::size_t i = 0; i < k.besede.size(); ++i)
                if (k.besede[i] == beseda) return static_cast<double>(i);
    // An unknown key or word gives 0, the same as the first word, so the caller cannot tell the
    // two apart and must pass a word from the list.
    return 0;
}

// Collects the values a case sets itself; besediloNastavitev writes these as active lines and the
// remaining keys as commented defaults. The rock goes in as the index of its word, because the map
// holds only doubles.
std::map<std::string, double> osnovneNastavitve(const Tek& t, const std::vector<casefiles::Kljuc>& kljuci, bool cevi) {
    std::map<std::string, double> n = {{"stFajla", t.stFajla},
                                       {"stKorakov", t.stKorakov},
                                       {"naKolikoKorakovSeShrani", t.naKoliko}};
    if (!t.kamnina.empty()) {
        n["kamnina"] = indeksBesede(kljuci, "kamnina", t.kamnina);
        // Years given by the caller win over the rock's default.
        const double leta = t.letNaKorak > 0 ? t.letNaKorak : privzetoLetNaKorak(t.kamnina, cevi);
        // Without a positive step length the key stays out of the map, so the settings show its
        // default instead of a step of 0 s. For limestone with nothing given, 0.2 years are turned
        // into seconds here.
        if (leta > 0) n["trajanjeKoraka"] = leta * kamnina::sekundNaLeto;
    }
    return n;
}

// The head comment's line of what a step stands for.
std::string opisKoraka(const Tek& t, bool cevi) {
    // The same choice as in osnovneNastavitve. The two must change together, or the head comment
    // would name other years than trajanjeKoraka holds.
    const double leta = t.letNaKorak > 0 ? t.letNaKorak : privzetoLetNaKorak(t.kamnina, cevi);
    if (t.kamnina.empty() || !(leta > 0)) return "";
    // The text is appended to a heading that gets its "# " only once, at its start, so this second
    // line brings its own newline and "#". Without them the settings reader would meet it as a
    // setting.
    return oblikuj("\n# Rock %s: a step stands for %g years (trajanjeKoraka in s).", t.kamnina.c_str(), leta);
}

// Like the other checks here, returns "" when all is well and otherwise the message for the user.
std::string preveriTek(const Tek& t) {
    if (t.stFajla < 0 || t.stFajla > 99999999) return "the case number must be a whole number from 0 to 99999999";
    if (t.stKorakov < 1) return "the step count must be at least 1";
    if (t.naKoliko < 1) return "the saving period must be at least 1 step";
    return "";
}

std::string preveriTocke(int tock) {
    if (tock < 2 || tock > 10000) return oblikuj("a profile has 2 to 10000 points, not %d", tock);
    return "";
}

bool jeIme(const std::string& s) {
    if (s.empty() || s.size() > 40) return false;
    // The cast to unsigned char is needed because isalnum is undefined for negative values, which
    // a plain char may hold for bytes above 127.
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) return false;
    return true;
}

// A finite decimal number, the whole text (no 0x, inf or nan).
bool stevilo(const std::string& s, double& v) { return casefiles::celoKoncno(s, v); }

// The ranges of a network description: a place on the Earth in projected
// metres, its height, and a conduit of one cave system.
constexpr double kNajvecKoordinata = 1e8;
constexpr double kNajnizje = -12000, kNajvisje = 9000;
constexpr double kNajdaljsiKanal = 1e6;

}  // namespace

// Years one step stands for when the caller gives none. At the rates below, limestone loses 0.47 *
// 0.2 = 0.094 mm a step and gypsum 85 * 0.002 = 0.17 mm. The second parameter has no effect on the
// result.
double privzetoLetNaKorak(const std::string& kamnina, bool) {
    // A wall at full undersaturation retreats some 0.1 mm a step, as the
    // shipped maze's fastest conduits do: limestone 0.47 mm a year, gypsum
    // about 85 mm a year (its surface rate in series with the boundary layer).
    if (kamnina == "limestone") return 0.2;
    if (kamnina == "gypsum") return 0.002;
    // 0 means "no default" for an unlisted or empty rock; callers test for leta > 0 before they
    // use it.
    return 0;
}

// Goes through kljuci in their order and writes each key once, either as an active line or as a
// commented default. An entry of podano whose name is not in kljuci is passed over without a
// message, so the names must match the program's key list.
std::string besediloNastavitev(const std::vector<casefiles::Kljuc>& kljuci, const std::map<std::string, double>& podano,
                               const std::string& glava) {
    std::string s = "# " + glava + "\n";
    s += "# One \"name = value\" a line; \"#\" starts a comment. A key left out (the\n"
         "# commented lines below) takes the default shown.\n";
    // With a rock, the keys it fills show its preset's values.
    std::optional<kamnina::Kamnina> kam;
    // The rock must be known before the main loop, since its preset changes the defaults shown for
    // other keys, also for those that stand before it in the list.
    for (const casefiles::Kljuc& k : kljuci)
        if (const auto it = podano.find(k.ime); k.ime == "kamnina" && it != podano.end())
            if (const auto v = kamnina::vrstaIzImena(k.besede.at(static_cast<std::size_t>(it->second))))
                kam = kamnina::prednastavitev(*v, casefiles::privzetoDruzine(kljuci));
    for (const casefiles::Kljuc& k : kljuci) {
        auto it = podano.find(k.ime);
        if (it != podano.end()) {
            s += oblikuj("%s = %s\n", k.ime.c_str(), vrednost(k, it->second).c_str());
            continue;
        }
        // An empty text means the preset has nothing for this key, and the key's own default is
        // shown further down.
        std::string privzeto = kam ? casefiles::vrednostKamnine(*kam, k.ime) : "";
        // A value the preset leaves as NaN has no usable default, so the line asks the user for it
        // rather than showing "nan".
        if (privzeto == "nan") privzeto = "(give it)";
        if (privzeto.empty()) privzeto = vrednost(k, k.privzeto);
        s += oblikuj("# %s = %s    %s\n", k.ime.c_str(), privzeto.c_str(), k.opis.c_str());
    }
    return s;
}

// ---------------------------------------------------------------- maze

std::string pisiDruzinoLabirint(const std::string& mapa, const ParametriLabirinta& p, const Tek& tek,
                                const std::string& motor) {
    // Both checks come before narediMrezo, so the grid is built only from parameters that passed
    // and a refused call writes nothing.
    std::string napaka = preveriParametre(p);
    if (napaka.empty()) napaka = preveriTek(tek);
    if (!napaka.empty()) return napaka;
    const Mreza m = narediMrezo(p);
    napaka = pisiLabirint(mapa, m, motor);
    if (!napaka.empty()) return napaka;
    std::vector<double> dotoki;
    // One inflow per node, in the order of the node numbers, which start at 1. pisiMatrikoPrimera
    // later requires the same count of one per node.
    for (int n = 1; n <= static_cast<int>(m.vozli.size()); ++n) dotoki.push_back(napajanje(m, n));
    // Case 7 gives primer100007.dat. The matrix is named by p.stFajla while the settings carry
    // tek.stFajla, so the caller has to set both to the same number.
    napaka = pisiMatriko(mapa + oblikuj("/primer10000%d.dat", p.stFajla), dotoki, tek.stKorakov);
    if (!napaka.empty()) return napaka;
    return pisiNastavitve(mapa, casefiles::kljuciPipenet(), osnovneNastavitve(tek, casefiles::kljuciPipenet(), true),
                          oblikuj("Settings of primer%d, a %d x %d maze for pipenet (casegen maze).", p.stFajla, p.vrst,
                                  p.stolpcev) +
                              opisKoraka(tek, true));
}

// ---------------------------------------------------------------- channel

std::string pisiDruzinoKanal(const std::string& mapa, const ParametriKanala& p, const Tek& tek) {
    std::string napaka = preveriTek(tek);
    if (napaka.empty()) napaka = preveriTocke(p.tock);
    if (!napaka.empty()) return napaka;
    if (p.odsekov < 1 || p.odsekov > 1000) return oblikuj("a channel has 1 to 1000 conduits, not %d", p.odsekov);
    // Written as !(x >= 0) so that NaN, for which every comparison is false, is refused too;
    // isfinite then refuses infinity.
    if (!(p.pretok >= 0) || !(p.poplava >= 0) || !std::isfinite(p.pretok) || !std::isfinite(p.poplava))
        return "the inflows must be numbers not below 0 (L/s)";
    const int N = p.odsekov;
    // A fifth fissures upstream, the rest shared by canyons, keyholes and
    // tubes (15: 3, 4, 4, 4).
    const int razpok = (N + 2) / 5;
    // The remainder is split by rounding up for the first shares. With N = 15: razpok = 17 / 5 =
    // 3, ostalih = 12, meja1 = 3 + 14 / 3 = 7, meja2 = 7 + 13 / 3 = 11, which leaves 4 tubes. With
    // N = 1 there is no fissure and the single conduit is a canyon.
    const int ostalih = N - razpok;
    const int meja1 = razpok + (ostalih + 2) / 3;
    const int meja2 = meja1 + (ostalih + 1) / 3;
    // The conduits share this one generator, so adding, dropping or moving a draw changes the
    // sections drawn after it for the same seed.
    Zreb z(p.seme);
    std::vector<Odsek> odseki;
    for (int i = 0; i < N; ++i) {
        const Druzina d = i < razpok  ? Druzina::razpoka
                          : i < meja1 ? Druzina::kanjon
                          : i < meja2 ? Druzina::kljucavnica
                                      : Druzina::cev;
        // Conduit i joins node i + 1 to node i + 2, which makes a plain chain of N conduits and N
        // + 1 nodes.
        odseki.push_back(odsek(z, i + 1, i + 2, d, p.tock));
    }
    std::vector<double> dno(N + 1, 0.0);
    // The levels are built from the downstream end up: the last node stands at 10 m and each node
    // upstream lies higher by length times slope. A conduit of 100 m at a slope of 0.01 puts its
    // upper node 1 m above the lower one.
    dno[N] = 10.0;
    for (int i = N - 1; i >= 0; --i) dno[i] = dno[i + 1] + odseki[i].dolzina * odseki[i].naklon;
    // Rounding to the millimetre waits until the sums are done, so that the rounding errors do not
    // add up along the chain.
    for (double& d : dno) d = zaokrozi(d, 0.001);
    const int st = tek.stFajla;
    const std::string naslov = oblikuj("primer%d: a channel of %d karst conduits in a row (profchan)", st, N);
    const std::string inp = zOdmiki(projektProfilov(naslov.c_str(), "04:07:30", "00:22:30",
                                                    oblikuj("hotstart%d", st).c_str(), odseki, dno,
                                                    oblikuj("1 FLOW \"\" FLOW 1.0 1.0 %g 1\n", p.pretok)),
                                    p.odmik);
    const std::string imeInp = mapa + oblikuj("/primer%d.inp", st);
    if (!zapisi(imeInp, inp)) return napakaPisanja(imeInp);
    // A flood for 3 steps in every 100.
    std::string dat;
    // One line per step, counted from 0: the flood falls on steps 50 to 52, 150 to 152 and so on.
    // A run of 50 steps or fewer therefore has none.
    for (int i = 0; i < tek.stKorakov; ++i)
        dat += oblikuj("%g\n", i % 100 >= 50 && i % 100 < 53 ? p.poplava : p.pretok);
    const std::string imeDat = mapa + oblikuj("/primer%d.dat", st);
    if (!zapisi(imeDat, dat)) return napakaPisanja(imeDat);
    const std::string imeFilma = mapa + oblikuj("/film%d.p", st);
    if (!zapisi(imeFilma, skriptaFilm(st, N))) return napakaPisanja(imeFilma);
    std::map<std::string, double> podano = osnovneNastavitve(tek, casefiles::kljuciProfchan(), false);
    // The profiles above were drawn with p.tock points, so the settings must state that number and
    // not leave the key at its default.
    podano["tockProfila"] = p.tock;
    napaka = pisiNastavitve(mapa, casefiles::kljuciProfchan(), podano,
                            oblikuj("Settings of primer%d, a channel of %d conduits for profchan (casegen channel).",
                                    st, N) +
                                opisKoraka(tek, false));
    if (!napaka.empty()) return napaka;
    std::printf("primer%d: %d conduits in a row, %d nodes\n%s", st, N, N + 1, opisProfilov(odseki).c_str());
    return "";
}

// ---------------------------------------------------------------- network

std::string preberiOpisOmrezja(const std::string& besedilo, const std::string& ime, OpisOmrezja& o) {
    // Starts from an empty description. After an error o holds whatever was read up to then, so it
    // is to be used only when the result is "".
    o = OpisOmrezja{};
    std::istringstream vhod(besedilo);
    std::string vrstica;
    int st = 0;
    std::map<std::string, int> vozli;  // name -> index
    std::set<std::string> kanali;
    std::vector<std::pair<std::string, int>> dotoki;  // name, line
    // Takes st by reference, so a message names the line being read at that moment; the inflow
    // check at the end relies on this when it sets st back.
    auto napaka = [&](const std::string& kaj) { return oblikuj("%s, line %d: %s", ime.c_str(), st, kaj.c_str()); };
    while (std::getline(vhod, vrstica)) {
        ++st;
        const auto h = vrstica.find('#');
        // A comment may also follow an item on its line, since only the text from "#" on is cut
        // off.
        if (h != std::string::npos) vrstica.erase(h);
        std::istringstream t(vrstica);
        std::vector<std::string> b;
        for (std::string x; t >> x;) b.push_back(x);
        if (b.empty()) continue;
        const std::string& vrsta = b[0];
        if (vrsta == "node" || vrsta == "outfall") {
            if (b.size() != 5) return napaka(vrsta + " needs NAME X Y ELEVATION");
            OpisOmrezja::Vozel v;
            v.ime = b[1];
            v.izliv = vrsta == "outfall";
            if (!jeIme(v.ime)) return napaka("a name is 1 to 40 letters, digits, '_', '-' or '.': " + v.ime);
            if (!stevilo(b[2], v.x) || !stevilo(b[3], v.y) || !stevilo(b[4], v.dno))
                return napaka("X, Y and ELEVATION must be numbers (m)");
            if (std::fabs(v.x) > kNajvecKoordinata || std::fabs(v.y) > kNajvecKoordinata)
                return napaka(oblikuj("X and Y must lie within %g m of 0 (a place on the Earth in metres), not %g %g",
                                      kNajvecKoordinata, v.x, v.y));
            if (v.dno < kNajnizje || v.dno > kNajvisje)
                return napaka(oblikuj("ELEVATION must be from %g to %g m (no place on the Earth lies lower or "
                                      "higher), not %g",
                                      kNajnizje, kNajvisje, v.dno));
            if (vozli.count(v.ime)) return napaka("node " + v.ime + " is given twice");
            // The index is taken before push_back, so it is the place the node is about to get in
            // o.vozli.
            vozli[v.ime] = static_cast<int>(o.vozli.size());
            o.vozli.push_back(v);
        } else if (vrsta == "conduit") {
            if (b.size() != 6 && b.size() != 7) return napaka("conduit needs NAME FROM TO LENGTH FAMILY [ROUGHNESS]");
            OpisOmrezja::Kanal k;
            k.ime = b[1];
            k.od = b[2];
            k.do_ = b[3];
            if (!jeIme(k.ime)) return napaka("a name is 1 to 40 letters, digits, '_', '-' or '.': " + k.ime);
            if (kanali.count(k.ime)) return napaka("conduit " + k.ime + " is given twice");
            // "-" asks for the distance between the nodes and skips both length checks; k.dolzina
            // then keeps its initial value, and a negative one is treated after the loop as "not
            // given".
            if (b[4] != "-" && (!stevilo(b[4], k.dolzina) || k.dolzina <= 0))
                return napaka("LENGTH must be a positive number of metres or \"-\"");
            if (b[4] != "-" && k.dolzina > kNajdaljsiKanal)
                return napaka(oblikuj("LENGTH must be at most %g m (no conduit of a cave is longer), not %g",
                                      kNajdaljsiKanal, k.dolzina));
            if (!druzinaPoImenu(b[5], k.druzina))
                return napaka("unknown section family " + b[5] + " (fissure, canyon, keyhole or tube)");
            if (b.size() == 7 && (!stevilo(b[6], k.hrapavost) || k.hrapavost <= 0))
                return napaka("ROUGHNESS must be a positive number (Manning's n)");
            kanali.insert(k.ime);
            o.kanali.push_back(k);
        } else if (vrsta == "inflow") {
            if (b.size() != 2) return napaka("inflow needs the NAME of a junction");
            // Only noted here with its line number, because the node may be described further down
            // in the file. The ends of conduits are looked up after the loop for the same reason.
            dotoki.push_back({b[1], st});
        } else {
            return napaka("unknown item " + vrsta + " (node, outfall, conduit or inflow)");
        }
    }
    // The whole: nodes that exist, outfalls of one conduit, no loose nodes.
    std::vector<int> stevec(o.vozli.size(), 0);
    for (const auto& k : o.kanali) {
        for (const std::string* n : {&k.od, &k.do_})
            if (!vozli.count(*n))
                return oblikuj("%s: conduit %s joins node %s, which is not given", ime.c_str(), k.ime.c_str(),
                               n->c_str());
        if (k.od == k.do_)
            return oblikuj("%s: conduit %s begins and ends at node %s", ime.c_str(), k.ime.c_str(), k.od.c_str());
        // Indexing vozli with [] would insert a missing name as node 0, so it must stay after the
        // count() check above.
        ++stevec[vozli[k.od]];
        ++stevec[vozli[k.do_]];
        // Only tests that the distance can serve as a length. The length itself stays negative in
        // the description, and pisiDruzinoOmrezje works it out.
        if (k.dolzina < 0) {
            const auto& a = o.vozli[vozli[k.od]];
            const auto& c = o.vozli[vozli[k.do_]];
            const double d = std::hypot(a.x - c.x, a.y - c.y);
            if (d <= 0)
                return oblikuj("%s: conduit %s has no length and its nodes stand at one place", ime.c_str(),
                               k.ime.c_str());
            if (d > kNajdaljsiKanal)
                return oblikuj("%s: conduit %s would be %g m long (its nodes' distance), more than %g m (no conduit "
                               "of a cave is longer)",
                               ime.c_str(), k.ime.c_str(), d, kNajdaljsiKanal);
        }
    }
    int spojev = 0, izlivov = 0;
    for (std::size_t i = 0; i < o.vozli.size(); ++i) {
        const auto& v = o.vozli[i];
        (v.izliv ? izlivov : spojev)++;
        if (stevec[i] == 0) return oblikuj("%s: node %s has no conduit", ime.c_str(), v.ime.c_str());
        if (v.izliv && stevec[i] != 1)
            return oblikuj("%s: outfall %s has %d conduits; an outfall takes one", ime.c_str(), v.ime.c_str(),
                           stevec[i]);
    }
    // Also catches an empty description, for which the loops above have nothing to refuse.
    if (spojev == 0 || izlivov == 0 || o.kanali.empty())
        return oblikuj("%s: a network needs at least one node, one outfall and one conduit", ime.c_str());
    // Naming a node twice does no harm, as it only sets the same flag again.
    for (auto& [n, vr] : dotoki) {
        auto it = vozli.find(n);
        if (it == vozli.end() || o.vozli[it->second].izliv) {
            // Sets the line counter back to where the inflow was given, so that napaka points
            // there and not at the last line of the file.
            st = vr;
            return napaka("the inflow goes into " + n + ", which is not a junction");
        }
        o.vozli[it->second].dotok = true;
    }
    // With no inflow given, the first junction in file order takes it. One surely exists, since a
    // network without junctions was refused above.
    if (dotoki.empty())
        for (auto& v : o.vozli)
            if (!v.izliv) {
                v.dotok = true;
                break;
            }
    return "";
}

// Expects a description that preberiOpisOmrezja accepted. Node names are not checked again: an
// unknown one would get the number 0 and lead to index -1 in poVrsti.
std::string pisiDruzinoOmrezje(const std::string& mapa, const OpisOmrezja& o, const ParametriOmrezja& p,
                               const Tek& tek) {
    std::string napaka = preveriTek(tek);
    if (napaka.empty()) napaka = preveriTocke(p.tock);
    if (!napaka.empty()) return napaka;
    if (!(p.pretok >= 0) || !(p.poplava >= 0) || !std::isfinite(p.pretok) || !std::isfinite(p.poplava))
        return "the inflows must be numbers not below 0 (L/s)";
    // Numbers: junctions first, in the order given, then the outfalls.
    std::map<std::string, int> stevilka;
    // Holds pointers into o.vozli, which are valid because o is not changed here. Number n belongs
    // to poVrsti[n - 1].
    std::vector<const OpisOmrezja::Vozel*> poVrsti;
    // One pass for the junctions and one for the outfalls. Outfall A, then nodes B and C become B
    // = 1, C = 2, A = 3. The salt lines below count on the junctions being 1 to N - izlivov.
    for (bool izliv : {false, true})
        for (const auto& v : o.vozli)
            if (v.izliv == izliv) {
                poVrsti.push_back(&v);
                stevilka[v.ime] = static_cast<int>(poVrsti.size());
            }
    const int N = static_cast<int>(poVrsti.size());
    int izlivov = 0;
    std::vector<double> dno;
    for (const auto* v : poVrsti) {
        dno.push_back(v->dno);
        izlivov += v->izliv;
    }
    Zreb z(p.seme);
    std::vector<Odsek> odseki;
    std::vector<std::pair<std::string, std::string>> imenaOdsekov;
    for (const auto& k : o.kanali) {
        const auto* a = poVrsti[stevilka[k.od] - 1];
        const auto* b = poVrsti[stevilka[k.do_] - 1];
        // The zeros and the empty profile are placeholders, filled in below once the end nodes and
        // the draws are known.
        Odsek s{stevilka[k.od], stevilka[k.do_], 0, 0, 0, k.druzina, {}};
        // A length that was not given becomes the plan distance of the two nodes, rounded to the
        // centimetre; their difference in height does not count.
        s.dolzina = k.dolzina > 0 ? k.dolzina : zaokrozi(std::hypot(a->x - b->x, a->y - b->y), 0.01);
        // The roughness is drawn for every conduit, given or not, so that
        // giving one leaves the others' profiles as they were.
        const double n = zaokrozi(z.enakomerno(0.018, 0.028), 0.0001);
        s.hrapavost = k.hrapavost > 0 ? k.hrapavost : n;
        s.profil = narediProfil(k.druzina, z, p.tock);
        // Positive when the FROM node is the higher one: from 12 m down to 10 m over 100 m gives
        // 0.02.
        s.naklon = (a->dno - b->dno) / s.dolzina;
        // Only a warning; the conduit stays in the network as described and the files are still
        // written.
        if (s.naklon <= 0)
            std::printf(
                "warning: conduit %s runs uphill or level (%s at %g m, %s at %g m); profnet feeds its salt to %s\n",
                k.ime.c_str(), a->ime.c_str(), a->dno, b->ime.c_str(), b->dno, b->ime.c_str());
        odseki.push_back(s);
        imenaOdsekov.push_back({a->ime, b->ime});
    }
    const int st = tek.stFajla;
    std::string dotoki;
    // Water enters only at the nodes marked with dotok, each with the whole base inflow, not a
    // share of it.
    for (int n = 1; n <= N; ++n)
        if (poVrsti[n - 1]->dotok) dotoki += oblikuj("%d FLOW \"\" FLOW 1.0 1.0 %g 1\n", n, p.pretok);
    // Every junction gets a salt line, with or without water, and its baseline is 0.
    for (int n = 1; n <= N - izlivov; ++n) dotoki += oblikuj("%d sol \"\" MASS 1000 1.0 0 1\n", n);
    std::string koordinate = "\n[COORDINATES]\n;;Node X-Coord Y-Coord\n";
    for (int n = 1; n <= N; ++n) koordinate += oblikuj("%d %g %g\n", n, poVrsti[n - 1]->x, poVrsti[n - 1]->y);
    const std::string naslov =
        oblikuj("primer%d: a network of %zu karst conduits and %d nodes, profile growth (profnet)", st, odseki.size(),
                N);
    const std::string inp = zOdmiki(projektProfilov(naslov.c_str(), "08:15:00", "00:45:00",
                                                    oblikuj("hotstart%d", st).c_str(), odseki, dno, dotoki, izlivov,
                                                    koordinate),
                                    p.odmik);
    const std::string imeInp = mapa + oblikuj("/primer%d.inp", st);
    if (!zapisi(imeInp, inp)) return napakaPisanja(imeInp);
    // The steps: the base inflow, a flood for 3 steps in every 50, the walls
    // held still for 5 steps in every 100 (as primer17).
    std::string dat;
    for (int i = 0; i < tek.stKorakov; ++i) {
        // Floods fall on steps 20 to 22 and 70 to 72 of each hundred, the still walls on 70 to 74.
        // So the first flood meets walls that can change and the second meets walls held still.
        // Each line holds the inflow and the 0 or 1 of this switch.
        const bool poplava = i % 50 >= 20 && i % 50 < 23;
        const bool zamrznjeno = i % 100 >= 70 && i % 100 < 75;
        dat += oblikuj("%g %d\n", poplava ? p.poplava : p.pretok, zamrznjeno ? 1 : 0);
    }
    const std::string imeDat = mapa + oblikuj("/primer%d.dat", st);
    if (!zapisi(imeDat, dat)) return napakaPisanja(imeDat);
    // Two scripts from the same data, ograje<N>ser.p with koncna false and ograje<N>.p with it
    // true.
    for (bool koncna : {false, true}) {
        const std::string imeSkripte = mapa + oblikuj(koncna ? "/ograje%d.p" : "/ograje%dser.p", st);
        if (!zapisi(imeSkripte, skriptaOgraje(st, imenaOdsekov, koncna, tek.naKoliko)))
            return napakaPisanja(imeSkripte);
    }
    std::string imena = "# The numbers of the project file and the names of the network description.\n";
    for (int n = 1; n <= N; ++n)
        imena += oblikuj("%s %d %s\n", poVrsti[n - 1]->izliv ? "outfall" : "node", n, poVrsti[n - 1]->ime.c_str());
    // Conduits are numbered in the order of the description, which is also the order in which
    // odseki was filled for the project file, so the numbers match.
    for (std::size_t i = 0; i < o.kanali.size(); ++i)
        imena += oblikuj("conduit %zu %s\n", i + 1, o.kanali[i].ime.c_str());
    if (!zapisi(mapa + "/imena.txt", imena)) return napakaPisanja(mapa + "/imena.txt");
    std::map<std::string, double> podano = osnovneNastavitve(tek, casefiles::kljuciProfnet(), false);
    podano["tockProfila"] = p.tock;
    napaka = pisiNastavitve(
        mapa, casefiles::kljuciProfnet(), podano,
        oblikuj("Settings of primer%d, a network of %zu profiled conduits for profnet (casegen network).", st,
                odseki.size()) +
            opisKoraka(tek, false));
    if (!napaka.empty()) return napaka;
    std::printf("primer%d: %zu conduits, %d nodes (%d outfalls)\n%s", st, odseki.size(), N, izlivov,
                opisProfilov(odseki).c_str());
    return "";
}

// ---------------------------------------------------------------- inflow matrix

std::string pisiMatrikoPrimera(const std::string& mapa) {
    // Works from the folder alone: the settings give the case number and the step count, the
    // project file gives the inflows. It can therefore be run again after either was edited.
    casefiles::Nastavitve n(casefiles::kljuciPipenet());
    std::string napaka = n.preberi(mapa + "/" + casefiles::kImeNastavitev);
    if (!napaka.empty()) return napaka;
    const int st = n.celo("stFajla");
    const std::string imeInp = mapa + oblikuj("/primer%d.inp", st);
    casefiles::Velikosti v;
    napaka = casefiles::preberiVelikosti(imeInp, v);
    if (!napaka.empty()) return napaka;
    std::ifstream f(imeInp, std::ios::binary);
    std::string vrstica, razdelek;
    std::vector<double> dotoki;
    while (std::getline(f, vrstica)) {
        std::istringstream t(vrstica);
        std::vector<std::string> b;
        for (std::string x; t >> x;) b.push_back(x);
        // Blank lines and ";" comments are skipped before b[0] is looked at as a section heading.
        if (b.empty() || b[0][0] == ';') continue;
        if (b[0][0] == '[') {
            razdelek = b[0];
            continue;
        }
        // In an inflow line, field 1 is the constituent and field 6 the baseline, as in: 1 FLOW ""
        // FLOW 1.0 1.0 5 1, where the 5 is taken. Shorter lines are passed over and then show up
        // in the count check below.
        if (razdelek != "[INFLOWS]" || b.size() < 7 || b[1] != "FLOW") continue;
        double d = 0;
        if (!stevilo(b[6], d) || d < 0) return imeInp + ": a FLOW inflow without a baseline of at least 0: " + vrstica;
        dotoki.push_back(d);
    }
    // The matrix has no node names: values are passed on in the order of the lines and only their
    // number is compared, so the FLOW lines must stand in the order of the nodes.
    if (static_cast<int>(dotoki.size()) != v.vozlov)
        return oblikuj("%s has %zu FLOW inflows for %d nodes; pipenet fills one per node", imeInp.c_str(),
                       dotoki.size(), v.vozlov);
    return pisiMatriko(mapa + oblikuj("/primer10000%d.dat", st), dotoki, n.celo("stKorakov"));
}

// Raises the conduits above the node bottoms by odmik, working on the finished project text. Lines
// outside [CONDUITS] and [JUNCTIONS] are copied as they are.
std::string zOdmiki(const std::string& inp, double odmik) {
    if (odmik == 0) return inp;
    std::string izhod, razdelek;
    std::size_t zac = 0;
    while (zac < inp.size()) {
        std::size_t kon = inp.find('\n', zac);
        // The last line may lack its newline; it then runs to the end of the text, and no newline
        // is added to it on output.
        if (kon == std::string::npos) kon = inp.size();
        std::string l = inp.substr(zac, kon - zac);
        zac = kon + 1;
        if (!l.empty() && l[0] == '[') razdelek = l.substr(0, l.find(']') + 1);
        const bool kanal = razdelek == "[CONDUITS]", vozel = razdelek == "[JUNCTIONS]";
        if ((kanal || vozel) && !l.empty() && l[0] != ';' && l[0] != '[') {
            std::vector<std::string> t;
            std::size_t i = 0;
            while (i < l.size()) {
                while (i < l.size() && (l[i] == ' ' || l[i] == '\t')) ++i;
                // Splits at blanks and tabs without regard to quotes, which suffices for fields
                // that hold no spaces.
                const std::size_t j = l.find_first_of(" \t", i);
                if (i < l.size()) t.push_back(l.substr(i, j == std::string::npos ? std::string::npos : j - i));
                i = j == std::string::npos ? l.size() : j;
            }
            // Fields 5 and 6 are the inlet and outlet offsets; both are replaced, not added to.
            if (kanal && t.size() >= 7) t[5] = t[6] = oblikuj("%g", odmik);
            // The junction's maximum depth grows by the same amount, so the room above the raised
            // conduit stays as it was: 3 m with an offset of 0.5 becomes 3.5.
            if (vozel && t.size() >= 3) t[2] = oblikuj("%g", std::strtod(t[2].c_str(), nullptr) + odmik);
            l.clear();
            // Fields are joined again with single spaces; the column alignment is lost, but the
            // order and number of fields stay.
            for (const std::string& x : t) l += (l.empty() ? "" : " ") + x;
        }
        izhod += l;
        if (kon < inp.size()) izhod += "\n";
    }
    return izhod;
}

}  // namespace casegen
