// pipenet: the pipe-network driver of case 21 (no arguments; every setting is
// a constant). Runs in the working directory that holds the case files.

#include "pipenet.h"

int main() { return pipenet::glavni(); }
