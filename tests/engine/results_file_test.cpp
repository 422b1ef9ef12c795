// The binary results file read field by field against the documented SWMM 5
// output layout, as the original engine 5.0.022 writes it, with every
// expected value worked out here from the project file itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine_io.h"

namespace {

using skupno::ZacasnaMapa;

// What the results file must say about a project, read from its text.
struct Facts {
    // Stays -1 when the project names no flow unit from the list in readFacts; checkResultsFile
    // then stops before it runs anything.
    int flowUnits = -1;
    double startDate = 0.0;  // days since 12/30/1899
    int reportStep = 0;      // seconds
    struct Node {
        std::string name;
        bool outfall = false;
        // The stated depth is the junction's own figure, the crown the highest conduit top at the
        // node. Both are measured up from the invert, so they can be compared directly.
        double invert = 0.0, stated = 0.0, crown = 0.0;
    };
    std::vector<Node> nodes;  // junctions, then outfalls
    struct Link {
        std::string name, from, to;
        double length = 0.0, off1 = 0.0, off2 = 0.0, height = 0.0;
    };
    std::vector<Link> links;
    std::vector<std::string> pollutants;
    std::vector<int> pollutantUnits;
};

// Days from 12/30/1899 to a civil date.
double dayNumber(int y, int m, int d) {
    // Only differences of these counts are used. 1/1/2000 gives 730120 and 12/30/1899 gives
    // 693594, so dayNumber returns 36526.
    auto days = [](int y, int m, int d) {  // days since 1/1/1 of the proleptic calendar
        static const int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
        const int py = y - 1;
        // The divisions count the leap days of the complete years before y; the leap day of y
        // itself is added below, and only for dates after February.
        int n = py * 365 + py / 4 - py / 100 + py / 400 + before[m - 1] + d;
        if (m > 2 && (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0))) ++n;
        return n;
    };
    return days(y, m, d) - days(1899, 12, 30);
}

// Fields missing from the text stay 0, so "01:00" is read as one hour, 3600 s.
double seconds(const std::string& hms) {
    int h = 0, m = 0, s = 0;
    std::sscanf(hms.c_str(), "%d:%d:%d", &h, &m, &s);
    return h * 3600.0 + m * 60.0 + s;
}

Facts readFacts(const std::string& inp) {
    Facts f;
    std::string sec;
    std::vector<Facts::Node> junctions, outfalls;
    // Kept by link name until the whole text is read, so the order of the conduit and
    // cross-section blocks doesn't matter.
    std::map<std::string, double> height;
    double startTime = 0.0;
    for (const auto& raw : engine_io::lines(inp)) {
        // Drops a trailing comment; without a semicolon find gives npos and substr keeps the whole
        // line.
        auto t = engine_io::tokens(raw.substr(0, raw.find(';')));
        if (t.empty()) continue;
        if (t[0][0] == '[') {
            sec = t[0];
            continue;
        }
        if (sec == "[OPTIONS]") {
            static const char* units[] = {"CFS", "GPM", "MGD", "CMS", "LPS", "MLD"};
            // The unit's position in the list is the code expected in the file, so LPS gives 4.
            if (t[0] == "FLOW_UNITS")
                for (int k = 0; k < 6; ++k)
                    if (t[1] == units[k]) f.flowUnits = k;
            if (t[0] == "START_DATE") {
                int mo, da, yr;
                std::sscanf(t[1].c_str(), "%d/%d/%d", &mo, &da, &yr);
                f.startDate = dayNumber(yr, mo, da);
            }
            // Held apart from the date and added after the loop, because START_DATE assigns
            // startDate outright and would wipe out a time added earlier.
            if (t[0] == "START_TIME") startTime = seconds(t[1]);
            if (t[0] == "REPORT_STEP") f.reportStep = static_cast<int>(seconds(t[1]));
        } else if (sec == "[JUNCTIONS]") {
            junctions.push_back({t[0], false, std::stod(t[1]), std::stod(t[2]), 0.0});
        } else if (sec == "[OUTFALLS]") {
            outfalls.push_back({t[0], true, std::stod(t[1]), 0.0, 0.0});
        } else if (sec == "[CONDUITS]") {
            // Field 4, the roughness, is passed over since the results file doesn't carry it. The
            // height is filled in after the loop.
            f.links.push_back({t[0], t[1], t[2], std::stod(t[3]), std::stod(t[5]), std::stod(t[6]), 0.0});
        } else if (sec == "[XSECTIONS]") {
            height[t[0]] = std::stod(t[2]);
        } else if (sec == "[POLLUTANTS]") {
            f.pollutants.push_back(t[0]);
            f.pollutantUnits.push_back(t[1] == "MG/L" ? 0 : t[1] == "UG/L" ? 1 : 2);
        }
    }
    // The time of day becomes a fraction of a day: 06:00:00 is 21600 s and adds 0.25.
    f.startDate += startTime / 86400.0;
    // Junctions come before outfalls whichever section the text gives first; ids, properties and
    // period values are all compared in this order.
    f.nodes = junctions;
    f.nodes.insert(f.nodes.end(), outfalls.begin(), outfalls.end());
    for (auto& l : f.links) {
        l.height = height[l.name];
        for (auto& n : f.nodes) {
            // A conduit raises the crown at both of its ends, each with its own offset: offset 0.2
            // and height 0.3 reach 0.5 above the invert. The maximum keeps the highest of the
            // conduits that meet there.
            if (n.name == l.from) n.crown = std::max(n.crown, l.off1 + l.height);
            if (n.name == l.to) n.crown = std::max(n.crown, l.off2 + l.height);
        }
    }
    return f;
}

// Reads a results file front to back.
class Cursor {
public:
    explicit Cursor(std::string bytes) : b_(std::move(bytes)) {}
    std::int32_t i32() { return get<std::int32_t>(); }
    float f32() { return get<float>(); }
    double f64() { return get<double>(); }
    // A name is a 4-byte length followed by that many characters, with no terminator. The sign is
    // tested first, because a negative length cast to size_t would become huge.
    std::string text() {
        std::int32_t n = i32();
        if (n < 0 || pos_ + static_cast<std::size_t>(n) > b_.size()) {
            ADD_FAILURE() << "bad name length " << n << " at " << pos_;
            return "";
        }
        std::string s = b_.substr(pos_, static_cast<std::size_t>(n));
        pos_ += static_cast<std::size_t>(n);
        return s;
    }
    std::size_t pos() const { return pos_; }
    std::size_t size() const { return b_.size(); }
    void seek(std::size_t p) { pos_ = p; }

private:
    // Reads past the end record a failure, return zero and park the position at the end, so a
    // short file gives failed expectations and no access outside the buffer. The bytes are copied
    // with memcpy because names of odd length leave later numbers unaligned.
    template <class T>
    T get() {
        T v{};
        if (pos_ + sizeof v > b_.size()) {
            ADD_FAILURE() << "file ends at " << b_.size() << " reading " << sizeof v << " bytes at " << pos_;
            pos_ = b_.size();
            return v;
        }
        std::memcpy(&v, b_.data() + pos_, sizeof v);
        pos_ += sizeof v;
        return v;
    }
    std::string b_;
    std::size_t pos_ = 0;
};

// Expects the codes n, 0, 1, ... n-1.
void expectCodes(Cursor& c, int n, const char* what) {
    EXPECT_EQ(c.i32(), n) << what;
    for (int k = 0; k < n; ++k) EXPECT_EQ(c.i32(), k) << what << " code " << k;
}

// Runs the project and checks its results file field by field; `periods`
// is the number of reporting periods of the run.
void checkResultsFile(const std::string& inp, int periods) {
    const Facts f = readFacts(inp);
    ASSERT_GE(f.flowUnits, 0);
    ZacasnaMapa m;
    skupno::zapisi(m / "r.inp", inp);
    auto r = engine_io::runSwmm5(m, "r.inp", "r.rpt", "r.out");
    // Without a completed run the fields below have nothing to be compared with, so the report is
    // shown and the check ends here.
    ASSERT_EQ(r.status, 0) << r.report;
    Cursor c(skupno::preberi(m / "r.out"));
    const int N = static_cast<int>(f.nodes.size()), L = static_cast<int>(f.links.size()),
              P = static_cast<int>(f.pollutants.size());

    // opening record
    EXPECT_EQ(c.i32(), 516114522) << "magic";
    EXPECT_EQ(c.i32(), 50021) << "version";
    EXPECT_EQ(c.i32(), f.flowUnits) << "flow units";
    EXPECT_EQ(c.i32(), 0) << "subcatchments";
    EXPECT_EQ(c.i32(), N) << "nodes";
    EXPECT_EQ(c.i32(), L) << "links";
    EXPECT_EQ(c.i32(), P) << "pollutants";

    // object ids and the pollutants' units
    const std::size_t idPos = c.pos();
    for (const auto& n : f.nodes) EXPECT_EQ(c.text(), n.name);
    for (const auto& l : f.links) EXPECT_EQ(c.text(), l.name);
    for (const auto& p : f.pollutants) EXPECT_EQ(c.text(), p);
    for (int u : f.pollutantUnits) EXPECT_EQ(c.i32(), u) << "concentration units";

    // properties: subcatchments (area), nodes (type, invert, full depth),
    // links (type, offsets, full depth, length)
    const std::size_t propPos = c.pos();
    // With no subcatchments, only the property count and its code are present and no area values
    // follow.
    EXPECT_EQ(c.i32(), 1) << "subcatchment properties";
    EXPECT_EQ(c.i32(), 1) << "area code";
    EXPECT_EQ(c.i32(), 3) << "node properties";
    EXPECT_EQ(c.i32(), 0) << "type code";
    EXPECT_EQ(c.i32(), 2) << "invert code";
    EXPECT_EQ(c.i32(), 3) << "full depth code";
    for (const auto& n : f.nodes) {
        EXPECT_EQ(c.i32(), n.outfall ? 1 : 0) << "type of node " << n.name;
        // Exact equality works because the expected double is narrowed to float, the width stored
        // in the file.
        EXPECT_EQ(c.f32(), static_cast<float>(n.invert)) << "invert of node " << n.name;
        // An outfall has no stated depth, so its crown alone counts; a junction takes the larger
        // of the two.
        const double full = n.outfall ? n.crown : std::max(n.stated, n.crown);
        EXPECT_EQ(c.f32(), static_cast<float>(full)) << "full depth of node " << n.name;
    }
    EXPECT_EQ(c.i32(), 5) << "link properties";
    for (int code : {0, 4, 4, 3, 5}) EXPECT_EQ(c.i32(), code) << "link property code";
    for (const auto& l : f.links) {
        EXPECT_EQ(c.i32(), 0) << "type of link " << l.name;
        EXPECT_EQ(c.f32(), static_cast<float>(l.off1)) << "inlet offset of " << l.name;
        EXPECT_EQ(c.f32(), static_cast<float>(l.off2)) << "outlet offset of " << l.name;
        EXPECT_EQ(c.f32(), static_cast<float>(l.height)) << "full depth of " << l.name;
        EXPECT_EQ(c.f32(), static_cast<float>(l.length)) << "length of " << l.name;
    }

    // reporting variables, start and interval
    expectCodes(c, 6 + P, "subcatchment variables");
    expectCodes(c, 6 + P, "node variables");
    expectCodes(c, 5 + P, "link variables");
    expectCodes(c, 14, "system variables");
    EXPECT_NEAR(c.f64(), f.startDate, 1e-9) << "start date";
    EXPECT_EQ(c.i32(), f.reportStep) << "report step";

    // computed results: a date and the node, link and system values of
    // every period
    const std::size_t resPos = c.pos();
    // Each period is an 8-byte date and then 4-byte floats. Three nodes, two links and no
    // pollutants make 18 + 10 + 14 = 42 floats, so 176 bytes.
    const std::size_t periodBytes = 8 + 4 * static_cast<std::size_t>((6 + P) * N + (5 + P) * L + 14);
    // The 24 bytes are the six integers of the closing record. Testing the size first makes a
    // truncated file fail once instead of at every read.
    ASSERT_GE(c.size(), resPos + periods * periodBytes + 24);
    std::vector<float> lastNode, lastLink;
    for (int k = 0; k < periods; ++k) {
        // A period is dated at its end, so period 0 lies one report step after the start. The
        // tolerance of 1e-6 day is about 0.09 s.
        EXPECT_NEAR(c.f64(), f.startDate + (k + 1) * f.reportStep / 86400.0, 1e-6) << "date of period " << k;
        // Cleared in every period, so after the loop the vectors hold the last period alone.
        lastNode.clear();
        lastLink.clear();
        for (int v = 0; v < (6 + P) * N; ++v) lastNode.push_back(c.f32());
        for (int v = 0; v < (5 + P) * L; ++v) lastLink.push_back(c.f32());
        // The system values are read only to move on to the next period; they aren't compared.
        for (int v = 0; v < 14; ++v) c.f32();
    }
    // the last period is the report's last row
    auto nodes = engine_io::tables(r.report, "Node");
    auto links = engine_io::tables(r.report, "Link");
    for (int i = 0; i < N; ++i) {
        const auto& row = nodes[f.nodes[i].name].back();
        // Values are grouped by node, 6 + P to each. With one pollutant, node 2 starts at index
        // 14.
        const float* v = &lastNode[static_cast<std::size_t>((6 + P) * i)];
        // The tolerance 6e-4 is slightly more than the 0.0005 that rounding to three decimals can
        // shift a value.
        EXPECT_NEAR(v[0], std::stod(row[4]), 6e-4) << "depth of " << f.nodes[i].name;
        EXPECT_NEAR(v[1], std::stod(row[5]), 6e-4) << "head of " << f.nodes[i].name;
        // Checks the file against itself and the project's invert, independently of the report's
        // columns.
        EXPECT_NEAR(v[1], f.nodes[i].invert + v[0], 1e-3) << "head = invert + depth at " << f.nodes[i].name;
        EXPECT_NEAR(v[4], std::stod(row[2]), 6e-4) << "inflow of " << f.nodes[i].name;
        EXPECT_NEAR(v[5], std::stod(row[3]), 6e-4) << "flooding of " << f.nodes[i].name;
        for (int p = 0; p < P; ++p) EXPECT_NEAR(v[6 + p], std::stod(row[6 + p]), 6e-4) << f.nodes[i].name;
    }
    for (int j = 0; j < L; ++j) {
        const auto& row = links[f.links[j].name].back();
        const float* v = &lastLink[static_cast<std::size_t>((5 + P) * j)];
        // The file stores flow, depth, velocity while the report row has flow, velocity, depth,
        // hence the crossed column numbers. Pollutants start at index 5 here but still at column 6
        // of the row.
        EXPECT_NEAR(v[0], std::stod(row[2]), 6e-4) << "flow of " << f.links[j].name;
        EXPECT_NEAR(v[1], std::stod(row[4]), 6e-4) << "depth of " << f.links[j].name;
        EXPECT_NEAR(v[2], std::stod(row[3]), 6e-4) << "velocity of " << f.links[j].name;
        for (int p = 0; p < P; ++p) EXPECT_NEAR(v[5 + p], std::stod(row[6 + p]), 6e-4) << f.links[j].name;
    }

    // closing record
    EXPECT_EQ(c.i32(), static_cast<std::int32_t>(idPos)) << "position of the ids";
    EXPECT_EQ(c.i32(), static_cast<std::int32_t>(propPos)) << "position of the properties";
    EXPECT_EQ(c.i32(), static_cast<std::int32_t>(resPos)) << "position of the results";
    EXPECT_EQ(c.i32(), periods) << "periods";
    EXPECT_EQ(c.i32(), 0) << "error code";
    EXPECT_EQ(c.i32(), 516114522) << "closing magic";
    EXPECT_EQ(c.pos(), c.size()) << "bytes after the closing record";
}

TEST(ResultsFileLayout, AValidationCase) {
    const std::string inp = skupno::preberi(std::string(ENGINE_CASES) + "/profile22/profile22.inp");
    ASSERT_FALSE(inp.empty());
    checkResultsFile(inp, 11);
}

// Junctions shallower than their crowns and a free outfall: the full depths
// are the crowns (J1 3 m stated, crown 2 m; J2 1 m stated, crown 3.5 m;
// the outfall 1 m, the crown of C2).
TEST(ResultsFileLayout, ACaseWithShallowJunctionsAndAnOutfall) {
    const std::string inp = engine_io::shallowJunctionProject();
    const Facts f = readFacts(inp);
    // The facts are checked before the run, so a mistake in working out the crowns shows up apart
    // from a mistake in the file.
    ASSERT_EQ(f.nodes.size(), 3u);
    EXPECT_EQ(f.nodes[1].crown, 3.5);
    EXPECT_EQ(f.nodes[2].crown, 1.0);
    checkResultsFile(inp, 6);
}

// A failed run: the opening with no objects, the closing record with the
// error code.
TEST(ResultsFileLayout, AFailedRun) {
    ZacasnaMapa m;
    skupno::zapisi(m / "f.inp", "");
    auto r = engine_io::runSwmm5(m, "f.inp", "f.rpt", "f.out");
    EXPECT_EQ(r.status, 1);
    Cursor c(skupno::preberi(m / "f.out"));
    EXPECT_EQ(c.i32(), 516114522);
    EXPECT_EQ(c.i32(), 50021);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(c.i32(), 0) << "opening field " << k + 2;
    // The opening is seven 4-byte integers, 28 bytes. With no objects nothing follows it, so all
    // three positions point just past it.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(c.i32(), 28) << "position " << k;
    EXPECT_EQ(c.i32(), 0) << "periods";
    EXPECT_EQ(c.i32(), 141) << "error code";
    EXPECT_EQ(c.i32(), 516114522);
    // Seven opening and six closing integers make the whole file, 52 bytes.
    EXPECT_EQ(c.pos(), c.size());
}

}  // namespace
