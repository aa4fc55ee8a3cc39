// The scan of crmath_hard_cases: the order of the cases, and the items of a part, a run of
// consecutive doubles fitted by a quadratic and scanned in 128-bit fixed point, or single points.
#include "crmath_hard_cases.h"

#include <mpfr.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace hard_cases {

namespace {

__extension__ using i128 = __int128;

bool harder(const hard_case& x, const hard_case& y) {
    if (x.dist != y.dist) {
        return x.dist < y.dist;
    }
    const auto x0 = std::bit_cast<std::uint64_t>(x.p.a[0]);
    const auto y0 = std::bit_cast<std::uint64_t>(y.p.a[0]);
    if (x0 != y0) {
        return x0 < y0;
    }
    return std::bit_cast<std::uint64_t>(x.p.a[1]) < std::bit_cast<std::uint64_t>(y.p.a[1]);
}

bool same_args(const hard_case& x, const hard_case& y) {
    return std::bit_cast<std::uint64_t>(x.p.a[0]) == std::bit_cast<std::uint64_t>(y.p.a[0]) &&
           std::bit_cast<std::uint64_t>(x.p.a[1]) == std::bit_cast<std::uint64_t>(y.p.a[1]);
}

// Given v finite. Returned: the step u between v and the next double away from zero, and the
// binade [lo, hi) of |v| (the subnormals as one binade).
void binade_of(double v, double& u, double& lo, double& hi) {
    const double a = std::fabs(v);
    if (a < 0x1p-1022) {
        u = 0x1p-1074;
        lo = 0.0;
        hi = 0x1p-1022;
        return;
    }
    int e = 0;
    std::frexp(a, &e); // a = m 2^e, 1/2 <= m < 1
    lo = std::ldexp(1.0, e - 1);
    hi = std::ldexp(1.0, e);
    u = std::ldexp(1.0, e - 53);
}

// The point k steps of u from p (away from zero when p's varying argument is positive, towards
// it along the same sign otherwise): exact inside the binade.
point step(const point& p, int vary, double u, std::int64_t k) {
    point q = p;
    q.a[vary] = p.a[vary] + std::copysign(static_cast<double>(k) * u, p.a[vary]);
    return q;
}

// Given the start p of a run of 2h + 1 doubles. Returned: true and the hardest few of the run
// appended to out when the run's values follow a quadratic to within 2^-26 units; false
// otherwise. examined counts the arguments scanned.
bool scan_run(fn_id f, const point& p, int vary, double u, std::int64_t h, scratch& w,
              std::vector<hard_case>& out, std::uint64_t& examined) {
    const std::int64_t ks[4] = {0, h, 2 * h, h / 2};
    for (int i = 0; i < 4; ++i) {
        const point q = step(p, vary, u, ks[i]);
        eval(f, q.a[0], q.a[1], w.g[i]);
        if (mpfr_number_p(w.g[i]) == 0 || mpfr_zero_p(w.g[i]) != 0 ||
            mpfr_sgn(w.g[i]) != mpfr_sgn(w.g[0]) || mpfr_get_exp(w.g[i]) != mpfr_get_exp(w.g[0])) {
            return false;
        }
    }
    const long e = ulp_exponent(w.g[0]);
    for (mpfr_t& g : w.g) {
        mpfr_abs(g, g, MPFR_RNDN);
        mpfr_mul_2si(g, g, -e, MPFR_RNDN); // in units of the last place, exactly
    }
    // c = (g2 - 2 g1 + g0) / (2 h^2), b = (g1 - g0) / h - c h.
    const auto hd = static_cast<double>(h);
    mpfr_mul_2ui(w.t, w.g[1], 1, MPFR_RNDN);
    mpfr_sub(w.c, w.g[2], w.t, MPFR_RNDN);
    mpfr_add(w.c, w.c, w.g[0], MPFR_RNDN);
    mpfr_div_d(w.c, w.c, 2.0 * hd * hd, MPFR_RNDN);
    mpfr_sub(w.b, w.g[1], w.g[0], MPFR_RNDN);
    mpfr_div_d(w.b, w.b, hd, MPFR_RNDN);
    mpfr_mul_d(w.t, w.c, hd, MPFR_RNDN);
    mpfr_sub(w.b, w.b, w.t, MPFR_RNDN);
    // The check at h/2: g0 + b k + c k^2 against g3.
    const auto k3 = static_cast<double>(ks[3]);
    mpfr_mul_d(w.t, w.c, k3, MPFR_RNDN);
    mpfr_add(w.t, w.t, w.b, MPFR_RNDN);
    mpfr_mul_d(w.t, w.t, k3, MPFR_RNDN);
    mpfr_add(w.t, w.t, w.g[0], MPFR_RNDN);
    mpfr_sub(w.t, w.t, w.g[3], MPFR_RNDN);
    if (std::fabs(mpfr_get_d(w.t, MPFR_RNDN)) > 0x1p-26) {
        return false;
    }
    // v(k) = A + B k + C k^2 modulo 1: v(k + 1) = v(k) + d(k), d(k) = B + C (2k + 1).
    u128 v = fraction(w.g[0]);
    const u128 c = fraction(w.c);
    u128 d = fraction(w.b) + c;
    const u128 c2 = 2 * c;
    constexpr u128 half = u128{1} << 127;
    constexpr int best_n = 4;
    std::array<std::uint64_t, best_n> best_d = {};
    std::array<std::int64_t, best_n> best_k = {};
    best_d.fill(~std::uint64_t{0});
    best_k.fill(-1);
    for (std::int64_t k = 0; k <= 2 * h; ++k) {
        const auto s = static_cast<i128>(v - half);
        const auto dist = static_cast<std::uint64_t>(static_cast<u128>(s < 0 ? -s : s) >> 64);
        if (dist < best_d[best_n - 1]) {
            int i = best_n - 1;
            while (i > 0 && best_d[i - 1] > dist) {
                best_d[i] = best_d[i - 1];
                best_k[i] = best_k[i - 1];
                --i;
            }
            best_d[i] = dist;
            best_k[i] = k;
        }
        v += d;
        d += c2;
    }
    examined += static_cast<std::uint64_t>(2 * h + 1);
    for (const std::int64_t k : best_k) {
        if (k >= 0) {
            const point q = step(p, vary, u, k);
            out.push_back({q, distance_of(f, q.a[0], q.a[1])});
        }
    }
    return true;
}

} // namespace

void sort_unique(std::vector<hard_case>& v) {
    std::sort(v.begin(), v.end(), harder);
    std::vector<hard_case> out;
    for (const hard_case& c : v) {
        bool seen = false;
        for (std::size_t i = out.size(); i > 0 && out[i - 1].dist == c.dist; --i) {
            seen = seen || same_args(out[i - 1], c);
        }
        if (!seen) {
            out.push_back(c);
        }
    }
    v = out;
}

void scratch_init(scratch& w) {
    for (mpfr_t& g : w.g) {
        mpfr_init2(g, prec);
    }
    mpfr_init2(w.b, prec + 64);
    mpfr_init2(w.c, prec + 64);
    mpfr_init2(w.t, prec + 64);
}

void scratch_clear(scratch& w) {
    for (mpfr_t& g : w.g) {
        mpfr_clear(g);
    }
    mpfr_clear(w.b);
    mpfr_clear(w.c);
    mpfr_clear(w.t);
}

void run_item(const part& pt, const point& centre, scratch& w, std::vector<hard_case>& out,
              std::uint64_t& examined) {
    if (pt.log2_k == 0) {
        out.push_back({centre, distance_of(pt.f, centre.a[0], centre.a[1])});
        ++examined;
        return;
    }
    double u = 0.0;
    double lo = 0.0;
    double hi = 0.0;
    binade_of(centre.a[pt.vary], u, lo, hi);
    const double c = std::fabs(centre.a[pt.vary]);
    for (int lk = pt.log2_k; lk >= 5; lk -= 3) {
        const std::int64_t h = std::int64_t{1} << (lk - 1);
        // The start, h steps below the centre, inside the binade and with the run inside too.
        double start = std::max(c - static_cast<double>(h) * u, lo);
        start = std::min(start, hi - static_cast<double>(2 * h + 1) * u);
        if (start < lo) {
            continue;
        }
        point p = centre;
        p.a[pt.vary] = std::copysign(start, centre.a[pt.vary]);
        if (start == 0.0) {
            p.a[pt.vary] = std::copysign(u, centre.a[pt.vary]);
        }
        if (scan_run(pt.f, p, pt.vary, u, h, w, out, examined)) {
            return;
        }
    }
    for (int k = -4; k <= 4; ++k) {
        point q = centre;
        for (int i = 0; i < std::abs(k); ++i) {
            q.a[pt.vary] = std::nextafter(q.a[pt.vary], k < 0 ? -HUGE_VAL : HUGE_VAL);
        }
        out.push_back({q, distance_of(pt.f, q.a[0], q.a[1])});
        ++examined;
    }
}

} // namespace hard_cases
