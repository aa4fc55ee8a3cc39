// Correctly rounded reference values from MPFR, for the tests of crmath, gimbalt's math functions.
#ifndef TESTS_CRMATH_MPFR_REFERENCE_H
#define TESTS_CRMATH_MPFR_REFERENCE_H

#include <mpfr.h>

#include <bit>
#include <cstdint>

namespace mpfr_reference {

using fn1 = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
using fn2 = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

// MPFR with the exponent range of double, so that mpfr_subnormalize rounds as double does.
inline void double_range() {
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
}

// f(x) correctly rounded to double by MPFR.
inline double ref1(fn1 f, double x) {
    double_range();
    mpfr_t a;
    mpfr_t r;
    mpfr_init2(a, 53);
    mpfr_init2(r, 53);
    mpfr_set_d(a, x, MPFR_RNDN);
    const int t = f(r, a, MPFR_RNDN);
    mpfr_subnormalize(r, t, MPFR_RNDN);
    const double out = mpfr_get_d(r, MPFR_RNDN);
    mpfr_clear(a);
    mpfr_clear(r);
    return out;
}

// f(x, y) correctly rounded to double by MPFR.
inline double ref2(fn2 f, double x, double y) {
    double_range();
    mpfr_t a;
    mpfr_t b;
    mpfr_t r;
    mpfr_init2(a, 53);
    mpfr_init2(b, 53);
    mpfr_init2(r, 53);
    mpfr_set_d(a, x, MPFR_RNDN);
    mpfr_set_d(b, y, MPFR_RNDN);
    const int t = f(r, a, b, MPFR_RNDN);
    mpfr_subnormalize(r, t, MPFR_RNDN);
    const double out = mpfr_get_d(r, MPFR_RNDN);
    mpfr_clear(a);
    mpfr_clear(b);
    mpfr_clear(r);
    return out;
}

// The same double, bit for bit (any NaN equals any NaN).
inline bool same(double a, double b) {
    return (a != a && b != b) || std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

} // namespace mpfr_reference

#endif
