// The single-channel case of the tests: 15 conduits, each with its own
// 200-point curve and its lines in [CONDUITS] and [XSECTIONS], two inflow
// lines, a title line with a "%".
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "primeri.h"

namespace primeri {

inline std::string lg(double v) { return oblikuj("%lg", v); }

struct Kanal {
    std::vector<Krivulja> krivulje;
    std::vector<Povezava> povezave;
    int kanalov;  // conduits in [CONDUITS] and [XSECTIONS]

    // `odsekov` conduits with curves of `tock` points (the shape of a 200-point
    // curve squeezed into them).
    explicit Kanal(int odsekov = 15, int tock = 200) : kanalov(odsekov) {
        const double korak = 200.0 / tock;
        for (int c = 0; c < odsekov; ++c) {
            krivulje.push_back(primeri::krivulja(
                std::string("K").append(std::to_string(c + 1)),
                [c, korak](int i) {
                    const double k = i * korak;
                    return i < 2 ? 0.0 : 0.3 + 0.01 * c + 0.002 * k + 0.03 * std::sin(k / (5.0 + c));
                },
                tock));
            povezave.push_back({0.8 + 0.05 * c, c == 4 ? 0 : 0.3 + 0.01 * c, 0.4 + 0.05 * c});
        }
        if (odsekov > 7) povezave[7].pretok = -0.9;  // a reversed flow counts with its size
    }

    // The project file, or with `nove` given the file the step must write.
    std::string projekt(const std::vector<std::vector<double>>* nove = nullptr, double dotok = 0) const {
        std::string s = "[TITLE]\nKanal s 100% vode\n\n[OPTIONS]\nFLOW_UNITS  CMS\n\n" + kanali();
        s += "[INFLOWS]\n;;Node Constituent Series Type Mfactor Sfactor Baseline Pattern\n";
        if (!nove) {
            s += "N1  FLOW  TS1  FLOW  1.0  1.0  0.0  0\n;drugi\nN9  FLOW  \"\"  FLOW  2.0  1.0  12.5  3\n";
        } else {
            s += "N1\tFLOW\tTS1\tFLOW\t1\t1\t" + lg(dotok) + "\t0\n;drugi\nN9\tFLOW\t\"\"\tFLOW\t2\t1\t" + lg(dotok) +
                 "\t3\n";
        }
        s += "\n";
        if (!nove) {
            s += primeri::razdelekKrivulj(krivulje, true);
        } else {
            s += "[CURVES]\n;;Name           Type       X-Value    Y-Value\n";
            for (std::size_t c = 0; c < krivulje.size(); ++c) {
                if (c > 0) s += c % 2 == 0 ? ";naslednja krivulja\n" : "\n";
                const int tock = krivulje[c].visina;
                for (int i = 0; i < tock; ++i)
                    s += krivulje[c].ime + "\t" + (i == 0 ? "Shape\t" : "") + lg(i / double(tock)) + "\t" +
                         lg((*nove)[c][i]) + "\n";
            }
            s += "\n";
        }
        return s + "[REPORT]\nLINKS ALL\n";
    }

    // [CONDUITS] and [XSECTIONS] of `kanalov` conduits, conduit k from node k
    // to k + 1 with curve Kk.
    std::string kanali() const {
        std::string s = "[CONDUITS]\n;;Name From To Length Roughness InOffset OutOffset\n";
        for (int k = 1; k <= kanalov; ++k)
            s += std::to_string(k) + "  " + std::to_string(k) + "  " + std::to_string(k + 1) + "  100  0.02  0  0\n";
        s += "\n[XSECTIONS]\n";
        for (int k = 1; k <= kanalov; ++k) s += std::to_string(k) + "  CUSTOM  2  K" + std::to_string(k) + "\n";
        return s + "\n";
    }

    std::string porocilo() const { return primeri::porocilo({"0"}, povezave); }
};

}  // namespace primeri
