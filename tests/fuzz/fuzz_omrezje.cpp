// libFuzzer entry of the omrezje reader (cilji.h); built by tools/fuzz-ci.
#include "cilji.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* d, std::size_t n) { return fuzz::omrezje(d, n); }
