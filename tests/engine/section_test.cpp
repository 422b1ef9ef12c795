// Cross-section tables of the profile cases against the sections themselves.
// The profile conduits are 2 m high with water a few centimetres deep; their
// tables must give area, width, hydraulic radius, normal and critical depth
// of the section itself (within 1 %) at every depth from 5 mm up, for the
// shipped sections and for sections grown by 250 and 500 steps of profnet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model.h"

namespace {

// The section as its shape curve draws it: straight walls between the
// curve's points, widths in metres at heights in metres.
struct Exact {
    std::vector<double> h, w;

    double width(double y) const {
        for (std::size_t k = 1; k < h.size(); ++k)
            if (y <= h[k]) return w[k - 1] + (y - h[k - 1]) / (h[k] - h[k - 1]) * (w[k] - w[k - 1]);
        return w.back();
    }
    // area and wetted perimeter (bottom and both walls) up to depth y
    void at(double y, double& a, double& p) const {
        a = 0.0;
        p = w[0];
        for (std::size_t k = 1; k < h.size() && h[k - 1] < y; ++k) {
            const double top = std::min(y, h[k]);
            const double wt = width(top);
            a += 0.5 * (w[k - 1] + wt) * (top - h[k - 1]);
            p += 2.0 * std::hypot(top - h[k - 1], 0.5 * (wt - w[k - 1]));
        }
    }
    double normalFactor(double y) const {
        double a, p;
        at(y, a, p);
        return a * std::cbrt((a / p) * (a / p));
    }
    double criticalFactor(double y) const {
        double a, p;
        at(y, a, p);
        return a * std::sqrt(a / width(y));
    }
    // Whether a factor is higher at y than anywhere below it and still
    // rising there (its depth is then the only one with that value below y,
    // and a well-defined one).
    template <class F>
    bool rising(F f, double y) const {
        const double v = f(y);
        for (double z = y + 0.0001; z <= y + 0.001; z += 0.0001)
            if (!(f(z) > v)) return false;
        for (double z = 0.0005; z < y; z += 0.0005)
            if (f(z) >= v) return false;
        return true;
    }
};

struct SectionCase {
    const char* file;  // project file, relative to the source folder
    const char* what;
};

const SectionCase kCases[] = {
    {"cases/primer17/primer17.inp", "profnet, as shipped"},
    {"cases/primer12/primer12.inp", "profchan, as shipped"},
    {"tests/engine/sections/primer17_step250.inp", "profnet after 250 steps"},
    {"tests/engine/sections/primer17_step500.inp", "profnet after 500 steps"},
};

class ShallowSections : public ::testing::TestWithParam<SectionCase> {};

TEST_P(ShallowSections, TablesGiveTheSectionItself) {
    const SectionCase& sc = GetParam();
    swmm::Project p;
    std::vector<swmm::InputError> errors;
    ASSERT_TRUE(swmm::readProject(std::string(ENGINE_SOURCE_DIR) + "/" + sc.file, p, errors)) << sc.file;
    const double depths[] = {0.005, 0.0075, 0.01, 0.0125, 0.015, 0.02, 0.03, 0.04,
                             0.05,  0.075,  0.1,  0.15,   0.2,   0.3,  0.4,  0.5};
    int checked = 0, normalChecked = 0;
    for (const swmm::Conduit& c : p.links) {
        if (c.circular) continue;
        const double H = c.fullDepth;
        const swmm::Curve& cv = p.curves[c.curve];
        Exact ex;
        for (std::size_t k = 0; k < cv.x.size(); ++k) {
            ex.h.push_back(cv.x[k] * H);
            ex.w.push_back(cv.y[k] * H);
        }
        const swmm::SectionTable& t = p.tables[c.table];
        for (double y : depths) {
            SCOPED_TRACE(std::string(sc.what) + ", conduit " + c.name + ", depth " + std::to_string(y));
            double a, per;
            ex.at(y, a, per);
            const double w = ex.width(y), r = a / per;
            const swmm::SectionValues v = swmm::sectionAt(t, y / H);
            EXPECT_NEAR(v.a * H * H, a, 0.01 * a);
            EXPECT_NEAR(v.w * H, w, 0.01 * w);
            EXPECT_NEAR(v.r * H, r, 0.01 * r);
            // the storage width is the rate of change of the area
            EXPECT_NEAR(swmm::areaSlope(t, y / H) * H, w, 0.01 * w);
            ++checked;
            auto fn = [&](double z) { return ex.normalFactor(z); };
            if (ex.rising(fn, y)) {
                const double yn = swmm::factorDepth(t, false, fn(y) / std::pow(H, 8.0 / 3.0)) * H;
                EXPECT_NEAR(yn, y, 0.01 * y) << "normal depth";
                ++normalChecked;
            }
            auto fc = [&](double z) { return ex.criticalFactor(z); };
            if (ex.rising(fc, y)) {
                const double yc = swmm::factorDepth(t, true, fc(y) / std::pow(H, 2.5)) * H;
                EXPECT_NEAR(yc, y, 0.01 * y) << "critical depth";
            }
        }
    }
    EXPECT_GT(checked, 100);
    EXPECT_GT(normalChecked, checked / 2);
}

INSTANTIATE_TEST_SUITE_P(ProfileCases, ShallowSections, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SectionCase>& i) {
                             return std::string(i.index == 0   ? "primer17"
                                                : i.index == 1 ? "primer12"
                                                : i.index == 2 ? "primer17_step250"
                                                               : "primer17_step500");
                         });

// A curve given at unequal heights keeps the 51-level table; one at equal
// steps finer than that gets a level at every point.
TEST(ShallowSections, ExactTableOnlyForEvenCurves) {
    std::vector<double> x, y;
    for (int k = 0; k <= 200; ++k) {
        x.push_back(k / 200.0);
        y.push_back(0.01 + 0.02 * std::sin(k * 0.1) * std::sin(k * 0.1));
    }
    swmm::SectionTable even = swmm::customTable(x, y, 50);
    EXPECT_TRUE(even.exact);
    EXPECT_EQ(even.n, 200);
    x[7] = 0.0351;  // one point off its step
    swmm::SectionTable uneven = swmm::customTable(x, y, 50);
    EXPECT_FALSE(uneven.exact);
    EXPECT_EQ(uneven.n, 50);
    // a curve that stops short of the crown keeps its last width up to it;
    // points at equal steps with straight walls beyond them are exact too:
    // a notch, 2 cm floor, walls opening 4 cm per cm up to 1 cm (H = 2 m),
    // at 5 mm holds 0.02 * 0.005 + 0.5 * 4 * 0.005^2 = 1.5e-4 m2
    std::vector<double> nx, ny;
    for (int k = 0; k < 200; ++k) {
        nx.push_back(k / 200.0);
        ny.push_back(k == 0 ? 0.01 : 0.03);
    }
    swmm::SectionTable even2 = swmm::customTable(nx, ny, 50);
    EXPECT_TRUE(even2.exact);
    EXPECT_TRUE(swmm::customTable({0.0, 0.005, 1.0}, {0.01, 0.03, 0.03}, 50).exact);
    EXPECT_FALSE(swmm::customTable({0.0, 0.005, 1.0}, {0.01, 0.03, 0.04}, 50).exact);
    // a first step too fine for a table of its own (it would take 10^9 levels)
    swmm::SectionTable fine = swmm::customTable({0.0, 1e-9, 1.0}, {0.1, 0.1, 0.1}, 50);
    EXPECT_FALSE(fine.exact);
    EXPECT_EQ(fine.n, 50);
    const double H = 2.0;
    const double a = swmm::sectionAt(even2, 0.005 / H).a * H * H;
    EXPECT_NEAR(a, 0.02 * 0.005 + 0.5 * 4.0 * 0.005 * 0.005, 1e-12);
}

}  // namespace
