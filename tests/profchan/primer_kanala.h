// The single-channel case of the tests: 15 conduits, each with its own
// 200-point curve, two inflow lines, a title line with a "%".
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

    Kanal() {
        for (int c = 0; c < 15; ++c) {
            krivulje.push_back(primeri::krivulja(std::string("K").append(std::to_string(c + 1)), [c](int k) {
                return k < 2 ? 0.0 : 0.3 + 0.01 * c + 0.002 * k + 0.03 * std::sin(k / (5.0 + c));
            }));
            povezave.push_back({0.8 + 0.05 * c, c == 4 ? 0 : 0.3 + 0.01 * c, 0.4 + 0.05 * c});
        }
        povezave[7].pretok = -0.9;  // a reversed flow counts with its size
    }

    // The project file, or with `nove` given the file the step must write.
    std::string projekt(const std::vector<std::vector<double>>* nove = nullptr, double dotok = 0) const {
        std::string s = "[TITLE]\nKanal s 100% vode\n\n[OPTIONS]\nFLOW_UNITS  CMS\n\n";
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
                for (int i = 0; i < 200; ++i)
                    s += krivulje[c].ime + "\t" + (i == 0 ? "Shape\t" : "") + lg(i / 200.0) + "\t" + lg((*nove)[c][i]) +
                         "\n";
            }
            s += "\n";
        }
        return s + "[REPORT]\nLINKS ALL\n";
    }

    std::string porocilo() const { return primeri::porocilo({"0"}, povezave); }
};

}  // namespace primeri
