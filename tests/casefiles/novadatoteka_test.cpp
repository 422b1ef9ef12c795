// The whole-file writer (NovaDatoteka) and the line reader with its report
// walk, the two pieces of file work that every program shares.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "casefiles.h"
#include "skupno.h"

namespace fs = std::filesystem;
using casefiles::NovaDatoteka;
using skupno::preberi;
using skupno::ZacasnaMapa;

namespace {

// Names in the folder, sorted.
std::vector<std::string> imena(const fs::path& mapa) {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(mapa)) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
}

unsigned dovoljenja(const std::string& pot) {
    struct stat s {};
    if (::stat(pot.c_str(), &s) != 0) return 0;
    return s.st_mode & 07777;
}

}  // namespace

// ---------------------------------------------------------------- writer

TEST(NovaDatoteka, ReplacesTheFileOnlyWhenConfirmedAndKeepsItsPermissions) {
    ZacasnaMapa m;
    const std::string ime = m / "primer17curve1.dat";
    skupno::zapisi(ime, "staro\n");
    ::chmod(ime.c_str(), 0662);  // bits that the umask would take from a new file
    {
        NovaDatoteka d(ime);
        ASSERT_TRUE(d);
        EXPECT_EQ(d.zacasno(), m / "primer17curve1.novo.dat");
        std::fputs("novo\n", d.get());
        EXPECT_EQ(preberi(ime), "staro\n");  // nothing under the name until confirmed
        EXPECT_TRUE(d.potrdi());
    }
    EXPECT_EQ(preberi(ime), "novo\n");
    EXPECT_EQ(dovoljenja(ime), 0662u);
    EXPECT_EQ(imena(m.pot()), std::vector<std::string>{"primer17curve1.dat"});

    // A writer given up on the way (a failure before potrdi) leaves the old
    // file and no temporary.
    {
        NovaDatoteka d(ime);
        ASSERT_TRUE(d);
        std::fputs("pol", d.get());
    }
    EXPECT_EQ(preberi(ime), "novo\n");
    EXPECT_EQ(imena(m.pot()), std::vector<std::string>{"primer17curve1.dat"});
}

TEST(NovaDatoteka, AFailedWriteLeavesTheOldFileAndSaysWhy) {
    // The file-size limit makes the write fail half-way (EFBIG, with the
    // signal ignored, as the programs do).
    ZacasnaMapa m;
    const std::string ime = m / "hotstart17";
    skupno::zapisi(ime, "staro stanje\n");
    casefiles::brezSignalaVelikosti();
    struct rlimit prej {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &prej), 0);
    struct rlimit malo = prej;
    malo.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &malo), 0);
    bool potrjeno = true;
    std::string napaka;
    {
        NovaDatoteka d(ime, "cannot write hot start file ");
        if (d) {
            const std::string vrstica(100, 'x');
            for (int i = 0; i < 50; ++i) std::fputs(vrstica.c_str(), d.get());
            potrjeno = d.potrdi();
            napaka = d.napaka();
        }
    }
    ::setrlimit(RLIMIT_FSIZE, &prej);
    EXPECT_FALSE(potrjeno);
    EXPECT_EQ(napaka, "cannot write hot start file " + ime + ": " + std::strerror(EFBIG));
    EXPECT_EQ(preberi(ime), "staro stanje\n");
    EXPECT_EQ(imena(m.pot()), std::vector<std::string>{"hotstart17"});
}

// The special files are made in the test's own folder: a writer that renamed
// a file over them would otherwise replace the system's devices.
TEST(NovaDatoteka, SpecialFilesAreWrittenInPlace) {
    ZacasnaMapa m;
    // A pipe: the data go to its reader, the pipe stays.
    const std::string cev = m / "cev.dat";
    ASSERT_EQ(::mkfifo(cev.c_str(), 0666), 0);
    const int bralec = ::open(cev.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(bralec, 0);
    {
        NovaDatoteka d(cev);
        ASSERT_TRUE(d);
        EXPECT_EQ(d.zacasno(), "");
        std::fputs("vrstica\n", d.get());
        EXPECT_TRUE(d.potrdi());
    }
    char buf[32] = {};
    EXPECT_EQ(::read(bralec, buf, sizeof buf), 8);
    EXPECT_STREQ(buf, "vrstica\n");
    ::close(bralec);
    struct stat s {};
    ASSERT_EQ(::lstat(cev.c_str(), &s), 0);
    EXPECT_TRUE(S_ISFIFO(s.st_mode));
    EXPECT_FALSE(fs::exists(m / "cev.novo.dat"));

    // A symbolic link: the file it points to gets the data, the link stays.
    skupno::zapisi(m / "cilj.dat", "staro\n");
    fs::create_symlink(m / "cilj.dat", m / "povezava.dat");
    {
        NovaDatoteka d(m / "povezava.dat");
        ASSERT_TRUE(d);
        std::fputs("novo\n", d.get());
        EXPECT_TRUE(d.potrdi());
    }
    EXPECT_TRUE(fs::is_symlink(m / "povezava.dat"));
    EXPECT_EQ(preberi(m / "cilj.dat"), "novo\n");

    // A full disk (the device /dev/full, made here; only the superuser may,
    // and only where the folder allows devices): the device's failure.
    const std::string polna = m / "polna";
    if (::mknod(polna.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) GTEST_SKIP() << "cannot make a device here";
    const int fd = ::open(polna.c_str(), O_WRONLY);
    if (fd < 0) GTEST_SKIP() << "no devices in this folder";
    ::close(fd);
    {
        NovaDatoteka d(polna, "cannot write ");
        ASSERT_TRUE(d);
        EXPECT_EQ(d.zacasno(), "");
        std::fputs("vrstica\n", d.get());
        EXPECT_FALSE(d.potrdi());
        EXPECT_EQ(d.napaka(), "cannot write " + polna + ": " + std::strerror(ENOSPC));
    }
    ASSERT_EQ(::lstat(polna.c_str(), &s), 0);
    EXPECT_TRUE(S_ISCHR(s.st_mode));
}

TEST(NovaDatoteka, AFileThatMayNotBeWrittenIsNotReplacedEither) {
    ZacasnaMapa m;
    const std::string ime = m / "zaklenjena.dat";
    skupno::zapisi(ime, "staro\n");
    ::chmod(ime.c_str(), 0444);
    // What fopen would say of the file (a probe that does not empty it).
    const int fd = ::open(ime.c_str(), O_WRONLY);
    const int fopenNapaka = fd < 0 ? errno : 0;
    if (fd >= 0) ::close(fd);

    NovaDatoteka d(ime, "P ");
    std::string napaka;
    if (d) {
        std::fputs("novo\n", d.get());
        EXPECT_TRUE(d.potrdi());
    } else {
        napaka = d.napaka();
    }
    if (fopenNapaka != 0) {
        // An ordinary user: refused as fopen refuses, the file as it was.
        EXPECT_EQ(napaka, "P " + ime + ": " + std::strerror(fopenNapaka));
        EXPECT_EQ(preberi(ime), "staro\n");
    } else {
        // The superuser may write it: replaced whole, still read-only.
        EXPECT_EQ(preberi(ime), "novo\n");
        EXPECT_EQ(dovoljenja(ime), 0444u);
    }
    EXPECT_EQ(imena(m.pot()), std::vector<std::string>{"zaklenjena.dat"});

    // A folder under the name: refused, nothing made.
    fs::create_directory(m / "mapa.dat");
    NovaDatoteka mapa(m / "mapa.dat", "P ");
    EXPECT_FALSE(mapa);
    EXPECT_EQ(mapa.napaka(), "P " + (m / "mapa.dat") + ": " + std::strerror(EISDIR));
    EXPECT_FALSE(mapa.potrdi());
    EXPECT_TRUE(fs::is_directory(m / "mapa.dat"));
    EXPECT_FALSE(fs::exists(m / "mapa.novo.dat"));
}

TEST(NovaDatoteka, ALeftoverTemporaryIsReplacedAndALinkInItsPlaceNotFollowed) {
    ZacasnaMapa m;
    const std::string ime = m / "primer17.rpt";
    skupno::zapisi(m / "primer17.novo.rpt", "ostanek ubitega teka\n");
    skupno::zapisi(m / "tuja.txt", "tuja\n");
    {
        NovaDatoteka d(ime);
        ASSERT_TRUE(d);
        std::fputs("porocilo\n", d.get());
        EXPECT_TRUE(d.potrdi());
    }
    EXPECT_EQ(preberi(ime), "porocilo\n");
    EXPECT_FALSE(fs::exists(m / "primer17.novo.rpt"));

    fs::create_symlink(m / "tuja.txt", m / "primer17.novo.rpt");
    {
        NovaDatoteka d(ime);
        ASSERT_TRUE(d);
        std::fputs("drugo\n", d.get());
        EXPECT_TRUE(d.potrdi());
    }
    EXPECT_EQ(preberi(ime), "drugo\n");
    EXPECT_EQ(preberi(m / "tuja.txt"), "tuja\n");
    EXPECT_FALSE(fs::is_symlink(ime));
}

TEST(NovaDatoteka, MovedWritersKeepTheirTemporaryAndCloseBeforeTheirName) {
    // curvedump keeps one writer per curve in a vector and closes each curve
    // as it ends; the names come at the end, all together.
    ZacasnaMapa m;
    std::vector<NovaDatoteka> datoteke;
    for (int i = 1; i <= 30; ++i) {
        NovaDatoteka d(m / ("curve" + std::to_string(i) + ".dat"));
        ASSERT_TRUE(d);
        std::fprintf(d.get(), "%d\n", i);
        datoteke.push_back(std::move(d));  // reallocations move them again
        EXPECT_FALSE(d.odprta());          // NOLINT(bugprone-use-after-move): a moved writer holds nothing
        EXPECT_TRUE(datoteke.back().zapri());
    }
    NovaDatoteka prazna;
    prazna = std::move(datoteke.back());
    datoteke.pop_back();
    EXPECT_FALSE(fs::exists(m / "curve30.dat"));
    for (NovaDatoteka& d : datoteke) EXPECT_TRUE(d.potrdi());
    EXPECT_TRUE(prazna.potrdi());
    for (int i = 1; i <= 30; ++i)
        EXPECT_EQ(preberi(m / ("curve" + std::to_string(i) + ".dat")), std::to_string(i) + "\n");
    EXPECT_EQ(imena(m.pot()).size(), 30u);
}

TEST(NovaDatoteka, WholeFileAtOnceWithTheCallersPrefix) {
    ZacasnaMapa m;
    std::string napaka;
    EXPECT_TRUE(casefiles::zapisiCelo(m / "a.inp", "vsebina\n", napaka, "cannot write ", true));
    EXPECT_EQ(preberi(m / "a.inp"), "vsebina\n");
    EXPECT_TRUE(casefiles::zapisiCelo(m / "prazna.inp", "", napaka));
    EXPECT_EQ(preberi(m / "prazna.inp"), "");
    EXPECT_FALSE(casefiles::zapisiCelo(m / "ni/a.inp", "x", napaka, "cannot write "));
    EXPECT_EQ(napaka, "cannot write " + (m / "ni/a.inp") + ": " + std::strerror(ENOENT));
}

// ---------------------------------------------------------------- line reader

namespace {

std::FILE* fajlZ(const std::string& s) {
    std::FILE* f = std::tmpfile();
    std::fwrite(s.data(), 1, s.size(), f);
    std::rewind(f);
    return f;
}

}  // namespace

// A line longer than the limit: the drivers get it in pieces exactly as
// fgets gives them (a zero byte ending the text), the viewers whole, every
// byte kept.
TEST(LineReader, PiecesAsFgetsReadsThemAndWholeLines) {
    const std::string dolga(450, 'd');
    const std::string z = std::string("ab") + '\0' + "cd\n";
    const std::string vsebina = "kratka\n" + dolga + "\n" + z + "\n" + std::string(199, 'e') + "\nzadnja brez konca";
    for (int limit : {200, 10, 2, 1}) {
        SCOPED_TRACE(limit);
        // What fgets into a C buffer of `limit` gives.
        std::vector<std::string> pricakovano;
        {
            std::FILE* f = fajlZ(vsebina);
            std::vector<char> buf(static_cast<std::size_t>(limit < 2 ? 2 : limit) + 1);
            while (std::fgets(buf.data(), limit < 2 ? 2 : limit, f)) pricakovano.emplace_back(buf.data());
            std::fclose(f);
        }
        std::FILE* f = fajlZ(vsebina);
        std::vector<std::string> dobljeno;
        std::string v;
        while (casefiles::beriVrstico(f, v, limit)) dobljeno.push_back(v);
        EXPECT_TRUE(std::feof(f));
        std::fclose(f);
        EXPECT_EQ(dobljeno, pricakovano);
    }

    std::FILE* f = fajlZ(vsebina);
    casefiles::Branje b(f, "x.rpt");
    std::vector<std::string> cele;
    while (b.naslednja()) cele.push_back(b.surova());
    EXPECT_EQ(cele, (std::vector<std::string>{"kratka\n", dolga + "\n", z, "\n", std::string(199, 'e') + "\n",
                                              "zadnja brez konca"}));
    EXPECT_EQ(b.stevilka(), 6);
    EXPECT_TRUE(b.odrezana());
    std::fclose(f);

    // Pieces through Branje: each piece is a line of its own.
    f = fajlZ(dolga + "\n" + z);
    casefiles::Branje kosi(f, "x.rpt", casefiles::kVrstica);
    std::vector<std::string> besedila;
    std::string zadnja;
    while (kosi.naslednja()) {
        besedila.emplace_back(kosi.besedilo());
        zadnja = kosi.surova();
    }
    EXPECT_EQ(besedila, (std::vector<std::string>{std::string(199, 'd'), std::string(199, 'd'),
                                                  std::string(52, 'd') + "\n", "ab"}));
    EXPECT_EQ(zadnja, "ab");  // a piece is a C string: it ends at the zero byte
    EXPECT_EQ(kosi.stevilka(), 4);
    std::fclose(f);
}

// The one report walk: over pieces (the drivers) a long line inside the
// block counts as several lines, over whole lines (the viewers) as one.
TEST(ReportWalk, PiecesAndWholeLinesCountALongLineDifferently) {
    std::string s = "  Link Results\n";
    s += "  " + std::string(300, '-') + "\n";  // 2 pieces, or 1 line
    for (int i = 1; i <= 6; ++i) s += casefiles::oblikuj("  vrstica %d\n", i);
    std::FILE* f = fajlZ(s);
    std::string v;
    ASSERT_TRUE(casefiles::sprehodPoPorocilu(f, casefiles::kLinkResults, 0, 4, v));
    EXPECT_EQ(v, "  vrstica 2\n");
    std::fclose(f);

    f = fajlZ(s);
    casefiles::Branje b(f, "r.rpt");
    int zastavica = 0;
    ASSERT_TRUE(casefiles::sprehod(b, casefiles::kLinkResults, zastavica, 4));
    EXPECT_EQ(b.besedilo(), "  vrstica 3\n");
    EXPECT_EQ(b.stevilka(), 5);
    EXPECT_EQ(zastavica, 1);
    // On to the end: false, and the flag tells that the block was there.
    EXPECT_FALSE(casefiles::sprehod(b, casefiles::kLinkResults, zastavica, 4));
    EXPECT_EQ(zastavica, 1);
    std::fclose(f);
}
