// A junction is at least as deep as the highest crown of its conduits, also
// when its stated maximum depth is smaller: water rising in it towards a
// conduit that leaves above that depth is carried on, not lost as flooding.
#include <gtest/gtest.h>

#include <string>

#include "engine_io.h"

namespace {

using engine_io::runSwmm5;
using engine_io::shallowJunctionProject;
using skupno::ZacasnaMapa;

double num(const std::string& s) { return std::stod(s); }

TEST(FullDepth, AShallowJunctionCarriesTheFlowOn) {
    for (bool warm : {true, false}) {
        SCOPED_TRACE(warm ? "warm start" : "cold start");
        ZacasnaMapa m;
        skupno::zapisi(m / "s.inp", shallowJunctionProject("1", warm));
        auto r = runSwmm5(m, "s.inp", "s.rpt", "s.out");
        ASSERT_EQ(r.status, 0) << r.report;
        auto nodes = engine_io::tables(r.report, "Node");
        auto links = engine_io::tables(r.report, "Link");
        ASSERT_EQ(nodes["J2"].size(), 6u);
        for (const auto& row : nodes["J2"]) EXPECT_EQ(row[3], "0.000") << "J2 floods at " << row[1];
        const auto& j2 = nodes["J2"].back();
        // the water stands above the stated 1 m, over the outlet's invert (1.1 m)
        EXPECT_GT(num(j2[4]), 1.1);
        EXPECT_LT(num(j2[4]), 1.3);
        EXPECT_EQ(links["C1"].back()[2], "15.000");
        EXPECT_EQ(links["C2"].back()[2], "15.000");
        EXPECT_EQ(nodes["O1"].back()[2], "15.000");
        EXPECT_EQ(engine_io::summaryValue(r.report, "Flooding Loss"), 0.0);
        if (warm) {
            EXPECT_EQ(engine_io::summaryValue(r.report, "Continuity Error (%)"), 0.0);
            EXPECT_EQ(engine_io::summaryValue(r.report, "External Outflow"),
                      engine_io::summaryValue(r.report, "External Inflow"));
        }
    }
}

// A stated depth below the highest crown counts as that crown: 0 (the
// default), 1 m and the crown itself (3.5 m) give the same run; the report
// of the 1 m run says so in a warning, and that is its only difference.
TEST(FullDepth, AStatedDepthBelowTheCrownCountsAsTheCrown) {
    const std::string warning = "  WARNING 02: maximum depth increased for Node J2";
    std::string first;
    for (const char* depth : {"0", "1", "3.5"}) {
        ZacasnaMapa m;
        skupno::zapisi(m / "s.inp", shallowJunctionProject(depth, false));
        auto r = runSwmm5(m, "s.inp", "s.rpt", "s.out");
        ASSERT_EQ(r.status, 0) << r.report;
        const bool raised = std::string(depth) == "1";
        // the whole report but the clock times and the warning with the
        // empty line after it
        std::string body;
        int warnings = 0;
        bool skipBlank = false;
        for (const auto& l : engine_io::lines(r.report)) {
            if (l.find("WARNING") != std::string::npos) {
                EXPECT_EQ(l, warning) << "maximum depth " << depth;
                ++warnings;
                skipBlank = true;
                continue;
            }
            if (skipBlank && l == "  ") {
                skipBlank = false;
                continue;
            }
            skipBlank = false;
            if (l.find("Analysis begun") == std::string::npos && l.find("Analysis ended") == std::string::npos &&
                l.find("elapsed time") == std::string::npos)
                body += l + "\n";
        }
        EXPECT_EQ(warnings, raised ? 1 : 0) << "maximum depth " << depth;
        if (first.empty())
            first = body;
        else
            EXPECT_EQ(body, first) << "maximum depth " << depth;
    }
}

}  // namespace
