// Measures where gimbalt's four conversions lose their accuracy, and how the margins that
// orient_ship switches on were chosen.
//
// Usage: gimbalt_margins [DRAWS [--bound]]
//
// Draws starts and increments near each configuration where a conversion meets a pole or a
// meridian, at distances 1, 0.1, ... 1e-15 radians and at the configuration itself, DRAWS times
// a distance (default 2000), and broad random cases. For each it compares the conversions alone
// (orient_by_conversions) and the update (orient_ship) with the exact turn, the long double
// model of tests/support/turn_model.h, as the larger of the errors of the vertical and the
// reference axis (radians). Prints the worst errors by configuration and distance, then for
// candidate margins the worst error of the conversions where every margin stays above them and the
// share of random increments that fall below. Then searches adversarially: hill-climbs on the error
// from the worst cases drawn, once for the conversions with every margin kept at or above
// least_margins and once for the update, and prints the worst found with its case. Last, the
// error of the driver's cycle for increments of large lengths, against an exact turn whose
// length is taken modulo 360 in degrees (lengths known exactly beyond 1e9 degrees).
//
// Then the angles themselves near the poles: hill-climbs, from the worst of 10 DRAWS cases of
// each family, on the largest error of the driver's three angles over the bound 2e-10 + 4e-16
// (1 + L) / d radians (L the increment's length, d the turned vertical axis's distance from a
// pole, at least 1e-6), against the exact turn of the values the update receives. The families:
// starts built backward from a turned axis 1e-6 to 1e-4 from a pole, increments of 10 to 1e9
// degrees (and within 16 turns against the bound with L at most 1); the vertical axis near a
// pole; the turned axis near a pole; the increment vector near a pole; any start. Last, the
// same search on the conversions alone for candidate margins, which shows where their magnified
// error stays within the bound (comfortable_margins). With --bound, only these two searches.
#include "../tests/support/turn_model.h"
#include "gimbalt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace gimbalt;

// The exact turn: the model of tests/support/turn_model.h in long double.
using real = long double;
using vec = turn_model::vec<real>;
using quat = turn_model::quat<real>;
using turn_model::direction;

quat orientation(double x, double y, double z) {
    return turn_model::orientation_of<real>(x, y, z);
}

// The exact turn: clockwise as seen from the tip of the rotation vector, by its length.
quat exact_turn(double x, double y, double z, double pitch, double yaw, double roll) {
    return turn_model::turned<real>(orientation(x, y, z), pitch, yaw, roll);
}

// The error of the frame x, y, z (radians) against the exact frame a: the larger of the
// distances between the two vertical axes and the two reference axes.
double error(quat a, double x, double y, double z) {
    return static_cast<double>(turn_model::frame_gap(a, orientation(x, y, z)));
}

// The increment that turns the body at x, y, z by t (right-handed) about the world axis k.
void increment_about(double x, double y, double z, vec k, real t, double& pitch, double& yaw,
                     double& roll) {
    const turn_model::increment<real> w = turn_model::increment_about(orientation(x, y, z), k, t);
    pitch = static_cast<double>(w.pitch);
    yaw = static_cast<double>(w.yaw);
    roll = static_cast<double>(w.roll);
}

std::mt19937_64 gen(20261223);

double uniform(double a, double b) {
    return std::uniform_real_distribution<double>(a, b)(gen);
}

double sign() {
    return uniform(0, 1) < 0.5 ? 1.0 : -1.0;
}

constexpr real quarter = 1.5707963267948966192313216916397514L;
constexpr real half = 2 * quarter;

struct sample {
    double conversions_error, update_error;
    conversion_margins m;
    bool typical;
    double input[6];
};

// The case with the largest error of the update.
double worst_case[7];

std::vector<sample> samples;

struct worst {
    double conversions, update;
};

constexpr int distances = 17; // 1, 0.1, ... 1e-15 and 0
constexpr int configurations = 6;
worst table[configurations][distances];

// configuration: an index into `table`, or -1 for a broad case and -2 for a typical one.
void measure(int configuration, int k, double x, double y, double z, double pitch, double yaw,
             double roll) {
    if (pitch == 0 && yaw == 0) {
        return;
    }
    const quat exact = exact_turn(x, y, z, pitch, yaw, roll);
    double x1 = x;
    double y1 = y;
    double z1 = z;
    conversion_margins m{};
    orient_by_conversions(x1, y1, z1, pitch, yaw, roll, m);
    double e1 = error(exact, x1, y1, z1);
    x1 = x;
    y1 = y;
    z1 = z;
    orient_ship(x1, y1, z1, pitch, yaw, roll);
    const double e2 = error(exact, x1, y1, z1);
    if (std::isnan(e1)) {
        e1 = 2;
    }
    if (e2 > worst_case[0]) {
        const double c[7] = {e2, x, y, z, pitch, yaw, roll};
        std::copy(c, c + 7, worst_case);
    }
    samples.push_back({e1, e2, m, configuration == -2, {x, y, z, pitch, yaw, roll}});
    if (configuration >= 0) {
        worst& w = table[configuration][k];
        w.conversions = std::max(w.conversions, e1);
        w.update = std::max(w.update, e2);
    }
}

// A start whose turn by t about the world axis k lands on the frame at x, y, z.
void measure_landing(int configuration, int k, real x, real y, real z, vec axis, real t) {
    const quat start = turn_model::about(axis, -t) * turn_model::orientation_of(x, y, z);
    if (std::fabs(turn_model::axes_of(start).up.z) > 0.95L) {
        return;
    }
    real start_x = 0;
    real start_y = 0;
    real start_z = 0;
    turn_model::angles_of(start, start_x, start_y, start_z);
    const auto sx = static_cast<double>(start_x);
    const auto sy = static_cast<double>(start_y);
    const auto sz = static_cast<double>(start_z);
    double pitch = 0;
    double yaw = 0;
    double roll = 0;
    increment_about(sx, sy, sz, axis, t, pitch, yaw, roll);
    measure(configuration, k, sx, sy, sz, pitch, yaw, roll);
}

const char* const names[configurations] = {
    "vertical axis at a pole",
    "increment vector at a pole",
    "increment along the vertical axis",
    "turned vertical axis at a pole",
    "increment vector on the vertical axis's meridian",
    "turned vertical axis on the increment vector's meridian",
};

void draw(int k, real d) {
    const double turn = 2 * full_turn;
    double pitch = 0;
    double yaw = 0;
    double roll = 0;
    {
        const auto x = static_cast<double>(sign() * (quarter - d));
        measure(0, k, x, uniform(0, turn), uniform(0, turn), uniform(-1, 1), uniform(-1, 1),
                uniform(-1, 1));
    }
    {
        const double x = uniform(-1.3, 1.3);
        const double y = uniform(0, turn);
        const double z = uniform(0, turn);
        const real t = uniform(0, turn);
        const vec axis = {std::sin(d) * std::cos(t), std::sin(d) * std::sin(t),
                          sign() * std::cos(d)};
        increment_about(x, y, z, axis, uniform(-2, 2), pitch, yaw, roll);
        measure(1, k, x, y, z, pitch, yaw, roll);
    }
    {
        const double r = sign() * uniform(0.05, 1.5);
        const real t = uniform(0, turn);
        measure(2, k, uniform(-1.3, 1.3), uniform(0, turn), uniform(0, turn),
                static_cast<double>(r * d * std::cos(t)), static_cast<double>(r * d * std::sin(t)),
                r);
    }
    {
        const double lat = std::asin(uniform(-1, 1));
        measure_landing(3, k, sign() * (quarter - d), uniform(0, turn), uniform(0, turn),
                        direction<real>(lat, uniform(0, turn)), uniform(-2, 2));
    }
    {
        const double x = uniform(-1.3, 1.3);
        const double y = uniform(0, turn);
        const double z = uniform(0, turn);
        const real lon = y + (uniform(0, 1) < 0.5 ? 0 : half) + sign() * d;
        increment_about(x, y, z, direction<real>(uniform(-1.3, 1.3), lon), uniform(-2, 2), pitch,
                        yaw, roll);
        measure(4, k, x, y, z, pitch, yaw, roll);
    }
    {
        const real lon = uniform(0, turn);
        const vec axis = direction<real>(uniform(-1.3, 1.3), lon);
        measure_landing(5, k, uniform(-1.3, 1.3),
                        lon + (uniform(0, 1) < 0.5 ? 0 : half) + sign() * d, uniform(0, turn), axis,
                        uniform(-2, 2));
    }
}

// Starts of any latitude (beyond a quarter turn too), turns of many sizes, pitch and yaw from
// tiny to large beside the roll.
void draw_broad(int i) {
    const double small = std::pow(10.0, -(i % 13));
    measure(-1, 0, uniform(-7, 7), uniform(-40, 40), uniform(-40, 40), small * uniform(-2, 2),
            small * uniform(-2, 2), uniform(-3, 3));
}

// Any orientation of the vertical axis, increments of up to a radian each way.
void draw_typical() {
    measure(-2, 0, std::asin(uniform(-1, 1)), uniform(0, full_turn), uniform(0, full_turn),
            uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
}

// The error of the conversions on the case v (radians), or -1 where a margin lies below
// least_margins or the increment has no pitch and yaw.
double conversions_error_above(const double* v) {
    if (v[3] == 0 && v[4] == 0) {
        return -1;
    }
    double x = v[0];
    double y = v[1];
    double z = v[2];
    conversion_margins m{};
    orient_by_conversions(x, y, z, v[3], v[4], v[5], m);
    if (below(m, least_margins)) {
        return -1;
    }
    const double e = error(exact_turn(v[0], v[1], v[2], v[3], v[4], v[5]), x, y, z);
    return std::isnan(e) ? 2 : e;
}

// The error of the update on the case v (radians).
double update_error(const double* v) {
    if (v[3] == 0 && v[4] == 0) {
        return -1;
    }
    double x = v[0];
    double y = v[1];
    double z = v[2];
    orient_ship(x, y, z, v[3], v[4], v[5]);
    const double e = error(exact_turn(v[0], v[1], v[2], v[3], v[4], v[5]), x, y, z);
    return std::isnan(e) ? 2 : e;
}

// The largest error of the update's three angles on the case v (radians, each modulo a turn),
// against those read off the exact turn, or -1 where the turned vertical axis lies within 1e-6
// radians of a pole (there only the frame is defined).
double update_angles_error(const double* v) {
    if (v[3] == 0 && v[4] == 0) {
        return -1;
    }
    const quat f = exact_turn(v[0], v[1], v[2], v[3], v[4], v[5]);
    const turn_model::axes<real> a = turn_model::axes_of(f);
    if (std::hypot(a.up.x, a.up.y) < 1e-6L) {
        return -1;
    }
    real ex = 0;
    real ey = 0;
    real ez = 0;
    turn_model::angles_of(f, ex, ey, ez);
    double x = v[0];
    double y = v[1];
    double z = v[2];
    orient_ship(x, y, z, v[3], v[4], v[5]);
    const auto gap = [](real a, real b) {
        return static_cast<double>(std::fabs(std::remainder(a - b, 4 * quarter)));
    };
    const double e = std::max({gap(x, ex), gap(y, ey), gap(z, ez)});
    return std::isnan(e) ? 2 : e;
}

// Hill-climbs on err from the case v: each step moves every input by a random amount, relative
// to its size or absolute, of the current step size; a move that raises the error is kept, and
// after 40 moves in a row that do not, the step size is divided by 4, from 1e-2 down to 4e-14.
// Returns the error reached; v holds its case.
double climb(double* v, double (*err)(const double*)) {
    std::normal_distribution<double> normal(0, 1);
    double best = err(v);
    double step = 1e-2;
    for (int round = 0; round < 20; ++round, step /= 4) {
        for (int failures = 0; failures < 40;) {
            double t[6];
            for (int i = 0; i < 6; ++i) {
                const double g = normal(gen) * step;
                t[i] = uniform(0, 1) < 0.5 ? v[i] * (1 + g) : v[i] + g;
            }
            const double e = err(t);
            if (e > best) {
                best = e;
                std::copy(t, t + 6, v);
                failures = 0;
            } else {
                ++failures;
            }
        }
    }
    return best;
}

// Climbs from the `seeds` cases of the largest error under `key` that err accepts, and prints
// the worst found.
void search(const char* what, double sample::*key, double (*err)(const double*), int seeds) {
    std::vector<const sample*> order;
    for (const sample& s : samples) {
        if (err(s.input) >= 0) {
            order.push_back(&s);
        }
    }
    const auto n = std::min<std::size_t>(order.size(), static_cast<std::size_t>(seeds));
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n), order.end(),
                      [key](const sample* a, const sample* b) { return (*a).*key > (*b).*key; });
    double worst = 0;
    double worst_case_found[6] = {};
    double worst_drawn = 0;
    for (std::size_t i = 0; i < n; ++i) {
        double v[6];
        std::copy(order[i]->input, order[i]->input + 6, v);
        worst_drawn = std::max(worst_drawn, err(v));
        const double e = climb(v, err);
        if (e > worst) {
            worst = e;
            std::copy(v, v + 6, worst_case_found);
        }
    }
    std::printf("%s: worst drawn %.2e, worst after climbing from the %zu worst %.2e, at x, y, z = "
                "%.17g %.17g %.17g by pitch, yaw, roll = %.17g %.17g %.17g (radians)\n",
                what, worst_drawn, n, worst, worst_case_found[0], worst_case_found[1],
                worst_case_found[2], worst_case_found[3], worst_case_found[4], worst_case_found[5]);
}

// The exact turn of an increment typed in degrees: about its axis by its length modulo 360.
quat exact_turn_in_degrees(double x, double y, double z, double pitch, double yaw, double roll) {
    return turn_model::turned_typed(turn_model::orientation_typed<real>(x, y, z), pitch, yaw, roll);
}

// The worst error of the driver's cycle over random starts, by length of increment: random axes
// up to 1e9 degrees, where the long double length is exact enough; beyond, increments whose
// length is known exactly, (2, 3, 6) q 2^k of length 7 q 2^k and the like, q an odd integer
// below 2^40.
void large_increments(int draws) {
    std::printf("\nincrements of large length: worst error of the cycle (radians), and that over "
                "the length in radians times 2^-100\n");
    const auto report = [](double length, double worst) {
        std::printf("  %8.1e degrees (%8.1e radians)  %8.2e  %8.2f\n", length, length * deg2rad,
                    worst, worst / (length * deg2rad * 0x1p-100));
    };
    for (int k = 0; k <= 18; ++k) {
        const double length = std::pow(10.0, k / 2.0);
        double worst = 0;
        for (int i = 0; i < draws; ++i) {
            const vec u = direction<real>(std::asin(uniform(-1, 1)), uniform(0, full_turn));
            const double pitch = static_cast<double>(u.x) * length;
            const double yaw = static_cast<double>(u.y) * length;
            const double roll = static_cast<double>(u.z) * length;
            const double x = std::asin(uniform(-1, 1)) * rad2deg;
            const double y = uniform(0, 360);
            const double z = uniform(0, 360);
            double x1 = x;
            double y1 = y;
            double z1 = z;
            turn_in_degrees(x1, y1, z1, pitch, yaw, roll);
            const quat exact = exact_turn_in_degrees(x, y, z, pitch, yaw, roll);
            worst = std::max(worst, error(exact, x1 * deg2rad, y1 * deg2rad, z1 * deg2rad));
        }
        report(length, worst);
    }
    struct triple {
        double a, b, c, length;
    };
    const triple triples[] = {{2, 3, 6, 7}, {1, 4, 8, 9}, {4, 4, 7, 9}, {6, 2, 9, 11}};
    for (int k = 0; k <= 980; k += 20) {
        double worst = 0;
        real length_seen = 0;
        for (int i = 0; i < draws; ++i) {
            const triple& t = triples[i % 4];
            const auto q = static_cast<double>((gen() >> 24) | 1);
            const double m = std::ldexp(q, k);
            const double pitch = sign() * t.a * m;
            const double yaw = sign() * t.b * m;
            const double roll = sign() * t.c * m;
            const double x = std::asin(uniform(-1, 1)) * rad2deg;
            const double y = uniform(0, 360);
            const double z = uniform(0, 360);
            const real length = std::ldexp(static_cast<real>(t.length) * q, k);
            const real scale = t.length * static_cast<real>(m);
            const vec axis = {pitch / scale, -yaw / scale, roll / scale};
            const real angle = std::fmod(length, real(360)) * (turn_model::pi<real> / 180);
            const quat exact =
                turn_model::orientation_typed<real>(x, y, z) * turn_model::about(axis, -angle);
            double x1 = x;
            double y1 = y;
            double z1 = z;
            turn_in_degrees(x1, y1, z1, pitch, yaw, roll);
            worst = std::max(worst, error(exact, x1 * deg2rad, y1 * deg2rad, z1 * deg2rad));
            length_seen = std::max(length_seen, length);
        }
        report(static_cast<double>(length_seen), worst);
    }
}

// The bound on the angles of the driver's cycle: 2e-10 + 4e-16 (1 + L) / d radians, L the
// increment's length and d the turned vertical axis's distance from the nearer pole (radians).
real angles_bound(real length, real d) {
    return 2e-10L + 4e-16L * (1 + length) / d;
}

// Whether the search holds the cycle to the bound with L taken as at most 1: for increments
// within 16 turns, whose length the turn on vectors carries as a double-double, the error does
// not grow with the length.
bool length_free = false;

// The angle a typed in degrees as the driver's cycle hands it to the update: a deg2rad, after a
// remainder modulo 360 beyond 16 turns.
real received(double a) {
    return std::fabs(a) < 16 * 360.0 ? a * deg2rad : std::fmod(a, 360.0) * deg2rad;
}

// The exact turn of the typed case v (degrees: x, y, z, pitch, yaw, roll) as the update receives
// it: the start and, within 16 turns, the increment as their radians rounded to doubles; an
// increment longer than 16 turns about its axis by its length modulo 360 degrees.
quat driver_turn(const double* v, real& length) {
    const quat o = turn_model::orientation_of<real>(received(v[0]), received(v[1]), received(v[2]));
    const real m = std::max({std::fabs(real(v[3])), std::fabs(real(v[4])), std::fabs(real(v[5]))});
    const real typed_length =
        m * turn_model::norm<real>({real(v[3]) / m, real(v[4]) / m, real(v[5]) / m});
    length = typed_length * (turn_model::pi<real> / 180);
    const bool far = !(std::max({std::fabs(v[0]), std::fabs(v[1]), std::fabs(v[2]), std::fabs(v[3]),
                                 std::fabs(v[4]), std::fabs(v[5])}) < 16 * 360.0);
    if (far && typed_length >= 16 * 360) {
        return turn_model::turned_typed(o, v[3], v[4], v[5]);
    }
    return turn_model::turned<real>(o, v[3] * deg2rad, v[4] * deg2rad, v[5] * deg2rad);
}

// The range of distances from a pole (radians) of the turned vertical axis that the family being
// searched keeps to.
real family_least = 1e-6L;
real family_most = 2;

// The largest error of the cycle's three angles on the typed case v over the bound, or -1 where
// the increment is a pure roll or the turned vertical axis lies outside [family_least,
// family_most] from a pole.
// With e, the error (radians), and L and d as angles_bound takes them.
double bound_ratio(const double* v, real& e, real& length, real& d) {
    if (v[3] == 0 && v[4] == 0) {
        return -1;
    }
    const quat t = driver_turn(v, length);
    if (length_free && !(length < 16 * full_turn)) {
        return -1;
    }
    const turn_model::axes<real> a = turn_model::axes_of(t);
    d = std::atan2(std::hypot(a.up.x, a.up.y), std::fabs(a.up.z));
    if (!(d >= family_least && d <= family_most)) {
        return -1;
    }
    real ex = 0;
    real ey = 0;
    real ez = 0;
    turn_model::angles_of(t, ex, ey, ez);
    double x = v[0];
    double y = v[1];
    double z = v[2];
    turn_in_degrees(x, y, z, v[3], v[4], v[5]);
    const auto gap = [](real a, double degrees) {
        return std::fabs(
            std::remainder(a - degrees * (turn_model::pi<real> / 180), 2 * turn_model::pi<real>));
    };
    e = std::max({gap(ex, x), gap(ey, y), gap(ez, z)});
    const auto r =
        static_cast<double>(e / angles_bound(length_free ? std::min(length, real(1)) : length, d));
    return std::isnan(r) ? 1e30 : r;
}

double bound_ratio(const double* v) {
    real e = 0;
    real length = 0;
    real d = 0;
    return bound_ratio(v, e, length, d);
}

real uniform_log(real a, real b) {
    return std::pow(
        10.0L, uniform(static_cast<double>(std::log10(a)), static_cast<double>(std::log10(b))));
}

// A typed case whose exact turn by `degrees` about the world axis k lands on the frame o.
void typed_landing(quat o, vec k, real degrees, double* v) {
    const quat start = turn_model::about(k, -degrees * (turn_model::pi<real> / 180)) * o;
    real x = 0;
    real y = 0;
    real z = 0;
    turn_model::angles_of(start, x, y, z);
    const quat s = turn_model::orientation_of<real>(x, y, z);
    const vec w = turn_model::apply(turn_model::conj(s), -degrees * k);
    const real c = 180 / turn_model::pi<real>;
    const double typed[6] = {static_cast<double>(x * c), static_cast<double>(y * c),
                             static_cast<double>(z * c), static_cast<double>(w.x),
                             static_cast<double>(-w.y),  static_cast<double>(w.z)};
    std::copy(typed, typed + 6, v);
}

// A family of typed cases for the search of the bound.
struct bound_family {
    const char* name;
    real least, most; // the distances from a pole of the turned vertical axis kept to
    void (*draw)(double* v);
    bool length_free; // the bound with L at most 1 (length_free)
};

// A frame whose vertical axis lies at distance d from a pole, either pole, any longitude and
// azimuth.
quat frame_near_pole(real d) {
    const real lat = (uniform(0, 1) < 0.5 ? 1 : -1) * (turn_model::pi<real> / 2 - d);
    return turn_model::orientation_of<real>(lat, uniform(0, full_turn), uniform(0, full_turn));
}

vec any_axis() {
    const real lat = std::asin(uniform(-1, 1));
    const real lon = uniform(0, full_turn);
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

const bound_family bound_families[] = {
    {"turned vertical axis 1e-6 to 1e-4 from a pole, increments of 10 to 1e9 degrees", 1e-6L, 1e-4L,
     [](double* v) {
         typed_landing(frame_near_pole(uniform_log(1e-6L, 1e-4L)), any_axis(), uniform_log(10, 1e9),
                       v);
     },
     false},
    {"the same, increments of 10 to 5760 degrees, against the bound with L at most 1", 1e-6L, 1e-4L,
     [](double* v) {
         typed_landing(frame_near_pole(uniform_log(1e-6L, 1e-4L)), any_axis(),
                       uniform_log(10, 5760), v);
     },
     true},
    {"vertical axis 1e-6 to 0.3 from a pole, increments of 1e-3 to 1e3 degrees", 1e-6L, 2,
     [](double* v) {
         const quat o = frame_near_pole(uniform_log(1e-6L, 0.3L));
         real x = 0;
         real y = 0;
         real z = 0;
         turn_model::angles_of(o, x, y, z);
         const real c = 180 / turn_model::pi<real>;
         const real size = uniform_log(1e-3L, 1e3L);
         const vec k = any_axis();
         const double typed[6] = {static_cast<double>(x * c),      static_cast<double>(y * c),
                                  static_cast<double>(z * c),      static_cast<double>(size * k.x),
                                  static_cast<double>(size * k.y), static_cast<double>(size * k.z)};
         std::copy(typed, typed + 6, v);
     },
     false},
    {"turned vertical axis 1e-6 to 0.3 from a pole, increments of 1e-3 to 360 degrees", 1e-6L, 2,
     [](double* v) {
         typed_landing(frame_near_pole(uniform_log(1e-6L, 0.3L)), any_axis(),
                       uniform_log(1e-3L, 360), v);
     },
     false},
    {"increment vector 1e-6 to 0.3 from a pole, increments of 1e-3 to 360 degrees", 1e-6L, 2,
     [](double* v) {
         const quat o = turn_model::orientation_of<real>(
             std::asin(uniform(-1, 1)), uniform(0, full_turn), uniform(0, full_turn));
         const real d = uniform_log(1e-6L, 0.3L);
         const real lon = uniform(0, full_turn);
         const real lat = (uniform(0, 1) < 0.5 ? 1 : -1) * (turn_model::pi<real> / 2 - d);
         const vec k = {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon),
                        std::sin(lat)};
         const real t = uniform_log(1e-3L, 360);
         typed_landing(turn_model::about(k, t * (turn_model::pi<real> / 180)) * o, k, t, v);
     },
     false},
    {"any start, increments of up to 60 degrees each way", 1e-6L, 2,
     [](double* v) {
         const double typed[6] = {std::asin(uniform(-1, 1)) * rad2deg,
                                  uniform(-180, 180),
                                  uniform(-180, 180),
                                  uniform(-60, 60),
                                  uniform(-60, 60),
                                  uniform(-60, 60)};
         std::copy(typed, typed + 6, v);
     },
     false},
};

// Draws `draws` cases of each family, climbs from the `seeds` of the largest ratio to the bound,
// and prints the worst found.
void search_bound(int draws, int seeds) {
    std::printf(
        "\nthe angles of the driver's cycle against 2e-10 + 4e-16 (1 + L) / d radians (L the "
        "increment's length, d the turned vertical axis's distance from a pole, d >= "
        "1e-6): worst error over the bound\n");
    double overall = 0;
    for (const bound_family& f : bound_families) {
        family_least = f.least;
        family_most = f.most;
        length_free = f.length_free;
        std::vector<std::array<double, 7>> drawn;
        for (int i = 0; i < draws; ++i) {
            std::array<double, 7> c{};
            f.draw(c.data() + 1);
            c[0] = bound_ratio(c.data() + 1);
            if (c[0] >= 0) {
                drawn.push_back(c);
            }
        }
        const auto n = std::min<std::size_t>(drawn.size(), static_cast<std::size_t>(seeds));
        std::partial_sort(drawn.begin(), drawn.begin() + static_cast<std::ptrdiff_t>(n),
                          drawn.end(), [](const auto& a, const auto& b) { return a[0] > b[0]; });
        double worst = 0;
        double worst_drawn = n > 0 ? drawn[0][0] : 0;
        double worst_case_found[6] = {};
        for (std::size_t i = 0; i < n; ++i) {
            double v[6];
            std::copy(drawn[i].begin() + 1, drawn[i].end(), v);
            const double r = climb(v, bound_ratio);
            if (r > worst) {
                worst = r;
                std::copy(v, v + 6, worst_case_found);
            }
        }
        real e = 0;
        real length = 0;
        real d = 0;
        bound_ratio(worst_case_found, e, length, d);
        std::printf("%s: worst drawn %.3f, after climbing from the %zu worst %.3f (error %.2e, "
                    "L %.3g, d %.3g) at %.17g %.17g %.17g %.17g %.17g %.17g (degrees)\n",
                    f.name, worst_drawn, n, worst, static_cast<double>(e),
                    static_cast<double>(length), static_cast<double>(d), worst_case_found[0],
                    worst_case_found[1], worst_case_found[2], worst_case_found[3],
                    worst_case_found[4], worst_case_found[5]);
        overall = std::max(overall, worst);
    }
    std::printf("worst over the bound in all families: %.3f\n", overall);
}

// The margins above which the conversions alone are taken in conversions_ratio.
conversion_margins candidate = least_margins;

// The largest error of the conversions' three angles alone on the typed case v (within 16
// turns) over the bound, or -1 where a margin lies below `candidate`, the increment is a pure
// roll or the turned vertical axis lies within 1e-6 radians of a pole.
double conversions_ratio(const double* v) {
    if (v[3] == 0 && v[4] == 0) {
        return -1;
    }
    real length = 0;
    const quat t = driver_turn(v, length);
    const turn_model::axes<real> a = turn_model::axes_of(t);
    const real d = std::atan2(std::hypot(a.up.x, a.up.y), std::fabs(a.up.z));
    if (!(d >= 1e-6L)) {
        return -1;
    }
    double x = v[0] * deg2rad;
    double y = v[1] * deg2rad;
    double z = v[2] * deg2rad;
    conversion_margins m{};
    orient_by_conversions(x, y, z, v[3] * deg2rad, v[4] * deg2rad, v[5] * deg2rad, m);
    if (below(m, candidate)) {
        return -1;
    }
    real ex = 0;
    real ey = 0;
    real ez = 0;
    turn_model::angles_of(t, ex, ey, ez);
    const auto gap = [](real a, double b) {
        return std::fabs(std::remainder(a - b, 2 * turn_model::pi<real>));
    };
    const real e = std::max({gap(ex, x), gap(ey, y), gap(ez, z)});
    const auto r = static_cast<double>(e / angles_bound(length, d));
    return std::isnan(r) ? 1e30 : r;
}

// For each candidate margin set, the worst ratio of the conversions' angle error to the bound
// above it, climbing from the worst drawn of the families.
void search_conversion_margins(int draws, int seeds) {
    std::printf(
        "\nthe conversions alone, above candidate margins (pole, meridian, observer): worst "
        "angle error over the same bound, climbing from the %d worst of each family\n",
        seeds);
    const conversion_margins candidates[] = {
        {1e-4, 1e-6, 1e-2}, {1e-3, 1e-6, 1e-2}, {1e-3, 1e-6, 3e-2}, {1e-3, 1e-5, 3e-2},
        {3e-3, 1e-6, 5e-2}, {1e-2, 1e-6, 1e-1}, {1e-2, 1e-5, 1e-1}, {1e-2, 1e-4, 1e-1}};
    for (const conversion_margins& c : candidates) {
        candidate = c;
        double worst = 0;
        double worst_case_found[6] = {};
        for (const bound_family& f : bound_families) {
            std::vector<std::array<double, 7>> drawn;
            for (int i = 0; i < draws; ++i) {
                std::array<double, 7> k{};
                f.draw(k.data() + 1);
                if (std::max({std::fabs(k[1]), std::fabs(k[2]), std::fabs(k[3]), std::fabs(k[4]),
                              std::fabs(k[5]), std::fabs(k[6])}) >= 5760) {
                    continue;
                }
                k[0] = conversions_ratio(k.data() + 1);
                if (k[0] >= 0) {
                    drawn.push_back(k);
                }
            }
            const auto n = std::min<std::size_t>(drawn.size(), static_cast<std::size_t>(seeds));
            std::partial_sort(drawn.begin(), drawn.begin() + static_cast<std::ptrdiff_t>(n),
                              drawn.end(),
                              [](const auto& a, const auto& b) { return a[0] > b[0]; });
            for (std::size_t i = 0; i < n; ++i) {
                double v[6];
                std::copy(drawn[i].begin() + 1, drawn[i].end(), v);
                const double r = climb(v, conversions_ratio);
                if (r > worst) {
                    worst = r;
                    std::copy(v, v + 6, worst_case_found);
                }
            }
        }
        const auto same = [&c](const conversion_margins& m) {
            return c.pole == m.pole && c.meridian == m.meridian && c.observer == m.observer;
        };
        std::printf("  %.0e %.0e %.0e  %.3f%s at %.17g %.17g %.17g %.17g %.17g %.17g (degrees)\n",
                    c.pole, c.meridian, c.observer, worst,
                    same(least_margins)         ? "  <- least_margins"
                    : same(comfortable_margins) ? "  <- comfortable_margins"
                                                : "",
                    worst_case_found[0], worst_case_found[1], worst_case_found[2],
                    worst_case_found[3], worst_case_found[4], worst_case_found[5]);
    }
}
} // namespace

int main(int argc, char** argv) {
    const int draws = argc > 1 ? std::atoi(argv[1]) : 2000;
    if (argc > 2 && std::string(argv[2]) == "--bound") {
        search_bound(draws * 10, 64);
        search_conversion_margins(draws * 2, 32);
        return 0;
    }
    for (int k = 0; k < distances; ++k) {
        const real d = k == distances - 1 ? 0 : std::pow(10.0L, -k);
        for (int i = 0; i < draws; ++i) {
            draw(k, d);
        }
    }
    for (int i = 0; i < draws * 20; ++i) {
        draw_broad(i);
        draw_typical();
    }

    std::printf("worst error (radians) of the conversions alone / of the update, by distance\n");
    for (int c = 0; c < configurations; ++c) {
        std::printf("%s:\n", names[c]);
        for (int k = 0; k < distances; ++k) {
            std::printf("  %-6s %8.1e / %8.1e\n",
                        k == distances - 1 ? "0" : (std::string("1e-") + std::to_string(k)).c_str(),
                        table[c][k].conversions, table[c][k].update);
        }
    }
    std::printf("worst error of the update over all %zu cases: %.1e, from x, y, z = %.17g %.17g "
                "%.17g by pitch, yaw, roll = %.17g %.17g %.17g (radians)\n\n",
                samples.size(), worst_case[0], worst_case[1], worst_case[2], worst_case[3],
                worst_case[4], worst_case[5], worst_case[6]);

    std::printf("margins (pole, meridian, observer): worst error of the conversions above them,"
                " share of typical cases below them\n");
    const double poles[] = {1e-3, 1e-4, 1e-5, 1e-6, 1e-7};
    const double meridians[] = {1e-5, 1e-6, 1e-7, 1e-8, 1e-9, 1e-10};
    const double observers[] = {1e-2, 1e-3, 1e-4};
    for (const double p : poles) {
        for (const double me : meridians) {
            for (const double o : observers) {
                const conversion_margins least = {p, me, o};
                double w = 0;
                std::size_t typical = 0;
                std::size_t typical_below = 0;
                for (const sample& s : samples) {
                    const bool b = below(s.m, least);
                    if (!b) {
                        w = std::max(w, s.conversions_error);
                    }
                    if (s.typical) {
                        ++typical;
                        typical_below += b ? 1 : 0;
                    }
                }
                const bool chosen = p == least_margins.pole && me == least_margins.meridian &&
                                    o == least_margins.observer;
                std::printf("  %.0e %.0e %.0e  %8.1e  %.4f%s\n", p, me, o, w,
                            static_cast<double>(typical_below) / static_cast<double>(typical),
                            chosen ? "  <- least_margins" : "");
            }
        }
    }

    // A script as a user might pipe it: increments of up to 30 degrees each way, from 10 20 30.
    double x = 10;
    double y = 20;
    double z = 30;
    const int script = draws * 500;
    int by_vectors = 0;
    for (int i = 0; i < script; ++i) {
        const double pitch = uniform(-30, 30);
        const double yaw = uniform(-30, 30);
        const double roll = uniform(-30, 30);
        double x1 = x * deg2rad;
        double y1 = y * deg2rad;
        double z1 = z * deg2rad;
        conversion_margins m{};
        orient_by_conversions(x1, y1, z1, pitch * deg2rad, yaw * deg2rad, roll * deg2rad, m);
        by_vectors += below(m, least_margins) ? 1 : 0;
        turn_in_degrees(x, y, z, pitch, yaw, roll);
    }
    std::printf("\nincrements of up to 30 degrees: %d of %d below least_margins\n", by_vectors,
                script);

    std::printf("\nadversarial search (conversions_accuracy is %.1e)\n", conversions_accuracy);
    search("conversions, every margin at or above least_margins", &sample::conversions_error,
           conversions_error_above, 64);
    search("update", &sample::update_error, update_error, 64);
    search("the update's angles, the turned vertical axis 1e-6 radians from a pole or more",
           &sample::conversions_error, update_angles_error, 64);

    large_increments(draws / 2);
    search_bound(draws * 10, 64);
    search_conversion_margins(draws * 2, 32);
}
