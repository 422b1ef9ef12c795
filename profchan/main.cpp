#include "profchan.h"

int main() { return profchan::glavniProgram(); }
