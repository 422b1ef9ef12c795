// The binary results file, in the layout of the original engine's documented
// output file as its version 5.0.022 writes it, so that programs that read
// the original's files read ours. All integers are 4-byte, reals in the
// properties and results 4-byte floats, dates 8-byte doubles (days since
// 12/30/1899), little-endian as the machine writes them.
//
//   opening:    magic 516114522, version 50021 (what 5.0.022 writes), flow
//               units code (0 CFS, 1 GPM, 2 MGD, 3 CMS, 4 LPS, 5 MLD),
//               number of subcatchments (0), nodes, links, pollutants
//   IDs:        for every node, link and pollutant: length, characters;
//               then the pollutants' concentration units codes (0 MG/L,
//               1 UG/L, 2 #/L)
//   properties: subcatchments: 1, code 1 (area);
//               nodes: 3, codes 0 (type), 2 (invert), 3 (full depth), then
//               per node the type as an integer (0 junction, 1 outfall),
//               invert and full depth as floats (the full depth reaches at
//               least the highest crown of the node's conduits; an
//               outfall's is that crown);
//               links: 5, codes 0 (type), 4 (offset), 4 (offset), 3 (full
//               depth), 5 (length), then per link the type as an integer
//               (0 conduit), the two offsets, full depth and length
//   variables:  subcatchments: 6 + P and codes 0..5+P;
//               nodes: 6 + P, codes 0..5+P (depth, head, volume, lateral
//               inflow, total inflow, flooding, concentrations);
//               links: 5 + P, codes 0..4+P (flow, depth, velocity, Froude
//               number, capacity, concentrations);
//               system: 14, codes 0..13
//               start date (double), report step in seconds (int)
//   results:    per reporting period: date (double), then node, link and
//               system values as floats (no subcatchment values)
//   closing:    byte offsets of the IDs, the properties and the results, the
//               number of periods, the error code, magic 516114522
//
// A failed run writes the opening with no objects and the closing record
// with its error code.
#include <cstdint>
#include <cstdio>

#include "filewrite.h"
#include "report.h"

namespace swmm {

namespace {

constexpr std::int32_t kMagic = 516114522;
constexpr std::int32_t kVersion = 50021;
constexpr std::int32_t kSubcatchVars = 6;  // rainfall, snow depth, losses, runoff, groundwater flow and level

class Bin {
public:
    explicit Bin(std::FILE* f) : f_(f) {}
    void i(std::int32_t v) { put(&v, 4); }
    void f(double v) {
        float x = static_cast<float>(v);
        put(&x, 4);
    }
    void d(double v) { put(&v, 8); }
    void s(const std::string& t) {
        i(static_cast<std::int32_t>(t.size()));
        put(t.data(), t.size());
    }
    long pos() const { return pos_; }

private:
    void put(const void* p, std::size_t n) {
        std::fwrite(p, 1, n, f_);  // a failure stays in the stream's error flag
        pos_ += static_cast<long>(n);
    }
    std::FILE* f_;
    long pos_ = 0;
};

}  // namespace

bool writeOutputFile(const std::string& path, const Project& p, const RunResults& r, int errorCode,
                     std::string& error) {
    FileWriter w(path);
    if (!w.file()) {
        error = w.error();
        return false;
    }
    Bin b(w.file());
    const int nN = static_cast<int>(p.nodes.size()), nL = static_cast<int>(p.links.size()), nP = r.nPoll;
    b.i(kMagic);
    b.i(kVersion);
    b.i(p.opt.flowUnits);
    b.i(0);
    b.i(nN);
    b.i(nL);
    b.i(nP);
    long idPos = b.pos();
    for (const auto& n : p.nodes) b.s(n.name);
    for (const auto& l : p.links) b.s(l.name);
    for (const auto& pl : p.pollutants) b.s(pl.name);
    for (const auto& pl : p.pollutants) b.i(pl.units);
    long propPos = b.pos();
    b.i(1);
    b.i(1);
    b.i(3);
    b.i(0);
    b.i(2);
    b.i(3);
    for (const auto& n : p.nodes) {
        b.i(n.type == NodeType::Outfall ? 1 : 0);
        b.f(n.invert);
        b.f(n.fullDepth);
    }
    b.i(5);
    b.i(0);
    b.i(4);
    b.i(4);
    b.i(3);
    b.i(5);
    for (const auto& l : p.links) {
        b.i(0);
        b.f(l.offset1);
        b.f(l.offset2);
        b.f(l.fullDepth);
        b.f(l.length);
    }
    b.i(kSubcatchVars + nP);
    for (int k = 0; k < kSubcatchVars + nP; ++k) b.i(k);
    b.i(kNodeVars + nP);
    for (int k = 0; k < kNodeVars + nP; ++k) b.i(k);
    b.i(kLinkVars + nP);
    for (int k = 0; k < kLinkVars + nP; ++k) b.i(k);
    b.i(kSysVars);
    for (int k = 0; k < kSysVars; ++k) b.i(k);
    b.d(p.opt.startDate);
    b.i(static_cast<std::int32_t>(p.opt.reportStep + 0.5));
    long resPos = b.pos();
    for (int k = 0; k < r.periods; ++k) {
        b.d(r.dates[k]);
        for (int i = 0; i < nN; ++i)
            for (int v = 0; v < kNodeVars + nP; ++v) b.f(r.nodeValue(k, i, v));
        for (int j = 0; j < nL; ++j)
            for (int v = 0; v < kLinkVars + nP; ++v) b.f(r.linkValue(k, j, v));
        for (int v = 0; v < kSysVars; ++v) b.f(r.sys[static_cast<std::size_t>(k) * kSysVars + v]);
    }
    b.i(static_cast<std::int32_t>(idPos));
    b.i(static_cast<std::int32_t>(propPos));
    b.i(static_cast<std::int32_t>(resPos));
    b.i(r.periods);
    b.i(errorCode);
    b.i(kMagic);
    if (w.commit()) return true;
    error = w.error();
    return false;
}

bool writeFailedOutputFile(const std::string& path, int errorCode, std::string& error) {
    FileWriter w(path);
    if (!w.file()) {
        error = w.error();
        return false;
    }
    Bin b(w.file());
    b.i(kMagic);
    b.i(kVersion);
    for (int k = 0; k < 5; ++k) b.i(0);
    long pos = b.pos();
    b.i(static_cast<std::int32_t>(pos));
    b.i(static_cast<std::int32_t>(pos));
    b.i(static_cast<std::int32_t>(pos));
    b.i(0);
    b.i(errorCode);
    b.i(kMagic);
    if (w.commit()) return true;
    error = w.error();
    return false;
}

}  // namespace swmm
