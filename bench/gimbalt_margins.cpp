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
//
// Here: main and the report, the search from the worst cases drawn and the large increments; the
// measures and the hill-climber in gimbalt_margins_measure.cpp, the families of cases and the
// search of the bound in gimbalt_margins_families.cpp.
#include "gimbalt_margins.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace gimbalt;
using namespace margins;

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
