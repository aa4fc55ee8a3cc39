// An independent model of gimbalt's turn in long double: the orientation as a unit quaternion
// that carries the body's side, reference and vertical axes (the unit x, y and z of the body)
// onto the world's, composed of elementary turns; the increment as a rotation vector fixed in the
// body (pitch along the side axis, -yaw along the reference axis, roll along the vertical axis),
// by whose length the body turns clockwise as seen from its tip. World axes: x towards latitude
// 0, longitude 0; y towards longitude 90 degrees; z towards latitude 90 degrees. Angles typed in
// degrees are taken modulo 360 in degrees (exactly) before they are multiplied by pi/180.
#ifndef TESTS_SUPPORT_GIMBALT_EXACT_H
#define TESTS_SUPPORT_GIMBALT_EXACT_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace exact {

using real = long double;

constexpr real pi = 3.14159265358979323846264338327950288L;

struct vec {
    real x, y, z;
};

inline vec operator+(vec a, vec b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline vec operator-(vec a, vec b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline vec operator*(real s, vec a) {
    return {s * a.x, s * a.y, s * a.z};
}
inline real dot(vec a, vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline real norm(vec a) {
    return std::sqrt(dot(a, a));
}

struct quat {
    real w;
    vec v;
};

inline quat operator*(quat a, quat b) {
    const vec c = {a.v.y * b.v.z - a.v.z * b.v.y, a.v.z * b.v.x - a.v.x * b.v.z,
                   a.v.x * b.v.y - a.v.y * b.v.x};
    return {a.w * b.w - dot(a.v, b.v), a.w * b.v + b.w * a.v + c};
}

inline quat conj(quat q) {
    return {q.w, -1 * q.v};
}

// The right-handed turn by angle t (radians) about the unit axis k.
inline quat about(vec k, real t) {
    return {std::cos(t / 2), std::sin(t / 2) * k};
}

inline vec apply(quat q, vec a) {
    return (q * quat{0, a} * conj(q)).v;
}

// Degrees to radians, the degrees first taken modulo 360 (fmod is exact).
inline real radians(double degrees) {
    return static_cast<real>(std::fmod(degrees, 360.0)) * (pi / 180);
}

// The orientation x, y, z (radians). At x = y = z = 0 the side, reference and vertical axes lie
// towards the east (world y), the north (world z) and the vertical (world x); the azimuth z turns
// the reference axis from the north towards the east, the latitude x lifts the vertical axis
// towards the world's z, the longitude y turns it about the world's z.
inline quat orientation_of(real x, real y, real z) {
    const quat rest = {0.5L, {0.5L, 0.5L, 0.5L}};
    return about({0, 0, 1}, y) * about({0, 1, 0}, -x) * rest * about({0, 0, 1}, -z);
}

// The orientation turned by the increment (radians).
inline quat turned(quat o, real pitch, real yaw, real roll) {
    const real m = std::max({std::fabs(pitch), std::fabs(yaw), std::fabs(roll)});
    if (m == 0) {
        return o;
    }
    const vec w = {pitch / m, -yaw / m, roll / m};
    const real t = norm(w) * m;
    return o * about((1 / norm(w)) * w, -t);
}

struct axes {
    vec up, ref, side;
};

inline axes axes_of(quat o) {
    return {apply(o, {0, 0, 1}), apply(o, {0, 1, 0}), apply(o, {1, 0, 0})};
}

// The larger of the distances between the two vertical axes and the two reference axes.
inline real frame_gap(quat a, quat b) {
    const axes p = axes_of(a);
    const axes q = axes_of(b);
    return std::max(norm(p.up - q.up), norm(p.ref - q.ref));
}

// x, y, z (radians) of an orientation whose vertical axis is off the poles: x in [-pi/2, pi/2].
inline void angles_of(quat o, real& x, real& y, real& z) {
    const axes a = axes_of(o);
    x = std::atan2(a.up.z, std::hypot(a.up.x, a.up.y));
    y = std::atan2(a.up.y, a.up.x);
    z = std::atan2(-a.side.z, a.ref.z);
}

// An angle in radians as degrees in [0, 360).
inline real degrees_in_turn(real a) {
    real d = std::fmod(a * (180 / pi), 360.0L);
    if (d < 0) {
        d += 360;
    }
    return d >= 360 ? d - 360 : d;
}

// The orientation o turned by an increment typed in degrees: about the increment's axis by its
// length taken modulo 360 in degrees (the long double length of a single-axis increment is its
// component exactly, so that remainder is exact).
inline quat turned_typed(quat o, double pitch, double yaw, double roll) {
    const real m = std::max({std::fabs(real(pitch)), std::fabs(real(yaw)), std::fabs(real(roll))});
    if (m == 0) {
        return o;
    }
    const vec u = {pitch / m, -yaw / m, roll / m};
    const real t = std::fmod(norm(u) * m, real(360)) * (pi / 180);
    return o * about((1 / norm(u)) * u, -t);
}

// The orientation that x, y, z typed in degrees give.
inline quat orientation_typed(double x, double y, double z) {
    return orientation_of(radians(x), radians(y), radians(z));
}

// The orientation that the typed start and increment (degrees) give, in degrees within [0, 360).
struct printed_angles {
    real x, y, z;
};

inline printed_angles angles_in_degrees(quat o) {
    real x = 0;
    real y = 0;
    real z = 0;
    angles_of(o, x, y, z);
    return {degrees_in_turn(x), degrees_in_turn(y), degrees_in_turn(z)};
}

inline printed_angles turn_typed(double x, double y, double z, double pitch, double yaw,
                                 double roll) {
    return angles_in_degrees(turned_typed(orientation_typed(x, y, z), pitch, yaw, roll));
}

// Whether `printed` (six decimals) is v rounded, or, where v lies within `slack` of the halfway
// point between two such numbers, either of them.
// An angle in [0, 360) that rounds up to 360 may print as 360.000000 or as 0.000000. (Printed
// through a double, which every C library formats alike; its rounding lies far below slack.)
inline bool prints_as(const std::string& printed, real v, real slack) {
    for (const real s : {real(0), slack, -slack}) {
        for (const real turn : {real(0), real(360), real(-360)}) {
            char text[64];
            std::snprintf(text, sizeof text, "%.6f", static_cast<double>(v + s + turn));
            if (printed == text) {
                return true;
            }
        }
    }
    return false;
}

} // namespace exact

#endif
