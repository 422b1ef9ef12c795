// libFuzzer entry of the velikosti reader (cilji.h); built by tools/fuzz-ci.
#include "cilji.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* d, std::size_t n) { return fuzz::velikosti(d, n); }
