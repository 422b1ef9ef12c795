// A stand-in for the engine in the driver tests, cheap enough for thousands
// of steps: records its command line in klici.txt, copies the fixture
// report porocilo.rpt to the report file it is given and writes the hot
// start file that the input's "SAVE HOTSTART" line names (the drivers
// check that the engine wrote it).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (std::FILE* f = std::fopen("klici.txt", "a")) {
        std::fputs("swmm5", f);
        for (int i = 1; i < argc; ++i) std::fprintf(f, " %s", argv[i]);
        std::fputs("\n", f);
        std::fclose(f);
    }
    if (argc < 3) return 1;
    std::error_code e;
    std::filesystem::copy_file("porocilo.rpt", argv[2], std::filesystem::copy_options::overwrite_existing, e);
    if (e) return 1;
    std::ifstream vhod(argv[1]);
    for (std::string vrstica; std::getline(vhod, vrstica);) {
        std::istringstream b(vrstica);
        std::string a, c, ime;
        if (b >> a >> c >> ime && a == "SAVE" && c == "HOTSTART") {
            std::ofstream(ime) << "stand-in hot start\n";
            if (!std::ofstream(ime, std::ios::app)) return 1;
        }
    }
    return 0;
}
