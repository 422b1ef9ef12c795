// The hot start file.
//
// Our hot start file is text. First line "SWMM5-HOTSTART 2", then a line with
// the numbers of nodes, conduits and pollutants, a line "scheme" with a print
// of the network (see networkPrint) and the time-step state (steps the
// network has stood still, last Courant step, last step, step count), one
// line per node (name, depth, net inflow, concentrations, salt held while
// dry) and one per conduit (name, flow in the file's orientation,
// mid-section area, end depths, concentrations). Numbers carry 17
// significant digits. The end storage and volumes follow from the depths;
// with the time-step state a run that reads the file continues exactly where
// the one that wrote it stopped. When the network has changed in between
// (the drivers grow it from run to run) the time-step state is not taken
// over: the first steps are solved in full. Version 1 files (no scheme line,
// no held salt) are still read.
//
// The file is written to a temporary beside it, flushed to the disk and
// renamed over the old one (FileWriter), so that a run that reads and writes
// the same file never leaves half a file.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "filewrite.h"
#include "runstate.h"

namespace swmm::sim {

namespace {

// A print of everything that shapes the routing: the options, the nodes, the
// conduits with their sections and the inflows.
std::uint64_t networkPrint(RunState& s) {
    const Network& nw = s.nw;
    if (s.hs.printed) return s.hs.print;
    std::uint64_t h = 1469598103934665603ULL;
    auto mix = [&](double x) {
        unsigned char b[sizeof x];
        std::memcpy(b, &x, sizeof x);
        for (unsigned char c : b) h = (h ^ c) * 1099511628211ULL;
    };
    const Options& o = s.p.opt;
    for (double x :
         {o.flowFactor, o.routingStep, o.courant, o.minSurfArea, o.minSlope, static_cast<double>(o.allowPonding),
          static_cast<double>(o.inertialDamping), static_cast<double>(o.normalFlowLimited)})
        mix(x);
    for (int i = 0; i < nw.nN; ++i) {
        const Node& nd = s.p.nodes[i];
        for (double x : {nd.invert, nd.maxDepth, nd.surDepth, nd.pondedArea, nd.stage,
                         static_cast<double>(nd.type == NodeType::Outfall),
                         static_cast<double>(static_cast<int>(nd.outfall)), static_cast<double>(nd.gated)})
            mix(x);
    }
    for (int j = 0; j < nw.nL; ++j) {
        for (double x : {static_cast<double>(nw.u[j]), static_cast<double>(nw.d[j]), nw.z1[j], nw.z2[j], nw.L[j],
                         nw.rough[j], nw.H[j], nw.cA[j], nw.qMax[j]})
            mix(x);
        const SectionTable& t = *nw.tbl[j];
        for (const std::vector<double>* v : {&t.a, &t.w, &t.r})
            for (double x : *v) mix(x);
    }
    for (const LatFlow& f : nw.inflows)
        for (double x : {static_cast<double>(f.node), static_cast<double>(f.pollutant),
                         static_cast<double>(static_cast<int>(f.type)), f.value, static_cast<double>(f.pattern)})
            mix(x);
    s.hs.print = h;
    s.hs.printed = true;
    return h;
}

// Reads a hot start file's lines: the network's sizes and its state.
class HotReader {
public:
    HotReader(RunState& s, std::istream& in, std::string& err)
        : s_(s), in_(in), err_(err), name_(s.p.useHotstart), damaged_("hot start file " + name_ + " is damaged") {}

    bool header(int& ver) {
        std::string magic;
        int nn = -1, nl = -1, np = -1;
        if (!(in_ >> magic >> ver >> nn >> nl >> np) || magic != "SWMM5-HOTSTART" || (ver != 1 && ver != 2))
            return fail("hot start file " + name_ + " is not a hot start file of this engine");
        if (nn != s_.nw.nN || nl != s_.nw.nL || np != s_.nw.nP)
            return fail("hot start file " + name_ + " does not match the network");
        return true;
    }

    bool scheme(HotScheme& hs) {
        std::string key, print;
        double c, d;
        long n;
        if (!(in_ >> key >> print >> hs.steadyRun >> c >> d >> n) || key != "scheme" || !std::isfinite(c) ||
            !std::isfinite(d))
            return fail(damaged_);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(networkPrint(s_)));
        hs.lastCourant = c;
        hs.lastDt = d;
        hs.stepNo = n;
        hs.full = print == buf;  // the same network: its time-step state goes on
        return true;
    }

    bool nodes(int ver) {
        const Network& nw = s_.nw;
        Hydraulics& hy = s_.hy;
        Quality& ql = s_.ql;
        std::string id;
        for (int i = 0; i < nw.nN; ++i) {
            double y, net;
            if (!(in_ >> id) || id != s_.p.nodes[i].name || !number(y) || !number(net))
                return fail("hot start file " + name_ + " does not match the network (node " + s_.p.nodes[i].name +
                            ")");
            hy.y[i] = std::clamp(y, 0.0, nw.isOutfall[i] ? 1e6 : nw.yFull[i]);
            hy.net[i] = net;
            if (!numbers(&ql.c[i * nw.nP], nw.nP)) return false;
            if (ver >= 2 && !numbers(&ql.held[i * nw.nP], nw.nP)) return false;
        }
        return true;
    }

    bool conduits() {
        const Network& nw = s_.nw;
        Hydraulics& hy = s_.hy;
        std::string id;
        for (int j = 0; j < nw.nL; ++j) {
            double q, a, y1, y2;
            if (!(in_ >> id) || id != s_.p.links[j].name || !number(q) || !number(a) || !number(y1) || !number(y2))
                return fail("hot start file " + name_ + " does not match the network (conduit " + s_.p.links[j].name +
                            ")");
            hy.q[j] = q * nw.dir[j];
            hy.aMid[j] = a;
            hy.y1[j] = std::clamp(y1, 0.0, nw.H[j]);
            hy.y2[j] = std::clamp(y2, 0.0, nw.H[j]);
            if (!numbers(&s_.ql.c[(nw.nN + j) * nw.nP], nw.nP)) return false;
        }
        return true;
    }

private:
    bool fail(const std::string& why) {
        err_ = why;
        return false;
    }
    bool number(double& x) { return static_cast<bool>(in_ >> x) && std::isfinite(x); }
    // n finite numbers into x (an error when one is missing or not finite)
    bool numbers(double* x, int n) {
        for (int k = 0; k < n; ++k)
            if (!number(x[k])) return fail(damaged_);
        return true;
    }

    RunState& s_;
    std::istream& in_;
    std::string& err_;
    const std::string& name_;
    const std::string damaged_;
};

// The largest file a network's state can take: every number printed with
// 17 digits, an exponent and a sign is at most 24 characters; 40 a number
// leaves room for other separators.
std::size_t largestHotstart(const RunState& s) {
    const Network& nw = s.nw;
    std::size_t n = 1024;  // the header, the sizes and the scheme line
    for (int i = 0; i < nw.nN; ++i) n += s.p.nodes[i].name.size() + 40 * (2 + 2 * static_cast<std::size_t>(nw.nP)) + 8;
    for (int j = 0; j < nw.nL; ++j) n += s.p.links[j].name.size() + 40 * (4 + static_cast<std::size_t>(nw.nP)) + 8;
    return n;
}

// Reads the hot start file whole, bounded: only a regular file is read (a
// device or a pipe could give bytes without end), it must start as a hot
// start file and it must not be larger than the state of the network.
bool readHotstartText(const RunState& s, std::string& text, std::string& err) {
    const std::string& name = s.p.useHotstart;
    // not blocking on a pipe without a writer: it is refused below
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        err = "cannot open hot start file " + name + " (" + std::strerror(errno) + ")";
        return false;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        err = "cannot read hot start file " + name + " (" + std::strerror(errno) + ")";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        err = "hot start file " + name + " is not a regular file";
        return false;
    }
    const std::size_t most = largestHotstart(s);
    const std::string magic = "SWMM5-HOTSTART ";
    // the header first, then the size, then the rest
    text.clear();
    auto readUpTo = [&](std::size_t n) {
        char buf[65536];
        while (text.size() < n) {
            const ssize_t got = ::read(fd, buf, std::min(sizeof buf, n - text.size()));
            if (got < 0) {
                if (errno == EINTR) continue;
                err = "cannot read hot start file " + name + " (" + std::strerror(errno) + ")";
                return false;
            }
            if (got == 0) break;
            text.append(buf, static_cast<std::size_t>(got));
        }
        return true;
    };
    if (!readUpTo(magic.size())) return false;
    if (text != magic) {
        err = "hot start file " + name + " is not a hot start file of this engine";
        return false;
    }
    auto tooLarge = [&](std::size_t size) {
        err = "hot start file " + name + " is too large for the network (" + std::to_string(size) +
              " bytes, its state takes at most " + std::to_string(most) + ")";
        return false;
    };
    if (static_cast<unsigned long long>(st.st_size) > most) return tooLarge(static_cast<std::size_t>(st.st_size));
    // one byte more than allowed tells a file that grew meanwhile
    if (!readUpTo(most + 1)) return false;
    if (text.size() > most) return tooLarge(text.size());
    return true;
}

}  // namespace

bool loadHotstart(RunState& s, std::string& err) {
    std::string text;
    if (!readHotstartText(s, text, err)) return false;
    std::istringstream in(std::move(text));
    HotReader rd(s, in, err);
    int ver = 0;
    if (!rd.header(ver)) return false;
    HotScheme hs;
    if (ver >= 2 && !rd.scheme(hs)) return false;
    if (!rd.nodes(ver) || !rd.conduits()) return false;
    s.hs.scheme = hs;
    return true;
}

// A file of the same network as the run that wrote it: its time-step state
// goes on.
void continueHotScheme(RunState& s) {
    const HotScheme& hs = s.hs.scheme;
    if (!hs.full) return;
    s.ck.steadyRun = hs.steadyRun;
    s.ck.lastCourant = hs.lastCourant;
    s.ck.lastDt = hs.lastDt;
    s.ck.stepNo = hs.stepNo;
}

bool saveHotstart(RunState& s, std::string& err) {
    const Network& nw = s.nw;
    const Hydraulics& hy = s.hy;
    const Quality& ql = s.ql;
    FileWriter w(s.p.saveHotstart, "hot start file ");  // the old file stays whole until the new one is
    std::FILE* f = w.file();
    if (!f) {
        err = w.error();
        return false;
    }
    std::fprintf(f, "SWMM5-HOTSTART 2\n%d %d %d\n", nw.nN, nw.nL, nw.nP);
    std::fprintf(f, "scheme %016llx %d %.17g %.17g %ld\n", static_cast<unsigned long long>(networkPrint(s)),
                 s.ck.steadyRun, s.ck.lastCourant, s.ck.lastDt, s.ck.stepNo);
    for (int i = 0; i < nw.nN; ++i) {
        std::fprintf(f, "%s %.17g %.17g", s.p.nodes[i].name.c_str(), hy.y[i], hy.net[i]);
        for (int pl = 0; pl < nw.nP; ++pl) std::fprintf(f, " %.17g", ql.c[i * nw.nP + pl]);
        for (int pl = 0; pl < nw.nP; ++pl) std::fprintf(f, " %.17g", ql.held[i * nw.nP + pl]);
        std::fputc('\n', f);
    }
    for (int j = 0; j < nw.nL; ++j) {
        std::fprintf(f, "%s %.17g %.17g %.17g %.17g", s.p.links[j].name.c_str(), hy.q[j] * nw.dir[j], hy.aMid[j],
                     hy.y1[j], hy.y2[j]);
        for (int pl = 0; pl < nw.nP; ++pl) std::fprintf(f, " %.17g", ql.c[(nw.nN + j) * nw.nP + pl]);
        std::fputc('\n', f);
    }
    // on the disk before it replaces the old file
    if (std::fflush(f) == 0) (void)::fsync(::fileno(f));
    if (w.commit()) return true;
    err = w.error();
    return false;
}

}  // namespace swmm::sim
