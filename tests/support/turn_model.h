// An independent model of gimbalt's turn, in the floating type T that a test chooses (long double
// for a reference, double where the test wants the model's own rounding near gimbalt's): the
// orientation as a unit quaternion that carries the body's side, reference and vertical axes (the
// unit x, y and z of the body) onto the world's, composed of elementary turns; the increment as a
// rotation vector fixed in the body (pitch along the side axis, -yaw along the reference axis,
// roll along the vertical axis), by whose length the body turns clockwise as seen from its tip.
// World axes: x towards latitude 0, longitude 0; y towards longitude 90 degrees; z towards
// latitude 90 degrees. Angles typed in degrees are taken modulo 360 in degrees (exactly) before
// they are multiplied by pi/180.
#ifndef TESTS_SUPPORT_TURN_MODEL_H
#define TESTS_SUPPORT_TURN_MODEL_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace turn_model {

// pi rounded to T.
template <class T>
constexpr T pi = static_cast<T>(3.14159265358979323846264338327950288L);

template <class T>
struct vec {
    T x, y, z;
};

template <class T>
vec<T> operator+(vec<T> a, vec<T> b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
template <class T>
vec<T> operator-(vec<T> a, vec<T> b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
template <class T>
vec<T> operator*(T s, vec<T> a) {
    return {s * a.x, s * a.y, s * a.z};
}
template <class T>
T dot(vec<T> a, vec<T> b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
template <class T>
T norm(vec<T> a) {
    return std::sqrt(dot(a, a));
}

// The direction at latitude lat and longitude lon (radians).
template <class T>
vec<T> direction(T lat, T lon) {
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

template <class T>
struct quat {
    T w;
    vec<T> v;
};

template <class T>
quat<T> operator*(quat<T> a, quat<T> b) {
    const vec<T> c = {a.v.y * b.v.z - a.v.z * b.v.y, a.v.z * b.v.x - a.v.x * b.v.z,
                      a.v.x * b.v.y - a.v.y * b.v.x};
    return {a.w * b.w - dot(a.v, b.v), a.w * b.v + b.w * a.v + c};
}

template <class T>
quat<T> conj(quat<T> q) {
    return {q.w, T(-1) * q.v};
}

// The right-handed turn by angle t (radians) about the unit axis k.
template <class T>
quat<T> about(vec<T> k, T t) {
    return {std::cos(t / 2), std::sin(t / 2) * k};
}

template <class T>
vec<T> apply(quat<T> q, vec<T> a) {
    return (q * quat<T>{0, a} * conj(q)).v;
}

// The orientation x, y, z (radians). At x = y = z = 0 the side, reference and vertical axes lie
// towards the east (world y), the north (world z) and the vertical (world x); the azimuth z turns
// the reference axis from the north towards the east, the latitude x lifts the vertical axis
// towards the world's z, the longitude y turns it about the world's z.
template <class T>
quat<T> orientation_of(T x, T y, T z) {
    const quat<T> rest = {T(0.5), {T(0.5), T(0.5), T(0.5)}};
    return about<T>({0, 0, 1}, y) * about<T>({0, 1, 0}, -x) * rest * about<T>({0, 0, 1}, -z);
}

// The orientation turned by the increment (radians), its components divided by the largest
// first, so that no square underflows or overflows.
template <class T>
quat<T> turned(quat<T> o, T pitch, T yaw, T roll) {
    const T m = std::max({std::fabs(pitch), std::fabs(yaw), std::fabs(roll)});
    if (m == 0) {
        return o;
    }
    const vec<T> w = {pitch / m, -yaw / m, roll / m};
    const T t = norm(w) * m;
    return o * about((1 / norm(w)) * w, -t);
}

// The increment (radians) that turns the body at orientation o by t (right-handed) about the
// world axis k.
template <class T>
struct increment {
    T pitch, yaw, roll;
};

template <class T>
increment<T> increment_about(quat<T> o, vec<T> k, T t) {
    const vec<T> w = apply(conj(o), -t * k);
    return {w.x, -w.y, w.z};
}

template <class T>
struct axes {
    vec<T> up, ref, side;
};

template <class T>
axes<T> axes_of(quat<T> o) {
    return {apply<T>(o, {0, 0, 1}), apply<T>(o, {0, 1, 0}), apply<T>(o, {1, 0, 0})};
}

// The larger of the distances between the two vertical axes and the two reference axes.
template <class T>
T frame_gap(quat<T> a, quat<T> b) {
    const axes<T> p = axes_of(a);
    const axes<T> q = axes_of(b);
    return std::max(norm(p.up - q.up), norm(p.ref - q.ref));
}

// x, y, z (radians) of an orientation whose vertical axis is off the poles: x in [-pi/2, pi/2].
template <class T>
void angles_of(quat<T> o, T& x, T& y, T& z) {
    const axes<T> a = axes_of(o);
    x = std::atan2(a.up.z, std::hypot(a.up.x, a.up.y));
    y = std::atan2(a.up.y, a.up.x);
    z = std::atan2(-a.side.z, a.ref.z);
}

// Degrees to radians, the degrees first taken modulo 360 (fmod is exact).
template <class T>
T radians(double degrees) {
    return static_cast<T>(std::fmod(degrees, 360.0)) * (pi<T> / 180);
}

// An angle in radians as degrees in [0, 360).
template <class T>
T degrees_in_turn(T a) {
    T d = std::fmod(a * (180 / pi<T>), T(360));
    if (d < 0) {
        d += 360;
    }
    return d >= 360 ? d - 360 : d;
}

// The orientation o turned by an increment typed in degrees: about the increment's axis by its
// length taken modulo 360 in degrees (in long double the length of a single-axis increment is
// its component exactly, so that remainder is exact).
template <class T>
quat<T> turned_typed(quat<T> o, double pitch, double yaw, double roll) {
    const T m = std::max({std::fabs(T(pitch)), std::fabs(T(yaw)), std::fabs(T(roll))});
    if (m == 0) {
        return o;
    }
    const vec<T> u = {T(pitch) / m, -T(yaw) / m, T(roll) / m};
    const T t = std::fmod(norm(u) * m, T(360)) * (pi<T> / 180);
    return o * about((1 / norm(u)) * u, -t);
}

// The orientation that x, y, z typed in degrees give.
template <class T>
quat<T> orientation_typed(double x, double y, double z) {
    return orientation_of(radians<T>(x), radians<T>(y), radians<T>(z));
}

// The angles of an orientation in degrees, each within [0, 360).
template <class T>
struct printed_angles {
    T x, y, z;
};

template <class T>
printed_angles<T> angles_in_degrees(quat<T> o) {
    T x = 0;
    T y = 0;
    T z = 0;
    angles_of(o, x, y, z);
    return {degrees_in_turn(x), degrees_in_turn(y), degrees_in_turn(z)};
}

// The angles that the typed start and increment (degrees) give, in degrees within [0, 360).
template <class T>
printed_angles<T> turn_typed(double x, double y, double z, double pitch, double yaw, double roll) {
    return angles_in_degrees(turned_typed(orientation_typed<T>(x, y, z), pitch, yaw, roll));
}

// Whether `printed` (six decimals) is v rounded, or, where v lies within `slack` of the halfway
// point between two such numbers, either of them.
// An angle in [0, 360) that rounds up to 360 may print as 360.000000 or as 0.000000. (Printed
// through a double, which every C library formats alike; its rounding lies far below slack.)
template <class T>
bool prints_as(const std::string& printed, T v, T slack) {
    for (const T s : {T(0), slack, -slack}) {
        for (const T turn : {T(0), T(360), T(-360)}) {
            char text[64];
            std::snprintf(text, sizeof text, "%.6f", static_cast<double>(v + s + turn));
            if (printed == text) {
                return true;
            }
        }
    }
    return false;
}

} // namespace turn_model

#endif
