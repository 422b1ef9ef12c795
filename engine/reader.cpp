// The project reader. The file is read twice: the first pass collects the
// names of every object (sections may refer to objects defined later), the
// second reads the data. Errors name the line and the section.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "model.h"

namespace swmm {

namespace {

// The section a line stands in decides what is done with it. None holds until the first header,
// and data there is an error. Skipped marks sections that are recognised and passed over silently,
// Unknown those missing from kSections, passed over with a warning. Title lines are taken in run()
// itself; the other values are dispatched by collect() in the names pass and by parse() in the
// data pass.
enum class Sec {
    None,
    Title,
    Options,
    Junctions,
    Outfalls,
    Conduits,
    Xsections,
    Curves,
    Pollutants,
    Inflows,
    Patterns,
    Report,
    Files,
    Skipped,
    Unknown
};

struct SecName {
    const char* name;
    Sec sec;
};

// The names include their brackets and sectionOf() compares the whole word, ignoring case:
// "[junctions]" matches, while a shortened "[JUNC]" does not and becomes Unknown. Reading a
// further section takes an entry here and a case in parse(), and also one in collect() if its
// lines define objects.
const SecName kSections[] = {
    {"[TITLE]", Sec::Title},         {"[OPTIONS]", Sec::Options},       {"[JUNCTIONS]", Sec::Junctions},
    {"[OUTFALLS]", Sec::Outfalls},   {"[CONDUITS]", Sec::Conduits},     {"[XSECTIONS]", Sec::Xsections},
    {"[CURVES]", Sec::Curves},       {"[POLLUTANTS]", Sec::Pollutants}, {"[INFLOWS]", Sec::Inflows},
    {"[PATTERNS]", Sec::Patterns},   {"[REPORT]", Sec::Report},         {"[FILES]", Sec::Files},
    {"[COORDINATES]", Sec::Skipped}, {"[VERTICES]", Sec::Skipped},      {"[MAP]", Sec::Skipped},
    {"[TAGS]", Sec::Skipped},        {"[SYMBOLS]", Sec::Skipped},       {"[POLYGONS]", Sec::Skipped},
    {"[LABELS]", Sec::Skipped},      {"[BACKDROP]", Sec::Skipped},      {"[PROFILES]", Sec::Skipped},
    {"[EVAPORATION]", Sec::Skipped}, {"[RAINGAGES]", Sec::Skipped},     {"[LOSSES]", Sec::Skipped},
    {"[DWF]", Sec::Skipped},         {"[TIMESERIES]", Sec::Skipped},    {"[CONTROLS]", Sec::Skipped},
};

// Used for keywords only; object names keep the case they are written in. The cast to unsigned
// char is needed because std::toupper is undefined for negative values, which a plain char outside
// ASCII can have.
std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

char upperChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Compares without building a string, and folds the case of ASCII letters only. The lengths must
// agree, so a keyword is not matched by its beginning.
bool same(std::string_view a, const char* b) {
    std::size_t n = std::char_traits<char>::length(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (upperChar(a[i]) != upperChar(b[i])) return false;
    return true;
}

// White space as the C locale has it.
bool blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Splits a line into tokens: white space separates, ';' starts a comment,
// a double-quoted text is one token ("" an empty one). At most `most`
// tokens are taken (the names pass needs the first one only); the result
// is where the split stopped, from where a later call with `from` goes on
// adding to `tok`. The tokens point into the line.
std::size_t tokenize(std::string_view line, std::vector<std::string_view>& tok,
                     std::size_t most = std::numeric_limits<std::size_t>::max(), std::size_t from = 0) {
    // A continued split keeps the tokens it already has. run() can pass its first result back as
    // `from`, since a split that took a token has always moved beyond 0.
    if (from == 0) tok.clear();
    const char* const p = line.data();
    const std::size_t n = line.size();
    std::size_t i = from;
    while (i < n && tok.size() < most) {
        while (i < n && blank(p[i])) ++i;
        // The position stays on the ';' instead of passing it, so a later call that goes on from
        // here meets the same ';' and adds nothing from the comment.
        if (i >= n || p[i] == ';') break;
        if (p[i] == '"') {
            // The search starts behind the opening quote, so blanks and ';' inside the quotes
            // belong to the token. Without a closing quote the token runs to the end of the line.
            const void* q = std::memchr(p + i + 1, '"', n - i - 1);
            const std::size_t j = q ? static_cast<std::size_t>(static_cast<const char*>(q) - p) : n;
            tok.emplace_back(p + i + 1, j - i - 1);
            // Steps over the closing quote. When there was none, i becomes n + 1, which ends the
            // loop here and in a later call as well.
            i = j + 1;
            continue;
        }
        // The character at i is already known to be no blank, ';' or quote, so an unquoted token
        // has at least one character. A quote further on in a word is an ordinary character: ab"c
        // is one token.
        std::size_t j = i + 1;
        while (j < n && !blank(p[j]) && p[j] != ';') ++j;
        tok.emplace_back(p + i, j - i);
        i = j;
    }
    return i;
}

// A number written to its end, finite. The plain decimal forms of the
// files are read by from_chars; anything else (a sign '+', a hexadecimal
// number, a value beyond the range of a double) goes the C library's way,
// so that what strtod takes is taken and gives the same value.
bool toNumber(std::string_view s, double& v) {
    if (s.empty()) return false;
    double x = 0.0;
    // Both conditions below are needed: from_chars succeeds on "0x10" but stops after the "0", and
    // only the end pointer shows that the text was not used up. "0x10" then goes to strtod and
    // gives 16.
    const auto r = std::from_chars(s.data(), s.data() + s.size(), x);
    if (r.ec == std::errc() && r.ptr == s.data() + s.size()) {
        // from_chars also reads the words "inf" and "nan", which are no use as data.
        if (!std::isfinite(x)) return false;
        v = x;
        return true;
    }
    // strtod needs a terminated string, and a token is a view into the middle of the text, so it
    // is copied first.
    const std::string t(s);
    const char* b = t.c_str();
    char* e = nullptr;
    x = std::strtod(b, &e);
    // Refuses a text with no number at its start, one with something left behind the number such
    // as "12abc", and an overflow such as "1e400", which strtod returns as infinity. On failure v
    // keeps its old value.
    if (e == b || *e != '\0' || !std::isfinite(x)) return false;
    v = x;
    return true;
}

// "HH:MM:SS", "HH:MM" or decimal hours, as seconds.
bool toClock(std::string_view s, double& secs) {
    int h = 0, m = 0, sec = 0;
    if (s.find(':') != std::string_view::npos) {
        int parts[3] = {0, 0, 0};
        int np = 0;
        std::size_t i = 0;
        while (i <= s.size() && np < 3) {
            std::size_t j = s.find(':', i);
            if (j == std::string_view::npos) j = s.size();
            std::string_view f = s.substr(i, j - i);
            // Nine digits at most keep a field within an int (999999999 is below 2147483647), so
            // the conversion below needs no check of its own. Signs, blanks and empty fields are
            // refused here too.
            if (f.empty() || f.size() > 9 ||
                !std::all_of(f.begin(), f.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
                return false;
            std::from_chars(f.data(), f.data() + f.size(), parts[np++]);
            i = j + 1;
            if (j == s.size()) break;
        }
        // Text is left over after three fields, as in "1:2:3:4".
        if (i < s.size()) return false;
        if (np < 2) return false;
        h = parts[0];
        m = parts[1];
        sec = parts[2];
        // Hours have no upper bound here: "36:00:00" is valid and gives 129600 seconds. A caller
        // that wants a time of day has to set that limit itself, as timeOption() does.
        if (m > 59 || sec > 59) return false;
        secs = h * 3600.0 + m * 60.0 + sec;
        return true;
    }
    double x;
    if (!toNumber(s, x) || x < 0.0 || x > 1e7) return false;
    // Decimal hours: "1.5" gives 5400 seconds.
    secs = x * 3600.0;
    return true;
}

// "MM/DD/YYYY" as a day number.
bool toDate(std::string_view v, double& d) {
    int mo = 0, da = 0, yr = 0;
    char c1 = 0, c2 = 0, extra = 0;
    const std::string s(v);
    // Exactly five conversions must succeed. A sixth would be a character behind the year, so
    // "1/2/2020x" is refused. The separators are read as characters and tested on the next line.
    if (std::sscanf(s.c_str(), "%d%c%d%c%d%c", &mo, &c1, &da, &c2, &yr, &extra) != 5) return false;
    if (c1 != '/' || c2 != '/') return false;
    // Two-digit years belong to the 2000s: "1/2/98" is in 2098. This has to come before the range
    // test, which would refuse the short form.
    if (yr < 100) yr += 2000;
    if (mo < 1 || mo > 12 || da < 1 || da > 31 || yr < 1900 || yr > 2200) return false;
    d = encodeDate(yr, mo, da);
    return true;
}

// Names to indices, looked up by the tokens themselves.
struct NameHash {
    using is_transparent = void;
    // Together with is_transparent and std::equal_to<>, this lets find() and count() take a
    // string_view without building a string for each lookup. It works because the standard gives a
    // string and a view of the same text the same hash.
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using NameMap = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

// Reads one text into one Project. Faults are collected, not thrown: a method reports its error
// and returns, and reading goes on with the next line, so one run can show several faults. The
// object holds views into the text given to run(), so that text must stay alive and unchanged
// until run() returns.
class Reader {
public:
    Reader(Project& p, std::vector<InputError>& errors, std::size_t maxErrors)
        : p_(p), errors_(errors), maxErrors_(maxErrors) {}

    bool run(const std::string& text);

private:
    // Errors beyond the limit are dropped. The position comes from lineNo_, secName_ and
    // lineText_, which run() sets before it hands a line on; the line's text is copied, so the
    // entry does not depend on the input text.
    void error(int code, const std::string& msg) {
        if (errors_.size() >= maxErrors_) return;
        errors_.push_back({code, msg, lineNo_, secName_, std::string(lineText_)});
    }
    // Warnings go to the project, not to the error list: they have no limit here and do not make
    // run() fail.
    void warning(int code, const std::string& msg) { p_.warnings.push_back({code, msg}); }
    void errorGlobal(int code, const std::string& msg) {
        if (errors_.size() >= maxErrors_) return;
        errors_.push_back({code, msg, 0, "", ""});
    }
    // Covers both a missing and a malformed item, so callers need no size test before it. When it
    // returns false the message has been given, the caller just returns, and v is unchanged.
    bool number(std::size_t i, double& v, const char* what) {
        if (i >= tok_.size()) {
            error(211, std::string("too few items (missing ") + what + ")");
            return false;
        }
        if (!toNumber(tok_[i], v)) {
            error(205, "invalid number \"" + std::string(tok_[i]) + "\" for " + what);
            return false;
        }
        return true;
    }
    // Index of token i among the keywords `words`; an invalid keyword is an
    // input error and gives -1.
    int keyword(std::size_t i, std::initializer_list<const char*> words) {
        // Token i must exist: unlike number(), this does not check it, so callers first use
        // enough() or test the size. The order of `words` matters, because callers test or store
        // the position, as with {"NONE", "PARTIAL", "FULL"} for inertialDamping.
        int k = 0;
        for (const char* w : words) {
            if (same(tok_[i], w)) return k;
            ++k;
        }
        error(205, "invalid keyword " + std::string(tok_[i]));
        return -1;
    }
    // The count includes the first word of the line: enough(3) asks for the name and two items.
    bool enough(std::size_t n) {
        if (tok_.size() < n) {
            error(211, "too few items");
            return false;
        }
        return true;
    }
    // Names are matched with their case. The result is an index into p_.nodes only after the names
    // pass; during that pass the map holds -1 for the names found so far.
    int findNode(std::string_view s) const {
        auto it = nodeIdx_.find(s);
        return it == nodeIdx_.end() ? -1 : it->second;
    }

    void collect(Sec sec);
    void parse(Sec sec);
    void parseOption();
    void flowUnitsOption(std::string_view v);
    void dateOption(const std::string& key, std::string_view v);
    void timeOption(const std::string& key, std::string_view v);
    void stepOption(const std::string& key, std::string_view v);
    void checkUnusedOption(const std::string& key);
    void parseJunction();
    void parseOutfall();
    void parseConduit();
    void parseXsection();
    void parseCurve();
    void parsePollutant();
    void parseInflow();
    void parsePattern();
    void parseReport();
    void parseFiles();
    void finish();

    Project& p_;
    std::vector<InputError>& errors_;
    std::size_t maxErrors_;
    // The current line's tokens, replaced for each line that is split. collect() and parse() are
    // called only when there is a first token, so both may use tok_[0] unchecked; collect() finds
    // no other token there.
    std::vector<std::string_view> tok_;
    // Counts from 1 and is 0 once the lines are done.
    int lineNo_ = 0;
    std::string secName_;
    std::string_view lineText_;

    // Filled in the names pass and only looked up in the data pass. The values are positions in
    // the lists of p_, so those lists must not be reordered or shortened while the reader works.
    NameMap nodeIdx_, linkIdx_, curveIdx_, patIdx_, polIdx_;
    // where each node's inflow of each constituent stands in p_.inflows
    std::unordered_map<long long, std::size_t> inflowAt_;
    int lastCurve_ = -1;  // the curve of the last [CURVES] line
    // Node names wait here until the names pass ends, because an outfall's index depends on the
    // number of junctions, which may still grow. The line lists run parallel to the name lists.
    std::vector<std::string> junctionNames_, outfallNames_;
    std::vector<int> junctionLines_, outfallLines_;
    std::vector<char> nodeSeen_, linkSeen_;
    // A conduit's flows as written, in the units of the file. finish() needs them because
    // FLOW_UNITS may stand below the conduits.
    struct RawFlow {
        int link;
        double q0, qmax;
    };
    std::vector<RawFlow> rawFlows_;
    // Whether a pattern's type word has been read, by pattern index. Sized when the first type
    // word turns up.
    std::vector<char> patternTyped_;
    // These tell a date or time given in the file from a value that is only the default; finish()
    // uses them to decide what to derive from the start date.
    bool startDateSet = false, endDateSet = false, reportDateSet = false;
    bool startTimeSet = false, endTimeSet = false, reportTimeSet = false;
};

Sec sectionOf(std::string_view t) {
    for (const auto& s : kSections)
        if (same(t, s.name)) return s.sec;
    return Sec::Unknown;
}

// Returns true only if the error list is empty at the end, so the list must be empty at the start.
// It gives up early when the error limit is reached, and after the names pass if that found any
// error. The project must be fresh too, since objects are added to the end of its lists and
// indices are taken from their sizes.
bool Reader::run(const std::string& text) {
    // the lines, split once (a line break \r\n counts as \n)
    std::vector<std::string_view> lines;
    {
        const std::string_view all(text);
        std::size_t i = 0;
        while (i < all.size()) {
            std::size_t j = all.find('\n', i);
            if (j == std::string_view::npos) j = all.size();
            std::string_view l = all.substr(i, j - i);
            if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
            // Empty lines are kept, so that an index plus 1 is the line number in the file. A last
            // line without a line break counts; a break at the very end adds no further line.
            lines.push_back(l);
            i = j + 1;
        }
    }
    // pass 1: names; pass 2: data
    for (int pass = 1; pass <= 2; ++pass) {
        // Each pass starts outside any section, or the second would begin in the section that
        // ended the first.
        Sec sec = Sec::None;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const std::string_view line = lines[k];
            lineNo_ = static_cast<int>(k + 1);
            lineText_ = line;
            if (pass == 1) {
                // a NUL character is no separator: the line is damaged
                const std::size_t nul = line.find('\0');
                if (nul != std::string_view::npos) {
                    error(200, "NUL character in the line at column " + std::to_string(nul + 1));
                    if (errors_.size() >= maxErrors_) return false;
                    // The line is not split, so its objects are not collected. The second pass
                    // needs no such test: it does not start after an error.
                    continue;
                }
            }
            if (sec == Sec::Title) {
                // Title text is free, so it is not split into tokens: a quote or ';' within it has
                // no meaning. Only a '[' as the first character that is not blank ends the
                // section.
                std::size_t b = line.find_first_not_of(" \t");
                if (b != std::string_view::npos && line[b] == '[') {
                    // falls through to the header test below
                } else {
                    // The line is stored whole, with its leading blanks. Empty lines and lines
                    // starting with ';' are left out, and the test for pass 2 keeps the title from
                    // being stored twice.
                    if (pass == 2 && b != std::string_view::npos && line[b] != ';') p_.title.emplace_back(line);
                    continue;
                }
            }
            // the first word tells a header, and is all the names pass and
            // a skipped section need
            const std::size_t rest = tokenize(line, tok_, 1);
            if (tok_.empty()) continue;
            // The first token can be empty, from a "" at the start of the line, so its length is
            // tested before its first character.
            if (!tok_[0].empty() && tok_[0][0] == '[') {
                secName_ = upper(tok_[0]);
                sec = sectionOf(tok_[0]);
                // an unknown section is skipped with its data, and said so
                if (sec == Sec::Unknown && pass == 1)
                    warning(1, "unknown section " + std::string(tok_[0]) + " at line " + std::to_string(lineNo_) +
                                   " skipped");
                continue;
            }
            if (sec == Sec::None) {
                if (pass == 1) {
                    secName_ = "";
                    error(200, "data outside any section");
                }
                continue;
            }
            if (sec == Sec::Skipped || sec == Sec::Unknown) continue;
            if (pass == 1) {
                collect(sec);
            } else {
                // Goes on behind the first word, which is already in tok_. The names pass and the
                // passed-over sections are spared this full split.
                tokenize(line, tok_, std::numeric_limits<std::size_t>::max(), rest);
                parse(sec);
            }
            if (errors_.size() >= maxErrors_) return false;
        }
        if (pass == 1) {
            // nodes: junctions first, then outfalls, each in file order
            auto addNodes = [&](const std::vector<std::string>& names, const std::vector<int>& lines, NodeType type) {
                for (std::size_t i = 0; i < names.size(); ++i) {
                    Node n;
                    n.name = names[i];
                    n.type = type;
                    n.line = lines[i];
                    // Replaces the -1 that collect() entered for the name with the node's real
                    // index.
                    nodeIdx_[n.name] = static_cast<int>(p_.nodes.size());
                    p_.nodes.push_back(n);
                }
            };
            addNodes(junctionNames_, junctionLines_, NodeType::Junction);
            // Taken between the two calls: junctions have the indices 0 to nJunctions - 1 and
            // outfalls follow. With 3 junctions and 1 outfall, the outfall is node 3.
            p_.nJunctions = static_cast<int>(p_.nodes.size());
            addNodes(outfallNames_, outfallLines_, NodeType::Outfall);
            nodeSeen_.assign(p_.nodes.size(), 0);
            linkSeen_.assign(p_.links.size(), 0);
            // The data pass relies on every name having an index. With a name missing or doubled
            // it would add errors that only follow from the first one.
            if (!errors_.empty()) return false;
        }
    }
    // The closing checks assume that each data line was read in full, so they run only if nothing
    // has gone wrong so far.
    if (errors_.empty()) finish();
    return errors_.empty();
}

// Enters the object that a line defines into the name maps, and for all but nodes also into the
// project's lists. Sections without objects of their own fall to the default case.
void Reader::collect(Sec sec) {
    const std::string_view id = tok_[0];
    auto addName = [&](NameMap& map, int idx, const char* what) {
        // emplace tests and enters in one step. If the name exists, the map keeps the first index
        // and the caller must not append, or the list and the map would no longer agree.
        if (!map.emplace(std::string(id), idx).second) {
            error(207, std::string("duplicate ") + what + " name " + std::string(id));
            return false;
        }
        return true;
    };
    // a new object at the end of the list, named by the line's first word
    auto append = [&](auto& list) -> auto& {
        list.emplace_back();
        list.back().name = id;
        return list.back();
    };
    // curves and patterns take several lines: the first one adds the object
    auto firstMention = [&](NameMap& map, auto& list) {
        if (!list.empty() && list.back().name == id) return;  // the object of the line before
        // A name met again after other objects is no duplicate: the later lines add to the same
        // curve or pattern.
        if (map.count(id)) return;
        map.emplace(std::string(id), static_cast<int>(list.size()));
        append(list).line = lineNo_;
    };
    switch (sec) {
        case Sec::Junctions:
        case Sec::Outfalls: {
            // a shared name space for all nodes
            if (nodeIdx_.count(id)) {
                error(207, "duplicate node name " + std::string(id));
                return;
            }
            // Only a placeholder that makes later duplicates show up; the index is set when the
            // pass ends.
            nodeIdx_.emplace(std::string(id), -1);
            if (sec == Sec::Junctions) {
                junctionNames_.emplace_back(id);
                junctionLines_.push_back(lineNo_);
            } else {
                outfallNames_.emplace_back(id);
                outfallLines_.push_back(lineNo_);
            }
            break;
        }
        case Sec::Conduits: {
            // The size is taken before the append, so it is the index of the conduit about to be
            // added. The append follows only if the name is new.
            if (addName(linkIdx_, static_cast<int>(p_.links.size()), "conduit")) append(p_.links).line = lineNo_;
            break;
        }
        case Sec::Curves: firstMention(curveIdx_, p_.curves); break;
        case Sec::Patterns: firstMention(patIdx_, p_.patterns); break;
        case Sec::Pollutants:
            if (addName(polIdx_, static_cast<int>(p_.pollutants.size()), "pollutant")) append(p_.pollutants);
            break;
        default: break;
    }
}

// Each method called here reads the one line in tok_ and reports its own errors. Since all names
// are known by now, a line may refer to an object defined further down.
void Reader::parse(Sec sec) {
    switch (sec) {
        case Sec::Options: parseOption(); break;
        case Sec::Junctions: parseJunction(); break;
        case Sec::Outfalls: parseOutfall(); break;
        case Sec::Conduits: parseConduit(); break;
        case Sec::Xsections: parseXsection(); break;
        case Sec::Curves: parseCurve(); break;
        case Sec::Pollutants: parsePollutant(); break;
        case Sec::Inflows: parseInflow(); break;
        case Sec::Patterns: parsePattern(); break;
        case Sec::Report: parseReport(); break;
        case Sec::Files: parseFiles(); break;
        default: break;
    }
}

void Reader::flowUnitsOption(std::string_view v) {
    static const char* units[] = {"CFS", "GPM", "MGD", "CMS", "LPS", "MLD"};
    // Factors to cubic metres per second, in the order of `units`. One MLD is 1000 cubic metres in
    // 86400 seconds, about 0.01157. The three zeros are not used: those units are refused below
    // before a factor is taken.
    static const double factor[] = {0.0, 0.0, 0.0, 1.0, 0.001, 1000.0 / 86400.0};
    const std::string V = upper(v);
    int u = -1;
    for (int i = 0; i < 6; ++i)
        if (V == units[i]) u = i;
    if (u < 0) {
        error(205, "unknown flow units " + std::string(v));
    } else if (u < 3) {
        error(205, "flow units " + std::string(v) + " are not supported (use CMS, LPS or MLD)");
    } else {
        p_.opt.flowUnits = u;
        p_.opt.flowFactor = factor[u];
    }
}

// START_DATE, REPORT_START_DATE, END_DATE: the day, keeping the time of day.
void Reader::dateOption(const std::string& key, std::string_view v) {
    Options& o = p_.opt;
    double d;
    if (!toDate(v, d)) {
        error(205, "invalid date " + std::string(v));
        return;
    }
    // The last choice is REPORT_START_DATE; parseOption() passes only these three keys.
    double& tgt = key == "START_DATE" ? o.startDate : key == "END_DATE" ? o.endDate : o.reportStart;
    // The whole part of a date is the day and the fraction the time. If 0.25 (06:00) was set
    // before, day 44000 becomes 44000.25, so a time option above the date is not lost.
    tgt = d + (tgt - std::floor(tgt));
    (key == "START_DATE" ? startDateSet : key == "END_DATE" ? endDateSet : reportDateSet) = true;
}

// START_TIME, REPORT_START_TIME, END_TIME: the time of day, keeping the day.
void Reader::timeOption(const std::string& key, std::string_view v) {
    Options& o = p_.opt;
    double s;
    // toClock() accepts more than 24 hours, so the limit of one day is set here.
    if (!toClock(v, s) || s > 86400.0) {
        error(205, "invalid time " + std::string(v));
        return;
    }
    double& tgt = key == "START_TIME" ? o.startDate : key == "END_TIME" ? o.endDate : o.reportStart;
    // "06:00" is 21600 seconds, or 0.25 of a day, added to the day already there.
    tgt = std::floor(tgt) + s / 86400.0;
    (key == "START_TIME" ? startTimeSet : key == "END_TIME" ? endTimeSet : reportTimeSet) = true;
}

// REPORT_STEP, ROUTING_STEP.
void Reader::stepOption(const std::string& key, std::string_view v) {
    // A plain number means hours for REPORT_STEP but seconds for ROUTING_STEP. toClock() reads
    // both as hours, so the routing step is divided back: "30" becomes 108000 and then 30 seconds,
    // while "0:00:30" is left as it is. A report step of "0.25" is 900 seconds.
    double s;
    if (!toClock(v, s) || s <= 0.0) {
        // routing step may be given as plain seconds
        if (key == "ROUTING_STEP" && toNumber(v, s) && s > 0.0) {
        } else {
            error(205, "invalid time step " + std::string(v));
            return;
        }
    } else if (key == "ROUTING_STEP" && v.find(':') == std::string::npos) {
        s = s / 3600.0;  // a plain number is seconds
    }
    if (key == "REPORT_STEP")
        p_.opt.reportStep = s;
    else
        p_.opt.routingStep = s;
}

void Reader::parseOption() {
    if (!enough(2)) return;
    std::string key = upper(tok_[0]);
    const std::string_view v = tok_[1];
    Options& o = p_.opt;
    double x = 0.0;
    if (key == "FLOW_UNITS") {
        flowUnitsOption(v);
    } else if (key == "FLOW_ROUTING") {
        int k = keyword(1, {"DYNWAVE", "STEADY", "KINWAVE"});
        // The other two are valid keywords, so keyword() lets them pass and they are refused here.
        // A k of -1 has already been reported and must not give a second error.
        if (k > 0) error(205, "only DYNWAVE flow routing is supported");
    } else if (key == "START_DATE" || key == "REPORT_START_DATE" || key == "END_DATE") {
        dateOption(key, v);
    } else if (key == "START_TIME" || key == "REPORT_START_TIME" || key == "END_TIME") {
        timeOption(key, v);
    } else if (key == "REPORT_STEP" || key == "ROUTING_STEP") {
        stepOption(key, v);
    } else if (key == "VARIABLE_STEP") {
        if (!toNumber(v, x) || x < 0.0 || x > 10.0) {
            error(205, "invalid number " + std::string(v));
            return;
        }
        o.courant = x;
    } else if (key == "ALLOW_PONDING") {
        int k = keyword(1, {"NO", "YES"});
        // Here and in the options below, -1 means the keyword was wrong and reported; the option
        // then keeps its value.
        if (k >= 0) o.allowPonding = k == 1;
    } else if (key == "INERTIAL_DAMPING") {
        int k = keyword(1, {"NONE", "PARTIAL", "FULL"});
        if (k >= 0) o.inertialDamping = k;
    } else if (key == "NORMAL_FLOW_LIMITED") {
        int k = keyword(1, {"SLOPE", "FROUDE", "BOTH"});
        if (k >= 0) o.normalFlowLimited = k;
    } else if (key == "MIN_SURFAREA") {
        if (!toNumber(v, x) || x < 0.0) {
            error(205, "invalid number " + std::string(v));
            return;
        }
        // Zero asks for the built-in value, so the stored area is always above 0.
        o.minSurfArea = x > 0.0 ? x : 1.167;
    } else if (key == "MIN_SLOPE") {
        if (!toNumber(v, x) || x < 0.0 || x >= 100.0) {
            error(205, "invalid number " + std::string(v));
            return;
        }
        // The file gives a percentage, the engine works with a fraction: "0.5" is stored as 0.005.
        o.minSlope = x / 100.0;
    } else if (key == "LINK_OFFSETS") {
        int k = keyword(1, {"DEPTH", "ELEVATION"});
        if (k >= 0) o.linkOffsetsElevation = k == 1;
    } else if (key == "DRY_DAYS") {
        if (!toNumber(v, x) || x < 0.0) {
            error(205, "invalid number " + std::string(v));
            return;
        }
        o.dryDays = x;
    } else {
        checkUnusedOption(key);
    }
}

// Options of the runoff and other parts this engine does not model: their
// values are checked as the original checks them, then left unused.
void Reader::checkUnusedOption(const std::string& key) {
    static const char* yesNo[] = {"SKIP_STEADY_STATE", "IGNORE_RAINFALL", "IGNORE_SNOWMELT", "IGNORE_GROUNDWATER",
                                  "IGNORE_ROUTING",    "IGNORE_QUALITY",  "IGNORE_RDII"};
    static const char* clocks[] = {"WET_STEP", "DRY_STEP", "RULE_STEP"};
    static const char* numbers[] = {"LENGTHENING_STEP", "MAX_TRIALS",   "HEAD_TOLERANCE", "SYS_FLOW_TOL",
                                    "LAT_FLOW_TOL",     "MINIMUM_STEP", "THREADS",        "COMPATIBILITY"};
    const std::string_view v = tok_[1];
    for (const char* a : yesNo)
        if (key == a) {
            // Called for the error alone; the position is not needed. The same holds for the other
            // keyword() calls in this method.
            keyword(1, {"NO", "YES"});
            return;
        }
    for (const char* a : clocks)
        if (key == a) {
            double s;
            // Zero is accepted here, unlike for the steps the engine uses.
            if (!toClock(v, s)) error(205, "invalid time " + std::string(v));
            return;
        }
    for (const char* a : numbers)
        if (key == a) {
            double x;
            if (!toNumber(v, x) || x < 0.0) error(205, "invalid number " + std::string(v));
            return;
        }
    if (key == "INFILTRATION") {
        keyword(1, {"HORTON", "MODIFIED_HORTON", "GREEN_AMPT", "MODIFIED_GREEN_AMPT", "CURVE_NUMBER"});
    } else if (key == "FORCE_MAIN_EQUATION") {
        keyword(1, {"H-W", "D-W"});
    } else if (key == "SURCHARGE_METHOD") {
        keyword(1, {"EXTRAN", "SLOT"});
    } else if (key == "SWEEP_START" || key == "SWEEP_END") {
        // month/day
        int mo = 0, da = 0;
        char c = 0, extra = 0;
        // Three conversions mean month, separator and day with nothing behind them: "1/15" passes,
        // "1/15/2020" gives a fourth and is refused.
        if (std::sscanf(std::string(v).c_str(), "%d%c%d%c", &mo, &c, &da, &extra) != 3 || c != '/' || mo < 1 ||
            mo > 12 || da < 1 || da > 31)
            error(205, "invalid date " + std::string(v));
    } else if (key != "TEMPDIR") {
        // The key TEMPDIR does not get here: its value may be any text and is not checked.
        error(205, "unknown option " + std::string(tok_[0]));
    }
}

// Only the invert is required; items left out count as 0. "J1 100.5 3" gives an invert of 100.5, a
// maximum depth of 3 and zeros for the rest. The node is written only after all values have been
// read and checked.
void Reader::parseJunction() {
    int i = findNode(tok_[0]);
    if (i < 0) return;
    if (!enough(2)) return;
    Node& n = p_.nodes[i];
    double v[5] = {0, 0, 0, 0, 0};
    static const char* what[] = {"invert", "maximum depth", "initial depth", "surcharge depth", "ponded area"};
    for (int k = 0; k < 5; ++k) {
        if (1 + k >= static_cast<int>(tok_.size())) break;
        if (!number(1 + k, v[k], what[k])) return;
    }
    // The invert is an elevation and may be negative; the depths and the ponded area may not.
    if (v[1] < 0.0 || v[2] < 0.0 || v[3] < 0.0 || v[4] < 0.0 || std::fabs(v[0]) > 1e6 || v[1] > 1e5 || v[2] > 1e5 ||
        v[3] > 1e5) {
        error(209, "value out of range");
        return;
    }
    n.invert = v[0];
    n.maxDepth = v[1];
    n.initDepth = v[2];
    n.surDepth = v[3];
    n.pondedArea = v[4];
}

void Reader::parseOutfall() {
    int i = findNode(tok_[0]);
    if (i < 0) return;
    if (!enough(3)) return;
    Node& n = p_.nodes[i];
    if (!number(1, n.invert, "invert")) return;
    if (std::fabs(n.invert) > 1e6) {
        error(209, "value out of range");
        return;
    }
    std::string t = upper(tok_[2]);
    // Where the optional gate flag stands: token 3, or token 4 behind the stage of a FIXED
    // outfall.
    std::size_t next = 3;
    if (t == "FREE") {
        n.outfall = OutfallType::Free;
    } else if (t == "NORMAL") {
        n.outfall = OutfallType::Normal;
    } else if (t == "FIXED") {
        n.outfall = OutfallType::Fixed;
        if (!number(3, n.stage, "stage")) return;
        if (std::fabs(n.stage) > 1e6) {
            error(209, "value out of range");
            return;
        }
        next = 4;
    } else {
        error(205, "outfall type " + std::string(tok_[2]) + " is not supported (FREE, NORMAL or FIXED)");
        return;
    }
    if (next < tok_.size()) {
        int k = keyword(next, {"NO", "YES"});
        if (k < 0) return;
        n.gated = k == 1;
    }
}

// Reads the two end nodes, length, roughness and two offsets, then an optional initial and maximum
// flow that default to 0. Everything is checked in local variables first, so a refused line leaves
// the conduit as it was.
void Reader::parseConduit() {
    auto it = linkIdx_.find(tok_[0]);
    if (it == linkIdx_.end()) return;
    if (!enough(7)) return;
    Conduit& c = p_.links[it->second];
    int n1 = findNode(tok_[1]), n2 = findNode(tok_[2]);
    if (n1 < 0) {
        error(203, "undefined node " + std::string(tok_[1]));
        return;
    }
    if (n2 < 0) {
        error(203, "undefined node " + std::string(tok_[2]));
        return;
    }
    // Compares indices, so it must follow the tests for undefined nodes: two unknown names would
    // both be -1 and look like the same node.
    if (n1 == n2) {
        error(209, "conduit joins node " + std::string(tok_[1]) + " to itself");
        return;
    }
    double len, rough, o1, o2, q0 = 0.0, qmax = 0.0;
    if (!number(3, len, "length") || !number(4, rough, "roughness") || !number(5, o1, "inlet offset") ||
        !number(6, o2, "outlet offset"))
        return;
    if (tok_.size() > 7 && !number(7, q0, "initial flow")) return;
    if (tok_.size() > 8 && !number(8, qmax, "maximum flow")) return;
    if (!(len > 0.0) || len > 1e6) {
        error(209, "conduit length must be positive");
        return;
    }
    if (!(rough > 0.0) || rough > 10.0) {
        error(209, "roughness must be positive");
        return;
    }
    // Offsets and the initial flow may be negative, the latter for flow against the conduit's
    // direction; the maximum flow may not.
    if (std::fabs(o1) > 1e5 || std::fabs(o2) > 1e5 || std::fabs(q0) > 1e9 || qmax < 0.0 || qmax > 1e12) {
        error(209, "value out of range");
        return;
    }
    c.node1 = n1;
    c.node2 = n2;
    c.length = len;
    c.roughness = rough;
    c.offset1 = o1;
    c.offset2 = o2;
    c.initFlow = q0 * p_.opt.flowFactor;  // converted again in finish() if units come later
    c.maxFlow = qmax * p_.opt.flowFactor;
    rawFlows_.push_back({it->second, q0, qmax});
    linkSeen_[it->second] = 1;
}

// The shape decides how token 3 is read: a CUSTOM section has its curve's name there, a CIRCULAR
// one an unused number. The conduit itself may be defined further down in the file.
void Reader::parseXsection() {
    auto it = linkIdx_.find(tok_[0]);
    if (it == linkIdx_.end()) {
        error(203, "undefined link " + std::string(tok_[0]));
        return;
    }
    if (!enough(3)) return;
    Conduit& c = p_.links[it->second];
    std::string shape = upper(tok_[1]);
    double g1;
    if (!number(2, g1, "full depth")) return;
    if (!(g1 > 0.0) || g1 > 1e4) {
        error(209, "cross-section height must be positive");
        return;
    }
    if (shape == "CIRCULAR") {
        c.circular = true;
    } else if (shape == "CUSTOM") {
        if (!enough(4)) return;
        auto ct = curveIdx_.find(tok_[3]);
        if (ct == curveIdx_.end()) {
            error(203, "undefined curve " + std::string(tok_[3]));
            return;
        }
        c.circular = false;
        // Only the curve's index is kept: its points may not have been read yet. finish() builds
        // the table from them.
        c.curve = ct->second;
    } else {
        error(205, "cross-section shape " + std::string(tok_[1]) + " is not supported (CIRCULAR or CUSTOM)");
        return;
    }
    // the remaining geometry values are not used by these shapes, but must
    // be numbers
    for (std::size_t k = c.circular ? 3 : 4; k < 6 && k < tok_.size(); ++k) {
        double g;
        if (!number(k, g, "cross-section geometry")) return;
    }
    c.fullDepth = g1;
    c.barrels = 1;
    if (tok_.size() > 6) {
        double b;
        if (!number(6, b, "barrels")) return;
        // Tested before the conversion to int, which would be undefined for a value too large for
        // the type.
        if (b < 1.0 || b > 100.0) {
            error(209, "number of barrels out of range");
            return;
        }
        c.barrels = static_cast<int>(b);
        // A fraction is cut off, not rounded: 2.7 is taken as 2, with a warning.
        if (c.barrels != b)
            warning(4, "number of barrels " + std::string(tok_[6]) + " taken as " + std::to_string(c.barrels) +
                           " for Conduit " + c.name);
    }
    // Set last, once the whole line has been accepted. finish() looks for conduits that still lack
    // it.
    c.hasXsect = true;
}

void Reader::parseCurve() {
    // a curve's lines follow each other: its name is looked up once
    if (lastCurve_ < 0 || tok_[0] != p_.curves[lastCurve_].name) {
        auto it = curveIdx_.find(tok_[0]);
        if (it == curveIdx_.end()) return;
        lastCurve_ = it->second;
    }
    Curve& c = p_.curves[lastCurve_];
    std::size_t k = 1;
    double first = 0.0;  // the first number when the line has no type word
    // Whatever is not a number counts as the type word. If it is a number, it is kept in `first`,
    // so that it need not be converted again as the first x.
    const bool typed = tok_.size() > 1 && !toNumber(tok_[1], first);
    if (typed) {
        // the curve's type starts its first line
        if (c.type.empty()) c.type = upper(tok_[1]);
        k = 2;
    }
    // "C1 SHAPE 0 0.5 1 0.5" has four items left after k = 2, which makes two pairs. The second
    // test refuses a line with no points at all, where 0 items would count as even.
    if ((tok_.size() - k) % 2 != 0 || tok_.size() <= k) {
        error(211, "curve points come in pairs");
        return;
    }
    for (; k + 1 < tok_.size(); k += 2) {
        double x = first, y;
        // k is 1 only at the first pair of a line without a type word, whose x is already in
        // `first`. Every other x is read here and replaces it.
        if ((k != 1 && !number(k, x, "curve x")) || !number(k + 1, y, "curve y")) return;
        // Also compares with the last point of the curve's previous line. Equal x values are
        // allowed, so a curve may have a vertical step.
        if (!c.x.empty() && x < c.x.back()) {
            error(209, "curve x values must not decrease");
            return;
        }
        if (c.x.size() >= 100000) {
            error(209, "curve has too many points");
            return;
        }
        c.x.push_back(x);
        c.y.push_back(y);
    }
}

void Reader::parsePollutant() {
    auto it = polIdx_.find(tok_[0]);
    if (it == polIdx_.end()) return;
    if (!enough(2)) return;
    Pollutant& pl = p_.pollutants[it->second];
    std::string u = upper(tok_[1]);
    if (u == "MG/L")
        pl.units = 0;
    else if (u == "UG/L")
        pl.units = 1;
    else if (u == "#/L")
        pl.units = 2;
    else {
        error(205, "unknown concentration units " + std::string(tok_[1]));
        return;
    }
    // name units cRain cGW cRDII kDecay snowOnly coPollut coFrac cDWF cInit
    for (std::size_t k = 2; k < tok_.size() && k < 6; ++k) {
        double v;
        if (!number(k, v, "pollutant parameter")) return;
        // Token 5 is the decay. The rain, groundwater and RDII concentrations before it only have
        // to be numbers and are not stored.
        if (k == 5 && v != 0.0) {
            error(209, "only conservative pollutants (decay 0) are supported");
            return;
        }
    }
    // snowOnly coPollut coFrac cDWF: a YES/NO flag, a co-pollutant (or *)
    // and two numbers, not used here
    if (tok_.size() > 6 && keyword(6, {"NO", "YES"}) < 0) return;
    // The names pass has collected every pollutant, so this one may be defined below the current
    // line.
    if (tok_.size() > 7 && tok_[7] != "*" && !polIdx_.count(tok_[7])) {
        error(203, "undefined pollutant " + std::string(tok_[7]));
        return;
    }
    for (std::size_t k = 8; k < tok_.size() && k < 10; ++k) {
        double v;
        if (!number(k, v, "pollutant parameter")) return;
    }
    // The initial concentration is the last item read; without it the pollutant keeps the value it
    // was created with.
    if (tok_.size() > 10) {
        double v;
        if (!number(10, v, "initial concentration")) return;
        if (v < 0.0 || v > 1e9) {
            error(209, "value out of range");
            return;
        }
        pl.cInit = v;
    }
}

// Line layout: node, constituent, time series, type, units factor, scale factor, baseline,
// pattern. Items left out at the end keep the defaults of Inflow.
void Reader::parseInflow() {
    if (!enough(3)) return;
    int node = findNode(tok_[0]);
    if (node < 0) {
        error(203, "undefined node " + std::string(tok_[0]));
        return;
    }
    Inflow f;
    f.node = node;
    std::string what = upper(tok_[1]);
    if (what == "FLOW") {
        // -1 stands for the flow itself; values from 0 up are pollutant indices.
        f.pollutant = -1;
        f.type = InflowType::Flow;
    } else {
        auto it = polIdx_.find(tok_[1]);
        if (it == polIdx_.end()) {
            error(203, "undefined pollutant " + std::string(tok_[1]));
            return;
        }
        f.pollutant = it->second;
        f.type = InflowType::Concen;
    }
    if (!tok_[2].empty()) {
        error(203, "time series " + std::string(tok_[2]) + " is not supported (use \"\" with a baseline)");
        return;
    }
    // k is the position of the units factor; the other items follow from it. In `J1 FLOW "" FLOW
    // 1.0 1.0 12.5 P1` the type word moves it to 4, so the baseline is token 6 and the pattern
    // token 7. Without that word k stays 3. Pollutant lines always have the type in between.
    std::size_t k = 3;
    if (f.pollutant >= 0) {
        if (tok_.size() > 3) {
            std::string t = upper(tok_[3]);
            if (t == "CONCEN" || t == "CONCENTRATION")
                f.type = InflowType::Concen;
            else if (t == "MASS")
                f.type = InflowType::Mass;
            else {
                error(205, "unknown inflow type " + std::string(tok_[3]));
                return;
            }
        }
        k = 4;
    } else if (tok_.size() > 3) {
        // FLOW lines carry the type FLOW too
        double dummy;
        if (!toNumber(tok_[3], dummy)) {
            if (upper(tok_[3]) != "FLOW") {
                error(205, "unknown inflow type " + std::string(tok_[3]));
                return;
            }
            k = 4;
        }
    }
    double v;
    if (tok_.size() > k) {
        if (!number(k, v, "units factor")) return;
        f.unitsFactor = v;
    }
    if (tok_.size() > k + 1) {
        if (!number(k + 1, v, "scale factor")) return;
        f.scaleFactor = v;
    }
    if (tok_.size() > k + 2) {
        if (!number(k + 2, v, "baseline")) return;
        f.baseline = v;
    }
    // An empty pattern name, written "", means that the inflow has none.
    if (tok_.size() > k + 3 && !tok_[k + 3].empty()) {
        auto it = patIdx_.find(tok_[k + 3]);
        if (it == patIdx_.end()) {
            error(203, "undefined pattern " + std::string(tok_[k + 3]));
            return;
        }
        f.pattern = it->second;
    }
    if (std::fabs(f.unitsFactor) > 1e12 || std::fabs(f.baseline) > 1e12 || std::fabs(f.scaleFactor) > 1e12) {
        error(209, "value out of range");
        return;
    }
    // a later line for the same node and constituent replaces the earlier one
    const long long key = static_cast<long long>(f.node) * (static_cast<long long>(p_.pollutants.size()) + 1) +
                          (f.pollutant + 1);
    // Each pair of node and constituent has its own key, flow taking the first place of a node.
    // With 2 pollutants, node 4 has 12 for flow and 13 and 14 for the pollutants, and node 5
    // starts at 15. The stored value is the position the new inflow will take if it is appended.
    const auto at = inflowAt_.emplace(key, p_.inflows.size());
    if (!at.second) {
        // Overwriting keeps the inflow's position, so the other positions in inflowAt_ remain
        // right.
        p_.inflows[at.first->second] = f;
        warning(5, "inflow of " + std::string(tok_[1]) + " to Node " + std::string(tok_[0]) + " given again at line " +
                       std::to_string(lineNo_) + ", the earlier line not used");
        return;
    }
    p_.inflows.push_back(f);
}

void Reader::parsePattern() {
    auto it = patIdx_.find(tok_[0]);
    if (it == patIdx_.end()) return;
    Pattern& pt = p_.patterns[it->second];
    std::size_t k = 1;
    if (tok_.size() > 1) {
        std::string t = upper(tok_[1]);
        PatternType ty;
        bool isType = true;
        if (t == "HOURLY")
            ty = PatternType::Hourly;
        else if (t == "DAILY")
            ty = PatternType::Daily;
        else if (t == "MONTHLY")
            ty = PatternType::Monthly;
        else if (t == "WEEKEND")
            ty = PatternType::Weekend;
        else
            isType = false;
        if (isType) {
            if (patternTyped_.size() < p_.patterns.size()) patternTyped_.resize(p_.patterns.size(), 0);
            // The type may be given once, and only before the first factor; a second one would
            // mean two patterns under the same name.
            if (patternTyped_[it->second] || !pt.f.empty()) {
                error(209, "pattern " + pt.name + " defined twice");
                return;
            }
            pt.type = ty;
            k = 2;
            patternTyped_[it->second] = 1;
        }
    }
    // Factors add up over several lines. Their number is compared with the type in finish(), as
    // only then is the pattern complete.
    for (; k < tok_.size(); ++k) {
        double v;
        if (!number(k, v, "pattern factor")) return;
        // 24 is the largest number of factors that any type needs.
        if (pt.f.size() >= 24) {
            error(209, "too many pattern factors");
            return;
        }
        pt.f.push_back(v);
    }
}

void Reader::parseReport() {
    std::string key = upper(tok_[0]);
    if (key == "INPUT") {
        if (!enough(2)) return;
        int k = keyword(1, {"NO", "YES"});
        if (k >= 0) p_.rep.input = k == 1;
    } else if (key == "NODES" || key == "LINKS") {
        bool nodes = key == "NODES";
        // The words act from left to right: "NODES NONE J1" empties the list and then adds J1.
        // Names add to what earlier lines listed.
        for (std::size_t k = 1; k < tok_.size(); ++k) {
            std::string v = upper(tok_[k]);
            if (v == "ALL") {
                (nodes ? p_.rep.allNodes : p_.rep.allLinks) = true;
            } else if (v == "NONE") {
                (nodes ? p_.rep.allNodes : p_.rep.allLinks) = false;
                (nodes ? p_.rep.nodes : p_.rep.links).clear();
            } else if (nodes) {
                int i = findNode(tok_[k]);
                if (i < 0) {
                    error(203, "undefined node " + std::string(tok_[k]));
                    return;
                }
                p_.rep.nodes.push_back(i);
            } else {
                auto it = linkIdx_.find(tok_[k]);
                if (it == linkIdx_.end()) {
                    error(203, "undefined link " + std::string(tok_[k]));
                    return;
                }
                p_.rep.links.push_back(it->second);
            }
        }
    } else if (key == "CONTROLS" || key == "CONTINUITY" || key == "FLOWSTATS" || key == "AVERAGES") {
        // YES or NO, nothing to do
        if (!enough(2)) return;
        keyword(1, {"NO", "YES"});
    } else if (key == "SUBCATCHMENTS") {
        // there are no subcatchments here
    } else {
        error(205, "unknown report option " + std::string(tok_[0]));
    }
}

void Reader::parseFiles() {
    if (!enough(3)) return;
    // The positions are used below: 0 is USE, 1 is SAVE.
    int use = keyword(0, {"USE", "SAVE"});
    if (use < 0) return;
    int what = keyword(1, {"HOTSTART", "RAINFALL", "RUNOFF", "RDII", "INFLOWS", "OUTFLOWS"});
    if (what == 0) {
        (use == 1 ? p_.saveHotstart : p_.useHotstart) = tok_[2];
        // Keeps the position and text of this line with the path, in the form of an error entry
        // without code or message. A later SAVE HOTSTART line replaces both.
        if (use == 1) p_.saveHotstartLine = {0, "", lineNo_, secName_, std::string(lineText_)};
    } else if (what > 0) {
        // other interface files are not used by this engine
        warning(6, upper(tok_[1]) + " interface file " + std::string(tok_[2]) + " at line " + std::to_string(lineNo_) +
                       " not used");
    }
}

// Does what needs the whole input: completes flows and dates, checks the network, then derives
// node depths and section tables. The order matters, because the derived values use the end nodes
// and sections that the checks before them have confirmed.
void Reader::finish() {
    // Nothing from here on belongs to the last line read, so its position must not appear in a
    // message.
    lineNo_ = 0;
    secName_.clear();
    lineText_ = {};
    Options& o = p_.opt;
    // flows were read with the units known at the time: redo with the final ones
    for (auto& r : rawFlows_) {
        p_.links[r.link].initFlow = r.q0 * o.flowFactor;
        p_.links[r.link].maxFlow = r.qmax * o.flowFactor;
    }
    // the network first: a file without one (empty, or only headers) says
    // so and nothing else
    bool hasOutfall = false;
    for (const auto& n : p_.nodes) hasOutfall |= n.type == NodeType::Outfall;
    if (p_.nodes.empty() && p_.links.empty()) {
        errorGlobal(141, "the input has no nodes and no conduits");
        return;
    }
    if (p_.nodes.empty())
        errorGlobal(141, "the network has no nodes");
    else if (!hasOutfall)
        errorGlobal(141, "the network has no outfall");
    if (p_.links.empty()) errorGlobal(141, "the network has no conduits");
    // Must come before the comparison with the start below, or a default report start would be
    // taken for one given in the file.
    if (!reportDateSet && !reportTimeSet) o.reportStart = o.startDate;
    // Without an end date the simulation ends on its first day, at the end time set: a start on
    // day 44000 and an end time of 18:00 give 44000.75.
    if (!endDateSet) o.endDate = std::floor(o.startDate) + (o.endDate - std::floor(o.endDate));
    // The margin is under a tenth of a millisecond, in days, and keeps rounding from making two
    // equal times look apart.
    if (o.endDate <= o.startDate + 1e-9) errorGlobal(191, "simulation end is not after its start");
    if (o.reportStart < o.startDate) {
        o.reportStart = o.startDate;
        warning(3, "report start moved to the start of the simulation");
    }
    for (std::size_t i = 0; i < p_.links.size(); ++i) {
        const Conduit& c = p_.links[i];
        if (!linkSeen_[i])
            errorGlobal(201, "conduit " + c.name + " has no data line");
        else if (!c.hasXsect)
            errorGlobal(209, "conduit " + c.name + " has no cross-section");
    }
    for (const auto& pt : p_.patterns) {
        // Hourly and weekend patterns both have one factor for each of 24 hours.
        std::size_t need = pt.type == PatternType::Monthly ? 12 : pt.type == PatternType::Daily ? 7 : 24;
        if (pt.f.size() != need)
            errorGlobal(209, "pattern " + pt.name + " needs " + std::to_string(need) + " factors, has " +
                                 std::to_string(pt.f.size()));
    }
    // Below, end nodes and curves are used as indices, so an incomplete network must not get this
    // far.
    if (!errors_.empty()) return;
    // a node is at least as deep as the highest crown of its conduits (an
    // outfall as deep as that crown)
    for (auto& n : p_.nodes) n.fullDepth = n.type == NodeType::Junction ? n.maxDepth : 0.0;
    for (const auto& c : p_.links) {
        for (int e = 0; e < 2; ++e) {
            Node& n = p_.nodes[e == 0 ? c.node1 : c.node2];
            double off = e == 0 ? c.offset1 : c.offset2;
            // Offsets given as elevations become heights above the node's invert, and one below
            // the invert counts as 0. With an offset of 101.5, an invert of 100 and a full depth
            // of 0.6, z is 1.5 and the crown lies 2.1 above the invert.
            double z = o.linkOffsetsElevation ? std::max(off, n.invert) - n.invert : off;
            n.fullDepth = std::max(n.fullDepth, z + c.fullDepth);
        }
    }
    // A maximum depth of 0 leaves the depth to the conduits, so raising it is no cause for a
    // warning.
    for (const auto& n : p_.nodes)
        if (n.type == NodeType::Junction && n.maxDepth > 0.0 && n.fullDepth > n.maxDepth)
            warning(2, "maximum depth increased for Node " + n.name);
    // cross-section tables: every section, circular ones too, is tabulated
    // at 51 levels (every 2 % of its height) and interpolated between them;
    // the network's flow split follows from these tables, and a finer table
    // for the pipes alone would shift it
    p_.tables.clear();
    // The circular table must be the first one, as circular conduits refer to it by index 0.
    p_.tables.push_back(circularTable(50));
    // The table built for each curve, or -1, so that conduits with the same curve share one.
    std::vector<int> curveTable(p_.curves.size(), -1);
    for (auto& c : p_.links) {
        if (c.circular) {
            c.table = 0;
            continue;
        }
        const Curve& cv = p_.curves[c.curve];
        if (cv.x.size() < 2) {
            errorGlobal(209, "shape curve " + cv.name + " of conduit " + c.name + " has fewer than two points");
            // Goes on with the next conduit, so that all unusable curves are reported in one run.
            continue;
        }
        if (curveTable[c.curve] < 0) {
            // Noted before the area is tested, so a curve that encloses none is reported once and
            // not for each conduit that uses it.
            curveTable[c.curve] = static_cast<int>(p_.tables.size());
            p_.tables.push_back(customTable(cv.x, cv.y, 50));
            const SectionTable& t = p_.tables.back();
            if (!(t.a[t.n] > 0.0)) {
                errorGlobal(209, "shape curve " + cv.name + " encloses no area");
                continue;
            }
        }
        c.table = curveTable[c.curve];
    }
}

}  // namespace

// The reader lives only for this call, so its views into `text` cannot outlast the string. `p` and
// `errors` should come in empty. When the result is false, `p` may be partly filled.
bool parseProject(const std::string& text, Project& p, std::vector<InputError>& errors, std::size_t maxErrors) {
    Reader r(p, errors, maxErrors);
    return r.run(text);
}

// Reads the whole file into memory first, since both passes go over the same text. Binary mode
// leaves line breaks as they are; run() deals with "\r\n". The text stays alive in this function
// until parseProject() returns.
bool readProject(const std::string& path, Project& p, std::vector<InputError>& errors, std::size_t maxErrors) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        errors.push_back({303, "cannot open input file " + path + ": " + std::strerror(errno), 0, "", ""});
        return false;
    }
    // a file that cannot be read to its end (a folder, a failing disk) is
    // an error, not an empty project
    std::string text;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    const bool failed = std::ferror(f) != 0;
    // errno is saved before fclose(), which may change it. Some C libraries do not set it on a
    // read error, and EIO then gives a message that still says something.
    const int err = failed && errno != 0 ? errno : EIO;
    std::fclose(f);
    if (failed) {
        errors.push_back({303, "cannot read input file " + path + ": " + std::strerror(err), 0, "", ""});
        return false;
    }
    return parseProject(text, p, errors, maxErrors);
}

}  // namespace swmm
