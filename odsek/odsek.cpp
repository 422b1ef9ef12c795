/*
 * Turns the widths of one conduit section into the figures that give the transfer through its
 * wall. geometrijaOdseka runs the steps in a fixed order, each reading what the earlier ones left
 * in the caller's arrays: growth classes, the closed outline with its edge normals, the boundary
 * layer found by cutting circles with that outline, then the direction factors. prenosStene comes
 * afterwards and sums over the dissolving points. A failed boundary layer ends the sequence with
 * 1, before the direction factors are written.
 */
#include "odsek.h"

#include <cmath>
#include <cstdio>

namespace odsek {

double azimut(double xZac, double yZac, double xKon, double yKon) {
    // Vertical and horizontal directions return early, since the reciprocals below would divide by
    // zero. Two equal points give pi.
    if (xZac == xKon) return yZac > yKon ? 0.0 : pi;
    if (yZac == yKon) return xKon > xZac ? 1.5707963267948966 : 4.71238898038469;
    const double A = 1.0 / (xZac - xKon);
    const double B = 1.0 / (yZac - yKon);
    // Works out as |dx| / distance with the sign of yZac - yKon, so asin gives the angle from the
    // vertical, negative for a higher target. Towards +X a negative angle gains pi: (0, 0) to (1,
    // 1) gives -pi/4, then 3pi/4. Towards -X the angle is taken from pi, and a lower target gains
    // another pi: (0, 0) to (-1, -1) gives 3pi/4, then 7pi/4.
    const double sinus = B / std::sqrt(A * A + B * B);
    double kot;
    if (xKon > xZac) {
        kot = std::asin(sinus);
        if (kot < 0) kot += pi;
    } else {
        kot = pi - std::asin(sinus);
        if (kot < pi) kot += pi;
    }
    return kot;
}

void dolociTipRasti(double rast, const double* p, int* tipRasti, PraviloSosedov pravilo, int tock) {
    const bool odprti = pravilo == PraviloSosedov::odprtiSosedje;
    const int zadnja = tock - 2;  // the highest point that may dissolve
    tipRasti[0] = 0;
    tipRasti[tock - 1] = 0;

    // Points 1 and n - 2 look only at their inner neighbour, open or not.
    tipRasti[1] = (rast > 1 && (p[1] > nula || 2 * p[2] > p[3] + p[1])) ? 1 : 0;
    tipRasti[zadnja] = (rast > zadnja && (p[zadnja] > nula || 2 * p[zadnja - 1] > p[zadnja - 2] + p[zadnja])) ? 1 : 0;

    for (int k = 2; k <= zadnja - 1; ++k) {
        bool topi = false;
        if (rast > k) {
            // A neighbour bulges when it is wider than the mean of the two points beside it, one
            // of which is k itself.
            const bool zgoraj = 2 * p[k + 1] > p[k] + p[k + 2] && (!odprti || (p[k + 1] > nula && p[k + 2] > nula));
            const bool spodaj = 2 * p[k - 1] > p[k] + p[k - 2] && (!odprti || (p[k - 1] > nula && p[k - 2] > nula));
            topi = p[k] > nula || zgoraj || spodaj;
        }
        tipRasti[k] = topi ? 1 : 0;
    }

    // Ends of the dissolving runs.
    for (int k = 1; k <= zadnja; ++k) {
        // Marks stay nonzero when changed, so the classes can be rewritten in place: 0 1 1 1 0
        // becomes 0 3 1 2 0. The lower-end test comes second, which is why a lone point ends as 3.
        // The zeros at both ends of the array close the outermost runs.
        if (tipRasti[k] != 0 && tipRasti[k + 1] == 0) tipRasti[k] = 2;
        if (tipRasti[k] != 0 && tipRasti[k - 1] == 0) tipRasti[k] = 3;
    }
}

void zgradiObris(const double* p, double* kozinusi, double* sinusi, double* pji, double* x, double* y, int tock) {
    const double visina = tock;  // heights in steps of 1/n
    const int robov = 2 * tock;
    // The walk goes up the right wall and down the left, keeping the interior on its left.
    // kotVKrogu relies on that direction when it subtracts exits from entries.
    for (int k = 0; k < tock; ++k) {
        x[k] = p[k] / 2;
        y[k] = k / visina;
        x[tock + k] = -0.5 * p[tock - 1 - k];
        y[tock + k] = (tock - 1 - k) / visina;
    }
    x[robov] = x[0];
    y[robov] = y[0];

    for (int j = 0; j < robov; ++j) {
        const double X1 = x[j], Y1 = y[j], X2 = x[j + 1], Y2 = y[j + 1];
        double A, B;
        // Tested before the vertical case, so a closed top or bottom, where both ends of the edge
        // coincide, still gets a normal instead of a division by zero.
        if (Y1 == Y2) {
            A = 0;
            B = 1;
        } else if (X1 == X2) {
            A = -1;
            B = 0;
        } else {
            // (A, B) is perpendicular to the edge, as A * dX + B * dY = -1 + 1 = 0. From (0.2, 0)
            // to (0.3, 0.2) it is (-10, 5), which scales to the unit normal (-0.894, 0.447) with
            // pji = -0.179.
            A = 1 / (X1 - X2);
            B = 1 / (Y2 - Y1);
        }
        const double C = -X1 * A - Y1 * B;
        const double M = 1 / std::sqrt(A * A + B * B);
        kozinusi[j] = A * M;
        sinusi[j] = B * M;
        pji[j] = -C * M;
    }
}

double kotVKrogu(double px, double py, double r, const double* kozinusi, const double* sinusi, const double* pji,
                 const double* x, const double* y, int robov, int& kolikokratjenot) {
    double kot = 0;
    for (int j = 0; j < robov; ++j) {
        const double razdaljaTP = px * kozinusi[j] + py * sinusi[j] - pji[j];
        // The circle must really cut the edge's line; touching it does not count. This also keeps
        // the root below real.
        if (!(-r < razdaljaTP && razdaljaTP < r)) continue;

        const int smer = x[j + 1] >= x[j] ? 1 : -1;
        const int vertsmer = y[j + 1] >= y[j] ? 1 : -1;
        const bool navp = x[j + 1] == x[j];
        const double parametert = std::sqrt(r * r - razdaljaTP * razdaljaTP);
        const double koordinataXT = px - kozinusi[j] * razdaljaTP;
        const double koordinataYT = py - sinusi[j] * razdaljaTP;
        const int s = smer * vertsmer;
        const double koordinataXV = koordinataXT - s * parametert * sinusi[j];
        const double koordinataYV = koordinataYT + s * parametert * kozinusi[j];
        const double koordinataXI = koordinataXT + s * parametert * sinusi[j];
        const double koordinataYI = koordinataYT - s * parametert * kozinusi[j];

        // On the edge: its start excluded, its end included.
        auto naRobu = [&](double PX, double PY) {
            // A crossing exactly on a corner shared by two edges is counted once, thanks to the
            // half-open range. Vertical edges have no extent in X, so they are compared by Y.
            if (navp) return vertsmer * PY > vertsmer * y[j] && vertsmer * y[j + 1] >= vertsmer * PY;
            return smer * PX > smer * x[j] && smer * x[j + 1] >= smer * PX;
        };
        if (naRobu(koordinataXV, koordinataYV)) {
            kot += azimut(px, py, koordinataXV, koordinataYV);
            kolikokratjenot += 1;
        }
        if (naRobu(koordinataXI, koordinataYI)) {
            kot -= azimut(px, py, koordinataXI, koordinataYI);
            kolikokratjenot -= 1;
        }
    }
    return kot;
}

int mejnaPlast(const int* tipRasti, const double* kozinusi, const double* sinusi, const double* pji, double* Blayer,
               double* mokrota, const double* x, const double* y, double BavndariLejerVGrobem, int tock) {
    const double defBlayer = BavndariLejerVGrobem;
    const int robov = 2 * tock;
    int kolikokratjenot = 0;
    // Each pass uses the thickness from the previous one as the circle's radius, so the caller
    // must fill Blayer beforehand.
    for (int prehod = 0; prehod < 5; ++prehod) {
        for (int i = 0; i < tock; ++i) {
            mokrota[i] = 0;
            if (tipRasti[i] != 0)
                mokrota[i] = kotVKrogu(x[i], y[i], Blayer[i], kozinusi, sinusi, pji, x, y, robov, kolikokratjenot);
            if (kolikokratjenot != 0) {
                std::printf("Prmejkrščenkrvav. Izdale so te zaokrožitvne napake.\n");
                return 1;
            }
            // Entry less exit comes out negative when the inside arc passes straight down. On a
            // straight vertical right wall the walk enters at 0 and leaves at pi: -pi becomes pi,
            // mokrota is 1 and the thickness stays as given.
            if (mokrota[i] < 0) mokrota[i] += dvaPi;
            mokrota[i] /= pi;
            // Points that do not dissolve have mokrota 0, so a positive thickness becomes infinite
            // for them; prenosStene skips them by their class.
            Blayer[i] = defBlayer / mokrota[i];
        }
    }
    return 0;
}

void smerniFaktorji(const int* tipRasti, const double* x, const double* y, double* smerniFaktor, int tock) {
    auto theta = [&](int k, int m) { return azimut(x[k], y[k], x[m], y[m]); };
    const int vrh = tock - 1;  // the highest point
    // With both neighbours dissolving the factor follows the mean of the two wall directions,
    // otherwise a single neighbour's direction. On a straight wall both forms agree: a vertical
    // one gives sin(pi/2) = 1 and |cos(0)| = 1.
    for (int k = 1; k <= vrh - 1; ++k) {
        if (tipRasti[k - 1] != 0 && tipRasti[k] != 0 && tipRasti[k + 1] != 0)
            smerniFaktor[k] = std::fabs(std::sin((theta(k, k - 1) + theta(k, k + 1)) / 2));
        else if (tipRasti[k - 1] != 0)
            smerniFaktor[k] = std::fabs(std::cos(theta(k, k - 1)));
        else
            smerniFaktor[k] = std::fabs(std::cos(theta(k, k + 1)));
    }
    // The end points have one neighbour, so the horizontal direction towards -X (3pi/2) stands for
    // the other. A vertical wall then gives |sin(5pi/4)| = 0.707.
    const double a0 = azimut(x[0], y[0], x[0] - 1, 0.0);
    smerniFaktor[0] = std::fabs(std::sin((theta(0, 1) + a0) / 2));
    // Towards -X at the height of the highest point, (n - 1)/n.
    const double aVrh = azimut(x[vrh], y[vrh], x[vrh] - 1, y[vrh]);
    smerniFaktor[vrh] = std::fabs(std::sin((theta(vrh, vrh - 1) + aVrh) / 2));
}

int geometrijaOdseka(double rast, const double* profil, int* tipRasti, double* kozinusi, double* sinusi, double* pji,
                     double* Blayer, double* mokrota, double* smerniFaktor, double* x, double* y,
                     double BavndariLejerVGrobem, PraviloSosedov pravilo, int tock) {
    dolociTipRasti(rast, profil, tipRasti, pravilo, tock);
    zgradiObris(profil, kozinusi, sinusi, pji, x, y, tock);
    // The uncorrected thickness is the first radius of the iteration, so this must precede
    // mejnaPlast.
    for (int k = 0; k < tock; ++k) Blayer[k] = BavndariLejerVGrobem;
    if (mejnaPlast(tipRasti, kozinusi, sinusi, pji, Blayer, mokrota, x, y, BavndariLejerVGrobem, tock) != 0) return 1;
    smerniFaktorji(tipRasti, x, y, smerniFaktor, tock);
    return 0;
}

// Members are initialised in the order of their declaration, so robov must stay declared ahead of
// the arrays sized by it.
Delo::Delo(int tock)
    : tock(tock),
      robov(2 * tock),
      profil(tock),
      rastProfila(tock),
      tipRasti(tock),
      kozinusi(robov),
      sinusi(robov),
      pji(robov),
      Blayer(tock),
      mokrota(tock),
      smerniFaktor(tock),
      x(robov + 1),
      y(robov + 1) {}

int geometrijaOdseka(double rast, Delo& d, double BavndariLejerVGrobem, PraviloSosedov pravilo) {
    return geometrijaOdseka(rast, d.profil.data(), d.tipRasti.data(), d.kozinusi.data(), d.sinusi.data(), d.pji.data(),
                            d.Blayer.data(), d.mokrota.data(), d.smerniFaktor.data(), d.x.data(), d.y.data(),
                            BavndariLejerVGrobem, pravilo, d.tock);
}

// Divides by a power of the velocity, so brzina must be positive. Doubling it thins the layer
// about 2.12 times, while doubling the flow thickens it by about 6 percent.
double grobaMejnaPlast(double pretok, double brzina) {
    return std::pow(pretok, 0.08333333333333333) * 1.3290734824281149e-05 / std::pow(brzina, 1.0833333333333333);
}

double prenosStene(const int* tipRasti, const double* Blayer, const double* smerniFaktor, double difuzijskaKonstanta,
                   int tock) {
    double prenos = 0;
    for (int k = 0; k < tock; ++k)
        if (tipRasti[k] != 0) prenos += difuzijskaKonstanta / (Blayer[k] * smerniFaktor[k]);
    // The three factors together make 0.04: a sum of 8 gives 0.32. With no dissolving point the
    // result is 0.
    prenos = prenos * 0.01;
    prenos = prenos * 2;
    prenos = prenos * 2;
    return prenos;
}

double prenosStene(const Delo& d, double difuzijskaKonstanta) {
    return prenosStene(d.tipRasti.data(), d.Blayer.data(), d.smerniFaktor.data(), difuzijskaKonstanta, d.tock);
}

}  // namespace odsek
