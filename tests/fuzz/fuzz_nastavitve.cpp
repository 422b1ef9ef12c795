// libFuzzer entry of the nastavitve reader (cilji.h); built by tools/fuzz-ci.
#include "cilji.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* d, std::size_t n) { return fuzz::nastavitve(d, n); }
