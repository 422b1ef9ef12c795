#include "profnet.h"

int main() { return profnet::glavniProgram(); }
