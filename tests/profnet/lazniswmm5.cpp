// A stand-in for the engine in the driver tests, cheap enough for thousands
// of steps: records its command line in klici.txt and copies the fixture
// report porocilo.rpt to the report file it is given.
#include <cstdio>
#include <filesystem>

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
    return e ? 1 : 0;
}
