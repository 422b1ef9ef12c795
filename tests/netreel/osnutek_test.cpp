// The template writer (osnutek::Pisec): every line that netreel rewrites in
// its place, for the drawing of any network and for casegen's mazes.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "osnutek.h"

namespace {

// A final newline adds no empty line at the end, while empty lines inside the text are kept, so
// the size of the result is the number of lines written.
std::vector<std::string> vrsticeOd(const std::string& s) {
    std::vector<std::string> v;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
}

// The smallest template of n conduits and m nodes: the free lines of each
// stretch before its rewritten lines, one rewritten line per element.
// `pokvari` may change the writing at one of its steps (0 = none).
std::string najmanjsi(std::size_t n, std::size_t m, const std::function<void(osnutek::Pisec&, int)>& pokvari = nullptr,
                      std::size_t najvecZnakov = 0) {
    osnutek::Pisec p(n, m, najvecZnakov, true);
    int korak = 0;
    // Steps count from 1, and only when pokvari is given. With n = 3 and m = 2, steps 1 to 3 fall
    // in stretch 1, 4 to 6 in stretch 2, 7 and 8 in stretch 3, 9 and 10 in stretch 4, and step 11
    // comes after the last line.
    auto naprej = [&] {
        if (pokvari) pokvari(p, ++korak);
    };
    for (int i = 0; i < 29; ++i) p.vrstica("glava");
    for (std::size_t k = 0; k < n; ++k) {
        for (int i = 0; i < 3; ++i) p.vrstica("cev");
        naprej();
        p.zamenljiva("slog");
    }
    p.vrstica("konec 1");
    for (int i = 0; i < 3; ++i) p.vrstica("glava 2");
    for (std::size_t k = 0; k < n; ++k) {
        for (int i = 0; i < 3; ++i) p.vrstica("cev");
        naprej();
        p.zamenljiva("slog");
    }
    p.vrstica("konec 2");
    // The two node stretches differ only in their free lines at the start: 2 in stretch 3 and 3 in
    // stretch 4.
    for (int prehod : {3, 4}) {
        for (int i = 0; i < prehod - 1; ++i) p.vrstica("glava");
        for (std::size_t j = 0; j < m; ++j) {
            p.vrstica("vozel");
            p.vrstica("vozel");
            naprej();
            p.zamenljiva("0");
        }
        p.vrstica("konec");
    }
    naprej();
    return p.besedilo();
}

}  // namespace

TEST(Pisec, EveryRewrittenLineStandsWhereNetreelReadsIt) {
    // The last pair has no conduits: stretches 1 and 2 then still take their 30 and 4 lines.
    for (auto [n, m] : {std::pair<std::size_t, std::size_t>{1, 1}, {3, 2}, {220, 121}, {0, 4}}) {
        SCOPED_TRACE(std::to_string(n) + " conduits, " + std::to_string(m) + " nodes");
        const std::vector<std::string> v = vrsticeOd(najmanjsi(n, m));
        ASSERT_EQ(v.size(), (30 + 4 * n) + (4 + 4 * n) + (3 + 3 * m) + (4 + 3 * m));
        // Line (from 1) of the rewritten line of element i of each pass.
        const std::size_t d1 = 30 + 4 * n, d2 = 4 + 4 * n, d3 = 3 + 3 * m;
        std::size_t oznak = 0;
        for (std::size_t l = 0; l < v.size(); ++l) {
            const std::size_t z = v[l].find("<!--P");
            if (z == std::string::npos) continue;
            ++oznak;
            int prehod = 0;
            std::size_t i = 0;
            ASSERT_EQ(std::sscanf(v[l].c_str() + z, "<!--P%d-%zu-->", &prehod, &i), 2) << v[l];
            const std::size_t kje = prehod == 1   ? 33 + 4 * i
                                    : prehod == 2 ? d1 + 7 + 4 * i
                                    : prehod == 3 ? d1 + d2 + 5 + 3 * i
                                                  : d1 + d2 + d3 + 6 + 3 * i;
            EXPECT_EQ(l + 1, kje) << v[l];
        }
        // Without this count a template that carries no marks would pass the loop above.
        EXPECT_EQ(oznak, 2 * n + 2 * m);
    }
    // Without marks the lines are as given.
    osnutek::Pisec p(0, 0);
    // An empty network still needs 30 + 4 + 3 + 4 = 41 lines.
    for (int i = 0; i < 41; ++i) p.vrstica(i == 0 ? "<svg>" : "");
    EXPECT_EQ(p.besedilo(), "<svg>\n" + std::string(40, '\n'));
}

TEST(Pisec, ALineOutOfPlaceIsAFaultOfTheDrawing) {
    struct Primer {
        const char* ime;
        std::function<void(osnutek::Pisec&, int)> pokvari;
        std::size_t najvecZnakov;
    };
    const std::vector<Primer> tabela = {
        {"a line too many before the first style line",
         [](osnutek::Pisec& p, int k) {
             if (k == 1) p.vrstica("odvec");
         },
         0},
        {"a line too many before a style line of stretch 2",
         [](osnutek::Pisec& p, int k) {
             if (k == 4) p.vrstica("odvec");
         },
         0},
        {"a rewritten line where a node's line should be",
         [](osnutek::Pisec& p, int k) {
             if (k == 7) p.zamenljiva("0");
         },
         0},
        {"more rewritten lines than the network has",
         [](osnutek::Pisec& p, int k) {
             if (k == 11) p.zamenljiva("0");
         },
         0},
        {"a line as long as the limit",
         [](osnutek::Pisec& p, int k) {
             if (k == 11) p.vrstica(std::string(199, 'x'));
         },
         199},
    };
    // The same limit with ordinary lines must pass, so that the last row of the table fails by its
    // long line and not by the limit itself.
    EXPECT_NO_THROW(najmanjsi(3, 2, nullptr, 199));
    for (const Primer& t : tabela) {
        SCOPED_TRACE(t.ime);
        EXPECT_THROW(najmanjsi(3, 2, t.pokvari, t.najvecZnakov), std::logic_error);
    }

    // Stopped short: a rewritten line missing, or the last stretch not closed.
    osnutek::Pisec p(0, 1);
    // Stretches 1 and 2 without conduits, then the 2 free lines of stretch 3 and the 2 lines of
    // its node.
    for (int i = 0; i < 30 + 4 + 2 + 2; ++i) p.vrstica("");
    p.zamenljiva("0");
    EXPECT_THROW(p.besedilo(), std::logic_error);
    // The end of stretch 3, the 3 free lines of stretch 4 and its node's 2 lines. The refused
    // besedilo() before this must leave the writer usable.
    for (int i = 0; i < 1 + 3 + 2; ++i) p.vrstica("");
    p.zamenljiva("0");
    EXPECT_THROW(p.besedilo(), std::logic_error);
    p.vrstica("</svg>");
    EXPECT_NO_THROW(p.besedilo());
}
