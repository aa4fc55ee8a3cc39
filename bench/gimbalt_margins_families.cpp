// The families of cases of gimbalt_margins: those near each configuration where a conversion
// meets a pole or a meridian, broad and typical ones, measured into the table of worst errors;
// and the families near the poles on which the search holds the driver's angles, and the
// conversions' above candidate margins, to the bound 2e-10 + 4e-16 (1 + L) / d radians.
#include "gimbalt_margins.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace margins {

using namespace gimbalt;

double worst_case[7];

std::vector<sample> samples;

worst table[configurations][distances];

const char* const names[configurations] = {
    "vertical axis at a pole",
    "increment vector at a pole",
    "increment along the vertical axis",
    "turned vertical axis at a pole",
    "increment vector on the vertical axis's meridian",
    "turned vertical axis on the increment vector's meridian",
};

namespace {

// Measures the conversions and the update on the case into samples, worst_case and table.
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

} // namespace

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

void draw_broad(int i) {
    const double small = std::pow(10.0, -(i % 13));
    measure(-1, 0, uniform(-7, 7), uniform(-40, 40), uniform(-40, 40), small * uniform(-2, 2),
            small * uniform(-2, 2), uniform(-3, 3));
}

void draw_typical() {
    measure(-2, 0, std::asin(uniform(-1, 1)), uniform(0, full_turn), uniform(0, full_turn),
            uniform(-1, 1), uniform(-1, 1), uniform(-1, 1));
}

namespace {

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

} // namespace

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

} // namespace margins
