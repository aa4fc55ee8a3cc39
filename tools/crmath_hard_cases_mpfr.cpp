// The MPFR side of crmath_hard_cases: the searched functions evaluated at any precision, their
// correct rounding to double, the distance of a value from the nearest midpoint between doubles,
// and the fraction of a value in 128-bit fixed point.
#include "crmath_hard_cases.h"

#include <mpfr.h>

#include <algorithm>
#include <cmath>

namespace hard_cases {

namespace {

// Given v (at 300 bits). Returned: the distance of v from the nearest midpoint between doubles,
// in units of the last place; 1/2 for a zero or a value that is not finite, 0 for a midpoint.
double distance(const mpfr_t v) {
    if (mpfr_number_p(v) == 0 || mpfr_zero_p(v) != 0) {
        return 0.5;
    }
    mpfr_t t;
    mpfr_init2(t, prec + 64);
    mpfr_abs(t, v, MPFR_RNDN);
    mpfr_mul_2si(t, t, -ulp_exponent(v), MPFR_RNDN);
    mpfr_frac(t, t, MPFR_RNDN);
    mpfr_sub_d(t, t, 0.5, MPFR_RNDN);
    const double d = std::fabs(mpfr_get_d(t, MPFR_RNDN));
    mpfr_clear(t);
    return d;
}

} // namespace

int eval(fn_id f, double a0, double a1, mpfr_t r, mpfr_rnd_t rnd) {
    mpfr_t x;
    mpfr_t y;
    mpfr_init2(x, 53);
    mpfr_init2(y, 53);
    mpfr_set_d(x, a0, MPFR_RNDN);
    mpfr_set_d(y, a1, MPFR_RNDN);
    int t = 0;
    switch (f) {
    case f_sin:
        t = mpfr_sin(r, x, rnd);
        break;
    case f_cos:
        t = mpfr_cos(r, x, rnd);
        break;
    case f_asin:
        t = mpfr_asin(r, x, rnd);
        break;
    case f_acos:
        t = mpfr_acos(r, x, rnd);
        break;
    case f_atan2:
        t = mpfr_atan2(r, x, y, rnd);
        break;
    default:
        t = mpfr_hypot(r, x, y, rnd);
        break;
    }
    mpfr_clear(x);
    mpfr_clear(y);
    return t;
}

double rounded(fn_id f, double a0, double a1) {
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    mpfr_t r;
    mpfr_init2(r, 53);
    const int t = eval(f, a0, a1, r);
    mpfr_subnormalize(r, t, MPFR_RNDN);
    const double out = mpfr_get_d(r, MPFR_RNDN);
    mpfr_clear(r);
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
    return out;
}

long ulp_exponent(const mpfr_t v) {
    return std::max<long>(static_cast<long>(mpfr_get_exp(v)) - 53, -1074);
}

double distance_of(fn_id f, double a0, double a1) {
    mpfr_t r;
    mpfr_init2(r, prec);
    const int t = eval(f, a0, a1, r);
    // An exact result (a tie of hypot): MPFR's ternary value says so; a midpoint exactly gives 0.
    const double d = t == 0 ? distance(r) : std::max(distance(r), 0x1p-1000);
    mpfr_clear(r);
    return d;
}

u128 fraction(const mpfr_t t) {
    mpfr_t f;
    mpfr_init2(f, mpfr_get_prec(t));
    mpfr_frac(f, t, MPFR_RNDN);
    if (mpfr_sgn(f) < 0) {
        mpfr_add_ui(f, f, 1, MPFR_RNDN);
    }
    u128 out = 0;
    for (int i = 0; i < 4; ++i) {
        mpfr_mul_2ui(f, f, 32, MPFR_RNDN);
        const unsigned long c = mpfr_get_ui(f, MPFR_RNDZ);
        mpfr_sub_ui(f, f, c, MPFR_RNDN);
        out = (out << 32) | static_cast<u128>(c & 0xffffffffu);
    }
    mpfr_clear(f);
    return out;
}

} // namespace hard_cases
