// The measures of gimbalt_margins: the exact turn in long double, the random draws, the errors
// of the conversions and of the update against the exact turn, and the hill-climber on them.
#include "gimbalt_margins.h"

#include <algorithm>
#include <cmath>

namespace margins {

using namespace gimbalt;

quat orientation(double x, double y, double z) {
    return turn_model::orientation_of<real>(x, y, z);
}

quat exact_turn(double x, double y, double z, double pitch, double yaw, double roll) {
    return turn_model::turned<real>(orientation(x, y, z), pitch, yaw, roll);
}

double error(quat a, double x, double y, double z) {
    return static_cast<double>(turn_model::frame_gap(a, orientation(x, y, z)));
}

// The increment is worked out in long double and each part is rounded to double only here, so it
// turns the body by t only to within that rounding. A caller that measures an error takes the
// exact turn from the rounded values, as measure does.
void increment_about(double x, double y, double z, vec k, real t, double& pitch, double& yaw,
                     double& roll) {
    const turn_model::increment<real> w = turn_model::increment_about(orientation(x, y, z), k, t);
    pitch = static_cast<double>(w.pitch);
    yaw = static_cast<double>(w.yaw);
    roll = static_cast<double>(w.roll);
}

// All draws share this one sequence, so adding, removing or reordering a draw changes every later
// case.
std::mt19937_64 gen(20261223);

double uniform(double a, double b) {
    return std::uniform_real_distribution<double>(a, b)(gen);
}

double sign() {
    return uniform(0, 1) < 0.5 ? 1.0 : -1.0;
}

quat exact_turn_in_degrees(double x, double y, double z, double pitch, double yaw, double roll) {
    return turn_model::turned_typed(turn_model::orientation_typed<real>(x, y, z), pitch, yaw, roll);
}

double conversions_error_above(const double* v) {
    // A pure roll has no case to measure here; -1 lies below any real error, so climb never moves
    // onto it from a measured case.
    if (v[3] == 0 && v[4] == 0) {
        return -1;
    }
    double x = v[0];
    double y = v[1];
    double z = v[2];
    conversion_margins m{};
    orient_by_conversions(x, y, z, v[3], v[4], v[5], m);
    // The margins can be tested only after the conversions have run, since that call fills m.
    if (below(m, least_margins)) {
        return -1;
    }
    const double e = error(exact_turn(v[0], v[1], v[2], v[3], v[4], v[5]), x, y, z);
    // A NaN would fail every comparison in climb and be passed over; 2, the distance between
    // opposite unit axes, makes it count as a gross error.
    return std::isnan(e) ? 2 : e;
}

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

double update_angles_error(const double* v) {
    if (v[3] == 0 && v[4] == 0) {
        return -1;
    }
    const quat f = exact_turn(v[0], v[1], v[2], v[3], v[4], v[5]);
    const turn_model::axes<real> a = turn_model::axes_of(f);
    // The horizontal part of the unit vertical axis is the sine of its distance from the nearer
    // pole, which at this size equals the angle, so one test covers both poles.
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
        // The modulus is 2 pi, so angles on either side of the wrap compare as neighbours: 0.1
        // against 6.2 differs by -6.1, which reduces to about 0.183.
        return static_cast<double>(std::fabs(std::remainder(a - b, 4 * quarter)));
    };
    const double e = std::max({gap(x, ex), gap(y, ey), gap(z, ez)});
    return std::isnan(e) ? 2 : e;
}

double climb(double* v, double (*err)(const double*)) {
    std::normal_distribution<double> normal(0, 1);
    double best = err(v);
    double step = 1e-2;
    for (int round = 0; round < 20; ++round, step /= 4) {
        // A success resets the count, so a round lasts as long as the error keeps rising.
        for (int failures = 0; failures < 40;) {
            double t[6];
            for (int i = 0; i < 6; ++i) {
                const double g = normal(gen) * step;
                // The relative move lets a tiny input change in proportion to its size, but leaves
                // a zero at zero; the absolute move lets it leave zero. Each input chooses
                // separately.
                t[i] = uniform(0, 1) < 0.5 ? v[i] * (1 + g) : v[i] + g;
            }
            const double e = err(t);
            // A tie counts as a failure, so a plateau, such as a run of -1, still ends the round.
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

} // namespace margins
