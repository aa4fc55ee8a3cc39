// gimbalt::exact: correctly rounded sin, cos, sincos, asin, acos, atan2 and hypot for double.
//
// Every finite argument gives the double nearest the exact value, a tie to even, so that the
// results are the same bits on every machine and with every compiler. Infinities and NaN give the
// C standard's results. The code uses only the basic IEEE-754 operations on double (+, -, *, /,
// sqrt; the fused multiply-add only where the processor has one, see the entry points at the
// end) and integer arithmetic: no long double, no platform math function.
//
// Each function first evaluates its value as a double-double hi + lo with a proven bound on the
// error (derived next to each evaluation), then applies the rounding test `decide`: when every
// value within the bound rounds to the same double, that double is the result. Otherwise (one to
// four calls in 10^4 on gimbalt's arguments) an accurate evaluation in 256-bit floating point, in
// exact_math.cpp, gives the result.
//
// Includers must compile with -ffp-contract=off (GCC's ISO modes such as -std=c++20 have it by
// default; clang and GCC's GNU modes need the flag): a fused multiply-add in an error-free
// transform below would make its error term wrong. With -fno-math-errno, sqrt is the bare
// instruction.
#ifndef GIMBALT_EXACT_MATH_H
#define GIMBALT_EXACT_MATH_H

#include "acos_upper_table.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

// The functions compiled for a fused multiply-add: for x86 by their target attribute, since the
// rest of the program is built for processors without one.
#if defined(__x86_64__) || defined(__i386__)
#define GIMBALT_FMA_TARGET [[gnu::target("fma")]]
#else
#define GIMBALT_FMA_TARGET
#endif

namespace gimbalt::exact {

// Given a in radians. Returned: sin(a) rounded to nearest; NaN for an infinity or NaN.
double sin(double a);
// Given a in radians. Returned: cos(a) rounded to nearest; NaN for an infinity or NaN.
double cos(double a);
// Given a in radians. Returned: s = sin(a), c = cos(a), each rounded to nearest, from one
// reduction of a. Notes: the same bits as sin(a) and cos(a).
void sincos(double a, double& s, double& c);
// Given x. Returned: asin(x) in [-pi/2, pi/2] rounded to nearest; NaN for |x| > 1 or NaN.
double asin(double x);
// Given x. Returned: acos(x) in [0, pi] rounded to nearest; NaN for |x| > 1 or NaN.
double acos(double x);
// Given y and x. Returned: the angle of the point (x, y) in [-pi, pi], rounded to nearest, with
// the C standard's results for zeros, infinities and NaN.
double atan2(double y, double x);
// Given x and y. Returned: sqrt(x^2 + y^2) rounded to nearest without overflow or underflow of
// the intermediate values; +inf when either is infinite (even with the other NaN), else NaN for
// a NaN.
double hypot(double x, double y);

namespace detail {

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

// The sine and cosine of one table angle, each as a double-double.
struct sin_cos_dd {
    double s_hi, s_lo, c_hi, c_lo;
};

// The Taylor coefficients of asin at one table point: a0 and a1 as double-doubles, a2 .. a10.
struct asin_entry {
    double a0_hi, a0_lo, a1_hi, a1_lo;
    std::array<double, 9> a;
};

// The accurate evaluations, in 256-bit floating point: relative error below 2^-200 before the
// final rounding, so correctly rounded unless the exact value lies within 2^-200 of a midpoint
// between doubles (they have no rounding test of their own). Given any argument; slow (2 to 7
// microseconds), for the arguments that the rounding test of the fast evaluations cannot decide.
// The tests call them directly.
[[gnu::cold]] double sin_accurate(double a);
[[gnu::cold]] double cos_accurate(double a);
[[gnu::cold]] double asin_accurate(double x);
[[gnu::cold]] double acos_accurate(double x);
// Given y and x finite and not both zero.
[[gnu::cold]] double atan2_accurate(double y, double x);
// Exact: decides the rounding by integer arithmetic on x^2 + y^2. Given x and y finite.
[[gnu::cold]] double hypot_accurate(double x, double y);

// The reduction of a >= 2^14 (radians): returns j = round(a 512/pi) mod 1024 and writes r, a
// double-double with |r| <= pi/1024, such that a = (j + 1024 n) pi/512 + r for an integer n.
// |r - exact| <= 2^-102 |r| + 2^-260 <= 2^-110 (an exact integer product with the bits of 2/pi).
[[gnu::cold]] int reduce_large(double a, dd& r);

// ---- Error-free transforms. Each product whose rounding error is recovered stands in a
// statement of its own.

// Given a, b. Returned: s + e = a + b exactly, s = fl(a + b).
inline dd two_sum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    const double e = (a - (s - bb)) + (b - bb);
    return {s, e};
}

// Given |a| >= |b| (or a = 0). Returned: s + e = a + b exactly, s = fl(a + b).
inline dd fast_two_sum(double a, double b) {
    const double s = a + b;
    const double e = b - (s - a);
    return {s, e};
}

// Given a with |a| < 2^995. Returned: h + l = a, h with 26 significant bits, l with 27 (Veltkamp).
inline dd split(double a) {
    constexpr double c = 134217729.0; // 2^27 + 1
    const double t = c * a;
    const double h = t - (t - a);
    return {h, a - h};
}

// Given a, b with |a|, |b| < 2^995 and |ab| >= 2^-969 or ab = 0. Returned: p + e = ab exactly,
// p = fl(ab) (Dekker; with fma, e = fl(ab - p) by one fused multiply-add, exact as ab - p is a
// double, so the same e). Notes: fma = true only in functions compiled for a processor with the
// instruction (exact_math.cpp), where this inlines.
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

// 2^k for -1022 <= k <= 1023.
constexpr double pow2(int k) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52);
}

// |x| and x with the sign of s: the IEEE-754 sign-bit operations, exact, which the compilers do
// in the floating-point registers (a detour through the integer ones would cost the chain of
// dependent operations several cycles each way).
constexpr double abs(double x) {
    return __builtin_fabs(x);
}

constexpr double copysign(double x, double s) {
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
inline bool decide(const approx& a, double& out) {
    const double up = a.hi + (a.lo + a.err);
    const double down = a.hi + (a.lo - a.err);
    out = a.hi + a.lo;
    return up == down;
}

// ---- Constants and tables, from gimbalt/exact_math_tables.py (mpmath at 2200 bits). A
// double-double constant is hi = RN(v), lo = RN(v - hi), within 2^-107 |v|. step_1 has 31
// significant bits, so that k step_1 is exact for k < 2^22.

inline constexpr dd pi_dd = {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
inline constexpr dd pi_2_dd = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
inline constexpr double pi_rn = 0x1.921fb54442d18p+1;
inline constexpr double pi_2_rn = 0x1.921fb54442d18p+0;
inline constexpr double pi_4_rn = 0x1.921fb54442d18p-1;
inline constexpr double three_pi_4_rn = 0x1.2d97c7f3321d2p+1;
inline constexpr double inv_step = 0x1.45f306dc9c883p+7;
inline constexpr double step_1 = 0x1.921fb54400000p-8;
// pi/512 - step_1 as a double-double, within 2^-149.79.
inline constexpr double step_rest_hi = 0x1.0b4611a626331p-42;
inline constexpr double step_rest_lo = 0x1.1701b839a2520p-96;
inline constexpr dd step_dd = {0x1.921fb54442d18p-8, 0x1.1a62633145c07p-62};
// sin and cos of i pi/512, i = 0 .. 255
inline constexpr std::array<sin_cos_dd, 256> sin_cos_table = {{
    {0x0p+0, 0x0p+0, 0x1.0000000000000p+0, 0x0p+0},
    {0x1.921f0fe670071p-8, 0x1.ab967fe6b7a9bp-64, 0x1.fffd8858e8a92p-1, 0x1.359c71883bcf7p-55},
    {0x1.921d1fcdec784p-7, 0x1.9878ebe836d9dp-61, 0x1.fff62169b92dbp-1, 0x1.5dda3c81fbd0dp-55},
    {0x1.2d936bbe30efdp-6, 0x1.b5f91ee371d64p-61, 0x1.ffe9cb44b51a1p-1, 0x1.5b43366df6670p-56},
    {0x1.92155f7a3667ep-6, -0x1.b1d63091a0130p-64, 0x1.ffd886084cd0dp-1, -0x1.1354d4556e4cbp-55},
    {0x1.f693731d1cf01p-6, -0x1.3fe9bc66286c7p-66, 0x1.ffc251df1d3f8p-1, 0x1.7a7d209f32d43p-56},
    {0x1.2d865759455cdp-5, 0x1.686f65ba93ac0p-61, 0x1.ffa72effef75dp-1, -0x1.8b4cdcdb25956p-55},
    {0x1.5fc00d290cd43p-5, 0x1.a2669a693a8e1p-59, 0x1.ff871dadb81dfp-1, 0x1.8b1c676208aa4p-56},
    {0x1.91f65f10dd814p-5, -0x1.912bd0d569a90p-61, 0x1.ff621e3796d7ep-1, -0x1.c57bc2e24aa15p-57},
    {0x1.c428d12c0d7e3p-5, -0x1.89bc74b58c513p-60, 0x1.ff3830f8d575cp-1, -0x1.95e1e79d335f7p-56},
    {0x1.f656e79f820e0p-5, -0x1.2e1ebe392bffep-61, 0x1.ff095658e71adp-1, 0x1.01a8ce18a4b9ep-55},
    {0x1.1440134d709b3p-4, -0x1.fec446daea6adp-58, 0x1.fed58ecb673c4p-1, -0x1.e6e462a7ae686p-56},
    {0x1.2d52092ce19f6p-4, -0x1.9a088a8bf6b2cp-59, 0x1.fe9cdad01883ap-1, 0x1.521ecd0c67e35p-57},
    {0x1.4661179272096p-4, -0x1.4b109f2406c4cp-58, 0x1.fe5f3af2e3940p-1, 0x1.b213f18c9cf17p-55},
    {0x1.5f6d00a9aa419p-4, -0x1.f4022d03f6c9ap-59, 0x1.fe1cafcbd5b09p-1, 0x1.a23e3202a884ep-57},
    {0x1.787586a5d5b21p-4, 0x1.5f7589f083399p-58, 0x1.fdd539ff1f456p-1, -0x1.ab13cbbec1781p-56},
    {0x1.917a6bc29b42cp-4, -0x1.e2718d26ed688p-60, 0x1.fd88da3d12526p-1, -0x1.87df6378811c7p-55},
    {0x1.aa7b724495c03p-4, 0x1.e5399ba0967b8p-58, 0x1.fd37914220b84p-1, 0x1.52e9d7b772791p-55},
    {0x1.c3785c79ec2d5p-4, -0x1.4f39df133fb21p-61, 0x1.fce15fd6da67bp-1, -0x1.5dd6f830d4c09p-56},
    {0x1.dc70ecbae9fc9p-4, 0x1.2fda2d73295eep-60, 0x1.fc8646cfeb721p-1, 0x1.3143dc43a9b9dp-55},
    {0x1.f564e56a9730ep-4, 0x1.a2704729ae56dp-59, 0x1.fc26470e19fd3p-1, 0x1.1ec8668ecaceep-55},
    {0x1.072a047ba831dp-3, 0x1.19db1f70118cap-58, 0x1.fbc1617e44186p-1, -0x1.58ec496dc4ecbp-59},
    {0x1.139f0cedaf577p-3, -0x1.523434d1b3cfap-57, 0x1.fb5797195d741p-1, 0x1.1bfac7397cc08p-56},
    {0x1.20116d4ec7bcfp-3, -0x1.242c8e1053452p-57, 0x1.fae8e8e46cfbbp-1, -0x1.3a9e414732d97p-56},
    {0x1.2c8106e8e613ap-3, 0x1.13000a89a11e0p-58, 0x1.fa7557f08a517p-1, -0x1.7a0a8ca13571fp-55},
    {0x1.38edbb0cd8d14p-3, -0x1.198c21fbf7718p-57, 0x1.f9fce55adb2c8p-1, 0x1.f2a06fab9f9d1p-56},
    {0x1.45576b1293e5ap-3, -0x1.285a24119f7b1p-58, 0x1.f97f924c9099bp-1, -0x1.e2ae0eea5963bp-55},
    {0x1.51bdf8597c5f2p-3, -0x1.9f9976af04aa5p-61, 0x1.f8fd5ffae41dbp-1, -0x1.8cfd77fd970d2p-56},
    {0x1.5e214448b3fc6p-3, 0x1.531ff779ddac6p-57, 0x1.f8764fa714ba9p-1, 0x1.ab256778ffcb6p-56},
    {0x1.6a81304f64ab2p-3, 0x1.f0cd73fb5d8d4p-58, 0x1.f7ea629e63d6ep-1, 0x1.ba92d57ebfeddp-55},
    {0x1.76dd9de50bf31p-3, 0x1.1d5eeec501b2fp-57, 0x1.f7599a3a12077p-1, 0x1.84f31d743195cp-55},
    {0x1.83366e89c64c6p-3, -0x1.192952df10db8p-57, 0x1.f6c3f7df5bbb7p-1, 0x1.8561ce9d5ef5bp-56},
    {0x1.8f8b83c69a60bp-3, -0x1.26d19b9ff8d82p-57, 0x1.f6297cff75cb0p-1, 0x1.562172a361fd3p-56},
    {0x1.9bdcbf2dc4366p-3, 0x1.9632d189956fep-57, 0x1.f58a2b1789e84p-1, 0x1.1f4a188aa3680p-56},
    {0x1.a82a025b00451p-3, -0x1.87905ffd084adp-57, 0x1.f4e603b0b2f2dp-1, -0x1.8ee01e695ac05p-56},
    {0x1.b4732ef3d6722p-3, 0x1.bbe5d5d75cbd8p-57, 0x1.f43d085ff92ddp-1, -0x1.8fde71e361c05p-55},
    {0x1.c0b826a7e4f63p-3, -0x1.af1439e521935p-62, 0x1.f38f3ac64e589p-1, -0x1.d7bafb51f72e6p-56},
    {0x1.ccf8cb312b286p-3, 0x1.2382b0aecadf8p-58, 0x1.f2dc9c9089a9dp-1, 0x1.5407460bdfc07p-59},
    {0x1.d934fe5454311p-3, 0x1.75b92277107adp-57, 0x1.f2252f7763adap-1, -0x1.20cb81c8d94abp-55},
    {0x1.e56ca1e101a1bp-3, 0x1.46ac3f9fd0227p-57, 0x1.f168f53f7205dp-1, -0x1.26a6c1f015601p-57},
    {0x1.f19f97b215f1bp-3, -0x1.42deef11da2c4p-57, 0x1.f0a7efb9230d7p-1, 0x1.52c7adc6b4989p-56},
    {0x1.fdcdc1adfedf9p-3, -0x1.2dba4580ed7bbp-57, 0x1.efe220c0b95ecp-1, 0x1.c853b7bf7e0cdp-55},
    {0x1.04fb80e37fdaep-2, -0x1.412cdb72583ccp-63, 0x1.ef178a3e473c2p-1, 0x1.6310a67fe774fp-55},
    {0x1.0b0d9cfdbdb90p-2, 0x1.3b3a7b8d1200dp-58, 0x1.ee482e25a9dbcp-1, -0x1.b6066ef81af2ap-56},
    {0x1.111d262b1f677p-2, 0x1.824c20ab7aa9ap-56, 0x1.ed740e7684963p-1, 0x1.e82c791f59cc2p-56},
    {0x1.172a0d7765177p-2, 0x1.22575f33366bep-57, 0x1.ec9b2d3c3bf84p-1, 0x1.19119d358de05p-56},
    {0x1.1d3443f4cdb3ep-2, -0x1.720d41c13519ep-57, 0x1.ebbd8c8df0b74p-1, 0x1.c6c8c615e7277p-56},
    {0x1.233bbabc3bb71p-2, 0x1.99b04e23259efp-56, 0x1.eadb2e8e7a88ep-1, -0x1.92ec52ea226a3p-55},
    {0x1.294062ed59f06p-2, -0x1.5d28da2c4612dp-56, 0x1.e9f4156c62ddap-1, 0x1.760b1e2e3f81ep-55},
    {0x1.2f422daec0387p-2, -0x1.7501ba473da6fp-56, 0x1.e9084361df7f2p-1, 0x1.cdfc7ce9dc3e9p-55},
    {0x1.35410c2e18152p-2, -0x1.3cb002f96e062p-56, 0x1.e817bab4cd10dp-1, -0x1.d0afe686b5e0ap-56},
    {0x1.3b3cefa0414b7p-2, 0x1.f36dc4a9c2294p-56, 0x1.e7227db6a9744p-1, 0x1.2128794da5a50p-55},
    {0x1.4135c94176601p-2, 0x1.0c97c4afa2518p-56, 0x1.e6288ec48e112p-1, -0x1.16b56f2847754p-57},
    {0x1.472b8a5571054p-2, -0x1.01ea0fe4dff23p-56, 0x1.e529f04729ffcp-1, 0x1.9075d6e6dfc8bp-55},
    {0x1.4d1e24278e76ap-2, 0x1.2417218792858p-57, 0x1.e426a4b2bc17ep-1, 0x1.a873889744882p-55},
    {0x1.530d880af3c24p-2, -0x1.fab8e2103fbd6p-56, 0x1.e31eae870ce25p-1, -0x1.bc7094538d678p-56},
    {0x1.58f9a75ab1fddp-2, -0x1.efdc0d58cf620p-62, 0x1.e212104f686e5p-1, -0x1.014c76c126527p-55},
    {0x1.5ee27379ea693p-2, 0x1.634ff2fa75245p-56, 0x1.e100cca2980acp-1, -0x1.02d182acdf825p-57},
    {0x1.64c7ddd3f27c6p-2, 0x1.10d2b4a664121p-58, 0x1.dfeae622dbe2bp-1, -0x1.514ea88425567p-55},
    {0x1.6aa9d7dc77e17p-2, -0x1.38b470592c7b3p-56, 0x1.ded05f7de47dap-1, -0x1.2cc4c1f8ba966p-55},
    {0x1.7088530fa459fp-2, -0x1.44b19e0864c5dp-56, 0x1.ddb13b6ccc23cp-1, 0x1.83c37c6107db3p-55},
    {0x1.766340f2418f6p-2, 0x1.2b2adc9041b2cp-56, 0x1.dc8d7cb410260p-1, 0x1.6b7872773830dp-56},
    {0x1.7c3a9311dcce7p-2, 0x1.9a3f21ef3e8d9p-62, 0x1.db6526238a09bp-1, -0x1.adee7eae69460p-56},
    {0x1.820e3b04eaac4p-2, -0x1.92379eb01c6b6p-59, 0x1.da383a9668988p-1, -0x1.5811000b39d84p-55},
    {0x1.87de2a6aea963p-2, -0x1.72cedd3d5a610p-57, 0x1.d906bcf328d46p-1, 0x1.457e610231ac2p-56},
    {0x1.8daa52ec8a4b0p-2, -0x1.72eb2db8c621ep-57, 0x1.d7d0b02b8ecf9p-1, 0x1.800f4ce65cd6ep-55},
    {0x1.9372a63bc93d7p-2, 0x1.684319e5ad5b1p-57, 0x1.d696173c9e68bp-1, -0x1.e8c61c6393d55p-56},
    {0x1.993716141bdffp-2, -0x1.15e8cce261c55p-56, 0x1.d556f52e93eb1p-1, -0x1.80ed9233a9630p-55},
    {0x1.9ef7943a8ed8ap-2, 0x1.6da81290bdbabp-57, 0x1.d4134d14dc93ap-1, -0x1.4ef5295d25af2p-55},
    {0x1.a4b4127dea1e5p-2, -0x1.bec6f01bc22f1p-56, 0x1.d2cb220e0ef9fp-1, -0x1.f07656d4e6652p-56},
    {0x1.aa6c82b6d3fcap-2, -0x1.d5f106ee5ccf7p-56, 0x1.d17e7743e35dcp-1, -0x1.101da3540130ap-58},
    {0x1.b020d6c7f4009p-2, 0x1.414ae7e555208p-58, 0x1.d02d4feb2bd92p-1, 0x1.195ff41bc55fep-55},
    {0x1.b5d1009e15cc0p-2, 0x1.5b362cb974183p-57, 0x1.ced7af43cc773p-1, -0x1.e7b6bb5ab58aep-58},
    {0x1.bb7cf2304bd01p-2, 0x1.9e1a5bd9269d4p-57, 0x1.cd7d9898b32f6p-1, -0x1.f2fa062496738p-57},
    {0x1.c1249d8011ee7p-2, -0x1.813aabb515206p-56, 0x1.cc1f0f3fcfc5cp-1, 0x1.e57613b68f6abp-56},
    {0x1.c6c7f4997000bp-2, -0x1.bec2669c68e74p-56, 0x1.cabc169a0b900p-1, 0x1.c42d3e10851d1p-55},
    {0x1.cc66e9931c45ep-2, 0x1.6850e59c37f8fp-58, 0x1.c954b213411f5p-1, -0x1.2fb761e946603p-58},
    {0x1.d2016e8e9db5bp-2, -0x1.c8bce9d93efb8p-57, 0x1.c7e8e52233cf3p-1, 0x1.b2ad324aa35c1p-57},
    {0x1.d79775b86e389p-2, 0x1.550ec87bc0575p-56, 0x1.c678b3488739bp-1, 0x1.d86cac7c5ff5bp-57},
    {0x1.dd28f1481cc58p-2, -0x1.e7576fa6c944ep-59, 0x1.c5042012b6907p-1, -0x1.5c058dd8eaba5p-57},
    {0x1.e2b5d3806f63bp-2, 0x1.e0d891d3c6841p-58, 0x1.c38b2f180bdb1p-1, -0x1.6e0b1757c8d07p-56},
    {0x1.e83e0eaf85114p-2, -0x1.7bc380ef24ba7p-57, 0x1.c20de3fa971b0p-1, -0x1.b4ca2bab1322cp-55},
    {0x1.edc1952ef78d6p-2, -0x1.dd0f7c33edee6p-56, 0x1.c08c426725549p-1, 0x1.b157fd80e2946p-58},
    {0x1.f3405963fd067p-2, 0x1.06846d44a238fp-56, 0x1.bf064e15377ddp-1, 0x1.2156026a1e028p-57},
    {0x1.f8ba4dbf89abap-2, -0x1.2ec1fc1b776b8p-60, 0x1.bd7c0ac6f952ap-1, -0x1.825a732ac700ap-55},
    {0x1.fe2f64be71210p-2, -0x1.297ab1ca2d7dbp-56, 0x1.bbed7c49380eap-1, 0x1.beacbd88500b4p-59},
    {0x1.01cfc874c3eb7p-1, -0x1.34a35e7c2368cp-56, 0x1.ba5aa673590d2p-1, 0x1.7ea4e370753b6p-55},
    {0x1.0485626ae221ap-1, 0x1.b937d9091ff70p-55, 0x1.b8c38d27504e9p-1, -0x1.1529abff40e45p-55},
    {0x1.073879922ffeep-1, -0x1.a5a014347406cp-55, 0x1.b728345196e3ep-1, -0x1.bc69f324e6d61p-55},
    {0x1.09e907417c5e1p-1, -0x1.fe573741a9bd4p-55, 0x1.b5889fe921405p-1, -0x1.df49b307c8602p-57},
    {0x1.0c9704d5d898fp-1, -0x1.8d3d7de6ee9b2p-55, 0x1.b3e4d3ef55712p-1, -0x1.eb6b8bf11a493p-55},
    {0x1.0f426bb2a8e7ep-1, -0x1.bb58fb774f8eep-55, 0x1.b23cd470013b4p-1, 0x1.5a1bb35ad6d2ep-56},
    {0x1.11eb3541b4b23p-1, -0x1.ef23b69abe4f1p-55, 0x1.b090a58150200p-1, -0x1.926da300ffccep-55},
    {0x1.14915af336cebp-1, 0x1.f3660558a0213p-56, 0x1.aee04b43c1474p-1, -0x1.3a79a438bf8ccp-55},
    {0x1.1734d63dedb49p-1, -0x1.7eef2ccc50575p-55, 0x1.ad2bc9e21d511p-1, -0x1.47fbe07bea548p-55},
    {0x1.19d5a09f2b9b8p-1, -0x1.33656c68a1d4ap-57, 0x1.ab7325916c0d4p-1, 0x1.a8b8c85baaa9bp-55},
    {0x1.1c73b39ae68c8p-1, 0x1.b25dd267f6600p-55, 0x1.a9b66290ea1a3p-1, 0x1.9f630e8b6dac8p-60},
    {0x1.1f0f08bbc861bp-1, -0x1.10d9dcafb74cbp-57, 0x1.a7f58529fe69dp-1, -0x1.97a441584a179p-55},
    {0x1.21a799933eb59p-1, -0x1.3a7b177c68fb2p-55, 0x1.a63091b02fae2p-1, -0x1.e911152248d10p-56},
    {0x1.243d5fb98ac1fp-1, 0x1.c533d0a284a8dp-56, 0x1.a4678c8119ac8p-1, 0x1.1b4c0dd3f212ap-55},
    {0x1.26d054cdd12dfp-1, -0x1.5da743ef3770cp-55, 0x1.a29a7a0462782p-1, -0x1.128bb015df175p-56},
    {0x1.2960727629ca8p-1, 0x1.56d6c7af02d5cp-56, 0x1.a0c95eabaf937p-1, -0x1.e0ca3acbd049ap-55},
    {0x1.2bedb25faf3eap-1, -0x1.14981c796ee46p-58, 0x1.9ef43ef29af94p-1, 0x1.b1dfcb60445c2p-56},
    {0x1.2e780e3e8ea17p-1, -0x1.b19fafe36587ap-55, 0x1.9d1b1f5ea80d5p-1, 0x1.c5fadd5ffb36fp-55},
    {0x1.30ff7fce17035p-1, -0x1.efcc626f74a6fp-57, 0x1.9b3e047f38741p-1, -0x1.30ee286712474p-55},
    {0x1.338400d0c8e57p-1, -0x1.abf2a5e95e6e5p-55, 0x1.995cf2ed80d22p-1, 0x1.7783e907fbd7bp-56},
    {0x1.36058b10659f3p-1, -0x1.1fcb3a35857e7p-55, 0x1.9777ef4c7d742p-1, -0x1.15479a240665ep-55},
    {0x1.3884185dfeb22p-1, -0x1.a038026abe6b2p-56, 0x1.958efe48e6dd7p-1, -0x1.561335da0f4e7p-55},
    {0x1.3affa292050b9p-1, 0x1.e3e25e3954964p-56, 0x1.93a22499263fbp-1, 0x1.3d419a920df0bp-55},
    {0x1.3d78238c58344p-1, -0x1.0219f5f0f79cep-55, 0x1.91b166fd49da2p-1, -0x1.3be953a7fe996p-57},
    {0x1.3fed9534556d4p-1, 0x1.36916608c5061p-55, 0x1.8fbcca3ef940dp-1, -0x1.6dfa99c86f2f1p-57},
    {0x1.425ff178e6bb1p-1, 0x1.7b38d675140cap-55, 0x1.8dc45331698ccp-1, 0x1.1d9fcd83634d7p-57},
    {0x1.44cf325091dd6p-1, 0x1.8076a2cfdc6b3p-57, 0x1.8bc806b151741p-1, -0x1.2c5e12ed1336dp-55},
    {0x1.473b51b987347p-1, 0x1.ca1953514e41bp-57, 0x1.89c7e9a4dd4aap-1, 0x1.db6ea04a8678fp-55},
    {0x1.49a449b9b0939p-1, -0x1.27ee16d719b94p-55, 0x1.87c400fba2ebfp-1, -0x1.2dabc0c3f64cdp-55},
    {0x1.4c0a145ec0004p-1, 0x1.2630cfafceaa1p-58, 0x1.85bc51ae958ccp-1, 0x1.45ba6478086ccp-55},
    {0x1.4e6cabbe3e5e9p-1, 0x1.3c293edceb327p-57, 0x1.83b0e0bff976ep-1, -0x1.6f420f8ea3475p-56},
    {0x1.50cc09f59a09bp-1, 0x1.693463a2c2e6fp-56, 0x1.81a1b33b57accp-1, -0x1.5dea12d66bb66p-55},
    {0x1.5328292a35596p-1, -0x1.a12eb89da0257p-56, 0x1.7f8ece3571771p-1, -0x1.9c8d8ce93c917p-55},
    {0x1.5581038975137p-1, 0x1.4570d9efe26dfp-55, 0x1.7d7836cc33db2p-1, 0x1.162715ef03f85p-56},
    {0x1.57d69348ceca0p-1, -0x1.75720992bfbb2p-55, 0x1.7b5df226aafafp-1, -0x1.0f537acdf0ad7p-56},
    {0x1.5a28d2a5d7250p-1, 0x1.57a25f8b13430p-55, 0x1.79400574f55e5p-1, -0x1.0adadbdb4c65ap-55},
    {0x1.5c77bbe65018cp-1, 0x1.069ea9c0bc32ap-55, 0x1.771e75f037261p-1, 0x1.5cfce8d84068fp-56},
    {0x1.5ec3495837074p-1, 0x1.dea89a9b8f727p-56, 0x1.74f948da8d28dp-1, 0x1.19900a3b9a3a2p-63},
    {0x1.610b7551d2cdfp-1, -0x1.251b352ff2a37p-56, 0x1.72d0837efff96p-1, 0x1.0d4ef0f1d915cp-55},
    {0x1.63503a31c1be9p-1, 0x1.1248f09e6587cp-57, 0x1.70a42b3176d7ap-1, -0x1.d9e3fbe2e15a0p-56},
    {0x1.6591925f0783dp-1, 0x1.c3d64fbf5de23p-55, 0x1.6e74454eaa8afp-1, -0x1.dbc03c84e226ep-55},
    {0x1.67cf78491af10p-1, 0x1.750ab23477b61p-59, 0x1.6c40d73c18275p-1, 0x1.25d4f802be257p-57},
    {0x1.6a09e667f3bcdp-1, -0x1.bdd3413b26456p-55, 0x1.6a09e667f3bcdp-1, -0x1.bdd3413b26456p-55},
    {0x1.6c40d73c18275p-1, 0x1.25d4f802be257p-57, 0x1.67cf78491af10p-1, 0x1.750ab23477b61p-59},
    {0x1.6e74454eaa8afp-1, -0x1.dbc03c84e226ep-55, 0x1.6591925f0783dp-1, 0x1.c3d64fbf5de23p-55},
    {0x1.70a42b3176d7ap-1, -0x1.d9e3fbe2e15a0p-56, 0x1.63503a31c1be9p-1, 0x1.1248f09e6587cp-57},
    {0x1.72d0837efff96p-1, 0x1.0d4ef0f1d915cp-55, 0x1.610b7551d2cdfp-1, -0x1.251b352ff2a37p-56},
    {0x1.74f948da8d28dp-1, 0x1.19900a3b9a3a2p-63, 0x1.5ec3495837074p-1, 0x1.dea89a9b8f727p-56},
    {0x1.771e75f037261p-1, 0x1.5cfce8d84068fp-56, 0x1.5c77bbe65018cp-1, 0x1.069ea9c0bc32ap-55},
    {0x1.79400574f55e5p-1, -0x1.0adadbdb4c65ap-55, 0x1.5a28d2a5d7250p-1, 0x1.57a25f8b13430p-55},
    {0x1.7b5df226aafafp-1, -0x1.0f537acdf0ad7p-56, 0x1.57d69348ceca0p-1, -0x1.75720992bfbb2p-55},
    {0x1.7d7836cc33db2p-1, 0x1.162715ef03f85p-56, 0x1.5581038975137p-1, 0x1.4570d9efe26dfp-55},
    {0x1.7f8ece3571771p-1, -0x1.9c8d8ce93c917p-55, 0x1.5328292a35596p-1, -0x1.a12eb89da0257p-56},
    {0x1.81a1b33b57accp-1, -0x1.5dea12d66bb66p-55, 0x1.50cc09f59a09bp-1, 0x1.693463a2c2e6fp-56},
    {0x1.83b0e0bff976ep-1, -0x1.6f420f8ea3475p-56, 0x1.4e6cabbe3e5e9p-1, 0x1.3c293edceb327p-57},
    {0x1.85bc51ae958ccp-1, 0x1.45ba6478086ccp-55, 0x1.4c0a145ec0004p-1, 0x1.2630cfafceaa1p-58},
    {0x1.87c400fba2ebfp-1, -0x1.2dabc0c3f64cdp-55, 0x1.49a449b9b0939p-1, -0x1.27ee16d719b94p-55},
    {0x1.89c7e9a4dd4aap-1, 0x1.db6ea04a8678fp-55, 0x1.473b51b987347p-1, 0x1.ca1953514e41bp-57},
    {0x1.8bc806b151741p-1, -0x1.2c5e12ed1336dp-55, 0x1.44cf325091dd6p-1, 0x1.8076a2cfdc6b3p-57},
    {0x1.8dc45331698ccp-1, 0x1.1d9fcd83634d7p-57, 0x1.425ff178e6bb1p-1, 0x1.7b38d675140cap-55},
    {0x1.8fbcca3ef940dp-1, -0x1.6dfa99c86f2f1p-57, 0x1.3fed9534556d4p-1, 0x1.36916608c5061p-55},
    {0x1.91b166fd49da2p-1, -0x1.3be953a7fe996p-57, 0x1.3d78238c58344p-1, -0x1.0219f5f0f79cep-55},
    {0x1.93a22499263fbp-1, 0x1.3d419a920df0bp-55, 0x1.3affa292050b9p-1, 0x1.e3e25e3954964p-56},
    {0x1.958efe48e6dd7p-1, -0x1.561335da0f4e7p-55, 0x1.3884185dfeb22p-1, -0x1.a038026abe6b2p-56},
    {0x1.9777ef4c7d742p-1, -0x1.15479a240665ep-55, 0x1.36058b10659f3p-1, -0x1.1fcb3a35857e7p-55},
    {0x1.995cf2ed80d22p-1, 0x1.7783e907fbd7bp-56, 0x1.338400d0c8e57p-1, -0x1.abf2a5e95e6e5p-55},
    {0x1.9b3e047f38741p-1, -0x1.30ee286712474p-55, 0x1.30ff7fce17035p-1, -0x1.efcc626f74a6fp-57},
    {0x1.9d1b1f5ea80d5p-1, 0x1.c5fadd5ffb36fp-55, 0x1.2e780e3e8ea17p-1, -0x1.b19fafe36587ap-55},
    {0x1.9ef43ef29af94p-1, 0x1.b1dfcb60445c2p-56, 0x1.2bedb25faf3eap-1, -0x1.14981c796ee46p-58},
    {0x1.a0c95eabaf937p-1, -0x1.e0ca3acbd049ap-55, 0x1.2960727629ca8p-1, 0x1.56d6c7af02d5cp-56},
    {0x1.a29a7a0462782p-1, -0x1.128bb015df175p-56, 0x1.26d054cdd12dfp-1, -0x1.5da743ef3770cp-55},
    {0x1.a4678c8119ac8p-1, 0x1.1b4c0dd3f212ap-55, 0x1.243d5fb98ac1fp-1, 0x1.c533d0a284a8dp-56},
    {0x1.a63091b02fae2p-1, -0x1.e911152248d10p-56, 0x1.21a799933eb59p-1, -0x1.3a7b177c68fb2p-55},
    {0x1.a7f58529fe69dp-1, -0x1.97a441584a179p-55, 0x1.1f0f08bbc861bp-1, -0x1.10d9dcafb74cbp-57},
    {0x1.a9b66290ea1a3p-1, 0x1.9f630e8b6dac8p-60, 0x1.1c73b39ae68c8p-1, 0x1.b25dd267f6600p-55},
    {0x1.ab7325916c0d4p-1, 0x1.a8b8c85baaa9bp-55, 0x1.19d5a09f2b9b8p-1, -0x1.33656c68a1d4ap-57},
    {0x1.ad2bc9e21d511p-1, -0x1.47fbe07bea548p-55, 0x1.1734d63dedb49p-1, -0x1.7eef2ccc50575p-55},
    {0x1.aee04b43c1474p-1, -0x1.3a79a438bf8ccp-55, 0x1.14915af336cebp-1, 0x1.f3660558a0213p-56},
    {0x1.b090a58150200p-1, -0x1.926da300ffccep-55, 0x1.11eb3541b4b23p-1, -0x1.ef23b69abe4f1p-55},
    {0x1.b23cd470013b4p-1, 0x1.5a1bb35ad6d2ep-56, 0x1.0f426bb2a8e7ep-1, -0x1.bb58fb774f8eep-55},
    {0x1.b3e4d3ef55712p-1, -0x1.eb6b8bf11a493p-55, 0x1.0c9704d5d898fp-1, -0x1.8d3d7de6ee9b2p-55},
    {0x1.b5889fe921405p-1, -0x1.df49b307c8602p-57, 0x1.09e907417c5e1p-1, -0x1.fe573741a9bd4p-55},
    {0x1.b728345196e3ep-1, -0x1.bc69f324e6d61p-55, 0x1.073879922ffeep-1, -0x1.a5a014347406cp-55},
    {0x1.b8c38d27504e9p-1, -0x1.1529abff40e45p-55, 0x1.0485626ae221ap-1, 0x1.b937d9091ff70p-55},
    {0x1.ba5aa673590d2p-1, 0x1.7ea4e370753b6p-55, 0x1.01cfc874c3eb7p-1, -0x1.34a35e7c2368cp-56},
    {0x1.bbed7c49380eap-1, 0x1.beacbd88500b4p-59, 0x1.fe2f64be71210p-2, -0x1.297ab1ca2d7dbp-56},
    {0x1.bd7c0ac6f952ap-1, -0x1.825a732ac700ap-55, 0x1.f8ba4dbf89abap-2, -0x1.2ec1fc1b776b8p-60},
    {0x1.bf064e15377ddp-1, 0x1.2156026a1e028p-57, 0x1.f3405963fd067p-2, 0x1.06846d44a238fp-56},
    {0x1.c08c426725549p-1, 0x1.b157fd80e2946p-58, 0x1.edc1952ef78d6p-2, -0x1.dd0f7c33edee6p-56},
    {0x1.c20de3fa971b0p-1, -0x1.b4ca2bab1322cp-55, 0x1.e83e0eaf85114p-2, -0x1.7bc380ef24ba7p-57},
    {0x1.c38b2f180bdb1p-1, -0x1.6e0b1757c8d07p-56, 0x1.e2b5d3806f63bp-2, 0x1.e0d891d3c6841p-58},
    {0x1.c5042012b6907p-1, -0x1.5c058dd8eaba5p-57, 0x1.dd28f1481cc58p-2, -0x1.e7576fa6c944ep-59},
    {0x1.c678b3488739bp-1, 0x1.d86cac7c5ff5bp-57, 0x1.d79775b86e389p-2, 0x1.550ec87bc0575p-56},
    {0x1.c7e8e52233cf3p-1, 0x1.b2ad324aa35c1p-57, 0x1.d2016e8e9db5bp-2, -0x1.c8bce9d93efb8p-57},
    {0x1.c954b213411f5p-1, -0x1.2fb761e946603p-58, 0x1.cc66e9931c45ep-2, 0x1.6850e59c37f8fp-58},
    {0x1.cabc169a0b900p-1, 0x1.c42d3e10851d1p-55, 0x1.c6c7f4997000bp-2, -0x1.bec2669c68e74p-56},
    {0x1.cc1f0f3fcfc5cp-1, 0x1.e57613b68f6abp-56, 0x1.c1249d8011ee7p-2, -0x1.813aabb515206p-56},
    {0x1.cd7d9898b32f6p-1, -0x1.f2fa062496738p-57, 0x1.bb7cf2304bd01p-2, 0x1.9e1a5bd9269d4p-57},
    {0x1.ced7af43cc773p-1, -0x1.e7b6bb5ab58aep-58, 0x1.b5d1009e15cc0p-2, 0x1.5b362cb974183p-57},
    {0x1.d02d4feb2bd92p-1, 0x1.195ff41bc55fep-55, 0x1.b020d6c7f4009p-2, 0x1.414ae7e555208p-58},
    {0x1.d17e7743e35dcp-1, -0x1.101da3540130ap-58, 0x1.aa6c82b6d3fcap-2, -0x1.d5f106ee5ccf7p-56},
    {0x1.d2cb220e0ef9fp-1, -0x1.f07656d4e6652p-56, 0x1.a4b4127dea1e5p-2, -0x1.bec6f01bc22f1p-56},
    {0x1.d4134d14dc93ap-1, -0x1.4ef5295d25af2p-55, 0x1.9ef7943a8ed8ap-2, 0x1.6da81290bdbabp-57},
    {0x1.d556f52e93eb1p-1, -0x1.80ed9233a9630p-55, 0x1.993716141bdffp-2, -0x1.15e8cce261c55p-56},
    {0x1.d696173c9e68bp-1, -0x1.e8c61c6393d55p-56, 0x1.9372a63bc93d7p-2, 0x1.684319e5ad5b1p-57},
    {0x1.d7d0b02b8ecf9p-1, 0x1.800f4ce65cd6ep-55, 0x1.8daa52ec8a4b0p-2, -0x1.72eb2db8c621ep-57},
    {0x1.d906bcf328d46p-1, 0x1.457e610231ac2p-56, 0x1.87de2a6aea963p-2, -0x1.72cedd3d5a610p-57},
    {0x1.da383a9668988p-1, -0x1.5811000b39d84p-55, 0x1.820e3b04eaac4p-2, -0x1.92379eb01c6b6p-59},
    {0x1.db6526238a09bp-1, -0x1.adee7eae69460p-56, 0x1.7c3a9311dcce7p-2, 0x1.9a3f21ef3e8d9p-62},
    {0x1.dc8d7cb410260p-1, 0x1.6b7872773830dp-56, 0x1.766340f2418f6p-2, 0x1.2b2adc9041b2cp-56},
    {0x1.ddb13b6ccc23cp-1, 0x1.83c37c6107db3p-55, 0x1.7088530fa459fp-2, -0x1.44b19e0864c5dp-56},
    {0x1.ded05f7de47dap-1, -0x1.2cc4c1f8ba966p-55, 0x1.6aa9d7dc77e17p-2, -0x1.38b470592c7b3p-56},
    {0x1.dfeae622dbe2bp-1, -0x1.514ea88425567p-55, 0x1.64c7ddd3f27c6p-2, 0x1.10d2b4a664121p-58},
    {0x1.e100cca2980acp-1, -0x1.02d182acdf825p-57, 0x1.5ee27379ea693p-2, 0x1.634ff2fa75245p-56},
    {0x1.e212104f686e5p-1, -0x1.014c76c126527p-55, 0x1.58f9a75ab1fddp-2, -0x1.efdc0d58cf620p-62},
    {0x1.e31eae870ce25p-1, -0x1.bc7094538d678p-56, 0x1.530d880af3c24p-2, -0x1.fab8e2103fbd6p-56},
    {0x1.e426a4b2bc17ep-1, 0x1.a873889744882p-55, 0x1.4d1e24278e76ap-2, 0x1.2417218792858p-57},
    {0x1.e529f04729ffcp-1, 0x1.9075d6e6dfc8bp-55, 0x1.472b8a5571054p-2, -0x1.01ea0fe4dff23p-56},
    {0x1.e6288ec48e112p-1, -0x1.16b56f2847754p-57, 0x1.4135c94176601p-2, 0x1.0c97c4afa2518p-56},
    {0x1.e7227db6a9744p-1, 0x1.2128794da5a50p-55, 0x1.3b3cefa0414b7p-2, 0x1.f36dc4a9c2294p-56},
    {0x1.e817bab4cd10dp-1, -0x1.d0afe686b5e0ap-56, 0x1.35410c2e18152p-2, -0x1.3cb002f96e062p-56},
    {0x1.e9084361df7f2p-1, 0x1.cdfc7ce9dc3e9p-55, 0x1.2f422daec0387p-2, -0x1.7501ba473da6fp-56},
    {0x1.e9f4156c62ddap-1, 0x1.760b1e2e3f81ep-55, 0x1.294062ed59f06p-2, -0x1.5d28da2c4612dp-56},
    {0x1.eadb2e8e7a88ep-1, -0x1.92ec52ea226a3p-55, 0x1.233bbabc3bb71p-2, 0x1.99b04e23259efp-56},
    {0x1.ebbd8c8df0b74p-1, 0x1.c6c8c615e7277p-56, 0x1.1d3443f4cdb3ep-2, -0x1.720d41c13519ep-57},
    {0x1.ec9b2d3c3bf84p-1, 0x1.19119d358de05p-56, 0x1.172a0d7765177p-2, 0x1.22575f33366bep-57},
    {0x1.ed740e7684963p-1, 0x1.e82c791f59cc2p-56, 0x1.111d262b1f677p-2, 0x1.824c20ab7aa9ap-56},
    {0x1.ee482e25a9dbcp-1, -0x1.b6066ef81af2ap-56, 0x1.0b0d9cfdbdb90p-2, 0x1.3b3a7b8d1200dp-58},
    {0x1.ef178a3e473c2p-1, 0x1.6310a67fe774fp-55, 0x1.04fb80e37fdaep-2, -0x1.412cdb72583ccp-63},
    {0x1.efe220c0b95ecp-1, 0x1.c853b7bf7e0cdp-55, 0x1.fdcdc1adfedf9p-3, -0x1.2dba4580ed7bbp-57},
    {0x1.f0a7efb9230d7p-1, 0x1.52c7adc6b4989p-56, 0x1.f19f97b215f1bp-3, -0x1.42deef11da2c4p-57},
    {0x1.f168f53f7205dp-1, -0x1.26a6c1f015601p-57, 0x1.e56ca1e101a1bp-3, 0x1.46ac3f9fd0227p-57},
    {0x1.f2252f7763adap-1, -0x1.20cb81c8d94abp-55, 0x1.d934fe5454311p-3, 0x1.75b92277107adp-57},
    {0x1.f2dc9c9089a9dp-1, 0x1.5407460bdfc07p-59, 0x1.ccf8cb312b286p-3, 0x1.2382b0aecadf8p-58},
    {0x1.f38f3ac64e589p-1, -0x1.d7bafb51f72e6p-56, 0x1.c0b826a7e4f63p-3, -0x1.af1439e521935p-62},
    {0x1.f43d085ff92ddp-1, -0x1.8fde71e361c05p-55, 0x1.b4732ef3d6722p-3, 0x1.bbe5d5d75cbd8p-57},
    {0x1.f4e603b0b2f2dp-1, -0x1.8ee01e695ac05p-56, 0x1.a82a025b00451p-3, -0x1.87905ffd084adp-57},
    {0x1.f58a2b1789e84p-1, 0x1.1f4a188aa3680p-56, 0x1.9bdcbf2dc4366p-3, 0x1.9632d189956fep-57},
    {0x1.f6297cff75cb0p-1, 0x1.562172a361fd3p-56, 0x1.8f8b83c69a60bp-3, -0x1.26d19b9ff8d82p-57},
    {0x1.f6c3f7df5bbb7p-1, 0x1.8561ce9d5ef5bp-56, 0x1.83366e89c64c6p-3, -0x1.192952df10db8p-57},
    {0x1.f7599a3a12077p-1, 0x1.84f31d743195cp-55, 0x1.76dd9de50bf31p-3, 0x1.1d5eeec501b2fp-57},
    {0x1.f7ea629e63d6ep-1, 0x1.ba92d57ebfeddp-55, 0x1.6a81304f64ab2p-3, 0x1.f0cd73fb5d8d4p-58},
    {0x1.f8764fa714ba9p-1, 0x1.ab256778ffcb6p-56, 0x1.5e214448b3fc6p-3, 0x1.531ff779ddac6p-57},
    {0x1.f8fd5ffae41dbp-1, -0x1.8cfd77fd970d2p-56, 0x1.51bdf8597c5f2p-3, -0x1.9f9976af04aa5p-61},
    {0x1.f97f924c9099bp-1, -0x1.e2ae0eea5963bp-55, 0x1.45576b1293e5ap-3, -0x1.285a24119f7b1p-58},
    {0x1.f9fce55adb2c8p-1, 0x1.f2a06fab9f9d1p-56, 0x1.38edbb0cd8d14p-3, -0x1.198c21fbf7718p-57},
    {0x1.fa7557f08a517p-1, -0x1.7a0a8ca13571fp-55, 0x1.2c8106e8e613ap-3, 0x1.13000a89a11e0p-58},
    {0x1.fae8e8e46cfbbp-1, -0x1.3a9e414732d97p-56, 0x1.20116d4ec7bcfp-3, -0x1.242c8e1053452p-57},
    {0x1.fb5797195d741p-1, 0x1.1bfac7397cc08p-56, 0x1.139f0cedaf577p-3, -0x1.523434d1b3cfap-57},
    {0x1.fbc1617e44186p-1, -0x1.58ec496dc4ecbp-59, 0x1.072a047ba831dp-3, 0x1.19db1f70118cap-58},
    {0x1.fc26470e19fd3p-1, 0x1.1ec8668ecaceep-55, 0x1.f564e56a9730ep-4, 0x1.a2704729ae56dp-59},
    {0x1.fc8646cfeb721p-1, 0x1.3143dc43a9b9dp-55, 0x1.dc70ecbae9fc9p-4, 0x1.2fda2d73295eep-60},
    {0x1.fce15fd6da67bp-1, -0x1.5dd6f830d4c09p-56, 0x1.c3785c79ec2d5p-4, -0x1.4f39df133fb21p-61},
    {0x1.fd37914220b84p-1, 0x1.52e9d7b772791p-55, 0x1.aa7b724495c03p-4, 0x1.e5399ba0967b8p-58},
    {0x1.fd88da3d12526p-1, -0x1.87df6378811c7p-55, 0x1.917a6bc29b42cp-4, -0x1.e2718d26ed688p-60},
    {0x1.fdd539ff1f456p-1, -0x1.ab13cbbec1781p-56, 0x1.787586a5d5b21p-4, 0x1.5f7589f083399p-58},
    {0x1.fe1cafcbd5b09p-1, 0x1.a23e3202a884ep-57, 0x1.5f6d00a9aa419p-4, -0x1.f4022d03f6c9ap-59},
    {0x1.fe5f3af2e3940p-1, 0x1.b213f18c9cf17p-55, 0x1.4661179272096p-4, -0x1.4b109f2406c4cp-58},
    {0x1.fe9cdad01883ap-1, 0x1.521ecd0c67e35p-57, 0x1.2d52092ce19f6p-4, -0x1.9a088a8bf6b2cp-59},
    {0x1.fed58ecb673c4p-1, -0x1.e6e462a7ae686p-56, 0x1.1440134d709b3p-4, -0x1.fec446daea6adp-58},
    {0x1.ff095658e71adp-1, 0x1.01a8ce18a4b9ep-55, 0x1.f656e79f820e0p-5, -0x1.2e1ebe392bffep-61},
    {0x1.ff3830f8d575cp-1, -0x1.95e1e79d335f7p-56, 0x1.c428d12c0d7e3p-5, -0x1.89bc74b58c513p-60},
    {0x1.ff621e3796d7ep-1, -0x1.c57bc2e24aa15p-57, 0x1.91f65f10dd814p-5, -0x1.912bd0d569a90p-61},
    {0x1.ff871dadb81dfp-1, 0x1.8b1c676208aa4p-56, 0x1.5fc00d290cd43p-5, 0x1.a2669a693a8e1p-59},
    {0x1.ffa72effef75dp-1, -0x1.8b4cdcdb25956p-55, 0x1.2d865759455cdp-5, 0x1.686f65ba93ac0p-61},
    {0x1.ffc251df1d3f8p-1, 0x1.7a7d209f32d43p-56, 0x1.f693731d1cf01p-6, -0x1.3fe9bc66286c7p-66},
    {0x1.ffd886084cd0dp-1, -0x1.1354d4556e4cbp-55, 0x1.92155f7a3667ep-6, -0x1.b1d63091a0130p-64},
    {0x1.ffe9cb44b51a1p-1, 0x1.5b43366df6670p-56, 0x1.2d936bbe30efdp-6, 0x1.b5f91ee371d64p-61},
    {0x1.fff62169b92dbp-1, 0x1.5dda3c81fbd0dp-55, 0x1.921d1fcdec784p-7, 0x1.9878ebe836d9dp-61},
    {0x1.fffd8858e8a92p-1, 0x1.359c71883bcf7p-55, 0x1.921f0fe670071p-8, 0x1.ab967fe6b7a9bp-64},
}};
// worst relative error of an entry 2^-107.37
// atan(i/128), i = 0 .. 128
inline constexpr std::array<dd, 129> atan_table = {{
    {0x0p+0, 0x0p+0},
    {0x1.fffd555bbba97p-8, 0x1.68062351fbbe6p-63},
    {0x1.fff555bbb729bp-7, -0x1.220c39d4dff50p-61},
    {0x1.7fee0184a5c36p-6, -0x1.43189fc0a354bp-60},
    {0x1.ffd55bba97625p-6, -0x1.5ec431444912cp-60},
    {0x1.3fd65f169c9d9p-5, 0x1.7230a716461b5p-61},
    {0x1.7fb818430da2ap-5, -0x1.86ef8f794f105p-63},
    {0x1.bf8ddf139c444p-5, -0x1.89fe34b2a7fa8p-59},
    {0x1.ff55bb72cfdeap-5, -0x1.c934d86d23f1dp-60},
    {0x1.1f86dbf082d59p-4, -0x1.095dc7732ef81p-59},
    {0x1.3f59f0e7c559dp-4, 0x1.ac4ce285df847p-58},
    {0x1.5f2324fd2d7b2p-4, 0x1.8a8da4401318ep-58},
    {0x1.7ee182602f10fp-4, -0x1.cfb654c0c3d98p-58},
    {0x1.9e94153cfdcf1p-4, 0x1.a332e1d69c47ep-58},
    {0x1.be39ebe6f07c3p-4, 0x1.f7b8f29a05987p-58},
    {0x1.ddd21701eba6ep-4, 0x1.94effcd76fe58p-58},
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59},
    {0x1.0e6adccf40882p-3, -0x1.d71a31bb98d0dp-57},
    {0x1.1e1fafb043727p-3, -0x1.b485914dacf8cp-59},
    {0x1.2dcbdb2fba1ffp-3, 0x1.8f28705561534p-58},
    {0x1.3d6eee8c6626cp-3, 0x1.61a3b0ce9281bp-57},
    {0x1.4d087a9da4f17p-3, 0x1.1f323f1adf158p-57},
    {0x1.5c9811e3ec26ap-3, -0x1.054ab2c010f3dp-58},
    {0x1.6c1d4898933d9p-3, -0x1.2954a7603c427p-58},
    {0x1.7b97b4bce5b02p-3, 0x1.347b0b4f881cap-58},
    {0x1.8b06ee2879c29p-3, -0x1.118cd30308c4fp-57},
    {0x1.9a6a8e96c8626p-3, 0x1.cf601e7b4348ep-59},
    {0x1.a9c231b403279p-3, 0x1.0e8bbe89cca85p-57},
    {0x1.b90d7529260a2p-3, 0x1.17b10d2e0e5abp-61},
    {0x1.c84bf8a742e6ep-3, -0x1.95bdd0682ea26p-58},
    {0x1.d77d5df205736p-3, 0x1.c648d1534597ep-57},
    {0x1.e6a148e96ec4dp-3, 0x1.866b22029f765p-57},
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},
    {0x1.025fa510665b6p-2, -0x1.672df6832fa48p-56},
    {0x1.09dc597d86362p-2, 0x1.62e47390cb865p-56},
    {0x1.1151a362431cap-2, -0x1.4dc8dc9077b9fp-56},
    {0x1.18bf5a30bf178p-2, 0x1.30ca4748b1bf9p-57},
    {0x1.2025567e47c96p-2, -0x1.1832328f4290ep-57},
    {0x1.278372057ef46p-2, -0x1.077cdd36dfc81p-56},
    {0x1.2ed987a823cfep-2, 0x1.b91258ea012cap-57},
    {0x1.362773707ebccp-2, -0x1.963a544b672d8p-57},
    {0x1.3d6d129271134p-2, 0x1.137ca41cc958ap-56},
    {0x1.44aa436c2af0ap-2, -0x1.5d5e43c55b3bap-56},
    {0x1.4bdee586890e7p-2, -0x1.e4dc77c22a757p-57},
    {0x1.530ad9951cd4ap-2, -0x1.2566480884082p-57},
    {0x1.5a2e0175e0f4ep-2, 0x1.13b7a8f82e457p-56},
    {0x1.614840309cfe2p-2, -0x1.a725715711f00p-56},
    {0x1.685979f5fa6fep-2, -0x1.257814d1ada9cp-59},
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},
    {0x1.7660752817502p-2, -0x1.dd11791cc7600p-59},
    {0x1.7d5604b63b3f7p-2, 0x1.69c885c2b249ap-56},
    {0x1.84422b8df95d7p-2, 0x1.d76a0299b41b6p-56},
    {0x1.8b24d394a1b25p-2, 0x1.b6d0ba3748fa8p-56},
    {0x1.91fde7cd0c662p-2, 0x1.1074188054b53p-56},
    {0x1.98cd5454d6b18p-2, 0x1.9e6c988fd0a77p-56},
    {0x1.9f93066168002p-2, -0x1.c827047c9439ap-56},
    {0x1.a64eec3cc23fdp-2, -0x1.24dec1b50b7ffp-56},
    {0x1.ad00f5422058bp-2, 0x1.fc4c33891d2e8p-56},
    {0x1.b3a911da65c6cp-2, 0x1.ae187b1ca5040p-56},
    {0x1.ba473378624a5p-2, 0x1.519a1b46e4affp-56},
    {0x1.c0db4c94ec9f0p-2, -0x1.cc1ce70934c34p-56},
    {0x1.c76550aad71f9p-2, -0x1.74b8bff7043e4p-56},
    {0x1.cde53432c1351p-2, -0x1.a2cfa4418f1adp-56},
    {0x1.d45aec9ec862bp-2, 0x1.89421163ef92dp-57},
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},
    {0x1.e127b6b0744b0p-2, -0x1.2b0986398d4abp-58},
    {0x1.e77eb7f175a34p-2, 0x1.0e53dc1bf3435p-56},
    {0x1.edcb6d43f8435p-2, -0x1.fc976330884e4p-58},
    {0x1.f40dd0b541418p-2, -0x1.a3992dc382a23p-57},
    {0x1.fa45dd3029259p-2, -0x1.ca563dc28d8b5p-56},
    {0x1.0039c73c1a40cp-1, -0x1.b32c949c9d593p-55},
    {0x1.034b709250488p-1, 0x1.8f9b38d855410p-56},
    {0x1.0657e94db30d0p-1, -0x1.d5b495f6349e6p-56},
    {0x1.095f30861a590p-1, -0x1.121b20a15a9f3p-56},
    {0x1.0c6145b5b43dap-1, 0x1.974fa13b5404fp-58},
    {0x1.0f5e28b67e295p-1, 0x1.311b17ec990d0p-65},
    {0x1.1255d9bfbd2a9p-1, -0x1.2bdaee1c0ee35p-58},
    {0x1.154859637646ap-1, -0x1.4ba7c548bf3c3p-55},
    {0x1.1835a88be7c13p-1, 0x1.c621cec00c301p-55},
    {0x1.1b1dc87904285p-1, -0x1.21e8c8aef8f29p-57},
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},
    {0x1.20de813e823b2p-1, -0x1.791d753ebb744p-55},
    {0x1.23b71e2cc9e6ap-1, 0x1.c421c9f38224ep-57},
    {0x1.268a940696da6p-1, 0x1.d1348a04c73ccp-58},
    {0x1.2958e59308e31p-1, -0x1.09e73b0c6c087p-56},
    {0x1.2c2215e024466p-1, -0x1.4b810da3a4be1p-59},
    {0x1.2ee628406cbcap-1, 0x1.c5d5e9ff0cf8dp-55},
    {0x1.31a52048874bep-1, 0x1.40cab87a7ac24p-55},
    {0x1.345f01cce37bbp-1, 0x1.1021137c71102p-55},
    {0x1.3713d0df6c504p-1, -0x1.4f789e031606dp-58},
    {0x1.39c391cd4171ap-1, -0x1.2304331d8bf46p-55},
    {0x1.3c6e491c78dc5p-1, -0x1.e145094fd0ba7p-55},
    {0x1.3f13fb89e96f4p-1, 0x1.ecf8b492644f0p-56},
    {0x1.41b4ae06fea41p-1, 0x1.3d60a53277652p-57},
    {0x1.445065b795b56p-1, -0x1.f76d0163f79c8p-56},
    {0x1.46e727efe4716p-1, -0x1.39b9b1b844cc9p-57},
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},
    {0x1.4c05e22de94e5p-1, -0x1.c0ac1f09f2edfp-55},
    {0x1.4e8de5bb6ec04p-1, 0x1.4a33dbeb3796cp-55},
    {0x1.51110adc5ed81p-1, 0x1.23dcd6832a63ep-56},
    {0x1.538f57b89061fp-1, -0x1.1bb74abda520cp-55},
    {0x1.5608d29c70c34p-1, 0x1.9939cf0de8088p-55},
    {0x1.587d81f732fbbp-1, -0x1.5e5c9d8c5a950p-56},
    {0x1.5aed6c5909517p-1, 0x1.7312f714a9436p-55},
    {0x1.5d58987169b18p-1, 0x1.0028e4bc5e7cap-57},
    {0x1.5fbf0d0d5cc4ap-1, -0x1.b4cfd000b7158p-58},
    {0x1.6220d115d7b8ep-1, -0x1.2b785350ee8c1p-57},
    {0x1.647deb8e20b90p-1, -0x1.eca04023a51cfp-58},
    {0x1.66d663923e087p-1, -0x1.6ea6febe8bbbap-56},
    {0x1.692a40556fb6ap-1, 0x1.d94b95a8ea2ccp-55},
    {0x1.6b798920b3d99p-1, -0x1.a80386188c50ep-55},
    {0x1.6dc44551553afp-1, -0x1.bf8863573828ep-58},
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},
    {0x1.724c35b4fae7bp-1, 0x1.948b32db3499bp-58},
    {0x1.748978fba8e0fp-1, 0x1.7b2a6165884a1p-59},
    {0x1.76c24dcc6c6c0p-1, 0x1.1952551adc83dp-55},
    {0x1.78f6bbd5d315ep-1, 0x1.406a089803740p-55},
    {0x1.7b26cad2e50fep-1, -0x1.ce80df30411fbp-55},
    {0x1.7d528289fa093p-1, 0x1.560821e2f3aa9p-55},
    {0x1.7f79eacb97898p-1, 0x1.fd5ca80ead221p-55},
    {0x1.819d0b7158a4dp-1, -0x1.bf76229d3b917p-56},
    {0x1.83bbec5cdee22p-1, 0x1.3107104ffc6c3p-57},
    {0x1.85d69576cc2c5p-1, 0x1.6b66e7fc8b8c3p-57},
    {0x1.87ed0eadc5a2ap-1, 0x1.0af5ad957f4bcp-56},
    {0x1.89ff5ff57f1f8p-1, -0x1.55b9a5e177a1bp-55},
    {0x1.8c0d9145cf49dp-1, 0x1.bea4076dc4333p-55},
    {0x1.8e17aa99cc05ep-1, -0x1.ec182ab042f61p-56},
    {0x1.901db3eeef187p-1, 0x1.68665e5603c8fp-55},
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},
}};
// worst relative error of an entry 2^-107.27
// The Taylor coefficients of asin at j/128, j = 0 .. 64.
inline constexpr std::array<asin_entry, 65> asin_table = {{
    {0x0p+0,
     0x0p+0,
     0x1.0000000000000p+0,
     0x0p+0,
     {0x0p+0, 0x1.5555555555555p-3, 0x0p+0, 0x1.3333333333333p-4, 0x0p+0, 0x1.6db6db6db6db7p-5,
      0x0p+0, 0x1.f1c71c71c71c7p-6, 0x0p+0}},
    {0x1.0000aaabdde0cp-7,
     -0x1.ab2904d668b9dp-61,
     0x1.0002000600140p+0,
     0x1.1803f00e7035ap-58,
     {0x1.0006001e008c0p-8, 0x1.556d561d5a702p-3, 0x1.801900f507623p-9, 0x1.336f37075c8cap-4,
      0x1.4028d7eaf31d7p-9, 0x1.6e42ea32a51ebp-5, 0x1.183b1595a9e18p-9, 0x1.f3024e1725b0bp-6,
      0x1.f89ee4f99e3aap-10}},
    {0x1.0002aabdde94cp-6,
     0x1.130cd26cdfa37p-62,
     0x1.0008006005004p+0,
     0x1.80fc0e70d68c9p-54,
     {0x1.001801e023027p-7, 0x1.55b561d69c1d9p-3, 0x1.80640f51d8b1ap-8, 0x1.3423707d8a98bp-4,
      0x1.40a37eb4c82d1p-8, 0x1.6fe7c7e95018dp-5, 0x1.18ec996b7bac0p-8, 0x1.f6b63799a0df5p-6,
      0x1.fa7c8fee3d68ap-9}},
    {0x1.80090091d9024p-6,
     0x1.1158c93fa3e42p-62,
     0x1.001201e638fb0p+0,
     0x1.7495d256642e8p-55,
     {0x1.80510e3f5660bp-7, 0x1.562d94abe13acp-3, 0x1.20a8fa3388484p-7, 0x1.355069bd129a9p-4,
      0x1.e2287a739b8e7p-8, 0x1.72a78a19349c5p-5, 0x1.a71fffddfaf5ep-8, 0x1.fce9dcda5db63p-6,
      0x1.7e34f9936552ep-8}},
    {0x1.000aabde0b9c8p-5,
     0x1.d6d94551be3e9p-61,
     0x1.0020060140461p+0,
     -0x1.e3194a6d70f37p-59,
     {0x1.00601e08c276bp-6, 0x1.56d61da71d91fp-3, 0x1.8190f57651b41p-7, 0x1.36f709ca192f4p-4,
      0x1.428fecb2dd781p-7, 0x1.7685ae5c79889p-5, 0x1.1bb69af2382f9p-7, 0x1.02d481ce8a302p-5,
      0x1.01010a0716062p-7}},
    {0x1.4014d8ffaf8afp-5,
     -0x1.3090b48c9545fp-59,
     0x1.00320eaac655dp+0,
     -0x1.9679d79caa42dp-56,
     {0x1.40bbdbb74b84cp-6, 0x1.57af3ed58e51cp-3, 0x1.e3102de2f6308p-7, 0x1.391895aaf7410p-4,
      0x1.9503f64f88efbp-7, 0x1.7b872100a4955p-5, 0x1.6546d8d346a27p-7, 0x1.088229639973ep-5,
      0x1.44d1b412f303ap-7}},
    {0x1.8024091fdb0a9p-5,
     0x1.80650020adbcap-60,
     0x1.00481e6e44059p+0,
     0x1.03acae7576bffp-54,
     {0x1.8144e465df560p-6, 0x1.58b94d7a886dep-3, 0x1.22a6a630e08e8p-6, 0x1.3bb6b206050e7p-4,
      0x1.e8b0bf3a8df99p-7, 0x1.81b246668f2e5p-5, 0x1.b0a02677abecbp-7, 0x1.0f88bf5c7121ep-5,
      0x1.8b107f24374fep-7}},
    {0x1.c0393e65c2c93p-5,
     0x1.0d0a050c59955p-60,
     0x1.00623869ff721p+0,
     0x1.d48433c73e900p-54,
     {0x1.c2046e1dcdd94p-6, 0x1.59f4b251399b2p-3, 0x1.5437c642256dfp-6, 0x1.3ed3653adf6fbp-4,
      0x1.1eec1e6622f14p-6, 0x1.890f073a94d31p-5, 0x1.fe255c66be7dep-7, 0x1.17f5c1aeb82bep-5,
      0x1.d447f3eeee590p-7}},
    {0x1.002abde953619p-4,
     0x1.182e2dc6ddeedp-58,
     0x1.00806050463f4p+0,
     -0x1.828b6295ee621p-54,
     {0x1.0181e23278b7fp-5, 0x1.5b61e9ddafe71p-3, 0x1.864f6db9edae1p-6, 0x1.427119fb2aadbp-4,
      0x1.4a5f258b28dc2p-6, 0x1.91a6dfa5adec1p-5, 0x1.271ec0e36e2b1p-6, 0x1.21d9766133866p-5,
      0x1.10854fcf70322p-6}},
    {0x1.203ce2b380cd3p-4,
     -0x1.9210506159851p-59,
     0x1.00a29a68e33c6p+0,
     -0x1.fc03924fa2d0dp-57,
     {0x1.222625fe1536cp-5, 0x1.5d0184cd8fda0p-3, 0x1.b901fbe20c0bbp-6, 0x1.4692a267d026cp-4,
      0x1.76d4838c721f9p-6, 0x1.9b84f1a058475p-5, 0x1.50aa4d5224ee3p-6, 0x1.2d47179d0b725p-5,
      0x1.38fa585c5ddafp-6}},
    {0x1.405390240e6fdp-4,
     0x1.1ed0159037972p-58,
     0x1.00c8eb92d0899p+0,
     -0x1.21bd3807a2df1p-56,
     {0x1.42f3c358bf56fp-5, 0x1.5ed42868f5c98p-3, 0x1.ec64492a26c6ap-6, 0x1.4b3b3bb8bb4fdp-4,
      0x1.a47096ab28fccp-6, 0x1.a6b61a98ef9c9p-5, 0x1.7bee41e38745cp-6, 0x1.3a55082448586p-5,
      0x1.63d6db7cb1faep-6}},
    {0x1.606f49730ccc5p-4,
     0x1.9850602873eadp-60,
     0x1.00f3594627903p+0,
     0x1.ea0772d42fdc4p-56,
     {0x1.63ef8ba4795bbp-5, 0x1.60da8f1414a82p-3, 0x1.1045dc1aec3acp-5, 0x1.506e927632444p-4,
      0x1.d3593ec2b82bfp-6, 0x1.b3490ca88d53ap-5, 0x1.a926ef4735a44p-6, 0x1.491d10ed080c7p-5,
      0x1.91754677859fap-6}},
    {0x1.809092913e52ep-4,
     0x1.cf6b1f9befb16p-60,
     0x1.0121e99650547p+0,
     -0x1.ef574385b7b2ap-54,
     {0x1.851e62bfa7b80p-5, 0x1.631588e23b648p-3, 0x1.2ac723cfd763cp-5, 0x1.5630c74c11239p-4,
      0x1.01db090c55949p-5, 0x1.c14e6b9bd36ddp-5, 0x1.d89487c1a54c1p-6, 0x1.59bca8c47580ap-5,
      0x1.c237b966a1ebfp-6}},
    {0x1.a0b7f03ba78acp-4,
     0x1.649d95519e008p-58,
     0x1.0154a33471d84p+0,
     -0x1.d0b9d3605464bp-57,
     {0x1.a685411514a9fp-5, 0x1.6585fc3b01f7dp-3, 0x1.45c15244e67e8p-5, 0x1.5c8674807153bp-4,
      0x1.1ad84ac95d74bp-5, 0x1.d0d8ee2052e5dp-5, 0x1.053dd4a6185aep-5, 0x1.6c5547044f072p-5,
      0x1.f68931746fe21p-6}},
    {0x1.c0e5e80f7172dp-4,
     0x1.d8eeba8bc0030p-58,
     0x1.018b8d7225808p+0,
     0x1.5f957888f35b7p-56,
     {0x1.c82935bc525d2p-5, 0x1.682ce69278d34p-3, 0x1.61401f0b4814ap-5, 0x1.6374b418a219cp-4,
      0x1.34ba3c6600d13p-5, 0x1.e1fd8373b6ebfp-5, 0x1.1f92fa17fafa0p-5, 0x1.810cc2928e2d2p-5,
      0x1.176f6a57ef746p-5}},
    {0x1.e11b009e269b5p-4,
     0x1.865800d58cefcp-59,
     0x1.01c6b0446fa3fp+0,
     -0x1.55a6eb4e0463ap-58,
     {0x1.ea0f68ac4f197p-5, 0x1.6b0b5d35509b3p-3, 0x1.7d4facf2b2287p-5, 0x1.6b0126b8d2ee9p-4,
      0x1.4f97eb469f979p-5, 0x1.f4d37dffb6899p-5, 0x1.3b7157f763794p-5, 0x1.980dbe957a461p-5,
      0x1.35dcb26e8df6ep-5}},
    {0x1.00abe0c129e1ep-3,
     0x1.7ceb0ee49d42ap-60,
     0x1.02061446ffa9ap+0,
     -0x1.3e4dd7a0f0c8dp-54,
     {0x1.061e8e8103b88p-4, 0x1.6e228e2a0d52fp-3, 0x1.99fc94d904350p-5, 0x1.7331fb4c6e147p-4,
      0x1.6b89bd1c4ff93p-5, 0x1.04ba61ae9f4bbp-4, 0x1.5903c0422cd36p-5, 0x1.b188268022b34p-5,
      0x1.56d36fb5ede68p-5}},
    {0x1.10ce59ba4a8c4p-3,
     -0x1.ecbd1cfea3329p-61,
     0x1.0249c2bfba5a5p+0,
     -0x1.bba47efe330a2p-54,
     {0x1.175bd9aeaecd4p-4, 0x1.7173c128777a3p-3, 0x1.b753f11b68fb6p-5, 0x1.7c0df786e847dp-4,
      0x1.88a99563e4f56p-5, 0x1.0fff012547c8ep-4, 0x1.78789724bee36p-5, 0x1.cdb1bb5d29fcfp-5,
      0x1.7aa228cfe103ep-5}},
    {0x1.20f530308cc20p-3,
     -0x1.ed63934b583b4p-57,
     0x1.0291c5a2914b9p+0,
     -0x1.99132ef934ec5p-54,
     {0x1.28c2562b1dbb8p-4, 0x1.750058a89f789p-3, 0x1.d56369ba8f121p-5, 0x1.859c814ebea71p-4,
      0x1.a712fe05a369dp-5, 0x1.1c477799bc02ap-4, 0x1.9a02418651aecp-5, 0x1.ecc6b4895d1e3p-5,
      0x1.a19ff4815cccbp-5}},
    {0x1.3120a9bed2f46p-3,
     -0x1.c02be339d3487p-57,
     0x1.02de2795aa91ep+0,
     0x1.969cf9bd17c71p-54,
     {0x1.3a54d586232bap-4, 0x1.78c9d30aec511p-3, 0x1.f439414506dbfp-5, 0x1.8fe5a9268475dp-4,
      0x1.c6e353767b7e1p-5, 0x1.29a544005d1bfp-4, 0x1.bdd79fa3f5210p-5, 0x1.07853b333b729p-4,
      0x1.cc2da4b953db8p-5}},
    {0x1.41510cb011423p-3,
     -0x1.15d675180eda8p-58,
     0x1.032ef3f5dc32cp+0,
     0x1.b9f313919470ap-57,
     {0x1.4c163be9c863ep-4, 0x1.7cd1cbdad651ap-3, 0x1.09f2314e3cd56p-4, 0x1.9af235aa4669dp-4,
      0x1.e839f4c62cc13p-5, 0x1.382baffe36223p-4, 0x1.e434955f7ffe2p-5, 0x1.1a6430f94de15p-4,
      0x1.fab719c5e1232p-5}},
    {0x1.5186a00ade974p-3,
     0x1.4d5f66b2b5c3cp-59,
     0x1.038436db7f1e8p+0,
     0x1.c75c9ea6dc3acp-56,
     {0x1.5e0981806fdadp-4, 0x1.8119fd2e19a92p-3, 0x1.1a3a37d622ab8p-4, 0x1.a6cbb03a30d41p-4,
      0x1.059c3c08de6b3p-4, 0x1.47effa5a97023p-4, 0x1.06ad5110119c0p-4, 0x1.2f2a60526e401p-4,
      0x1.16da61f827628p-4}},
    {0x1.61c1ab9d55d30p-3,
     -0x1.95a37debb0f64p-57,
     0x1.03ddfd1f9dd13p+0,
     -0x1.c95a31ca69f7dp-59,
     {0x1.7031b3ec22c6ap-4, 0x1.85a441225beb2p-3, 0x1.2afce8950b937p-4, 0x1.b37c72ee5a759p-4,
      0x1.180171efa661ap-4, 0x1.59098674f52e2p-4, 0x1.1cc8c531de934p-4, 0x1.4606e83a8e560p-4,
      0x1.32d6ad5b0a675p-4}},
    {0x1.720278094cd3cp-3,
     0x1.fa81a09cedb07p-57,
     0x1.043c54618312fp+0,
     -0x1.6925d653a0ad8p-54,
     {0x1.8291f7d083edbp-4, 0x1.8a72937b7300dp-3, 0x1.3c42e3bdb76e1p-4, 0x1.c10fb7f2e19cep-4,
      0x1.2b5ff6fbec8c7p-4, 0x1.6b9211560c6d4p-4, 0x1.34940ab5c7deap-4, 0x1.5f2e7a48a411dp-4,
      0x1.519be8ff8223cp-4}},
    {0x1.82494ed0e78fcp-3,
     -0x1.443c2697a7d2fp-57,
     0x1.049f4b0cadb3bp+0,
     0x1.bb890653e497cp-54,
     {0x1.952d8a70fd76cp-4, 0x1.8f871364b45f7p-3, 0x1.4e153e6ec33c2p-4, 0x1.cf91aa6f3828bp-4,
      0x1.3fcca03287c26p-4, 0x1.7fa5ed07e4435p-4, 0x1.4e3a70e328fa4p-4, 0x1.7adc07fb4de3bp-4,
      0x1.737ecb87d061cp-4}},
    {0x1.92967a638db38p-3,
     -0x1.9cd53f748193ep-60,
     0x1.0506f05f2e873p+0,
     0x1.bb5f6a1292fb2p-54,
     {0x1.a807c364ddb88p-4, 0x1.94e40557f12a7p-3, 0x1.607d8c77fe7b1p-4, 0x1.df0f791f9ae05p-4,
      0x1.555de2a6b6b17p-4, 0x1.956442f7f8844p-4, 0x1.69eba9ef52c8cp-4, 0x1.995187fc32ba5p-4,
      0x1.98de9049fef35p-4}},
    {0x1.a2ea462b4998ep-3,
     -0x1.51d494caa9d70p-57,
     0x1.057354707655fp+0,
     0x1.58d85a325840bp-54,
     {0x1.bb241663384e7p-4, 0x1.9a8bd52d07cd0p-3, 0x1.7385eae2eda93p-4, 0x1.ef976acc50af3p-4,
      0x1.6c2bfd3fd3a39p-4, 0x1.acef5e41c4bcap-4, 0x1.87dc51150705ep-4, 0x1.bad8d6d9adb87p-4,
      0x1.c2266f838a552p-4}},
    {0x1.b344fe9a97c4dp-3,
     0x1.17c005e947d2bp-58,
     0x1.05e4883899f3dp+0,
     -0x1.3ae6d36729422p-55,
     {0x1.ce861528855a6p-4, 0x1.a08118553e4f6p-3, 0x1.87390b521331fp-4, 0x1.009c7a67c0434p-3,
      0x1.845126cc27e66p-4, 0x1.c66cfedee49ecp-4, 0x1.a846818e255c3p-4, 0x1.dfc4b745ed3b6p-4,
      0x1.efcf4e7d4a069p-4}},
    {0x1.c3a6f13aae84bp-3,
     -0x1.7739d10fe8bc1p-57,
     0x1.065a9d98132e6p+0,
     -0x1.549771762b513p-54,
     {0x1.e231717821274p-4, 0x1.a6c69045eb07ep-3, 0x1.9ba2404c9cc04p-4, 0x1.0a0269f0229f8p-3,
      0x1.9de9c0e525a3dp-4, 0x1.e206b6dd81823p-4, 0x1.cb6a80d04ce9fp-4, 0x1.0438fb4962617p-3,
      0x1.1130d85b2e99fp-3}},
    {0x1.d4106cba45b08p-3,
     0x1.ee49ea61bfe56p-57,
     0x1.06d5a76005d46p+0,
     0x1.b681116df254dp-55,
     {0x1.f629ff3bfabbcp-4, 0x1.ad5f2d164c2e3p-3, 0x1.b0cd8a8e55c3cp-4, 0x1.140693b01e9a9p-3,
      0x1.b914903a303dcp-4, 0x1.ffea52e69bc1bp-4, 0x1.f18f7ec8d61d6p-4, 0x1.1aa45d7345f79p-3,
      0x1.2d3bfa6054722p-3}},
    {0x1.e481c0fce7134p-3,
     0x1.c9bcb7ab7132bp-62,
     0x1.0755b95b10b0ep+0,
     -0x1.f223ae7a5bbafp-54,
     {0x1.0539db627862bp-3, 0x1.b44e1054d3541p-3, 0x1.c6c7a77648ca0p-4, 0x1.1eb2c7b821295p-3,
      0x1.d5f2faea626fbp-4, 0x1.102527c6624eep-3, 0x1.0d82379f994c2p-3, 0x1.335f00c6f32fap-3,
      0x1.4c6074ac526dap-3}},
    {0x1.f4fb3f2ad079bp-3,
     0x1.06aa46436695ap-58,
     0x1.07dae856b2fa7p+0,
     0x1.156e2a0b1edc8p-54,
     {0x1.0f895b9749073p-3, 0x1.bb9690189901ep-3, 0x1.dd9e20b151300p-4, 0x1.2a11a70caedc7p-3,
      0x1.f4a94dabcc202p-4, 0x1.21af2e890ba7fp-3, 0x1.241080008b698p-3, 0x1.4eaaaa6f5729fp-3,
      0x1.6f0164bde850ap-3}},
    {0x1.02be9ce0b87cdp-2,
     0x1.e5d09da2e0f04p-58,
     0x1.08654a2d4f6dbp+0,
     -0x1.fcd7aa9a877b8p-54,
     {0x1.1a05a47498fd8p-3, 0x1.c33c3a5427fc0p-3, 0x1.f55f5d410ffb9p-4, 0x1.362eb5f045f67p-3,
      0x1.0aaf844bee781p-3, 0x1.34b1f9c970a7cp-3, 0x1.3ca358067b593p-3, 0x1.6cd161309b906p-3,
      0x1.958f5873b2e02p-3}},
    {0x1.0b04025245cccp-2,
     0x1.784cec5727455p-56,
     0x1.08f4f5d0d70aap+0,
     -0x1.1c32ba20e26c2p-54,
     {0x1.24b0f036c176ep-3, 0x1.cb42d86f588d9p-3, 0x1.070d5a01a69dap-3, 0x1.431670135636dp-3,
      0x1.1c1f9a48cdbc4p-3, 0x1.494f7ce56e308p-3, 0x1.5771064c87bd1p-3, 0x1.8e268db803895p-3,
      0x1.c08a4ec8e9241p-3}},
    {0x1.134dfa9805147p-2,
     -0x1.bbe27a4ac52e2p-56,
     0x1.098a035626467p+0,
     0x1.079a4ca43d3c9p-57,
     {0x1.2f8d908e98498p-3, 0x1.d3ae732e8c418p-3, 0x1.13f03ff0ec572p-3, 0x1.50d65ee118d16p-3,
      0x1.2ebc612dbc4d4p-3, 0x1.5fad407f66227p-3, 0x1.74b60ccdf5a33p-3, 0x1.b308461f1e921p-3,
      0x1.f0840b3c0f4f7p-3}},
    {0x1.1b9cb12545e62p-2,
     -0x1.7f2d0bf1d1630p-57,
     0x1.0a248c0120673p+0,
     0x1.b8f8099eeee0cp-55,
     {0x1.3a9df02a21e16p-3, 0x1.dc8356ee43a9bp-3, 0x1.21611aebc421bp-3, 0x1.5f7d322705a2bp-3,
      0x1.429f7a4c5844dp-3, 0x1.77f4cc7adb84cp-3, 0x1.94b5f63227ca6p-3, 0x1.dbe0cba3d1cdap-3,
      0x1.131165275a942p-2}},
    {0x1.23f0523c5dc2bp-2,
     0x1.4fc2674a3d6b2p-59,
     0x1.0ac4aa5195bf3p+0,
     -0x1.138c42820d226p-54,
     {0x1.45e49457b8d60p-3, 0x1.e5c6183ac4587p-3, 0x1.2f693e7e09901p-3, 0x1.6f1adb5c8ae8ap-3,
      0x1.57e4eb1106519p-3, 0x1.92541faf106e5p-3, 0x1.b7bc3ff02093bp-3, 0x1.04942168d6689p-2,
      0x1.311234218efdcp-2}},
    {0x1.2c490af8bde81p-2,
     -0x1.61b192e95f88bp-56,
     0x1.0b6a7a110290ap+0,
     -0x1.33d4689f8eab7p-55,
     {0x1.51641ec5ecb25p-3, 0x1.ef7b98cc57818p-3, 0x1.3e12a46728775p-3, 0x1.7fc0abd9afcf4p-3,
      0x1.6eab5f2434e4ep-3, 0x1.aefe373fbc9dcp-3, 0x1.de1d65ba6c58bp-3, 0x1.1db357e7b8004p-2,
      0x1.52b1073f23c95p-2}},
    {0x1.34a709597aab1p-2,
     -0x1.70f1371722985p-56,
     0x1.0c16186135911p+0,
     0x1.d0c42851f934fp-54,
     {0x1.5d1f4f628f5f2p-3, 0x1.f9a90cf194a64p-3, 0x1.4d67fafd77761p-3, 0x1.9181765593578p-3,
      0x1.8714726ce0ad8p-3, 0x1.ce2ba7d8c6267p-3, 0x1.041c09b10f33bp-2, 0x1.399b2120d398dp-2,
      0x1.786a3ff02536bp-2}},
    {0x1.3d0a7c4c4bd9cp-2,
     -0x1.87f647bb796d8p-58,
     0x1.0cc7a3cbee4dcp+0,
     0x1.8b39c91b4e252p-54,
     {0x1.6919065ba45d0p-3, 0x1.022a00b919398p-2, 0x1.5d74b4f289006p-3, 0x1.a471b4117af94p-3,
      0x1.a145040071e97p-3, 0x1.f01b4b639f1dfp-3, 0x1.1b3b419fd173bp-2, 0x1.58a2ff23b7cfcp-2,
      0x1.a2cc908fc4a5ep-2}},
    {0x1.457393b90e2aap-2,
     0x1.b1f64d329fe98p-56,
     0x1.0d7f3c53851c3p+0,
     -0x1.95634658de958p-59,
     {0x1.755446452737bp-3, 0x1.07c130faff1d6p-2, 0x1.6e451a9f5f5c3p-3, 0x1.b8a7ae2299f55p-3,
      0x1.bd659333127ffp-3, 0x1.0a89831af219ep-2, 0x1.34a8081c9b80bp-2, 0x1.7b2e694968063p-2,
      0x1.d27beff51f52ep-2}},
    {0x1.4de2808dce513p-2,
     0x1.ba77dda083efap-58,
     0x1.0e3d0384afcf7p+0,
     -0x1.186d2b525ab12p-55,
     {0x1.81d43666e82bep-3, 0x1.0d9d3ffe723f7p-2, 0x1.7fe65d0430f6dp-3, 0x1.ce3bab5c2894ep-3,
      0x1.dba2a828dda52p-3, 0x1.1eb05399ef3cbp-2, 0x1.50a581dc776c2p-2, 0x1.a1ae974c28b5dp-2,
      0x1.041a889f83ca5p-1}},
    {0x1.565774cb66f02p-2,
     -0x1.c537759c5cce1p-56,
     0x1.0f011c89781dap+0,
     -0x1.de4795ed6a448p-56,
     {0x1.8e9c25360fb82p-3, 0x1.13c18d3b33bfap-2, 0x1.9266aaacd0ef5p-3, 0x1.e548236d1a856p-3,
      0x1.fc2d497cd6888p-3, 0x1.34ad7378fd33bp-2, 0x1.6f7f54ac89338p-2, 0x1.cca497b24563ep-2,
      0x1.2268bc730c5a8p-1}},
    {0x1.5ed2a392bb50fp-2,
     0x1.feb5a76d36567p-56,
     0x1.0fcbac3d7a7ffp+0,
     -0x1.aa7481d4dd1b1p-54,
     {0x1.9baf8afe34c8ep-3, 0x1.1a31b30440bbep-2, 0x1.a5d546b0f4477p-3, 0x1.fde9f7d924161p-3,
      0x1.0f9dc067d9b3fp-2, 0x1.4cb1454513f0cp-2, 0x1.918ad9e49103fp-2, 0x1.fca3bef977d4cp-2,
      0x1.44a6269e467c2p-1}},
    {0x1.675441329986ep-2,
     0x1.d027ed2bb2edap-56,
     0x1.109cd94386664p+0,
     -0x1.825e2e62128bcp-54,
     {0x1.a9120cbe5685ep-3, 0x1.20f18b0be2ac0p-2, 0x1.ba42a20e8ba32p-3, 0x1.0c2059c61b8f2p-2,
      0x1.2284782be1355p-2, 0x1.66f1d7d122428p-2, 0x1.b728803f36897p-2, 0x1.192a3fc3f438dp-1,
      0x1.6b64035f0ec1fp-1}},
    {0x1.6fdc83364f719p-2,
     0x1.cc49c4fdd8042p-56,
     0x1.1174cc1cbadc0p+0,
     -0x1.da878ef89f086p-57,
     {0x1.b6c77f3e7bca2p-3, 0x1.2805335250db9p-2, 0x1.cfc077a4653cfp-3, 0x1.1a3768f15ab37p-2,
      0x1.36ebbdef26e00p-2, 0x1.83aba406820cap-2, 0x1.e0c5651d32f29p-2, 0x1.373bdec47efe3p-1,
      0x1.974a96176e50ap-1}},
    {0x1.786ba074fef93p-2,
     -0x1.73b1910f90a93p-56,
     0x1.1253af413d3b5p+0,
     0x1.5d2143ddf7dcdp-59,
     {0x1.c4d3ea6338818p-3, 0x1.2f711389ff8a4p-2, 0x1.e661eb1c69d77p-3, 0x1.294d070ff18d9p-2,
      0x1.4cf803fc0b3cfp-2, 0x1.a322664329898p-2, 0x1.076e975910b62p-1, 0x1.58f55ad316536p-1,
      0x1.c91d27ed44089p-1}},
    {0x1.8101d121bed2dp-2,
     0x1.1db04b2b75f1fp-58,
     0x1.1339af3aaa4e8p+0,
     0x1.9d37cd9797ed3p-55,
     {0x1.d33b8cc4e63e5p-3, 0x1.3739e2fe0aea9p-2, 0x1.fe3bab1f37947p-3, 0x1.3975de382fefbp-2,
      0x1.64d1a95c2c394p-2, 0x1.c5a217abbd278p-2, 0x1.20fe192f550b5p-1, 0x1.7ed5c9126b020p-1,
      0x1.00df63ade7a64p+0}},
    {0x1.899f4edc962d3p-2,
     0x1.3e919701b7c6dp-60,
     0x1.1426fac0654dbp+0,
     -0x1.094cdd1bdfbc0p-54,
     {0x1.e202df90fb4b1p-3, 0x1.3f64af08aaa6ap-2, 0x1.0bb20b9b6a221p-2, 0x1.4ac896e03961dp-2,
      0x1.7ea574d1b4122p-2, 0x1.eb800c9c5d2ecp-2, 0x1.3d60fa4e04a35p-1, 0x1.a96f67c4bf48ap-1,
      0x1.211bf811bfb6cp+0}},
    {0x1.924454c462cc4p-2,
     0x1.f2cb742770a5cp-56,
     0x1.151bc2d5eb868p+0,
     0x1.9b1542bbd420cp-54,
     {0x1.f12e9abc9c861p-3, 0x1.47f6e2294c4c6p-2, 0x1.18f9b4e9f6567p-2, 0x1.5d5e0fef63957p-2,
      0x1.9aa520a18c947p-2, 0x1.0a8e1f2691c8dp-1, 0x1.5cf20936430b0p-1, 0x1.d96acc58985bcp-1,
      0x1.45dea5da392d3p+0}},
    {0x1.9af11f89ba61cp-2,
     0x1.a884c2416dce8p-56,
     0x1.16183aeb573c3p+0,
     0x1.8baf670d1405bp-56,
     {0x1.0061dcc826883p-2, 0x1.50f64bcbdfb22p-2, 0x1.2701f37c70ae5p-2, 0x1.71519dce85895p-2,
      0x1.b907f9bc1bf4dp-2, 0x1.2171636b39548p-1, 0x1.8018d3ade3b92p-1, 0x1.07c552a96596fp+0,
      0x1.6fdbe2776b8b5p+0}},
    {0x1.a3a5ed82d9537p-2,
     0x1.a2f7c3ea46d69p-57,
     0x1.171c990040746p+0,
     -0x1.f473dc452cb2cp-55,
     {0x1.0863bfcabf1b7p-2, 0x1.5a6928d510eb8p-2, 0x1.35d90810095dcp-2, 0x1.86c1517110ad3p-2,
      0x1.da0b953f74155p-2, 0x1.3aa6cc076df58p-1, 0x1.a74ba36bbafd0p-1, 0x1.265816a8ddc7cp+0,
      0x1.9fe71bb3d11b9p+0}},
    {0x1.ac62fec0b2a92p-2,
     0x1.cb9f9a052f11fp-56,
     0x1.182915c92f066p+0,
     -0x1.96040f1fedc7dp-56,
     {0x1.109fbef7deb6ep-2, 0x1.64562d09aa292p-2, 0x1.458e6f03ee033p-2, 0x1.9dce487781efcp-2,
      0x1.fdf49fcf1ed2fp-2, 0x1.56733ba605254p-1, 0x1.d311d218ee5b6p-1, 0x1.48f0395474708p+0,
      0x1.d6f88978ccc8fp+0}},
    {0x1.b5289525368abp-2,
     0x1.74049ce3d99e1p-57,
     0x1.193decd7d6651p+0,
     0x1.2a4de2a90980dp-56,
     {0x1.1918cc962cd31p-2, 0x1.6ec48d6a30f4dp-2, 0x1.563300937888cp-2, 0x1.b69d07b907ce7p-2,
      0x1.1287e56b76b7bp-1, 0x1.7524a4f7f1f02p-1, 0x1.0203428903cfdp+0, 0x1.70254f64eb81fp+0,
      0x1.0b1a1834d5f28p+1}},
    {0x1.bdf6f47ae6904p-2,
     0x1.e7bfe76547424p-56,
     0x1.1a5b5cc659574p+0,
     -0x1.dab16f444e53ap-54,
     {0x1.21d207ca4ca5ep-2, 0x1.79bc0b9f13dedp-2, 0x1.67d914d3f69b1p-2, 0x1.d155e1b760053p-2,
      0x1.27d96e421efb7p-1, 0x1.97136076362edp-1, 0x1.1d6df25777019p+0, 0x1.9ca7b91a18f55p+0,
      0x1.2f792c79e7359p+1}},
    {0x1.c6ce628dd132cp-2,
     -0x1.a252213096b1dp-58,
     0x1.1b81a765da37ap+0,
     -0x1.4c90b7ad2ea26p-54,
     {0x1.2acec0080207cp-2, 0x1.8545029578832p-2, 0x1.7a94abf5bee52p-2, 0x1.ee256abe676e6p-2,
      0x1.3f1ef40cf747fp-1, 0x1.bca3ba10ab1f0p-1, 0x1.3c2f737a1daefp+0, 0x1.cf451ab7bb37bp+0,
      0x1.5964e75261f7ep+1}},
    {0x1.cfaf27460fe9fp-2,
     -0x1.8bf75f355f723p-57,
     0x1.1cb111f0a37bcp+0,
     -0x1.86634f69e42e2p-55,
     {0x1.341278d2eebedp-2, 0x1.91687471015e6p-2, 0x1.8e7b9b5b3dd4fp-2, 0x1.069e7e5d35ba5p-1,
      0x1.588e5aa2f5378p-1, 0x1.e647c0e02135ap-1, 0x1.5ebde54c356bdp+0, 0x1.0476db8c324ffp+1,
      0x1.89ce27faee3c7p+1}},
    {0x1.d8998cc3e6049p-2,
     0x1.885cf38c7579ep-56,
     0x1.1de9e5403c408p+0,
     0x1.a8e072e23bc8ap-54,
     {0x1.3da0edd75f233p-2, 0x1.9e3019fbce473p-2, 0x1.a3a5c02eb8827p-2, 0x1.1769a69394475p-1,
      0x1.74642f2a5a903p-1, 0x1.0a40b2785e4bfp+0, 0x1.85a1b2bad52aap+0, 0x1.255d6e8140884p+1,
      0x1.c1d2d837ab62bp+1}},
    {0x1.e18ddf7da106bp-2,
     -0x1.58029cecb4d7bp-58,
     0x1.1f2c6e07c5944p+0,
     -0x1.78cb398dbb5d3p-59,
     {0x1.477e1764a53b6p-2, 0x1.aba673c3a4c6dp-2, 0x1.ba2d38394ad5fp-2, 0x1.29928bf012631p-1,
      0x1.92e497493946bp-1, 0x1.23f278d2e44a7p+0, 0x1.b178b88f23e24p+0, 0x1.4afb51a4c2419p+1,
      0x1.016393e2b1795p+2}},
    {0x1.ea8c6e5f5e67fp-2,
     -0x1.6a70e7b5a472cp-56,
     0x1.2078fd1307479p+0,
     -0x1.ecc5308781324p-60,
     {0x1.51ae2f53ae20fp-2, 0x1.b9d6dd19b71efp-2, 0x1.d22ea1dbccc5bp-2, 0x1.3d3af10a789a7p-1,
      0x1.b45c65f382823p-1, 0x1.408dfb1618a8bp+0, 0x1.e2fa04d8d981bp+0, 0x1.76129f00e3eb1p+1,
      0x1.27206c01906adp+2}},
    {0x1.f3958aecddef4p-2,
     -0x1.fc135930a7786p-58,
     0x1.21cfe78a9e62ap+0,
     0x1.be6debdf33777p-55,
     {0x1.5c35b665d4687p-2, 0x1.c8cda1320fcb1p-2, 0x1.ebc9642da3280p-2, 0x1.52886c9a5ab93p-1,
      0x1.d9225c6a3ecbep-1, 0x1.607458864a77dp+0, 0x1.0d7d27ade5071p+1, 0x1.a788247809bdcp+1,
      0x1.53128bfc834bbp+2}},
    {0x1.fca989658baafp-2,
     -0x1.10e104cee0e3fp-57,
     0x1.2331873dcc1dep+0,
     -0x1.c82f08483f1c2p-54,
     {0x1.67197a297a074p-2, 0x1.d89812a8690c4p-2, 0x1.0390003784022p-1, 0x1.69a4e9287e745p-1,
      0x1.00cc4fa230477p+0, 0x1.84150c2ced4cfp+0, 0x1.2d38a9108d98cp+1, 0x1.e06a3cf415d08p+1,
      0x1.865cc93edb055p+2}},
    {0x1.02e46075785a1p-1,
     0x1.d1c9139aa7a36p-56,
     0x1.249e3af272a2fp+0,
     -0x1.90699e6080472p-56,
     {0x1.725e9b73b49e3p-2, 0x1.e944a5ba62b0ep-2, 0x1.122c37169efdap-1, 0x1.82bf37a2f1a3ap-1,
      0x1.17173471984fcp+0, 0x1.abf04eb435d2cp+0, 0x1.51401929e64efp+1, 0x1.10fc929389022p+2,
      0x1.c25cbdac05cabp+2}},
    {0x1.0779c5d4df4b8p-1,
     0x1.d8e763d34303bp-55,
     0x1.261666bbdd21dp+0,
     -0x1.88616d2ad4929p-55,
     {0x1.7e0a958059501p-2, 0x1.fae30d92dc61bp-2, 0x1.21ce41d86e43ep-1, 0x1.9e0bb7f64ddfdp-1,
      0x1.2fb102493e527p+0, 0x1.d899e8d67de28p+0, 0x1.7a3c9a6d2bcafp+1, 0x1.36d892c5f2fcfp+2,
      0x1.045be7ee59520p+3}},
    {0x1.0c152382d7366p-1,
     -0x1.ee6913347c2a6p-55,
     0x1.279a74590331cp+0,
     0x1.34863e0792bedp-54,
     {0x1.8a2345cc04426p-2, 0x1.06c22e8802d6ep-1, 0x1.328d364958a56p-1, 0x1.bbc51b62dcf93p-1,
      0x1.4ae18feda4c2cp+0, 0x1.055e46aa8225bp+1, 0x1.a8f48424a8f02p+1, 0x1.62ab812d94297p+2,
      0x1.2db5b187f835ep+3}},
}};
// truncation <= 2^-83.02 |y|, tail <= 2^-15.78 |y|

// ---- sin and cos.
//
// a = (j + 1024 n) pi/512 + r, |r| <= pi/1024. With the table angle t = j pi/512:
// sin a = sin t cos r + cos t sin r, cos a = cos t cos r - sin t sin r.

// Arguments below this take the Cody-Waite reduction, those above reduce_large.
inline constexpr double cody_waite_limit = 0x1p14;

// Given 0 <= a < 2^14. Returned: j = k mod 1024, where k is the integer nearest fl(a 512/pi)
// (with fma, nearest a fl(512/pi), within 2^14 2^-46 = 2^-32 of a 512/pi: the bounds below hold),
// and r = a - k pi/512 with |r| <= (1 + 2^-29) pi/1024 < 2^-8.34 and |r - exact| < 2^-113, where
// |r.lo| <= 2^-53 |r.hi| + 2^-72 (and |r.hi| >= 2^-40, or r normalized).
// Notes: |k - a 512/pi| <= 1/2 + 2^-30.5 and k < 2^21.4, so k step_1 (31 bits) is exact and a -
// k step_1 is exact, a multiple of 2^-61 (a >= 2^-9 for k >= 1, and k step_1 a multiple of 2^-38)
// below 2^-8 in magnitude; k step_rest_hi is exact as two_prod_short (k has 22 bits), and two_sum
// keeps its subtraction exact. The error: k |pi/512 - step_1 - step_rest_hi - step_rest_lo| <=
// 2^21.4 2^-149.79; the rounding of k step_rest_lo (< 2^-73.6) and of its sum with the low part
// of the product (< 2^-73), <= 2^-125 each; the rounding of r.lo (|r.lo| < 2^-61 + 2^-72),
// <= 2^-114; total < 2^-113 (the figures are checked by the tests).
template <bool fma>
[[gnu::always_inline]] inline int reduce_small(double a, dd& r) {
    constexpr double shifter = 0x1.8p52;
    double t = 0.0;
    if constexpr (fma) {
        t = __builtin_fma(a, inv_step, shifter);
    } else {
        t = a * inv_step + shifter;
    }
    const int j = static_cast<int>(std::bit_cast<std::uint64_t>(t) & 1023u);
    const double k = t - shifter;
    double x = 0.0;
    if constexpr (fma) {
        x = __builtin_fma(-k, step_1, a); // a - k step_1, exact either way
    } else {
        x = a - k * step_1;
    }
    const dd q = two_prod_short<fma>(step_rest_hi, k);
    const double ql = k * step_rest_lo;
    const dd r2 = two_sum(x, -q.hi);
    const double lo = r2.lo - (q.lo + ql);
    r = abs(r2.hi) < 0x1p-40 ? two_sum(r2.hi, lo) : dd{r2.hi, lo};
    return j;
}

// sin_cos_table as rows of four doubles (s_hi, s_lo, c_hi, c_lo), so that the quadrant picks
// its pair by an index rather than a branch.
constexpr std::array<std::array<double, 4>, 256> rows_of(const std::array<sin_cos_dd, 256>& t) {
    std::array<std::array<double, 4>, 256> out = {};
    for (std::size_t i = 0; i < 256; ++i) {
        out[i] = {t[i].s_hi, t[i].s_lo, t[i].c_hi, t[i].c_lo};
    }
    return out;
}

inline constexpr std::array<std::array<double, 4>, 256> sin_cos_rows = rows_of(sin_cos_table);

// Given j. Returned: s = sin(j pi/512), c = cos(j pi/512) as double-doubles, from the table of
// the first quarter turn (relative error <= 2^-107.37 each); no branch on the quadrant.
inline void table_angle(int j, dd& s, dd& c) {
    const std::array<double, 4>& e = sin_cos_rows[static_cast<unsigned>(j) & 255u];
    const unsigned q = (static_cast<unsigned>(j) >> 8) & 3u;
    const std::size_t swap = static_cast<std::size_t>(q & 1u) * 2u;
    const double sign_s =
        std::bit_cast<double>(0x3ff0000000000000u | (std::uint64_t{q >> 1} << 63));
    const double sign_c =
        std::bit_cast<double>(0x3ff0000000000000u | (std::uint64_t{((q + 1u) >> 1) & 1u} << 63));
    s = {e[swap] * sign_s, e[swap + 1] * sign_s};
    c = {e[2 - swap] * sign_c, e[3 - swap] * sign_c};
}

// The reduced argument and its two polynomials, shared by the sine and cosine of one angle.
struct reduced {
    dd r;
    double cr; // cos r - 1
    double sr; // sin r - r
    double r2; // fl(r.hi^2)
};

// Given r with |r.hi| <= R = 2^-8.34, |r.lo| <= 2^-53 |r.hi| + 2^-72. Returned: cr and sr, Taylor
// polynomials in r.hi, with |cr - (cos r - 1)| <= 2^-68.2 and |sr - (sin r - r)| <= 2^-69.2 |r|.
// Bounds: cr = -r^2/2 + r^4 (1/24 - r^2/720) (Estrin's scheme, for a short chain): truncation
// r^8/8! <= 2^-82; rounding (r^2 in the first term, the final sum; the second term, <= R^2/12
// |cr|, with its own few roundings) <= 2.1 2^-53 |cr| <= 3.5 2^-53 R^2/2 = 2^-68.9; dropping r.lo
// changes cos r by <= R |r.lo| <= 2^-69.7 + 2^-80.3. sr = -r^3/6 + r^5 (1/120 - r^2/5040):
// truncation R^8/9! |r| <= 2^-85 |r|; rounding (r^2, r^3, -1/6, the product and the sum, of about
// |sr|, the second term's <= R^2/20 |sr|) <= 5 2^-53 R^2/6 |r| = 2^-69.9 |r|; r.lo: (r^2/2)
// |r.lo| <= (2^-70.7 + 2^-81.3) |r|.
template <bool fma>
[[gnu::always_inline]] inline reduced polynomials(const dd& r) {
    const double r2 = r.hi * r.hi;
    const double r3 = r.hi * r2;
    const double r4 = r2 * r2;
    const double r5 = r3 * r2;
    const double cr =
        mul_add<fma>(r4, mul_add<fma>(r2, -0x1.6c16c16c16c17p-10, 0x1.5555555555555p-5), -0.5 * r2);
    const double sr =
        mul_add<fma>(r5, mul_add<fma>(r2, -0x1.a01a01a01a01ap-13, 0x1.1111111111111p-7),
                     r3 * -0x1.5555555555555p-3);
    return {r, cr, sr, r2};
}

// The sine (a = sin t, b = cos t) or cosine (a = cos t, b = -sin t) of t + r.
// Given a, b as double-doubles from table_angle, and p = polynomials(r). Returned: y = a cos r +
// b sin r as hi + lo, lo = tail + small unnormalized (|lo| <= 2^-16.6 |hi|), and its error bound
// err = r2 (5.25 2^-53 |a.hi| + 2.5 2^-53 |b.hi r.hi|) + 2^-78 |hi| + 2^-109, which follows the
// size of r (r2 = fl(r.hi^2) >= (1 - 2^-53) rho, rho = r.hi^2).
// Bound: with d the distance from t to the nearest multiple of pi, either a = 0 and |y| >=
// |b r| (1 - R^2/6), or d >= pi/512 > 2|r| and |y| >= sin(d - |r|) >= |a| / 2.01; in both cases
// |a| <= 2.01 |y| and |b r| <= 1.01 |y|. The terms:
// - a cr: cr's rounding 1.05 2^-53 rho (the sum and r^2 in -r^2/2, |cr| <= rho/2; the second
//   term's own errors and the truncation are below 2^-65 rho), r.lo dropped |r.hi| |r.lo| <=
//   2^-53 rho + 2^-80.3, the product's rounding and a.lo cr dropped, 2^-53 rho/2 each: 3.05 2^-53
//   rho |a| + 2^-80.3 |a|;
// - b sr: sr's rounding 5 2^-53 |r| rho/6, r.lo (rho/2) |r.lo| <= 2^-53 |r| rho/2 + 2^-73 rho,
//   the product's rounding and b.lo sr dropped, 2^-53 |r| rho/6 each: 1.67 2^-53 rho |b r| + 2^-73
//   rho |b|;
// - the two sums of the tail (|tail| <= rho (|a|/2 + |b r|/6)), and decide's slack 2^-52 |lo| for
//   the unnormalized lo: 2^-53 rho (2 |a| + 0.67 |b r|), and 2^-102 |y| for the small terms in lo;
// - the table, 2^-107.37 (|a| + |b r|) <= 2^-105.7 |y|; the reduction, <= 2^-110 (|dy/dr| <= 1);
// - the small terms (b.hi r.lo, b.lo r.hi, a.lo and the errors of the exact two_prod and
//   fast_two_sum, each <= 2^-52 |y| + 2^-72, b.lo r.lo dropped): <= 2^-100 |y| + 2^-123; the
//   fast_two_sum holds as |a.hi| >= sin(pi/512) > pi/1024 >= |b.hi r.hi| unless a = 0.
// Total: 2^-53 rho (5.05 |a| + 2.34 |b r|); 2^-80.3 |a| <= 2^-79.3 |y|, 2^-73 rho |b| <= 2^-81.3
// |y| (a = 0: |b| rho <= |r| |b r|; else |y| >= 2^-8.4), with the rest below 2^-78.9 |y|; and
// 2^-110 + 2^-123. With the factor 1 + 2^-20, |y| <= (1 + 2^-16.6) |hi| and the roundings of
// err itself, within the figures above (the tests check the bound).
template <bool fma>
[[gnu::always_inline]] inline approx angle_sum(const dd& a, const dd& b, const reduced& p) {
    const dd br = two_prod<fma>(b.hi, p.r.hi);
    const dd s = fast_two_sum(a.hi, br.hi);
    const double bl = b.hi * p.r.lo;
    const double lb = b.lo * p.r.hi;
    const double small = (s.lo + br.lo) + (a.lo + (bl + lb));
    const double ac = a.hi * p.cr;
    const double bs = b.hi * p.sr;
    const double tail = ac + bs;
    const double err =
        p.r2 * (0x1.5p-51 * abs(a.hi) + 0x1.4p-52 * abs(br.hi)) + (0x1p-78 * abs(s.hi) + 0x1p-109);
    return {s.hi, tail + small, err};
}

// Given 2^-27 <= a finite (radians). Returned: j and p = polynomials(r) of the reduction of a.
template <bool fma>
[[gnu::always_inline]] inline int reduce(double a, reduced& p) {
    dd r = {0.0, 0.0};
    const int j = a < cody_waite_limit ? reduce_small<fma>(a, r) : reduce_large(a, r);
    p = polynomials<fma>(r);
    return j;
}

// Given 2^-27 <= a finite. Returned: sin a as hi + lo with its bound.
template <bool fma>
[[gnu::always_inline]] inline approx sin_approx(double a) {
    reduced p = {};
    const int j = reduce<fma>(a, p);
    dd s = {};
    dd c = {};
    table_angle(j, s, c);
    return angle_sum<fma>(s, c, p);
}

// Given 2^-27 <= a finite. Returned: cos a as hi + lo with its bound.
template <bool fma>
[[gnu::always_inline]] inline approx cos_approx(double a) {
    reduced p = {};
    const int j = reduce<fma>(a, p);
    dd s = {};
    dd c = {};
    table_angle(j, s, c);
    return angle_sum<fma>(c, {-s.hi, -s.lo}, p);
}

inline double nan_of(double x) {
    const double d = x - x;
    return d / d;
}

} // namespace detail

// For |a| < 2^-26, |sin a - a| <= |a|^3/6 < 2^-54.58 |a|, less than half the gap below |a|
// (at least 2^-54 |a|): the result is a.
namespace detail {
template <bool fma>
[[gnu::always_inline]] inline double sin_of(double a) {
    const double x = detail::abs(a);
    if (!(x >= 0x1p-26)) {
        return a; // also a zero or a NaN
    }
    if (!(x <= 0x1.fffffffffffffp1023)) {
        return detail::nan_of(a);
    }
    double out = 0.0;
    if (!detail::decide(detail::sin_approx<fma>(x), out)) {
        out = detail::sin_accurate(x);
    }
    return a < 0.0 ? -out : out;
}

} // namespace detail

// For |a| < 2^-27, 1 > cos a >= 1 - a^2/2 > 1 - 2^-55, nearer 1 than the midpoint 1 - 2^-54.
namespace detail {
template <bool fma>
[[gnu::always_inline]] inline double cos_of(double a) {
    const double x = detail::abs(a);
    if (!(x >= 0x1p-27)) {
        return x == x ? 1.0 : a;
    }
    if (!(x <= 0x1.fffffffffffffp1023)) {
        return detail::nan_of(a);
    }
    double out = 0.0;
    if (!detail::decide(detail::cos_approx<fma>(x), out)) {
        out = detail::cos_accurate(x);
    }
    return out;
}

} // namespace detail

namespace detail {
template <bool fma>
[[gnu::always_inline]] inline void sincos_of(double a, double& s, double& c) {
    const double x = detail::abs(a);
    if (!(x >= 0x1p-26) || !(x <= 0x1.fffffffffffffp1023)) {
        s = sin_of<fma>(a);
        c = cos_of<fma>(a);
        return;
    }
    detail::reduced p = {};
    const int j = detail::reduce<fma>(x, p);
    detail::dd ts = {};
    detail::dd tc = {};
    detail::table_angle(j, ts, tc);
    if (!detail::decide(detail::angle_sum<fma>(ts, tc, p), s)) {
        s = detail::sin_accurate(x);
    }
    s = s * detail::copysign(1.0, a); // the sign of a, exactly
    if (!detail::decide(detail::angle_sum<fma>(tc, {-ts.hi, -ts.lo}, p), c)) {
        c = detail::cos_accurate(x);
    }
}

} // namespace detail

// ---- atan, the kernel of atan2.

namespace detail {

// The relative bound of atan_kernel is atan_eps_u fl(u.hi^2) + atan_eps_c, see there.
inline constexpr double atan_eps_u = 0x1.7p-52;
inline constexpr double atan_eps_c = 0x1p-81;

// Given doubles n and d with 0 <= n <= d, n = 0 or n >= 2^-960, d in [2^-900, 2^900], inv =
// fl(1/d), a double-double constant k (within 2^-107 |k|, or zero) and m = +1 or -1, with k = 0
// or k >= 2 atan(n/d). Returned: y' = k + m atan(n/d) as hi + lo, lo unnormalized (|lo| <= 2^-16
// |hi|), with err = (atan_eps_u fl(u.hi^2) + atan_eps_c) |hi|, which follows the size of u.
// Method: c = i/128 nearest q = fl(n inv) (|q - n/d| <= 2^-52), atan(n/d) = atan c + atan u,
// u = (n - c d) / (d + c n), |u| <= U = 2^-8 (1 + 2^-40); atan u = u - u^3/3 + ... + u^9/9 - ...
// evaluated at u.hi, with u.lo (1 - u.hi^2) for the rest (dropping u.lo^2 and u.lo u^4 terms,
// <= 2^-83 |u|). k + m atan(c).hi is an exact two_sum and that plus m u.hi an exact
// fast_two_sum (|k + m atan c| >= atan(1/128) > U unless it is 0), all the rest goes to lo; d0 +
// c n is a fast_two_sum too (c n <= n <= d0).
// Bound: |u| <= 1.01 |y| for y = atan(n/d) (y = atan u for c = 0; otherwise y >= atan(1/128) -
// U), and |y| <= |y'| (k = 0, or |k +- y| >= k/2 >= |y|).
// - c d and c n (c has 8 bits) are exact, n - c d is exact (Sterbenz, n/d within c/2 of c), the
//   rest of n and d round by <= 2^-104 |n| and 2^-104 |d|; the quotient u.hi = fl(n.hi inv) with
//   the exact remainder n - u.hi d (two_prod, and n.hi - u.hi d.hi exact) times inv gives u
//   within 2^-102 |u|;
// - the tail u^3 (-1/3 + u^2/5 - u^4/7 + u^6/9), as u.hi u^2 (-1/3 + u^2 ((1/5 - u^2/7) + u^4/9)):
//   truncation U^10/11 |u| = 2^-83.5 |u|; five roundings of about |u|^3/3 (u^2, u^3, -1/3, the
//   sum near it, the product; the inner terms' weigh U^2 less): 5 2^-53 u^2/3 |u|;
// - the sum of the tail with the small terms: 2^-53 u^2/3 |u|; decide's slack for the
//   unnormalized lo, 2^-52 |lo| <= 2 2^-53 u^2/3 |u| + 2^-102 |y'|;
// - the table entry, 2^-107.27 |atan c|, k's 2^-107 |k| <= 2^-106 |y'|, and the small terms'
//   roundings, <= 2^-102 |y'|.
// Total: 8/3 2^-53 u^2 1.01 |y'| + (2^-83.5 + 2^-83) 1.01 |y'| + 2^-100 |y'| <= (2.69 2^-53 u^2 +
// 2^-82.1) |y'|; with the factor 1 + 2^-20, |y'| <= (1 + 2^-15) |hi|, u^2 <= (1 + 2^-51)
// fl(u.hi^2) and the roundings of err itself, within (0x1.7p-52 (2.875 2^-53) fl(u.hi^2) + 2^-81)
// |hi| (the tests check the bound).
template <bool fma>
[[gnu::always_inline]] inline approx atan_kernel(double n0, double d0, double inv0, const dd& k,
                                                 double m) {
    constexpr double shifter = 0x1.8p52;
    const double q = n0 * inv0;
    const double qi = q * 128.0 + shifter;
    const auto i = static_cast<unsigned>(std::bit_cast<std::uint64_t>(qi) & 255u);
    const double c = (qi - shifter) * 0x1p-7;
    const dd cd = two_prod_short<fma>(d0, c);
    const dd cn = two_prod_short<fma>(n0, c);
    const dd n = two_sum(n0 - cd.hi, -cd.lo);
    const dd d1 = fast_two_sum(d0, cn.hi);
    const dd d = fast_two_sum(d1.hi, d1.lo + cn.lo);
    const double inv = 1.0 / d.hi;
    const double u_hi = n.hi * inv;
    const dd ud = two_prod<fma>(u_hi, d.hi);
    const double udl = u_hi * d.lo;
    const double u_lo = ((((n.hi - ud.hi) - ud.lo) + n.lo) - udl) * inv;
    const double u2 = u_hi * u_hi;
    const double u3 = u_hi * u2;
    const double u4 = u2 * u2;
    const double inner = mul_add<fma>(
        u4, 0x1.c71c71c71c71cp-4, mul_add<fma>(u2, -0x1.2492492492492p-3, 0x1.999999999999ap-3));
    // m tail, m taken into u^3 ahead (exact, m = +-1).
    const double tail = (m * u3) * mul_add<fma>(u2, inner, -0x1.5555555555555p-2);
    const double ulo = u_lo - u2 * u_lo;
    const dd& base = atan_table[i];
    const dd s0 = two_sum(k.hi, m * base.hi);
    const dd s = fast_two_sum(s0.hi, m * u_hi);
    const double small = m * (base.lo + ulo) + (s.lo + (s0.lo + k.lo));
    const double eps = atan_eps_u * u2 + atan_eps_c;
    return {s.hi, tail + small, eps * abs(s.hi)};
}

// The coefficients of asin_table for the argument w = 128 h: a_k scaled by 2^-7k, exactly (powers
// of two, no result near the underflow), so that every product and sum below is that of the
// expansion in h scaled by a power of two, with the same roundings.
constexpr std::array<asin_entry, 65> scaled_for_w(const std::array<asin_entry, 65>& t) {
    std::array<asin_entry, 65> out = t;
    for (asin_entry& e : out) {
        e.a1_hi = e.a1_hi * 0x1p-7;
        e.a1_lo = e.a1_lo * 0x1p-7;
        double f = 0x1p-14;
        for (double& a : e.a) {
            a = a * f;
            f = f * 0x1p-7;
        }
    }
    return out;
}

inline constexpr std::array<asin_entry, 65> asin_table_w = scaled_for_w(asin_table);

// The relative bound of asin_kernel for R = |m asin z| / |y| = 1 is asin_eps_w w^2 +
// asin_eps_c, see there.
inline constexpr double asin_eps_w = 0x1.bp-64;
inline constexpr double asin_eps_c = 0x1p-81;

// Given z = z_hi + z_lo with 0 <= z_hi <= 1/2 and |z_lo| <= 2^-52 z_hi, a double-double constant
// k (within 2^-107 |k|, or zero), m in {-2, -1, 1, 2} and R in {1/2, 1, 2}, R >= |m asin z| /
// |k + m asin z|. Returned: y = k + m asin z as hi + lo, lo unnormalized (|lo| <= 2^-13 |hi|),
// with err = R (asin_eps_w fl(w^2) + asin_eps_c) |hi|, which follows the size of w.
// Method: c = j/128 nearest z_hi, w = 128 z_hi - 128 c = 128 h (exact: Sterbenz for j >= 1),
// |h| <= H = 1/256; asin z = a0 + a1 h + h^2 (a2 + a3 h + ... + a10 h^8) + z_lo asin'(z_hi), the
// Taylor coefficients of asin at c (asin_table, used as asin_table_w in w), the tail by Estrin's
// scheme, asin'(z_hi) as a1 + 2 a2 h. k + m a0.hi is an exact two_sum and that plus m fl(a1.hi h)
// an exact fast_two_sum (|k + m a0| >= |m| asin(1/128) > |m| 1.155 H unless it is 0, the callers'
// k being 0 or at least pi/2 - pi/3), all the rest goes to lo.
// Bound: with T = sum_{k >= 2} |a_k| H^k (the size of the tail, <= 2^-15.78 asin z over the
// table), the error of asin z:
// - truncation after a10: <= 2^-83.02 asin z; a2 .. a10 rounded to doubles: <= 2^-53 T;
// - the tail's roundings (h^2, h^4, the pairs, three sums and the product; each relative error
//   multiplied by the share of the tail it touches): <= 4 2^-53 T;
// - the sum of the tail with the small terms: <= 2^-53 T;
// - z_lo: the derivative's next term 3 a3 h^2 |z_lo| <= 3 0.513 H^2 2^-52 z <= 2^-67.4 asin z (a3
//   <= 0.513 for c <= 1/2, and z <= asin z);
// - a0, a1 (double-doubles), the exact two_prod and two_sum and the small terms: <= 2^-103 asin
//   z.
// k and the sums of the small terms with k's add <= 2^-107 |k| + 2^-103 |y| <= 2^-102 |y| (|k| <=
// 3 |y| for the callers'). decide's slack: 2^-52 |lo| <= 2^-52 (|m| T + 2^-50 |y|).
// The terms in T and the z_lo term scale with h^2: T(h) = h^2 sum |a_k| |h|^(k-2) <= (h/H)^2
// T(H) = 4 w^2 T(H), and 3 a3 h^2 |z_lo| likewise. Total: |m| asin z (4 w^2 ((6 + 2) 2^-53
// 2^-15.78 + 2^-67.4) + 2^-83.02 + 2^-103) + 2^-101 |y| = R (8.64e-20 w^2 + 2^-82.9) |y| + 2^-101
// |y|, with |m| asin z <= R |y|. With the factor 1 + 2^-20, |y| <= (1 + 2^-13) |hi|, w^2 <= (1 +
// 2^-52) fl(w^2), R >= 1/2 and the roundings of err itself: within R (0x1.bp-64 (9.15e-20)
// fl(w^2) + 2^-81) |hi| (the tail and truncation figures from exact_math_tables.py; the tests
// check the bound).
template <bool fma>
[[gnu::always_inline]] inline approx asin_kernel(double z_hi, double z_lo, const dd& k, double m,
                                                 double ratio) {
    constexpr double shifter = 0x1.8p52;
    const double t = z_hi * 128.0;
    double zi = 0.0;
    if constexpr (fma) {
        zi = __builtin_fma(z_hi, 128.0, shifter); // t + shifter, t being exact
    } else {
        zi = t + shifter;
    }
    const auto j = static_cast<unsigned>(std::bit_cast<std::uint64_t>(zi) & 127u);
    const double w = t - (zi - shifter);
    const asin_entry& e = asin_table_w[j];
    const double w2 = w * w;
    const double w4 = w2 * w2;
    const double p23 = mul_add<fma>(e.a[1], w, e.a[0]);
    const double p45 = mul_add<fma>(e.a[3], w, e.a[2]);
    const double p67 = mul_add<fma>(e.a[5], w, e.a[4]);
    const double p89 = mul_add<fma>(e.a[7], w, e.a[6]);
    const double r = mul_add<fma>(w2, mul_add<fma>(w2, e.a[8], p89), p67);
    const double q = mul_add<fma>(w2, p45, p23);
    // m tail, m taken into w^2 ahead (exact, m a power of two).
    const double tail = (m * w2) * mul_add<fma>(w4, r, q);
    const dd p = two_prod<fma>(e.a1_hi, w);
    const dd s0 = two_sum(k.hi, m * e.a0_hi);
    const dd s = fast_two_sum(s0.hi, m * p.hi);
    const double a1l = e.a1_lo * w;
    // The small terms, those from the table and w first, then m z_lo asin'(z_hi) (zl exact, m a
    // power of two), which waits for the longest.
    const double zl = (m * 128.0) * z_lo;
    const double dz = mul_add<fma>((2.0 * zl) * e.a[0], w, zl * e.a1_hi);
    const double small = (m * ((e.a0_lo + a1l) + p.lo) + (s0.lo + k.lo)) + dz;
    const double eps = (ratio * asin_eps_w) * w2 + ratio * asin_eps_c; // R = ratio
    return {s.hi, tail + (s.lo + small), eps * abs(s.hi)};
}

// The arguments of acos_upper_kernel: x up to 1 - acos_upper_least, where the square-root path
// takes over.
inline constexpr double acos_upper_least = 0x1p-8;
static_assert(acos_upper_least == 0x1p-8 && acos_upper_least_exponent == -8 &&
              acos_upper_part_bits == 6);

// The relative bound of acos_upper_kernel for R = 1 is acos_upper_eps_w w^2 + acos_upper_eps_c,
// see there.
inline constexpr double acos_upper_eps_w = 0x1.5p-67;
inline constexpr double acos_upper_eps_c = 0x1p-76;

// Given 1/2 < x <= 1 - 2^-8, a double-double constant k (within 2^-107 |k|, or zero), m = +1 or
// -1 and R in {1/2, 1, 2}, R >= |acos x| / |k + m acos x|, with k = 0 or |k + m acos x| >= pi/6.
// Returned: y' = k + m acos x as hi + lo, lo unnormalized (|lo| <= 2^-13 |hi|), with err =
// R (acos_upper_eps_w fl(w^2) + acos_upper_eps_c) |hi|, which follows the size of w.
// Method: y = 1 - x is exact (Sterbenz), in an octave [2^e, 2^(e+1)), -8 <= e <= -2, of 64
// equal parts; j, the part, is the bits of y above its lowest 46 less those of 2^-8, and y_c
// its midpoint: those bits and a one below them. h = y_c - y is exact (both in the octave), and
// h = x - c for c = 1 - y_c, the point of entry j of acos_upper_table: acos x = a0 + a1 h +
// h^2 (a2 + a3 h + ... + a9 h^7), the Taylor series at c, by Estrin's scheme for the tail,
// |h| <= H = 2^(e-7) and w = h / H (exact, H a power of two) in [-1, 1]. k + m a0.hi is an exact
// two_sum and that plus m fl(a1.hi h) an exact fast_two_sum (|a1 h| <= H / sqrt(y_c (2 - y_c))
// <= 2^(e/2 - 7) <= 2^-7.5, while |k + m a0| >= acos(1 - 2^-8) > 0.088 for k = 0 and >= pi/6
// otherwise); all the rest goes to lo.
// Bound: with T(h) = sum_{k >= 2} |a_k| |h|^k, the size of the tail, T(h) <= w^2 T(H) and
// T(H) <= 2^-17.01 acos x, and the truncation after a9 <= 2^-76.85 acos x (both over the table,
// acos_upper_tables.py, relative to the least acos on each part), the error of acos x:
// - a2 .. a9 rounded to doubles: <= 2^-53 T(h);
// - the tail's roundings: h^2, the pair a2 + a3 h (one rounding with fma, two without), the
//   first combination, the last and the product by m h^2 each touch all of it, <= 6 2^-53
//   T(h); those that touch only the terms from a3 h^3 on (|a3 h| <= 2^-5.4 |a2| over the
//   table, and beyond), <= 8 2^-53 2^-5.4 T(h) <= 0.2 2^-53 T(h);
// - the sum of the tail with the small terms: <= 2^-53 T(h) + 2^-53 |s.lo + small|; decide's
//   slack for the unnormalized lo, 2^-52 |lo| <= 2 2^-53 T(h) + 2^-102 |y'|;
// - a0, a1 (within 2^-107 relatively), a1.lo h rounded, the exact two_prod and two_sum and the
//   sums of the small terms: <= 2^-103 acos x; k's 2^-107 |k| and the sums with it, <= 2^-102
//   |y'|.
// Total: 10.2 2^-53 2^-17.01 w^2 acos x + 2^-76.85 acos x + 2^-100 |y'| <= R (2^-66.68 w^2 +
// 2^-76.85 + 2^-99) |y'|, with acos x <= R |y'| and R >= 1/2. With the factor 1 + 2^-20, |y'| <=
// (1 + 2^-13) |hi| and the roundings of err itself: within R (0x1.5p-67 (2^-66.61) fl(w^2) +
// 2^-76) |hi| (the tests check the bound against MPFR).
template <bool fma>
[[gnu::always_inline]] inline approx acos_upper_kernel(double x, const dd& k, double m,
                                                       double ratio) {
    constexpr std::uint64_t low_bits = (std::uint64_t{1} << 46) - 1;
    const double y = 1.0 - x;
    const auto bits = std::bit_cast<std::uint64_t>(y);
    const std::size_t j = (bits >> 46) - (std::bit_cast<std::uint64_t>(acos_upper_least) >> 46);
    const double yc = std::bit_cast<double>((bits & ~low_bits) | (std::uint64_t{1} << 45));
    const double h = yc - y;
    // 1 / H = 2^(7 - e), of biased exponent 7 - e + 1023 = 2053 - (e + 1023).
    const double inv_h = std::bit_cast<double>((std::uint64_t{2053} - (bits >> 52)) << 52);
    const double w = h * inv_h;
    const acos_upper_entry& e = acos_upper_table[j];
    const double h2 = h * h;
    const double h4 = h2 * h2;
    const double p23 = mul_add<fma>(e.a[1], h, e.a[0]);
    const double p45 = mul_add<fma>(e.a[3], h, e.a[2]);
    const double p67 = mul_add<fma>(e.a[5], h, e.a[4]);
    const double p89 = mul_add<fma>(e.a[7], h, e.a[6]);
    const double q = mul_add<fma>(h2, p45, p23);
    const double r = mul_add<fma>(h2, p89, p67);
    // m tail, m taken into h^2 ahead (exact, m = +-1).
    const double tail = (m * h2) * mul_add<fma>(h4, r, q);
    const dd p = two_prod<fma>(e.a1_hi, h);
    const dd s0 = two_sum(k.hi, m * e.a0_hi);
    const dd s = fast_two_sum(s0.hi, m * p.hi);
    const double small = m * ((e.a0_lo + e.a1_lo * h) + p.lo) + (s0.lo + k.lo);
    const double eps = (ratio * acos_upper_eps_w) * (w * w) + ratio * acos_upper_eps_c;
    return {s.hi, tail + (s.lo + small), eps * abs(s.hi)};
}

// Given 1/2 < x < 1. Returned: z = sqrt((1 - x)/2) as a double-double (1 - x exact by Sterbenz,
// halving exact; one Newton correction of the rounded root, within 2^-103 z), so that asin x =
// pi/2 - 2 asin z and acos x = 2 asin z.
// Notes: the correction (v - s^2) / (2 s) as (v - s^2) (s (0.5 / v)), the reciprocal alongside
// the root: |z.lo| <= 2^-53 z, its six relative errors of 2^-53 (v - s^2 rounded, the reciprocal,
// two products, s^2 / v - 1 twice) 2^-103.4 z, the Newton step's own z.lo^2 / (2 z) <= 2^-107 z.
template <bool fma>
[[gnu::always_inline]] inline dd half_cofactor(double x) {
    const double v = (1.0 - x) * 0.5;
    const double s = __builtin_sqrt(v);
    const double inv = 0.5 / v;
    const dd ss = two_prod<fma>(s, s);
    return {s, ((v - ss.hi) - ss.lo) * (s * inv)};
}

// Given 2^-26 <= x < 1. Returned: asin x as hi + lo with its bound: asin_kernel(x) up to 1/2;
// beyond, pi/2 - 2 asin z, where 2 asin z <= pi/3 <= 2 (pi/2 - 2 asin z): R = 2.
template <bool fma>
[[gnu::always_inline]] inline approx asin_approx(double x) {
    if (x <= 0.5) {
        return asin_kernel<fma>(x, 0.0, {0.0, 0.0}, 1.0, 1.0);
    }
    if (x <= 1.0 - acos_upper_least) {
        return acos_upper_kernel<fma>(x, pi_2_dd, -1.0, 2.0);
    }
    const dd z = half_cofactor<fma>(x);
    return asin_kernel<fma>(z.hi, z.lo, pi_2_dd, -2.0, 2.0);
}

// Given 0 < |x| < 1. Returned: acos x as hi + lo with its bound: pi/2 -+ asin|x| up to 1/2 (asin
// <= pi/6 <= (pi/2 - pi/6) / 2: R = 1/2), beyond 2 asin z (x > 0, R = 1) or pi - 2 asin z (x <
// 0, 2 asin z <= pi/3 <= (pi - pi/3) / 2: R = 1/2).
template <bool fma>
[[gnu::always_inline]] inline approx acos_approx(double x) {
    // The sign's choices by an index, not a branch.
    constexpr std::array<double, 2> m_near = {-1.0, 1.0};
    constexpr std::array<dd, 2> k_far = {dd{0.0, 0.0}, pi_dd};
    constexpr std::array<double, 2> m_far = {2.0, -2.0};
    constexpr std::array<double, 2> ratio_far = {1.0, 0.5};
    const double ax = abs(x);
    const std::size_t neg = std::bit_cast<std::uint64_t>(x) >> 63;
    if (ax <= 0.5) {
        return asin_kernel<fma>(ax, 0.0, pi_2_dd, m_near[neg], 0.5);
    }
    if (ax <= 1.0 - acos_upper_least) {
        constexpr std::array<double, 2> m_upper = {1.0, -1.0};
        return acos_upper_kernel<fma>(ax, k_far[neg], m_upper[neg], ratio_far[neg]);
    }
    const dd z = half_cofactor<fma>(ax);
    return asin_kernel<fma>(z.hi, z.lo, k_far[neg], m_far[neg], ratio_far[neg]);
}

} // namespace detail

// For |x| < 2^-26, 0 <= asin|x| - |x| <= |x|^3/6 (1 + x^2) < 2^-54.5 |x|, less than half the gap
// above |x|: the result is x.
namespace detail {
template <bool fma>
[[gnu::always_inline]] inline double asin_of(double x) {
    const double ax = detail::abs(x);
    if (!(ax >= 0x1p-26)) {
        return x; // also a zero or a NaN
    }
    if (!(ax < 1.0)) {
        return ax == 1.0 ? detail::copysign(detail::pi_2_rn, x) : detail::nan_of(x);
    }
    double out = 0.0;
    if (!detail::decide(detail::asin_approx<fma>(ax), out)) {
        out = detail::asin_accurate(ax);
    }
    return detail::copysign(out, x);
}

} // namespace detail

namespace detail {
template <bool fma>
[[gnu::always_inline]] inline double acos_of(double x) {
    const double ax = detail::abs(x);
    if (!(ax < 1.0)) {
        if (x == 1.0) {
            return 0.0;
        }
        return x == -1.0 ? detail::pi_rn : detail::nan_of(x);
    }
    if (ax == 0.0) {
        return detail::pi_2_rn;
    }
    double out = 0.0;
    if (!detail::decide(detail::acos_approx<fma>(x), out)) {
        out = detail::acos_accurate(x);
    }
    return out;
}

} // namespace detail

// ---- asin and acos with the sine and cosine of their result.
//
// With A the exact arcsine or arccosine of x and a = RN(A) the result, a = A + d, where d is a's
// rounding: sin a = sin A cos d + cos A sin d, cos a = cos A cos d - sin A sin d, with sin A = x
// and cos A = sqrt(1 - x^2) for the arcsine, cos A = x and sin A = sqrt(1 - x^2) for the
// arccosine. The fast evaluation's hi + lo gives d = (a - (hi + lo)) + ((hi + lo) - A): the first
// part exactly, as the error of fast_two_sum(hi, lo), whose sum is a when decide is; the second
// within its err. So the sine and cosine of a take a few operations after a, instead of a reduction
// and two polynomials, and a caller that needs both gets them sooner.

namespace detail {

// Given 0 <= x < 1. Returned: sqrt(1 - x^2) as h + l, within 2^-102 of it relatively, |l| <=
// 2^-51.9 h.
// Bound: x^2 = p.hi + p.lo exactly (for x^2 < 2^-969, p.lo may be off by less than 2^-1000, far
// below the bound). u = 1 - x^2 = u.hi + u.lo within 2^-105.4 u: 1 - p.hi is exact as
// fast_two_sum; for p.hi >= 1/2 its error term is 0 and adding -p.lo is exact, below 1/2 the sum
// of the two error terms (<= 2^-54 and 2^-55) rounds by <= 2^-106.4; u.hi >= 2^-52 >= |p.lo|
// (x <= 1 - 2^-53), so the last fast_two_sum holds. h = RN(sqrt(u.hi)) = sqrt(u.hi) (1 + e),
// |e| <= 2^-53, and h^2 = hh.hi + hh.lo exactly (h >= 2^-26); u.hi - hh.hi is exact (Sterbenz),
// the residual u - h^2 (<= 2^-51.3 u.hi) takes two more roundings, <= 2^-103.6 u.hi in all. The
// factor h (0.5 / u.hi) = (1 + e')/(2h) with |e'| <= 2^-51 (e twice and two roundings), and the
// product's rounding: l = (u - h^2)/(2h) within 2^-103 h + 2^-104.6 h. Newton's step from h leaves
// (u - h^2)^2 / (8 h^3) <= 2^-105.6 h. Total <= 2^-102.3 h, plus u's 2^-106.4 (halved by the
// root). The tests check the bound against MPFR.
template <bool fma>
[[gnu::always_inline]] inline dd cofactor(double x) {
    const dd p = two_prod<fma>(x, x);
    const dd u1 = fast_two_sum(1.0, -p.hi);
    const dd u = fast_two_sum(u1.hi, u1.lo - p.lo);
    const double h = __builtin_sqrt(u.hi);
    const double inv = 0.5 / u.hi;
    const dd hh = two_prod<fma>(h, h);
    return {h, (((u.hi - hh.hi) - hh.lo) + u.lo) * (h * inv)};
}

// RN(2 pi), and 2 pi - RN(2 pi) within 2^-105 of it: pi_dd doubled, exactly.
inline constexpr double two_pi_rn = 2.0 * pi_dd.hi;
inline constexpr double two_pi_gap = 2.0 * pi_dd.lo;

// Given sa, ca within 2^-102 relatively of the sine and cosine of an angle A (|sa.lo| <= 2^-51.9
// |sa.hi|, likewise ca), d within eps of an angle D - A with |D - A| <= 2^-49.4 and |d| <=
// 2^-49.5. Returned: s, c, sin D and cos D as hi + lo with their bounds, for decide.
// Method: sin D = sa + ca d, cos D = ca - sa d, each as hi + lo with the product in lo.
// Bound (the sine; the cosine likewise with sa and ca swapped): sa's own error <= 2^-102 |sa|;
// cos(D - A) - 1 dropped, <= (D - A)^2 / 2 <= 2^-99.8 |sa|; ca d against ca (D - A): |ca| eps, ca's
// error and ca.lo dropped (2^-51.8 |ca| |d|), the product's rounding (2^-53 |ca d|) and lo's
// (2^-53 |lo|), <= |ca| eps + 2^-100.4 |ca| + 2^-104.9 |sa|; sin(D - A) - (D - A) dropped, below
// 2^-148 |ca|. decide's slack adds 2^-104 |hi| + 2^-52 |lo| <= 2^-103.9 |sa| + 2^-101.4 |ca|. So
// err = (1 + 2^-18) |ca.hi| eps + 2^-98 (|sa.hi| + |ca.hi|) covers (1 + 2^-20) times the rest,
// with the roundings of err itself.
template <bool fma>
[[gnu::always_inline]] inline void near_sincos(const dd& sa, const dd& ca, double d, double eps,
                                               approx& s, approx& c) {
    const double common = 0x1p-98 * (abs(sa.hi) + abs(ca.hi));
    s = {sa.hi, mul_add<fma>(ca.hi, d, sa.lo), (1.0 + 0x1p-18) * (abs(ca.hi) * eps) + common};
    c = {ca.hi, mul_add<fma>(-sa.hi, d, ca.lo), (1.0 + 0x1p-18) * (abs(sa.hi) * eps) + common};
}

// The sine and cosine of a double, for the arguments near_sincos leaves undecided, out of line.
GIMBALT_FMA_TARGET void sincos_fma(double a, double& s, double& c);
void sincos_generic(double a, double& s, double& c);

template <bool fma>
[[gnu::cold, gnu::noinline]] inline void sincos_of_result(double a, double& s, double& c) {
    if constexpr (fma) {
        sincos_fma(a, s, c);
    } else {
        sincos_generic(a, s, c);
    }
}

// decide on both; true when it is sure of both.
inline bool decide_both(const approx& as, const approx& ac, double& s, double& c) {
    const bool sure_s = decide(as, s);
    const bool sure_c = decide(ac, c);
    return sure_s && sure_c;
}

// Given 2^-26 <= ax < 1. Returned: false when decide leaves asin ax undecided; else true, a =
// RN(asin ax), and s, c, sin a and cos a as near_sincos gives them.
// Notes: d = -(error of fast_two_sum(hi, lo), |lo| <= |hi|), |d| <= ulp(a)/2 <= 2^-53, within err
// of a - asin ax; sin A = ax exactly and cos A = cofactor(ax).
template <bool fma>
[[gnu::always_inline]] inline bool asin_sincos_approx(double ax, double& a, approx& s, approx& c) {
    const approx e = asin_approx<fma>(ax);
    if (!decide(e, a)) {
        return false;
    }
    near_sincos<fma>({ax, 0.0}, cofactor<fma>(ax), -fast_two_sum(e.hi, e.lo).lo, e.err, s, c);
    return true;
}

// Given 0 < |x| < 1 and west. Returned: false when decide leaves acos x undecided; else true, a =
// RN(acos x), or with west fl(two_pi_rn - RN(acos x)), and s, c, sin a and cos a as near_sincos
// gives them.
// Notes: d = -(error of fast_two_sum(hi, lo), |lo| <= |hi|), |d| <= ulp(a)/2 <= 2^-52; cos A = x
// exactly, sin A = cofactor(|x|). West: with w.hi + w.lo = two_pi_rn - a exactly (fast_two_sum, a
// <= pi), the result w.hi = two_pi_rn - A - d - w.lo = 2 pi - (A + d') with d' = d + w.lo +
// two_pi_gap, so its sine is -sin(A + d') and its cosine cos(A + d'); |d'| <= 2^-52 + 2^-51 +
// 2^-51.86 <= 2^-49.5, and d' = fl(fl(d + w.lo) + two_pi_gap) adds <= 2^-103 twice and 2^-105
// to eps.
template <bool fma>
[[gnu::always_inline]] inline bool acos_sincos_approx(double x, bool west, double& a, approx& s,
                                                      approx& c) {
    const approx e = acos_approx<fma>(x);
    if (!decide(e, a)) {
        return false;
    }
    double d = -fast_two_sum(e.hi, e.lo).lo;
    double eps = e.err;
    if (west) {
        const dd w = fast_two_sum(two_pi_rn, -a);
        a = w.hi;
        d = (d + w.lo) + two_pi_gap;
        eps = eps + 0x1p-101;
    }
    near_sincos<fma>(cofactor<fma>(abs(x)), {x, 0.0}, d, eps, s, c);
    if (west) {
        s = {-s.hi, -s.lo, s.err};
    }
    return true;
}

// Given x. Returned: a = asin(x), s = sin(a), c = cos(a), the same bits as asin_of and then
// sincos_of.
template <bool fma>
[[gnu::always_inline]] inline void asin_sincos_of(double x, double& a, double& s, double& c) {
    const double ax = abs(x);
    if (ax >= 0x1p-26 && ax < 1.0) {
        approx as = {};
        approx ac = {};
        double out = 0.0;
        if (asin_sincos_approx<fma>(ax, out, as, ac)) {
            a = copysign(out, x);
            if (decide_both(as, ac, s, c)) {
                s = copysign(s, x);
                return;
            }
        } else {
            a = copysign(asin_accurate(ax), x);
        }
    } else {
        a = asin_of<fma>(x);
    }
    sincos_of_result<fma>(a, s, c);
}

// Given x and west. Returned: a = acos(x), or fl(two_pi_rn - acos(x)) with west, and s = sin(a),
// c = cos(a): the same bits as acos_of, the difference and sincos_of.
template <bool fma>
[[gnu::always_inline]] inline void acos_sincos_of(double x, bool west, double& a, double& s,
                                                  double& c) {
    const double ax = abs(x);
    if (ax > 0.0 && ax < 1.0) {
        approx as = {};
        approx ac = {};
        if (acos_sincos_approx<fma>(x, west, a, as, ac)) {
            if (decide_both(as, ac, s, c)) {
                return;
            }
        } else {
            const double v = acos_accurate(x);
            a = west ? two_pi_rn - v : v;
        }
    } else {
        const double v = acos_of<fma>(x);
        a = west ? two_pi_rn - v : v;
    }
    sincos_of_result<fma>(a, s, c);
}

} // namespace detail

namespace detail {

// atan2 for a zero, an infinity or a NaN among y and x, as the C standard gives it.
inline double atan2_special(double y, double x) {
    if (x != x || y != y) {
        return x + y;
    }
    const double ax = abs(x);
    const double ay = abs(y);
    const bool x_neg = std::bit_cast<std::int64_t>(x) < 0;
    if (ay == 0.0) {
        return x_neg ? copysign(pi_rn, y) : copysign(0.0, y);
    }
    if (ay > 0x1.fffffffffffffp1023) {
        if (ax > 0x1.fffffffffffffp1023) {
            return copysign(x_neg ? three_pi_4_rn : pi_4_rn, y);
        }
        return copysign(pi_2_rn, y);
    }
    if (ax == 0.0) {
        return copysign(pi_2_rn, y);
    }
    return copysign(x_neg ? pi_rn : 0.0, y); // x infinite
}

// Given ay, ax > 0 finite within a ratio of 2^60, and whether x < 0. Returned: atan2(ay, x) as
// hi + lo with its bound. Both are first brought into [2^-900, 2^900] together, exactly.
template <bool fma>
[[gnu::always_inline]] inline approx atan2_approx(double ay, double ax, bool x_neg) {
    if (ax > 0x1p900 || ay > 0x1p900) {
        ax = ax * 0x1p-200;
        ay = ay * 0x1p-200;
    } else if (ax < 0x1p-900 || ay < 0x1p-900) {
        ax = ax * 0x1p200;
        ay = ay * 0x1p200;
    }
    // k and m by an index (ay <= ax, x < 0), not a branch: atan(ay/ax), pi - atan(ay/ax),
    // pi/2 - atan(ax/ay), pi/2 + atan(ax/ay).
    constexpr std::array<dd, 4> ks = {pi_2_dd, pi_2_dd, dd{0.0, 0.0}, pi_dd};
    constexpr std::array<double, 4> ms = {-1.0, 1.0, 1.0, -1.0};
    const unsigned small = ay <= ax ? 1u : 0u;
    const unsigned index = small * 2u + (x_neg ? 1u : 0u);
    const double n = ay < ax ? ay : ax;
    const double d = ax < ay ? ay : ax;
    return atan_kernel<fma>(n, d, 1.0 / d, ks[index], ms[index]);
}

} // namespace detail

// Notes: with t = |y/x| < 2^-60 and x > 0, atan t = t (1 - theta), 0 < theta < t^2/3 < 2^-121,
// and a quotient of doubles in the normal range lies at least 2^-107 t from every midpoint
// between doubles: the result is the rounded quotient (atan2_accurate rounds subnormal ones).
// With x < 0 the result is pi - t, and |y/x| > 2^60 gives pi/2 -+ t: their rounding is that of
// pi or pi/2 (whose low parts lie over 2^-55 from a midpoint).
namespace detail {
template <bool fma>
[[gnu::always_inline]] inline double atan2_of(double y, double x) {
    const double ax = detail::abs(x);
    const double ay = detail::abs(y);
    if (!(ax <= 0x1.fffffffffffffp1023 && ay <= 0x1.fffffffffffffp1023) || ax == 0.0 || ay == 0.0) {
        return detail::atan2_special(y, x);
    }
    if (ay * 0x1p60 < ax) {
        if (x < 0.0) {
            return detail::copysign(detail::pi_rn, y);
        }
        const double q = ay / ax;
        return q >= 0x1p-1021 ? detail::copysign(q, y) : detail::atan2_accurate(y, x);
    }
    if (ax * 0x1p60 < ay) {
        return detail::copysign(detail::pi_2_rn, y);
    }
    double out = 0.0;
    if (!detail::decide(detail::atan2_approx<fma>(ay, ax, x < 0.0), out)) {
        out = detail::atan2_accurate(y, x);
    }
    return detail::copysign(out, y);
}

} // namespace detail

namespace detail {

// Given ax >= ay >= 2^-27 ax, both in [2^-474, 2^500]. Returned: hypot as hi + lo with err =
// 2^-100 hi. Bound: the squares' two_prod are exact (the squares normal, their error terms
// multiples of ulp(ay)^2 >= 2^-1052); the sums of the low parts round by <= 2 2^-106 S, so h.hi +
// h.lo is within 2^-104 S; with r = sqrt(h.hi) = sqrt(S) (1 + d), |d| <= 2^-52, the Newton
// correction leaves d^2/2 <= 2^-105, its three roundings 3 2^-53 |rl| <= 2^-103.4 r, and the
// error of S 2^-105 r: below 2^-102 r, under 2^-100 r with the slack of decide.
template <bool fma>
[[gnu::always_inline]] inline approx hypot_approx(double ax, double ay) {
    const dd px = two_prod<fma>(ax, ax);
    const dd py = two_prod<fma>(ay, ay);
    const dd s = two_sum(px.hi, py.hi);
    const dd h = fast_two_sum(s.hi, s.lo + (px.lo + py.lo));
    const double r = __builtin_sqrt(h.hi);
    const dd rr = two_prod<fma>(r, r);
    const double rl = (((h.hi - rr.hi) - rr.lo) + h.lo) / (2.0 * r);
    return {r, rl, 0x1p-100 * r};
}

} // namespace detail

// Notes: for min/max < 2^-27, max <= hypot < max (1 + 2^-55), nearer max than the midpoint
// above it: the result is max. Otherwise both are scaled by a power of two into a range where
// the squares and their exact errors are normal doubles; S = x^2 + y^2 as h.hi + h.lo is within
// 2^-104 S; r = sqrt(h.hi) with one Newton correction is within 2^-102 hypot.
namespace detail {
template <bool fma>
[[gnu::always_inline]] inline double hypot_of(double x, double y) {
    double ax = detail::abs(x);
    double ay = detail::abs(y);
    if (!(ax <= 0x1.fffffffffffffp1023 && ay <= 0x1.fffffffffffffp1023)) {
        if (ax > 0x1.fffffffffffffp1023 || ay > 0x1.fffffffffffffp1023) {
            return __builtin_inf(); // even with the other a NaN
        }
        return x + y;
    }
    if (ax < ay) {
        const double t = ax;
        ax = ay;
        ay = t;
    }
    if (ay * 0x1p27 < ax || ay == 0.0) {
        return ax;
    }
    if (ax < 0x1p-1021) {
        return detail::hypot_accurate(ax, ay);
    }
    double scale = 1.0;
    if (ax > 0x1p500) {
        ax = ax * 0x1p-600;
        ay = ay * 0x1p-600;
        scale = 0x1p600;
    } else if (ay < 0x1p-400) {
        ax = ax * 0x1p600;
        ay = ay * 0x1p600;
        scale = 0x1p-600;
    }
    double out = 0.0;
    if (!detail::decide(detail::hypot_approx<fma>(ax, ay), out)) {
        return detail::hypot_accurate(ax * scale, ay * scale);
    }
    return out * scale;
}

} // namespace detail

// ---- The entry points: the evaluations above with a fused multiply-add where the processor has
// one (chosen at run time: for the exact error of a product, the reduction and the polynomials,
// whose bounds are derived for both ways), else with Dekker's splitting. Either way the result
// is the correctly rounded one, so the same bits.

namespace detail {

// Whether the processor has a fused multiply-add: asked of x86 at run time; aarch64 has one
// always; elsewhere the evaluations go without.
#if defined(__x86_64__) || defined(__i386__)
inline bool has_fma() {
    return static_cast<bool>(__builtin_cpu_supports("fma"));
}
#elif defined(__aarch64__)
inline bool has_fma() {
    return true;
}
#else
inline bool has_fma() {
    return false;
}
#endif

// The evaluations with the fused multiply-add, in exact_math.cpp. Given a processor with one.
GIMBALT_FMA_TARGET double sin_fma(double a);
GIMBALT_FMA_TARGET double cos_fma(double a);
// sincos_fma: declared above, with sincos_of_result.
GIMBALT_FMA_TARGET double asin_fma(double x);
GIMBALT_FMA_TARGET double acos_fma(double x);
GIMBALT_FMA_TARGET double atan2_fma(double y, double x);
GIMBALT_FMA_TARGET double hypot_fma(double x, double y);
GIMBALT_FMA_TARGET void asin_sincos_fma(double x, double& a, double& s, double& c);
GIMBALT_FMA_TARGET void acos_sincos_fma(double x, bool west, double& a, double& s, double& c);

// The fast evaluations with it, for the tests of their bounds.
GIMBALT_FMA_TARGET approx sin_approx_fma(double a);
GIMBALT_FMA_TARGET approx cos_approx_fma(double a);
GIMBALT_FMA_TARGET approx asin_approx_fma(double x);
GIMBALT_FMA_TARGET approx acos_approx_fma(double x);
GIMBALT_FMA_TARGET approx atan2_approx_fma(double ay, double ax, bool x_neg);
GIMBALT_FMA_TARGET approx hypot_approx_fma(double ax, double ay);
GIMBALT_FMA_TARGET bool asin_sincos_approx_fma(double ax, double& a, approx& s, approx& c);
GIMBALT_FMA_TARGET bool acos_sincos_approx_fma(double x, bool west, double& a, approx& s,
                                               approx& c);

// The same without it (sin_of<false> and so on), in exact_math.cpp, so that the entry points
// below stay small enough to inline.
double sin_generic(double a);
double cos_generic(double a);
// sincos_generic: declared above, with sincos_of_result.
double asin_generic(double x);
double acos_generic(double x);
double atan2_generic(double y, double x);
double hypot_generic(double x, double y);
void asin_sincos_generic(double x, double& a, double& s, double& c);
void acos_sincos_generic(double x, bool west, double& a, double& s, double& c);

} // namespace detail

inline double sin(double a) {
    return detail::has_fma() ? detail::sin_fma(a) : detail::sin_generic(a);
}

inline double cos(double a) {
    return detail::has_fma() ? detail::cos_fma(a) : detail::cos_generic(a);
}

inline void sincos(double a, double& s, double& c) {
    if (detail::has_fma()) {
        detail::sincos_fma(a, s, c);
    } else {
        detail::sincos_generic(a, s, c);
    }
}

inline double asin(double x) {
    return detail::has_fma() ? detail::asin_fma(x) : detail::asin_generic(x);
}

inline double acos(double x) {
    return detail::has_fma() ? detail::acos_fma(x) : detail::acos_generic(x);
}

inline double atan2(double y, double x) {
    return detail::has_fma() ? detail::atan2_fma(y, x) : detail::atan2_generic(y, x);
}

inline double hypot(double x, double y) {
    return detail::has_fma() ? detail::hypot_fma(x, y) : detail::hypot_generic(x, y);
}

// Given x. Returned: a = asin(x), s = sin(a), c = cos(a), each rounded to nearest: the same bits
// as asin and then sincos, mostly sooner.
inline void asin_sincos(double x, double& a, double& s, double& c) {
    if (detail::has_fma()) {
        detail::asin_sincos_fma(x, a, s, c);
    } else {
        detail::asin_sincos_generic(x, a, s, c);
    }
}

// Given x and west. Returned: a = acos(x), or with west a = fl(6.283185307179586 - acos(x)) (2 pi
// rounded to nearest), and s = sin(a), c = cos(a), each rounded to nearest: the same bits as acos,
// the difference and sincos, mostly sooner.
inline void acos_sincos(double x, bool west, double& a, double& s, double& c) {
    if (detail::has_fma()) {
        detail::acos_sincos_fma(x, west, a, s, c);
    } else {
        detail::acos_sincos_generic(x, west, a, s, c);
    }
}

} // namespace gimbalt::exact

#endif
