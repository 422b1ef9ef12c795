// libFuzzer target: the project reader on any bytes, and a short simulation
// of whatever it accepts. Build with -DENGINE_FUZZ=ON and clang.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "model.h"
#include "solver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    swmm::Project p;
    std::vector<swmm::InputError> errors;
    if (!swmm::parseProject(text, p, errors)) {
        if (errors.empty()) std::abort();  // a failure must say why
        return 0;
    }
    // keep runs short: at most two hours, steps of at least 5 s, no files
    if (p.nodes.size() + p.links.size() > 200) return 0;
    p.opt.endDate = std::min(p.opt.endDate, p.opt.startDate + 2.0 / 24.0);
    p.opt.routingStep = std::max(p.opt.routingStep, 5.0);
    p.saveHotstart.clear();
    p.useHotstart.clear();
    swmm::RunResults r;
    std::string err;
    if (!swmm::simulate(p, r, err)) return 0;
    for (double v : r.node)
        if (!std::isfinite(v)) std::abort();
    for (double v : r.link)
        if (!std::isfinite(v)) std::abort();
    return 0;
}
