// The cases of asin_sincos and acos_sincos in crmath_hard_cases: the arguments whose arcsine or
// arccosine is hard, and those whose rounded result is an angle where the sine or cosine is hard.
#include "crmath_hard_cases.h"

#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hard_cases {

namespace {

constexpr double two_pi_rn = 0x1.921fb54442d18p+2;

// Given x and west (acos only). Returned: the case, a = RN(asin x) or RN(acos x), with west
// fl(RN(2 pi) - RN(acos x)). Notes: one thread at a time (rounded()).
derived_case derive(bool acos_fn, double x, bool west) {
    const fn_id f = acos_fn ? f_acos : f_asin;
    derived_case d = {x, west, rounded(f, x, 0.0), distance_of(f, x, 0.0), 0.0};
    if (west) {
        d.a = two_pi_rn - d.a;
    }
    d.dist_sc = std::min(distance_of(f_sin, d.a, 0.0), distance_of(f_cos, d.a, 0.0));
    return d;
}

// Given the sine's and cosine's cases. Returned: the arguments x whose RN(asin x) (RN(acos x),
// with west the difference from 2 pi) lies nearest those angles: RN(sin a) (RN(cos a)) and the
// doubles either side.
std::vector<double> inverse_arguments(const std::vector<hard_case>& angles, bool acos_fn,
                                      bool west) {
    std::vector<double> xs;
    for (const hard_case& c : angles) {
        const double a = c.p.a[0];
        const bool in_range = acos_fn ? (west ? a > pi && a < 2.0 * pi : a > 0.0 && a < pi)
                                      : a >= 0x1p-26 && a < pi / 2.0;
        if (!in_range) {
            continue;
        }
        mpfr_t r;
        mpfr_init2(r, 53);
        eval(acos_fn ? f_cos : f_sin, a, 0.0, r);
        const double x = mpfr_get_d(r, MPFR_RNDN);
        mpfr_clear(r);
        xs.push_back(std::nextafter(x, -2.0));
        xs.push_back(x);
        xs.push_back(std::nextafter(x, 2.0));
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    return xs;
}

// Given the derived cases, hardest of a or of sin a and cos a. Returned: the hardest n by each.
std::vector<derived_case> pick_derived(std::vector<derived_case> v, std::size_t n) {
    const auto key = [](const derived_case& d) { return std::bit_cast<std::uint64_t>(d.x); };
    std::vector<derived_case> out;
    std::sort(v.begin(), v.end(), [&](const derived_case& p, const derived_case& q) {
        return p.dist_a != q.dist_a ? p.dist_a < q.dist_a : key(p) < key(q);
    });
    out.insert(out.end(), v.begin(),
               v.begin() + static_cast<std::ptrdiff_t>(std::min(n, v.size())));
    std::sort(v.begin(), v.end(), [&](const derived_case& p, const derived_case& q) {
        return p.dist_sc != q.dist_sc ? p.dist_sc < q.dist_sc : key(p) < key(q);
    });
    std::size_t taken = 0;
    for (const derived_case& d : v) {
        if (taken == n) {
            break;
        }
        const bool seen = std::any_of(out.begin(), out.end(), [&](const derived_case& o) {
            return key(o) == key(d) && o.west == d.west;
        });
        if (!seen) {
            out.push_back(d);
            ++taken;
        }
    }
    return out;
}

} // namespace

// Given the cases of asin or acos and those of sin and cos (all that the runs found, for the
// angles). Returned: the cases of asin_sincos or acos_sincos.
std::vector<derived_case> derived_cases(bool acos_fn, const std::vector<hard_case>& inverse,
                                        const std::vector<hard_case>& angles, std::size_t n) {
    std::vector<derived_case> all;
    for (const bool west : {false, true}) {
        if (west && !acos_fn) {
            break;
        }
        std::vector<derived_case> v;
        v.reserve(inverse.size());
        for (const hard_case& c : inverse) {
            v.push_back(derive(acos_fn, c.p.a[0], west));
        }
        for (const double x : inverse_arguments(angles, acos_fn, west)) {
            v.push_back(derive(acos_fn, x, west));
        }
        const std::vector<derived_case> picked = pick_derived(v, acos_fn ? n / 2 : n);
        all.insert(all.end(), picked.begin(), picked.end());
    }
    if (!acos_fn) {
        for (derived_case& d : all) {
            if (negate_of({{d.x, 0.0}})) {
                d.x = -d.x;
                d.a = -d.a;
            }
        }
    }
    return all;
}

} // namespace hard_cases
