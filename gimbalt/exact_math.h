// gimbalt::exact: correctly rounded sin, cos, sincos, asin, acos, atan2 and hypot for double.
//
// Every finite argument gives the double nearest the exact value, a tie to even, so that the
// results are the same bits on every machine and with every compiler. Infinities and NaN give the
// C standard's results. The code uses only the basic IEEE-754 operations on double (+, -, *, /,
// sqrt) and integer arithmetic: no long double, no platform math function, no fused multiply-add.
//
// Each function first evaluates its value as a double-double hi + lo with a proven bound on the
// error (derived next to each evaluation), then applies the rounding test `decide`: when every
// value within the bound rounds to the same double, that double is the result. Otherwise (about
// one call in 10^4) an accurate evaluation in 256-bit floating point, in exact_math.cpp, gives the
// result.
//
// Includers must compile with -ffp-contract=off (GCC's ISO modes such as -std=c++20 have it by
// default; clang and GCC's GNU modes need the flag): a fused multiply-add in an error-free
// transform below would make its error term wrong.
#ifndef GIMBALT_EXACT_MATH_H
#define GIMBALT_EXACT_MATH_H

#include <array>
#include <bit>
#include <cstdint>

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

// A value hi + lo (|lo| <= 2^-53 |hi|) of a function, and err >= |exact - (hi + lo)|.
struct approx {
    double hi, lo, err;
};

// The sine and cosine of one table angle, each as a double-double.
struct sin_cos_dd {
    double s_hi, s_lo, c_hi, c_lo;
};

// The accurate evaluations: correctly rounded for every argument, in 256-bit floating point
// (relative error below 2^-200 before the final rounding). Slow, for the arguments that the
// rounding test cannot decide; the tests call them directly.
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
// |r - exact| <= 2^-102 |r| + 2^-260 (an exact integer product with the bits of 2/pi).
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
// p = fl(ab) (Dekker).
inline dd two_prod(double a, double b) {
    const double p = a * b;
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
inline dd two_prod_short(double a, double b) {
    const double p = a * b;
    const dd as = split(a);
    const double h = as.hi * b;
    const double l = as.lo * b;
    const double e = (h - p) + l;
    return {p, e};
}

// 2^k for -1022 <= k <= 1023.
constexpr double pow2(int k) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52);
}

constexpr double abs(double x) {
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) & ~(std::uint64_t{1} << 63));
}

constexpr double copysign(double x, double s) {
    constexpr std::uint64_t sign = std::uint64_t{1} << 63;
    return std::bit_cast<double>((std::bit_cast<std::uint64_t>(x) & ~sign) |
                                 (std::bit_cast<std::uint64_t>(s) & sign));
}

// The rounding test. Given a with a.err >= (1 + 2^-20) |exact - (hi + lo)| + 2^-104 |hi|.
// Returned: true and out = the exact value rounded to nearest when every value within a.err of
// hi + lo rounds to the same double; false otherwise.
// Notes: rounding to nearest is monotonic, and fl(lo + err) >= lo + |exact - (hi + lo)| (the
// slack covers its rounding, |lo| <= 2^-53 |hi|), so fl(hi + fl(lo - err)) <= RN(exact) <=
// fl(hi + fl(lo + err)); when those two are equal, so is RN(exact).
inline bool decide(const approx& a, double& out) {
    const double up = a.hi + (a.lo + a.err);
    const double down = a.hi + (a.lo - a.err);
    out = up;
    return up == down;
}

// ---- Constants and tables, from gimbalt/exact_math_tables.py (mpmath at 2200 bits). A
// double-double constant is hi = RN(v), lo = RN(v - hi), within 2^-107 |v|. step_1 and step_2
// have 31 significant bits each, so that k step_1 and k step_2 are exact for k < 2^22.

inline constexpr dd pi_dd = {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
inline constexpr dd pi_2_dd = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
inline constexpr double pi_rn = 0x1.921fb54442d18p+1;
inline constexpr double pi_2_rn = 0x1.921fb54442d18p+0;
inline constexpr double pi_4_rn = 0x1.921fb54442d18p-1;
inline constexpr double three_pi_4_rn = 0x1.2d97c7f3321d2p+1;
inline constexpr double inv_step = 0x1.45f306dc9c883p+7;
inline constexpr double step_1 = 0x1.921fb54400000p-8;
inline constexpr double step_2 = 0x1.0b4611a400000p-42;
inline constexpr double step_3 = 0x1.13198a2e03707p-73;
// |pi/512 - step_1 - step_2 - step_3| = 2^-127.29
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

// ---- sin and cos.
//
// a = (j + 1024 n) pi/512 + r, |r| <= pi/1024. With the table angle t = j pi/512:
// sin a = sin t cos r + cos t sin r, cos a = cos t cos r - sin t sin r.

// Arguments below this take the Cody-Waite reduction, those above reduce_large.
inline constexpr double cody_waite_limit = 0x1p14;

// Given 0 <= a < 2^14. Returned: j = k mod 1024, where k is the integer nearest fl(a 512/pi),
// and r = a - k pi/512 with |r| <= (1 + 2^-29) pi/1024 < 2^-8.34 and |r - exact| < 2^-102.3.
// Notes: |k - a 512/pi| <= 1/2 + 2^-30.5 and k < 2^21.4, so k step_1 and k step_2 (31 bits each)
// are exact; a - k step_1 is exact, a multiple of 2^-61 (a >= 2^-9 for k >= 1, and k step_1 a
// multiple of 2^-38) below 2^-8 in magnitude;
// two_sum keeps (a - k step_1) - k step_2 exact. The error: k |pi/512 - step_1 - step_2 - step_3|
// <= 2^21.4 2^-127.29 = 2^-105.9; the rounding of k step_3 (< 2^21.4 2^-72.5), <= 2^-104.1; the
// rounding of lo - k step_3 (|.| < 2^-50), <= 2^-103; total < 2^-102.3 (the figures are checked
// by the tests).
inline int reduce_small(double a, dd& r) {
    constexpr double shifter = 0x1.8p52;
    const double t = a * inv_step + shifter;
    const int j = static_cast<int>(std::bit_cast<std::uint64_t>(t) & 1023u);
    const double k = t - shifter;
    const double p1 = k * step_1;
    const double p2 = k * step_2;
    const double p3 = k * step_3;
    const dd r2 = two_sum(a - p1, -p2);
    r = two_sum(r2.hi, r2.lo - p3);
    return j;
}

// Given j. Returned: s = sin(j pi/512), c = cos(j pi/512) as double-doubles, from the table of
// the first quarter turn (relative error <= 2^-107.37 each).
inline void table_angle(int j, dd& s, dd& c) {
    const sin_cos_dd& e = sin_cos_table[static_cast<unsigned>(j) & 255u];
    const unsigned q = (static_cast<unsigned>(j) >> 8) & 3u;
    const bool swap = (q & 1u) != 0;
    const std::uint64_t neg_s = static_cast<std::uint64_t>(q >> 1) << 63;
    const std::uint64_t neg_c = static_cast<std::uint64_t>(((q + 1u) >> 1) & 1u) << 63;
    const double sh = swap ? e.c_hi : e.s_hi;
    const double sl = swap ? e.c_lo : e.s_lo;
    const double ch = swap ? e.s_hi : e.c_hi;
    const double cl = swap ? e.s_lo : e.c_lo;
    s = {std::bit_cast<double>(std::bit_cast<std::uint64_t>(sh) ^ neg_s),
         std::bit_cast<double>(std::bit_cast<std::uint64_t>(sl) ^ neg_s)};
    c = {std::bit_cast<double>(std::bit_cast<std::uint64_t>(ch) ^ neg_c),
         std::bit_cast<double>(std::bit_cast<std::uint64_t>(cl) ^ neg_c)};
}

// The reduced argument and its two polynomials, shared by the sine and cosine of one angle.
struct reduced {
    dd r;
    double cr; // cos r - 1
    double sr; // sin r - r
};

// Given r with |r.hi| <= R = 2^-8.34, |r.lo| <= 2^-53 |r.hi|. Returned: cr and sr, Taylor
// polynomials in r.hi, with |cr - (cos r - 1)| <= 2^-68.2 and |sr - (sin r - r)| <= 2^-69.2 |r|.
// Bounds: cr = r^2 (-1/2 + r^2 (1/24 - r^2/720)): truncation r^8/8! <= 2^-82; rounding (r^2,
// the coefficients, the sum near -1/2, the product) <= 3.5 2^-53 |cr| <= 3.5 2^-53 R^2/2 =
// 2^-68.9; dropping r.lo changes cos r by <= R |r.lo| <= 2^-69.7. sr = r^3 (-1/6 + r^2 (1/120 -
// r^2/5040)): truncation R^8/9! |r| <= 2^-85 |r|; rounding (five roundings of about |sr|)
// <= 5 2^-53 R^2/6 |r| = 2^-69.9 |r|; r.lo: (R^2/2) 2^-53 |r| = 2^-70.7 |r|.
inline reduced polynomials(const dd& r) {
    const double r2 = r.hi * r.hi;
    const double cr = r2 * (-0.5 + r2 * (0x1.5555555555555p-5 + r2 * -0x1.6c16c16c16c17p-10));
    const double sr = (r.hi * r2) * (-0x1.5555555555555p-3 +
                                     r2 * (0x1.1111111111111p-7 + r2 * -0x1.a01a01a01a01ap-13));
    return {r, cr, sr};
}

// The sine (a = sin t, b = cos t) or cosine (a = cos t, b = -sin t) of t + r.
// Given a, b as double-doubles from table_angle, and p = polynomials(r). Returned: y = a cos r +
// b sin r as hi + lo and its error bound err = 2^-65.83 |hi| + 2^-102.
// Bound: with d the distance from t to the nearest multiple of pi, either a = 0 and |y| >=
// |b r| (1 - R^2/6), or d >= pi/512 > 2|r| and |y| >= sin(d - |r|) >= |a| / 2.01; in both cases
// |a| <= 2.01 |y| and |b r| <= 1.01 |y|. The terms:
// - the table, 2^-107.37 (|a| + |b r|) <= 2^-105.7 |y|; the reduction, <= 2^-102.3 (|dy/dr| <= 1);
// - a cr: 2^-68.2 |a| (cr), 2^-70.68 |a| (its product's rounding), 2^-70.68 |a| (a.lo cr
//   dropped): 4.56e-21 |a| <= 9.17e-21 |y|;
// - b sr: 2^-69.2 |b r| (sr), 2^-72.26 |b r| (rounding), 2^-72.26 |b r| (b.lo sr dropped):
//   1.96e-21 |y|;
// - the two sums of the tail (|tail| <= 2^-17.68 |a| + 2^-19.26 |b r| <= 2^-16.66 |y|): 2 2^-53
//   2^-16.66 |y| = 2.6e-21 |y|;
// - the small terms (b.hi r.lo, b.lo r.hi, a.lo and the errors of the exact two_prod and
//   two_sum, each <= 2^-52 |y|, b.lo r.lo dropped): <= 2^-100 |y|.
// Total: 13.73e-21 |y| + 2^-100 |y| + 2^-102.3 <= 2^-65.83 |hi| + 2^-102 (|y| <= (1 + 2^-50)
// |hi|), and then with the slack that decide needs.
inline approx angle_sum(const dd& a, const dd& b, const reduced& p) {
    const dd br = two_prod(b.hi, p.r.hi);
    const dd s = two_sum(a.hi, br.hi);
    const double bl = b.hi * p.r.lo;
    const double lb = b.lo * p.r.hi;
    const double small = s.lo + (br.lo + (a.lo + (bl + lb)));
    const double ac = a.hi * p.cr;
    const double bs = b.hi * p.sr;
    const double tail = ac + bs;
    const dd y = fast_two_sum(s.hi, tail + small);
    return {y.hi, y.lo, 0x1.2p-66 * abs(y.hi) + 0x1p-102};
}

// Given 2^-27 <= a finite (radians). Returned: j and p = polynomials(r) of the reduction of a.
inline int reduce(double a, reduced& p) {
    dd r = {0.0, 0.0};
    const int j = a < cody_waite_limit ? reduce_small(a, r) : reduce_large(a, r);
    p = polynomials(r);
    return j;
}

// Given 2^-27 <= a finite. Returned: sin a as hi + lo with its bound.
inline approx sin_approx(double a) {
    reduced p = {};
    const int j = reduce(a, p);
    dd s = {};
    dd c = {};
    table_angle(j, s, c);
    return angle_sum(s, c, p);
}

// Given 2^-27 <= a finite. Returned: cos a as hi + lo with its bound.
inline approx cos_approx(double a) {
    reduced p = {};
    const int j = reduce(a, p);
    dd s = {};
    dd c = {};
    table_angle(j, s, c);
    return angle_sum(c, {-s.hi, -s.lo}, p);
}

inline double nan_of(double x) {
    const double d = x - x;
    return d / d;
}

} // namespace detail

// For |a| < 2^-26, |sin a - a| <= |a|^3/6 < 2^-54.58 |a|, less than half the gap below |a|
// (at least 2^-54 |a|): the result is a.
inline double sin(double a) {
    const double x = detail::abs(a);
    if (!(x >= 0x1p-26)) {
        return a; // also a zero or a NaN
    }
    if (!(x <= 0x1.fffffffffffffp1023)) {
        return detail::nan_of(a);
    }
    double out = 0.0;
    if (!detail::decide(detail::sin_approx(x), out)) {
        out = detail::sin_accurate(x);
    }
    return a < 0.0 ? -out : out;
}

// For |a| < 2^-27, 1 > cos a >= 1 - a^2/2 > 1 - 2^-55, nearer 1 than the midpoint 1 - 2^-54.
inline double cos(double a) {
    const double x = detail::abs(a);
    if (!(x >= 0x1p-27)) {
        return x == x ? 1.0 : a;
    }
    if (!(x <= 0x1.fffffffffffffp1023)) {
        return detail::nan_of(a);
    }
    double out = 0.0;
    if (!detail::decide(detail::cos_approx(x), out)) {
        out = detail::cos_accurate(x);
    }
    return out;
}

inline void sincos(double a, double& s, double& c) {
    const double x = detail::abs(a);
    if (!(x >= 0x1p-26) || !(x <= 0x1.fffffffffffffp1023)) {
        s = sin(a);
        c = cos(a);
        return;
    }
    detail::reduced p = {};
    const int j = detail::reduce(x, p);
    detail::dd ts = {};
    detail::dd tc = {};
    detail::table_angle(j, ts, tc);
    if (!detail::decide(detail::angle_sum(ts, tc, p), s)) {
        s = detail::sin_accurate(x);
    }
    if (a < 0.0) {
        s = -s;
    }
    if (!detail::decide(detail::angle_sum(tc, {-ts.hi, -ts.lo}, p), c)) {
        c = detail::cos_accurate(x);
    }
}

// ---- atan, the kernel of asin, acos and atan2.

namespace detail {

// Given t = t.hi + t.lo with 0 <= t.hi <= 1 + 2^-50, |t.lo| <= 2^-52 t.hi, and |t - T| <=
// 2^-102 T for the exact argument T. Returned: atan(T) as hi + lo, with err = 2^-67 |hi|.
// Method: c = i/128 nearest t.hi, atan T = atan c + atan u, u = (t - c) / (1 + t c), |u| <= U =
// 2^-8 (1 + 2^-40); atan u = u - u^3/3 + ... + u^9/9 - ...
// Bound: |u| <= 1.01 |y| for y = atan T (y = atan u for c = 0; otherwise y >= atan(1/128) - U).
// - t - c and t.hi c (c has 8 bits) are exact; 1 + t c and the quotient have relative errors
//   below 2^-103; the argument's 2^-102 T moves u by <= 2 2^-102 T <= 2^-100.6 |y|;
// - the tail u^3 (-1/3 + u^2/5 - u^4/7 + u^6/9): truncation U^10/11 |u| = 2^-83.5 |u|; five
//   roundings of about |u|^3/3: 5 2^-53 U^2/3 |u| = 2^-68.26 |u|; u.lo dropped in it: U^2 2^-52.9
//   |u| = 2^-68.9 |u|;
// - the sum of the tail with the small terms (|tail| <= U^2/3 |u|): 2^-53 U^2/3 |u| = 2^-70.6 |u|;
// - the table entry, 2^-107.27 |atan c|, and the small terms' roundings, <= 2^-103 |y|.
// Total: (2.79 + 1.82 + 0.56) 1e-21 |u| + 2^-100 |y| <= 5.3e-21 |y| < 2^-67.47 |y|, within
// 2^-67 |hi| with the slack that decide needs.
inline approx atan_kernel(const dd& t) {
    constexpr double shifter = 0x1.8p52;
    const double ti = t.hi * 128.0 + shifter;
    const auto i = static_cast<unsigned>(std::bit_cast<std::uint64_t>(ti) & 255u);
    const double c = (ti - shifter) * 0x1p-7;
    const dd n = two_sum(t.hi - c, t.lo);
    const dd tc = two_prod_short(t.hi, c);
    const dd d0 = fast_two_sum(1.0, tc.hi);
    const double tlc = t.lo * c;
    const dd d = fast_two_sum(d0.hi, d0.lo + (tc.lo + tlc));
    const double u_hi = n.hi / d.hi;
    const dd ud = two_prod(u_hi, d.hi);
    const double udl = u_hi * d.lo;
    const double u_lo = ((((n.hi - ud.hi) - ud.lo) + n.lo) - udl) / d.hi;
    const double u2 = u_hi * u_hi;
    const double tail =
        (u_hi * u2) *
        (-0x1.5555555555555p-2 +
         u2 * (0x1.999999999999ap-3 + u2 * (-0x1.2492492492492p-3 + u2 * 0x1.c71c71c71c71cp-4)));
    const dd& base = atan_table[i];
    const dd s = two_sum(base.hi, u_hi);
    const dd y = fast_two_sum(s.hi, tail + (s.lo + (base.lo + u_lo)));
    return {y.hi, y.lo, 0x1p-67 * y.hi};
}

// Returned: k + sign a, for the double-double constant k >= 2 |a| (sign = +1 or -1), and the
// bound err = 2^-67 (the relative bound of a) |hi|; |k +- a| >= |a| and >= k/2, so the bound of
// a holds relative to the sum, plus 2^-104 for k and the sums.
inline approx add_angle(const dd& k, const approx& a, double sign) {
    const dd s = two_sum(k.hi, sign * a.hi);
    const dd y = fast_two_sum(s.hi, s.lo + (k.lo + sign * a.lo));
    return {y.hi, y.lo, 0x1.01p-67 * y.hi};
}

// Given n, d with 0 < n <= d, both in [2^-900, 2^900]. Returned: n / d as a double-double with
// relative error <= 2^-104.
inline dd divide(double n, double d) {
    const double q = n / d;
    const dd p = two_prod(q, d);
    return {q, ((n - p.hi) - p.lo) / d};
}

// Given 2^-1074 <= x < 1 (|x| of asin or acos). Returned: atan t, with t = x / w when small is
// true (x <= w), t = w / x otherwise, w = sqrt(1 - x^2).
// Notes: 1 - x^2 is exact as h.hi + h.lo (1 - p.hi is exact when p.hi >= 1/2; otherwise the sum
// of the low parts rounds by <= 2^-106); w = s + wl, one Newton correction of s = sqrt(h.hi),
// relative error <= 2^-103; each quotient adds <= 2^-104: t is within 2^-102 of its exact value.
// For x below 2^-26 (acos only) the products lose their exactness only where the result is
// pi/2 + O(2^-900).
inline approx asin_acos_kernel(double x, bool& small) {
    const dd p = two_prod(x, x);
    const dd h0 = two_sum(1.0, -p.hi);
    const dd h = fast_two_sum(h0.hi, h0.lo - p.lo);
    const double s = __builtin_sqrt(h.hi);
    const dd ss = two_prod(s, s);
    const double wl = (((h.hi - ss.hi) - ss.lo) + h.lo) / (2.0 * s);
    small = x <= s;
    dd t = {};
    if (small) {
        const double q = x / s;
        const dd qs = two_prod(q, s);
        const double qw = q * wl;
        t = {q, (((x - qs.hi) - qs.lo) - qw) / s};
    } else {
        const double q = s / x;
        const dd qx = two_prod(q, x);
        t = {q, (((s - qx.hi) - qx.lo) + wl) / x};
    }
    return atan_kernel(t);
}

// Given 2^-26 <= x < 1. Returned: asin x as hi + lo with its bound.
inline approx asin_approx(double x) {
    bool small = false;
    const approx a = asin_acos_kernel(x, small);
    return small ? a : add_angle(pi_2_dd, a, -1.0);
}

// Given 0 < |x| < 1. Returned: acos x as hi + lo with its bound.
inline approx acos_approx(double x) {
    bool small = false;
    const approx a = asin_acos_kernel(abs(x), small);
    if (small) {
        return add_angle(pi_2_dd, a, x < 0.0 ? 1.0 : -1.0);
    }
    return x < 0.0 ? add_angle(pi_dd, a, -1.0) : a;
}

} // namespace detail

// For |x| < 2^-26, 0 <= asin|x| - |x| <= |x|^3/6 (1 + x^2) < 2^-54.5 |x|, less than half the gap
// above |x|: the result is x.
inline double asin(double x) {
    const double ax = detail::abs(x);
    if (!(ax >= 0x1p-26)) {
        return x; // also a zero or a NaN
    }
    if (!(ax < 1.0)) {
        return ax == 1.0 ? detail::copysign(detail::pi_2_rn, x) : detail::nan_of(x);
    }
    double out = 0.0;
    if (!detail::decide(detail::asin_approx(ax), out)) {
        out = detail::asin_accurate(ax);
    }
    return detail::copysign(out, x);
}

inline double acos(double x) {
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
    if (!detail::decide(detail::acos_approx(x), out)) {
        out = detail::acos_accurate(x);
    }
    return out;
}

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
inline approx atan2_approx(double ay, double ax, bool x_neg) {
    if (ax > 0x1p900 || ay > 0x1p900) {
        ax = ax * 0x1p-200;
        ay = ay * 0x1p-200;
    } else if (ax < 0x1p-900 || ay < 0x1p-900) {
        ax = ax * 0x1p200;
        ay = ay * 0x1p200;
    }
    if (ay <= ax) {
        const approx a = atan_kernel(divide(ay, ax));
        return x_neg ? add_angle(pi_dd, a, -1.0) : a;
    }
    return add_angle(pi_2_dd, atan_kernel(divide(ax, ay)), x_neg ? 1.0 : -1.0);
}

} // namespace detail

// Notes: with t = |y/x| < 2^-60 and x > 0, atan t = t (1 - theta), 0 < theta < t^2/3 < 2^-121,
// and a quotient of doubles in the normal range lies at least 2^-107 t from every midpoint
// between doubles: the result is the rounded quotient (atan2_accurate rounds subnormal ones).
// With x < 0 the result is pi - t, and |y/x| > 2^60 gives pi/2 -+ t: their rounding is that of
// pi or pi/2 (whose low parts lie over 2^-55 from a midpoint).
inline double atan2(double y, double x) {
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
    if (!detail::decide(detail::atan2_approx(ay, ax, x < 0.0), out)) {
        out = detail::atan2_accurate(y, x);
    }
    return detail::copysign(out, y);
}

namespace detail {

// Given ax >= ay >= 2^-27 ax, both in [2^-474, 2^500]. Returned: hypot as hi + lo with err =
// 2^-100 hi. Bound: the squares' two_prod are exact (the squares normal, their error terms
// multiples of ulp(ay)^2 >= 2^-1052); the sums of the low parts round by <= 2 2^-106 S, so h.hi +
// h.lo is within 2^-104 S; with r = sqrt(h.hi) = sqrt(S) (1 + d), |d| <= 2^-52, the Newton
// correction leaves d^2/2 <= 2^-105, its three roundings 3 2^-53 |rl| <= 2^-103.4 r, and the
// error of S 2^-105 r: below 2^-102 r, under 2^-100 r with the slack of decide.
inline approx hypot_approx(double ax, double ay) {
    const dd px = two_prod(ax, ax);
    const dd py = two_prod(ay, ay);
    const dd s = two_sum(px.hi, py.hi);
    const dd h = fast_two_sum(s.hi, s.lo + (px.lo + py.lo));
    const double r = __builtin_sqrt(h.hi);
    const dd rr = two_prod(r, r);
    const double rl = (((h.hi - rr.hi) - rr.lo) + h.lo) / (2.0 * r);
    return {r, rl, 0x1p-100 * r};
}

} // namespace detail

// Notes: for min/max < 2^-27, max <= hypot < max (1 + 2^-55), nearer max than the midpoint
// above it: the result is max. Otherwise both are scaled by a power of two into a range where
// the squares and their exact errors are normal doubles; S = x^2 + y^2 as h.hi + h.lo is within
// 2^-104 S; r = sqrt(h.hi) with one Newton correction is within 2^-102 hypot.
inline double hypot(double x, double y) {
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
    if (!detail::decide(detail::hypot_approx(ax, ay), out)) {
        return detail::hypot_accurate(ax * scale, ay * scale);
    }
    return out * scale;
}

} // namespace gimbalt::exact

#endif
