// Reading the text of a report in the engine tests: its lines, the
// white-space fields of a line, and the rows of every object's table.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace report_text {

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream ss(text);
    std::string l;
    while (std::getline(ss, l)) out.push_back(l);
    return out;
}

inline std::vector<std::string> tokens(const std::string& l) {
    std::vector<std::string> t;
    std::stringstream ss(l);
    std::string w;
    while (ss >> w) t.push_back(w);
    return t;
}

// The rows of every object's table in the report's "Node" or "Link" block:
// name -> rows of fields.
inline std::map<std::string, std::vector<std::vector<std::string>>> tables(const std::string& rpt,
                                                                           const std::string& kind) {
    std::map<std::string, std::vector<std::vector<std::string>>> out;
    auto ls = lines(rpt);
    const std::string tag = "<<< " + kind + " ";
    for (std::size_t i = 0; i < ls.size(); ++i) {
        auto p = ls[i].find(tag);
        if (p == std::string::npos) continue;
        std::string name = ls[i].substr(p + tag.size());
        name = name.substr(0, name.find(" >>>"));
        for (std::size_t k = i + 5; k < ls.size(); ++k) {
            auto t = tokens(ls[k]);
            if (t.empty()) break;
            out[name].push_back(t);
        }
    }
    return out;
}

}  // namespace report_text
