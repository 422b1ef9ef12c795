// netreel: draws every snapshot of the pipe network into the template
// osnutek202.svg. No arguments; the exit status names the first failure.
#include "netreel.h"

int main() { return netreel::netreel(); }
