// The error-free transforms of crmath's fast evaluations, and their rounding test.
//
// Includers compile with -ffp-contract=off (GCC's ISO modes such as -std=c++20 have it by
// default; clang and GCC's GNU modes need the flag): a fused multiply-add in an error-free
// transform below would make its error term wrong. Each product whose rounding error is
// recovered stands in a statement of its own.
#ifndef CRMATH_EFT_H
#define CRMATH_EFT_H

#include <array>
#include <bit>
#include <cstdint>

namespace crmath::detail {

// A double-double hi + lo.
struct dd {
    double hi, lo;
};

// A value hi + lo of a function (|lo| <= 2^-53 |hi| unless the producer says otherwise: the
// evaluations that go straight to decide leave lo, |lo| <= 2^-13 |hi|, unnormalized), and err >=
// |exact - (hi + lo)|.
struct approx {
    double hi, lo, err;
};

// Given a, b. Returned: s + e = a + b exactly, s = fl(a + b).
[[gnu::always_inline]] inline dd two_sum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    const double e = (a - (s - bb)) + (b - bb);
    return {s, e};
}

// Given |a| >= |b| (or a = 0). Returned: s + e = a + b exactly, s = fl(a + b).
[[gnu::always_inline]] inline dd fast_two_sum(double a, double b) {
    const double s = a + b;
    const double e = b - (s - a);
    return {s, e};
}

// Given a with |a| < 2^995. Returned: h + l = a, h with 26 significant bits, l with 27 (Veltkamp).
[[gnu::always_inline]] inline dd split(double a) {
    constexpr double c = 134217729.0; // 2^27 + 1
    const double t = c * a;
    const double h = t - (t - a);
    return {h, a - h};
}

// Given a, b with |a|, |b| < 2^995 and |ab| >= 2^-969 or ab = 0. Returned: p + e = ab exactly,
// p = fl(ab) (Dekker; with fma, e = fl(ab - p) by one fused multiply-add, exact as ab - p is a
// double, so the same e). Notes: fma = true only in functions compiled for a processor with the
// instruction (entry_fma.cpp), where this inlines.
template <bool fma>
[[gnu::always_inline]] inline dd two_prod(double a, double b) {
    const double p = a * b;
    if constexpr (fma) {
        return {p, __builtin_fma(a, b, -p)};
    }
    const dd as = split(a);
    const dd bs = split(b);
    const double hh = as.hi * bs.hi;
    const double hl = as.hi * bs.lo;
    const double lh = as.lo * bs.hi;
    const double ll = as.lo * bs.lo;
    const double e = (((hh - p) + hl) + lh) + ll;
    return {p, e};
}

// Given b with at most 26 significant bits. Returned: p + e = ab exactly (a as for two_prod).
template <bool fma>
[[gnu::always_inline]] inline dd two_prod_short(double a, double b) {
    const double p = a * b;
    if constexpr (fma) {
        return {p, __builtin_fma(a, b, -p)};
    }
    const dd as = split(a);
    const double h = as.hi * b;
    const double l = as.lo * b;
    const double e = (h - p) + l;
    return {p, e};
}

// Returned: a b + c, by one fused multiply-add (one rounding) or a product and a sum (two).
// Notes: the error of the first is at most that of the second, so the bounds below, which count
// the product's rounding and the sum's, hold for both.
template <bool fma>
[[gnu::always_inline]] inline double mul_add(double a, double b, double c) {
    if constexpr (fma) {
        return __builtin_fma(a, b, c);
    } else {
        return a * b + c;
    }
}

// Given a = {a0, ..., a7}, h and h2 = fl(h^2). Returned: a0 + a1 h + ... + a7 h^7 by Estrin's
// scheme, ((a0 + a1 h) + h2 (a2 + a3 h)) + h4 ((a4 + a5 h) + h2 (a6 + a7 h)), h4 = fl(h2^2): six
// multiply-adds in three levels (the callers count its roundings in their bounds).
template <bool fma>
[[gnu::always_inline]] inline double estrin8(const std::array<double, 8>& a, double h, double h2) {
    const double h4 = h2 * h2;
    const double p01 = mul_add<fma>(a[1], h, a[0]);
    const double p23 = mul_add<fma>(a[3], h, a[2]);
    const double p45 = mul_add<fma>(a[5], h, a[4]);
    const double p67 = mul_add<fma>(a[7], h, a[6]);
    const double q = mul_add<fma>(h2, p23, p01);
    const double r = mul_add<fma>(h2, p67, p45);
    return mul_add<fma>(h4, r, q);
}

// 2^k for -1022 <= k <= 1023.
constexpr double pow2(int k) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52);
}

// |x| and x with the sign of s: the IEEE-754 sign-bit operations, exact, which the compilers do
// in the floating-point registers (a detour through the integer ones would cost the chain of
// dependent operations several cycles each way).
[[gnu::always_inline]] constexpr double abs(double x) {
    return __builtin_fabs(x);
}

[[gnu::always_inline]] constexpr double copysign(double x, double s) {
    return __builtin_copysign(x, s);
}

// The rounding test. Given a with a.err >= (1 + 2^-20) |exact - (hi + lo)| + 2^-104 |hi| +
// 2^-52 |lo|. Returned: true and out = the exact value rounded to nearest when every value
// within a.err of hi + lo rounds to the same double; false otherwise.
// Notes: rounding to nearest is monotonic, and fl(lo + err) >= lo + |exact - (hi + lo)| (the
// slack covers its rounding, at most 2^-53 (|lo| + err)), so fl(hi + fl(lo - err)) <= RN(exact)
// <= fl(hi + fl(lo + err)); when those two are equal, so is RN(exact), and so is fl(hi + lo),
// which lies between them: out is that sum, so that it does not wait for err. With |lo| <=
// 2^-53 |hi| the last term is below 2^-104 |hi|; an unnormalized lo saves the final fast_two_sum.
[[gnu::always_inline]] inline bool decide(const approx& a, double& out) {
    const double up = a.hi + (a.lo + a.err);
    const double down = a.hi + (a.lo - a.err);
    out = a.hi + a.lo;
    return up == down;
}

// Given x an infinity or a NaN. Returned: a quiet NaN (x - x is one for either).
inline double nan_of(double x) {
    const double d = x - x;
    return d / d;
}

} // namespace crmath::detail

#endif
