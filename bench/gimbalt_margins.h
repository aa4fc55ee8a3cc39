// What the parts of gimbalt_margins share: the exact turn, the random draws, the error measures
// and the hill-climber (gimbalt_margins_measure.cpp); the cases drawn near each configuration
// where a conversion meets a pole or a meridian, with their worst errors, and the search of the
// bound on the angles near the poles (gimbalt_margins_families.cpp).
#ifndef BENCH_GIMBALT_MARGINS_H
#define BENCH_GIMBALT_MARGINS_H

#include "../tests/support/turn_model.h"
#include "gimbalt.h"

#include <random>
#include <vector>

namespace margins {

// The exact turn: the model of tests/support/turn_model.h in long double.
using real = long double;
using vec = turn_model::vec<real>;
using quat = turn_model::quat<real>;
using turn_model::direction;

constexpr real quarter = 1.5707963267948966192313216916397514L;
constexpr real half = 2 * quarter;

// The one source of every random draw, seeded so that a run repeats.
extern std::mt19937_64 gen;

// A draw uniform in [a, b).
double uniform(double a, double b);

// 1 or -1, each with probability 1/2.
double sign();

quat orientation(double x, double y, double z);

// The exact turn: clockwise as seen from the tip of the rotation vector, by its length.
quat exact_turn(double x, double y, double z, double pitch, double yaw, double roll);

// The exact turn of an increment typed in degrees: about its axis by its length modulo 360.
quat exact_turn_in_degrees(double x, double y, double z, double pitch, double yaw, double roll);

// The error of the frame x, y, z (radians) against the exact frame a: the larger of the
// distances between the two vertical axes and the two reference axes.
double error(quat a, double x, double y, double z);

// The increment that turns the body at x, y, z by t (right-handed) about the world axis k.
void increment_about(double x, double y, double z, vec k, real t, double& pitch, double& yaw,
                     double& roll);

// The error of the conversions on the case v (radians), or -1 where a margin lies below
// least_margins or the increment has no pitch and yaw.
double conversions_error_above(const double* v);

// The error of the update on the case v (radians).
double update_error(const double* v);

// The largest error of the update's three angles on the case v (radians, each modulo a turn),
// against those read off the exact turn, or -1 where the turned vertical axis lies within 1e-6
// radians of a pole (there only the frame is defined).
double update_angles_error(const double* v);

// Hill-climbs on err from the case v: each step moves every input by a random amount, relative
// to its size or absolute, of the current step size; a move that raises the error is kept, and
// after 40 moves in a row that do not, the step size is divided by 4, from 1e-2 down to 4e-14.
// Returns the error reached; v holds its case.
double climb(double* v, double (*err)(const double*));

// A case measured: the errors (radians) of the conversions and of the update, the margins the
// conversions met, whether a typical case, and x, y, z, pitch, yaw, roll (radians).
struct sample {
    double conversions_error, update_error;
    gimbalt::conversion_margins m;
    bool typical;
    double input[6];
};

// The worst errors (radians) of the conversions and of the update.
struct worst {
    double conversions, update;
};

constexpr int distances = 17; // 1, 0.1, ... 1e-15 and 0
constexpr int configurations = 6;

// The configurations, in the order of `table`.
extern const char* const names[configurations];

// The case with the largest error of the update: the error, then x, y, z, pitch, yaw, roll.
extern double worst_case[7];

// Every case measured.
extern std::vector<sample> samples;

// The worst errors by configuration and distance.
extern worst table[configurations][distances];

// Measures a case near each configuration at distance d, the k-th of `distances`.
void draw(int k, real d);

// Measures a start of any latitude (beyond a quarter turn too) by a turn of one of many sizes,
// pitch and yaw from tiny to large beside the roll (the i-th of 13 sizes).
void draw_broad(int i);

// Measures any orientation of the vertical axis by an increment of up to a radian each way.
void draw_typical();

// Draws `draws` cases of each family near the poles, climbs from the `seeds` of the largest
// ratio to the bound on the driver's angles, and prints the worst found.
void search_bound(int draws, int seeds);

// For each candidate margin set, the worst ratio of the conversions' angle error to the bound
// above it, climbing from the `seeds` worst of `draws` of each family near the poles.
void search_conversion_margins(int draws, int seeds);

} // namespace margins

#endif
