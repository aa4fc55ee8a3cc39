// The cold parts of gimbalt::exact: the accurate evaluations in 256-bit floating point, the
// reduction of large arguments with the bits of 2/pi, and the exact decision of hypot.
#include "exact_math.h"

#include <array>
#include <bit>
#include <cstdint>

namespace gimbalt::exact::detail {

namespace {

__extension__ using u128 = unsigned __int128;

// ---- 256-bit floating point.
//
// (-1)^neg 0.m 2^e, m little-endian (m[3] the most significant limb, its top bit set), or zero
// when m[3] is zero. Each operation truncates its exact result to 256 bits: a relative error
// below 2^-255. The evaluations below take fewer than 400 operations, whose errors do not
// compound beyond 2^-200 relative.
struct big {
    std::array<std::uint64_t, 4> m;
    std::int64_t e;
    bool neg;
};

// Five limbs, little-endian: the value L 2^(e - 320) for an exponent e given with them.
using limbs5 = std::array<std::uint64_t, 5>;

constexpr big zero_big = {{0, 0, 0, 0}, 0, false};

bool is_zero(const big& a) {
    return a.m[3] == 0;
}

// Given l and e (the value l 2^(e - 320)) and the sign. Returned: the value truncated to a big.
big normalize(limbs5 l, std::int64_t e, bool neg) {
    int top = 4;
    while (top >= 0 && l[static_cast<unsigned>(top)] == 0) {
        --top;
    }
    if (top < 0) {
        return zero_big;
    }
    const int limb_shift = 4 - top;
    if (limb_shift > 0) {
        for (int i = 4; i >= 0; --i) {
            l[static_cast<unsigned>(i)] =
                i - limb_shift >= 0 ? l[static_cast<unsigned>(i - limb_shift)] : 0;
        }
        e -= std::int64_t{64} * limb_shift;
    }
    const int bits = std::countl_zero(l[4]);
    if (bits > 0) {
        for (unsigned i = 4; i > 0; --i) {
            l[i] = (l[i] << bits) | (l[i - 1] >> (64 - bits));
        }
        l[0] <<= bits;
        e -= bits;
    }
    return {{l[1], l[2], l[3], l[4]}, e, neg};
}

// Returned: the integer n as a big.
big from_int(std::int64_t n) {
    const bool neg = n < 0;
    const std::uint64_t mag =
        neg ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    return normalize({0, 0, 0, 0, mag}, 64, neg);
}

// Returned: d (finite) as a big, exactly.
big from_double(double d) {
    const auto bits = std::bit_cast<std::uint64_t>(d);
    const bool neg = (bits >> 63) != 0;
    const auto biased = static_cast<int>((bits >> 52) & 0x7ffu);
    std::uint64_t mant = bits & ((std::uint64_t{1} << 52) - 1);
    std::int64_t e2 = -1074; // d = mant 2^e2
    if (biased != 0) {
        mant |= std::uint64_t{1} << 52;
        e2 = biased - 1075;
    }
    return normalize({0, 0, 0, 0, mant}, e2 + 64, neg);
}

big negate(big a) {
    a.neg = !a.neg;
    return a;
}

big scale2(big a, std::int64_t k) {
    a.e += k;
    return a;
}

// Returned: -1, 0 or 1 as |a| <, = or > |b|.
int compare_abs(const big& a, const big& b) {
    if (is_zero(a) || is_zero(b)) {
        return (is_zero(a) ? 0 : 1) - (is_zero(b) ? 0 : 1);
    }
    if (a.e != b.e) {
        return a.e > b.e ? 1 : -1;
    }
    for (unsigned i = 4; i-- > 0;) {
        if (a.m[i] != b.m[i]) {
            return a.m[i] > b.m[i] ? 1 : -1;
        }
    }
    return 0;
}

// l shifted right by d >= 0 bits, the bits below dropped.
void shift_right(limbs5& l, std::int64_t d) {
    const auto limbs = static_cast<unsigned>(d / 64);
    const auto bits = static_cast<unsigned>(d % 64);
    for (unsigned i = 0; i < 5; ++i) {
        const unsigned from = i + limbs;
        std::uint64_t v = from < 5 ? l[from] >> bits : 0;
        if (bits > 0 && from + 1 < 5) {
            v |= l[from + 1] << (64 - bits);
        }
        l[i] = v;
    }
}

big add(big a, big b) {
    if (is_zero(b)) {
        return a;
    }
    if (is_zero(a)) {
        return b;
    }
    if (compare_abs(a, b) < 0) {
        const big t = a;
        a = b;
        b = t;
    }
    const std::int64_t d = a.e - b.e;
    if (d >= 320) {
        return a;
    }
    limbs5 x = {0, a.m[0], a.m[1], a.m[2], a.m[3]};
    limbs5 y = {0, b.m[0], b.m[1], b.m[2], b.m[3]};
    shift_right(y, d);
    if (a.neg == b.neg) {
        std::uint64_t carry = 0;
        for (unsigned i = 0; i < 5; ++i) {
            const u128 s = static_cast<u128>(x[i]) + y[i] + carry;
            x[i] = static_cast<std::uint64_t>(s);
            carry = static_cast<std::uint64_t>(s >> 64);
        }
        if (carry != 0) {
            shift_right(x, 1);
            x[4] |= std::uint64_t{1} << 63;
            return normalize(x, a.e + 1, a.neg);
        }
        return normalize(x, a.e, a.neg);
    }
    std::uint64_t borrow = 0;
    for (unsigned i = 0; i < 5; ++i) {
        const u128 s = static_cast<u128>(x[i]) - y[i] - borrow;
        x[i] = static_cast<std::uint64_t>(s);
        borrow = static_cast<std::uint64_t>(s >> 64) & 1u;
    }
    return normalize(x, a.e, a.neg);
}

big sub(const big& a, const big& b) {
    return add(a, negate(b));
}

big mul(const big& a, const big& b) {
    if (is_zero(a) || is_zero(b)) {
        return zero_big;
    }
    std::array<std::uint64_t, 8> p = {};
    for (unsigned i = 0; i < 4; ++i) {
        std::uint64_t carry = 0;
        for (unsigned j = 0; j < 4; ++j) {
            const u128 t = static_cast<u128>(a.m[i]) * b.m[j] + p[i + j] + carry;
            p[i + j] = static_cast<std::uint64_t>(t);
            carry = static_cast<std::uint64_t>(t >> 64);
        }
        p[i + 4] = carry;
    }
    return normalize({p[3], p[4], p[5], p[6], p[7]}, a.e + b.e, a.neg != b.neg);
}

// Given k >= 1.
big div_small(const big& a, std::uint64_t k) {
    limbs5 q = {};
    u128 r = 0;
    for (unsigned i = 4; i-- > 0;) {
        const u128 cur = (r << 64) | a.m[i];
        q[i + 1] = static_cast<std::uint64_t>(cur / k);
        r = cur % k;
    }
    q[0] = static_cast<std::uint64_t>((r << 64) / k);
    return normalize(q, a.e, a.neg);
}

// Returned: a rounded to the nearest double, a tie to even, with gradual underflow and
// overflow to an infinity.
double to_double(const big& a) {
    if (is_zero(a)) {
        return a.neg ? -0.0 : 0.0;
    }
    double out = 0.0;
    if (a.e > 1024) {
        out = __builtin_inf();
    } else if (a.e + 1074 < 0) {
        out = 0.0;
    } else {
        // Bits kept: 53 in the normal range (e - 1 >= -1022), fewer below.
        const std::int64_t n = a.e >= -1021 ? 53 : a.e + 1074;
        const std::uint64_t top = a.m[3];
        std::uint64_t mant = n == 0 ? 0 : top >> (64 - n);
        const std::uint64_t round_bit = (top >> (63 - n)) & 1u;
        const std::uint64_t below = top & ((std::uint64_t{1} << (63 - n)) - 1);
        const bool sticky = below != 0 || a.m[2] != 0 || a.m[1] != 0 || a.m[0] != 0;
        if (round_bit != 0 && (sticky || (mant & 1u) != 0)) {
            ++mant;
        }
        // mant 2^(e - n), e - n >= -1074; the product is exact or overflows.
        const std::int64_t k = a.e - n;
        const double m = static_cast<double>(mant);
        if (k >= -1022) {
            out = m * pow2(static_cast<int>(k)); // k <= 971
        } else {
            out = (m * pow2(static_cast<int>(k + 52))) * 0x1p-52; // a subnormal, exact
        }
    }
    return a.neg ? -out : out;
}

// 1 = 0.1 (binary) 2^1.
constexpr big one_big = {{0, 0, 0, std::uint64_t{1} << 63}, 1, false};

// Given a > 0. Returned: 1/a: Newton's y + y (1 - a y) from the double quotient, 53, 106, 212
// and then 256 bits.
big inverse(const big& a) {
    big a1 = a;
    a1.e = 0;
    big y = from_double(1.0 / to_double(a1));
    for (int i = 0; i < 3; ++i) {
        y = add(y, mul(y, sub(one_big, mul(a1, y))));
    }
    y.e -= a.e;
    return y;
}

big divide_big(const big& n, const big& d) {
    return mul(n, inverse(d));
}

// Given a > 0. Returned: sqrt(a), through Newton's z + z (1 - a z^2) / 2 for 1/sqrt(a).
big sqrt_big(const big& a) {
    big a1 = a;
    a1.e = a.e & 1; // a1 in [1/2, 2), a = a1 4^half
    const std::int64_t half = (a.e - a1.e) / 2;
    big z = from_double(1.0 / __builtin_sqrt(to_double(a1)));
    for (int i = 0; i < 3; ++i) {
        z = add(z, scale2(mul(z, sub(one_big, mul(a1, mul(z, z)))), -1));
    }
    big s = mul(a1, z);
    s = add(s, scale2(mul(z, sub(a1, mul(s, s))), -1));
    s.e += half;
    return s;
}

// Given the last term added and the sum. Returned: whether the series may stop, the term below
// 2^-270 of the sum (the terms decrease at least geometrically by 2/3 from there).
bool negligible(const big& term, const big& sum) {
    return is_zero(term) || term.e < sum.e - 270;
}

// Given |r| <= 0.79. Returned: sin r, its Taylor series.
big sin_series(const big& r) {
    const big r2 = mul(r, r);
    big term = r;
    big sum = r;
    for (std::uint64_t n = 2;; n += 2) {
        term = negate(div_small(mul(term, r2), n * (n + 1)));
        sum = add(sum, term);
        if (negligible(term, sum)) {
            return sum;
        }
    }
}

// Given |r| <= 0.79. Returned: cos r, its Taylor series.
big cos_series(const big& r) {
    const big r2 = mul(r, r);
    big term = one_big;
    big sum = one_big;
    for (std::uint64_t n = 1;; n += 2) {
        term = negate(div_small(mul(term, r2), n * (n + 1)));
        sum = add(sum, term);
        if (negligible(term, sum)) {
            return sum;
        }
    }
}

// pi/2 = 0.m 2^1, m truncated to 256 bits (error below 2^-255 relative).
constexpr big pi_2_big = {
    {0x020bbea63b139b22u, 0x29024e088a67cc74u, 0xc4c6628b80dc1cd1u, 0xc90fdaa22168c234u}, 1, false};

// atan(i/128), i = 0 .. 128, truncated to 256 bits (exact_math_tables.py).
constexpr std::array<big, 129> atan_big_table = {{
    {{0, 0, 0, 0}, 0, false},
    {{0x83d15767eece5090u, 0x6856a0171a2f001au, 0x062351fbbe60af47u, 0xfffeaaadddd4b968u},
     -7,
     false},
    {{0x695f80327561cba8u, 0x20ef65c10deef460u, 0xe78c564015f76048u, 0xfffaaadddb94d5bbu},
     -6,
     false},
    {{0x939a42a95861226du, 0xba9f702d55db5458u, 0xcec07eb956a4a371u, 0xbff700c252e1ad79u},
     -5,
     false},
    {{0x47017db44d610607u, 0x806d0294c0db8816u, 0x779d776dda8c6213u, 0xffeaaddd4bb12542u},
     -5,
     false},
    {{0x729939d7fd2da020u, 0x84ecc9b220db88c0u, 0x18538b230da72f61u, 0x9feb2f8b4e4ec8b9u},
     -4,
     false},
    {{0x773120217de7976au, 0x1dddd64f807f208au, 0x220e10d61df56ec7u, 0xbfdc0c2186d14fcfu},
     -4,
     false},
    {{0xd1b3e5ca8994635bu, 0xa51f29e95a4be500u, 0x03969ab00b0ebac9u, 0xdfc6ef89ce221cecu},
     -4,
     false},
    {{0x387a9f803c4b8aedu, 0x319c12cf59d4b2dcu, 0xcb2792dc0e2e0d51u, 0xffaaddb967ef4e36u},
     -4,
     false},
    {{0x21c0285673285c2fu, 0x94eaac60f0ad23a7u, 0xa2388cd107ed87f2u, 0x8fc36df8416ac6f6u},
     -3,
     false},
    {{0xe35b0bea4c0c4410u, 0x4f5987da5f9bc866u, 0x99c50bbf08e6cdf6u, 0x9facf873e2aceb58u},
     -3,
     false},
    {{0x2885f07568845aa1u, 0x9afd0628e057d60cu, 0x1b48802631bf5673u, 0xaf91927e96bd9315u},
     -3,
     false},
    {{0x2b33f02c619f005au, 0x7e0a847982ae0dc3u, 0x93567e784cf83676u, 0xbf70c13017887460u},
     -3,
     false},
    {{0x648f371927a741ceu, 0xfd48651393ff6254u, 0x65c3ad388fc0a8f4u, 0xcf4a0a9e7ee78b46u},
     -3,
     false},
    {{0x8d8705eb43327ba4u, 0x90d7e50e91a213edu, 0x71e5340b30e5d9eeu, 0xdf1cf5f3783e1befu},
     -3,
     false},
    {{0xb477a4bcde064388u, 0x8858b4d79a1ad945u, 0xdff9aedfcafd5accu, 0xeee90b80f5d37329u},
     -3,
     false},
    {{0xec93577dfb6c1768u, 0x8b3957d95d9ad922u, 0xc897989f3e888ef7u, 0xfeadd4d5617b6e32u},
     -3,
     false},
    {{0x1be1d61812a0cd97u, 0x361ebde3e02450a2u, 0xcb9c88ce5e58e5a1u, 0x87356e67a0440c51u},
     -2,
     false},
    {{0x600b10702fa411a3u, 0xe2a15ac29fc00c8eu, 0xbd37592983a0af99u, 0x8f0fd7d821b93725u},
     -2,
     false},
    {{0x887bfcb0247fc84au, 0xd03f49c6b0f184e3u, 0x2870556153453f2au, 0x96e5ed97dd0ff98fu},
     -2,
     false},
    {{0x4cbc0a4b428f016du, 0x7752f4f8badd28dcu, 0x47619d250360fe85u, 0x9eb77746331362c3u},
     -2,
     false},
    {{0xc79ed1f4ff2d5340u, 0x17e08282980a5d3du, 0x647e35be2af307deu, 0xa6843d4ed278ba3eu},
     -2,
     false},
    {{0x1f636533d27bd4c0u, 0x2d3e6dd51b06b4ccu, 0xb54d3fef0c2de994u, 0xae4c08f1f6134efau},
     -2,
     false},
    {{0x70a449fc862ad365u, 0xd3fee321e420f0f8u, 0xab589fc3bd952682u, 0xb60ea44c499ec6d6u},
     -2,
     false},
    {{0xf05a6a4f1e7d72d1u, 0x93ad00d6838a2b2au, 0x7b0b4f881c9c7487u, 0xbdcbda5e72d81134u},
     -2,
     false},
    {{0xbae74fde8db43832u, 0x9e5f6430ce5002f7u, 0xe659f9ee7617cb16u, 0xc58377143ce145dcu},
     -2,
     false},
    {{0xf05e5b6888933c28u, 0xabf1264c1bc2761bu, 0xb00f3da1a46eeb3au, 0xcd35474b643130e7u},
     -2,
     false},
    {{0x0bb23425d6f4fa8au, 0xa42705144f1e3996u, 0x177d139950aa1d61u, 0xd4e118da0193ca1du},
     -2,
     false},
    {{0x56206f197f8428ecu, 0x8645128d3a4b1255u, 0xf621a5c1cb552f02u, 0xdc86ba9493051022u},
     -2,
     false},
    {{0x8c0a037551adf820u, 0x5a7de70b08ebd5cdu, 0x422f97d15d9b5486u, 0xe425fc53a1736e6au},
     -2,
     false},
    {{0xe6da19fa289db018u, 0xb12cec2a032ff005u, 0x91a2a68b2fbd78e7u, 0xebbeaef902b9b38cu},
     -2,
     false},
    {{0x4e45e6d0044747eeu, 0xcefdb6bd2ffe473cu, 0xd644053eeca0681cu, 0xf350a474b7626b0cu},
     -2,
     false},
    {{0x7a3a767c9449a765u, 0xaa7fa90388b3836bu, 0x6dc79ef5f7a217e5u, 0xfadbafc96406eb15u},
     -2,
     false},
    {{0x7d56425c774ec305u, 0x253a023b59c459deu, 0xa412f9a0b70b4a5eu, 0x812fd288332dad31u},
     -1,
     false},
    {{0xe848619404b30450u, 0xae250aa0b6fd05b0u, 0xc8e721970cabd3a2u, 0x84ee2cbec31b12c5u},
     -1,
     false},
    {{0x0eda9fd41abd105eu, 0x2f3b34317414487bu, 0x6e46df108c279035u, 0x88a8d1b1218e4d64u},
     -1,
     false},
    {{0xca4ebbad508a04e8u, 0x0fd2e29bc1a4fbcfu, 0xca4748b1bf88298du, 0x8c5fad185f8bc130u},
     -1,
     false},
    {{0x2be410328a28df39u, 0xe55be15d40c0c942u, 0xcdcd70bd6f199823u, 0x9012ab3f23e4aee7u},
     -1,
     false},
    {{0x7af1667473086f3eu, 0x447c219f20d6322cu, 0x064592406fe1447au, 0x93c1b902bf7a2df1u},
     -1,
     false},
    {{0x5a94c399d23de5d6u, 0x9f3c7de4985738bdu, 0x1258ea012c9a1bc6u, 0x976cc3d411e7f1b9u},
     -1,
     false},
    {{0xf5a5900c1304c7aeu, 0x08a48f850b2f55ffu, 0xc5abb498d27af328u, 0x9b13b9b83f5e5e69u},
     -1,
     false},
    {{0x075511b28ac2bc50u, 0x31ccbdbe5669c6d5u, 0xf9483992b13d19c3u, 0x9eb689493889a226u},
     -1,
     false},
    {{0xda441337ceb03b63u, 0x4e8278a4345d860bu, 0x4378754988b8d9e3u, 0xa25521b615784d45u},
     -1,
     false},
    {{0x2f259b477e2986ecu, 0x02914db410cc323eu, 0x23883dd58a93abf4u, 0xa5ef72c34487361bu},
     -1,
     false},
    {{0xa25d29d4c9f1e2b6u, 0x212c39d31ef4d7d3u, 0x99b7f77bf7d9e8c1u, 0xa9856cca8e6a4edau},
     -1,
     false},
    {{0x0dd5d9b6ea5afc6fu, 0x9db46278dba95616u, 0x6f51f05c8ae83bd6u, 0xad1700baf07a7227u},
     -1,
     false},
    {{0x2fddf1ed0a00a4d1u, 0xb4085cde97ad6d70u, 0xb51d51dc200a0fc2u, 0xb0a420184e7f0cb1u},
     -1,
     false},
    {{0x8071b5506db7369fu, 0x6b0ae965b2b4a2b6u, 0xa1facb94958f6935u, 0xb42cbcfafd37efb6u},
     -1,
     false},
    {{0x4733e5ca334908e0u, 0x3d843977ae5455ccu, 0x8aa32122dcfe4483u, 0xb7b0ca0f26f78473u},
     -1,
     false},
    {{0xbf15a09d156ea18bu, 0xc7b1530d314ccd22u, 0xbba1b8ce27fff427u, 0xbb303a940ba80f88u},
     -1,
     false},
    {{0x963f7de43ce9d8b2u, 0x25c13c1d5e5df73fu, 0x910b856493411026u, 0xbeab025b1d9fbad3u},
     -1,
     false},
    {{0x55434b3413c23551u, 0x02eb403911a9b826u, 0xd405336836b87477u, 0xc22115c6fcaebbaeu},
     -1,
     false},
    {{0x827bb94bb093487du, 0xc4b7c9e50d3aa1f6u, 0xa1746e91f50a28ddu, 0xc59269ca50d92b6du},
     -1,
     false},
    {{0x6f4f40af817add6fu, 0x6fa642491725beb6u, 0xe83100a96a6d7d8cu, 0xc8fef3e686331220u},
     -1,
     false},
    {{0x1323666edbd45490u, 0x927a005488219614u, 0xd9311fa14ed9b7c3u, 0xcc66aa2a6b58c33cu},
     -1,
     false},
    {{0x08f8bd2c088f033du, 0x32be931406f2166bu, 0xb1f706d78cb034f7u, 0xcfc98330b4000c6fu},
     -1,
     false},
    {{0x26677f8f13dd7e28u, 0x6e0040dd2161a73cu, 0x427c95e9001e7136u, 0xd327761e611fe5b6u},
     -1,
     false},
    {{0xf27f3d45c7b189edu, 0x1486b0180295d385u, 0x9867123a5cfddefcu, 0xd6807aa1102c5bf8u},
     -1,
     false},
    {{0xc8d2269f59436755u, 0x55481118bfb7044cu, 0x30f6394a0806345du, 0xd9d488ed32e3635cu},
     -1,
     false},
    {{0x33ac5cc75d490601u, 0x8312f941a29ae6a6u, 0x34368dc95fd2539du, 0xdd2399bc31252aa3u},
     -1,
     false},
    {{0x950b3ebc58654b7au, 0xb614bf2f5f3eb823u, 0xc631ed96798cb803u, 0xe06da64a764f7c67u},
     -1,
     false},
    {{0xa6b54695d3410cb0u, 0x7f162dccd5cfcacbu, 0x8e8011f78370fd4fu, 0xe3b2a8556b8fc516u},
     -1,
     false},
    {{0x0b03c10341eb3b29u, 0x64b24e873cf283b4u, 0x60b77ce1ca6dc2c8u, 0xe6f29a19609a84bau},
     -1,
     false},
    {{0x3710298287d1494eu, 0xd35d282cd58a491fu, 0x421163ef92d34946u, 0xea2d764f64315989u},
     -1,
     false},
    {{0xe2cf16e6e9624709u, 0x6e141587261cdf00u, 0x6fe445ecbc3a8d03u, 0xed63382b0dda7b45u},
     -1,
     false},
    {{0x18e2cf4e9497929eu, 0x8f0e8afdebfc0ec8u, 0x7b3ce3395aaa30b7u, 0xf093db583a257f6au},
     -1,
     false},
    {{0xd946887a4fd133ffu, 0x2f20a0b8805d8e47u, 0xa7b837e686adf3fau, 0xf3bf5bf8bad1a21cu},
     -1,
     false},
    {{0x900dd9ddb30b2927u, 0x5810ba8c365a3445u, 0xb44e67bbd8e264dcu, 0xf6e5b6a1fc21a701u},
     -1,
     false},
    {{0x632010fa1208266au, 0x100c92df8b8b5583u, 0x66d23c7d5dc8ecc2u, 0xfa06e85aa0a0be5cu},
     -1,
     false},
    {{0x4c34251d320e7ce3u, 0xcd69ecd96a8250e8u, 0x53847ae4e96a621du, 0xfd22ee981492c46bu},
     -1,
     false},
    {{0x02f253ef9620b8c8u, 0x692486326fe2e1ccu, 0xa6d6c6c54d938596u, 0x801ce39e0d205c99u},
     0,
     false},
    {{0x3123f517e55e0781u, 0xc9474f20630bb75cu, 0x9b38d85540ff5431u, 0x81a5b8492824418fu},
     0,
     false},
    {{0x55c6bdcf1e5b65d0u, 0xf1155cd8774ddfbcu, 0x4b6a09cb61a515c0u, 0x832bf4a6d9867e2au},
     0,
     false},
    {{0x9e3f429f91a471e2u, 0xaea472105c56d4c5u, 0xe4df5ea560d2aaeau, 0x84af98430d2c7eedu},
     0,
     false},
    {{0xae8bed899cf54cc7u, 0x92a950da94553290u, 0xd3e84ed5013ca37du, 0x8630a2dada1ed065u},
     0,
     false},
    {{0x2dea9c231f428f58u, 0x9bdd6bf9f150f32cu, 0x988d8bf64c868142u, 0x87af145b3f14a800u},
     0,
     false},
    {{0x28c0a22e65ff600eu, 0x8fbe7b9fb9ddf67fu, 0x094478fc472b4afbu, 0x892aecdfde9547b5u},
     0,
     false},
    {{0xb5fc0254dc4a203bu, 0xfe76f7eccfbbf3d6u, 0xb0756e81879e8439u, 0x8aa42cb1bb234d68u},
     0,
     false},
    {{0xca922e3e40364e6fu, 0xf8e244490311ce06u, 0x439d801860205920u, 0x8c1ad445f3e09b8cu},
     0,
     false},
    {{0x33d3ce864938f386u, 0xdfc2b8615cb6dba3u, 0x0b9ba88386b8a2ccu, 0x8d8ee43c8214276fu},
     0,
     false},
    {{0xf53da46d13389eb2u, 0x918a67e0652b375cu, 0x5c835e1665c43747u, 0x8f005d5ef7f59f9bu},
     0,
     false},
    {{0xfd954e7283f80434u, 0x99f0a484419afea6u, 0xc515828917850ab5u, 0x906f409f411d8d0du},
     0,
     false},
    {{0x6758f20e06efbe97u, 0xd995e8d1fc353437u, 0x10e4f9c1126e021fu, 0x91db8f1664f350e2u},
     0,
     false},
    {{0xaeaad9a7feeb773fu, 0xc4db4f92c291b97du, 0x4d228131cf31c981u, 0x93454a034b6d3074u},
     0,
     false},
    {{0x2c6b9f788031c786u, 0xf38ae0f47a945edau, 0x18c4f393f78a32f8u, 0x94ac72c9847186f6u},
     0,
     false},
    {{0x2595a117e59cc3c6u, 0x49af3b9194878366u, 0x8fde4b8b683e2686u, 0x96110af012232fd6u},
     0,
     false},
    {{0x1faf20aa874c64d4u, 0x9798db274070578eu, 0xabd3fe19f1aeb6b2u, 0x97731420365e538bu},
     0,
     false},
    {{0x25f3e25b9324c0a0u, 0xfdcc108f999fc0dau, 0x9570f4f584892a42u, 0x98d2902443a5f281u},
     0,
     false},
    {{0x77874d1e753afee4u, 0xdae46f0617489d5cu, 0x4226f8e2204ff3bcu, 0x9a2f80e671bdda20u},
     0,
     false},
    {{0xe01aa73425c95530u, 0xc5daac0edab7679au, 0x21d87f3a7e4b6dd3u, 0x9b89e86fb6281facu},
     0,
     false},
    {{0xf1e5725d60d2cff2u, 0x5a2ac6a3b26e793eu, 0xf799c4e8174cf11cu, 0x9ce1c8e6a0b8cdb9u},
     0,
     false},
    {{0x8c9ee65d54b2ce86u, 0x394f7ac857c9913eu, 0x75ed605e8b128b9cu, 0x9e37248e3c6e243du},
     0,
     false},
    {{0x00a35bc21c6f4dfbu, 0x9d743d1bc801acaau, 0xf8b492644f0701dfu, 0x9f89fdc4f4b7a1ecu},
     0,
     false},
    {{0x33bc2432ad2e8823u, 0x39662ecbf7c63704u, 0xb052993bb28ec568u, 0xa0da57037f52089eu},
     0,
     false},
    {{0x15a11f3b5022d783u, 0xd084146d4fd55be4u, 0x92fe9c08637af0e5u, 0xa22832dbcadaae08u},
     0,
     false},
    {{0xf1fdd4671519b7d4u, 0x8377a1ec574756dau, 0x232723dd99b9efd3u, 0xa37393f7f238af63u},
     0,
     false},
    {{0x214866658cc4ef3au, 0xe3f08689eeb2b9e7u, 0x19a87f2a457dac9eu, 0xa4bc7d1934f70924u},
     0,
     false},
    {{0xec759243d72f6e55u, 0x464264c5c916e8e8u, 0xa7c1ec1a242451d4u, 0xa602f116f4a7247eu},
     0,
     false},
    {{0xeb3fe5fa494a1322u, 0x21b81774d87a36a4u, 0x67b7d66f2d74e019u, 0xa746f2ddb7602294u},
     0,
     false},
    {{0x878211b1f257d01eu, 0xe17ab4a5af4bc660u, 0xdcd6832a63de1ee8u, 0xa888856e2f6c0923u},
     0,
     false},
    {{0x094f003a7dbf5c4du, 0xf9971655e427bf1cu, 0x916a84b5be7933f5u, 0xa9c7abdc4830f5c8u},
     0,
     false},
    {{0x9f321fca5bca3585u, 0xfa1db9e78e69e270u, 0x739e1bd011000fd4u, 0xab04694e3861a332u},
     0,
     false},
    {{0xb854b5cfa7edf055u, 0x183db5406c42068cu, 0xa36273a56afa8ef4u, 0xac3ec0fb997dd6a1u},
     0,
     false},
    {{0x361bd73d327860b8u, 0x529f4f435ac7f639u, 0x25ee295286cdb591u, 0xad76b62c84a8bae6u},
     0,
     false},
    {{0x04407947c44fdd30u, 0x03742b4643effe26u, 0x14725e2f3e52070au, 0xaeac4c38b4d8c080u},
     0,
     false},
    {{0x922e6f3172810af7u, 0x7e411319f25347b4u, 0xcc0bffd23aa0ae62u, 0xafdf8686ae624f92u},
     0,
     false},
    {{0x5d3ed56bcce6db2bu, 0x09e2828d4df9e1c7u, 0x43d65788b9f6a7b5u, 0xb110688aebdc6f6au},
     0,
     false},
    {{0x3c3177a2c0f40badu, 0xb2a3bdca53734ceau, 0xd7eff716b8c33242u, 0xb23ef5c7105c7f84u},
     0,
     false},
    {{0x751e5dec409dcd1eu, 0xe469ff280783f6feu, 0x590141744462f939u, 0xb36b31c91f043691u},
     0,
     false},
    {{0x0a83bf69551c4356u, 0x7426f3bb8e5b3e75u, 0x972b51d45971ca78u, 0xb495202ab7db53b2u},
     0,
     false},
    {{0x8cddaac18cea9535u, 0x75216f47b3891e07u, 0xf8f3cee75e3907d5u, 0xb5bcc49059ecc4afu},
     0,
     false},
    {{0xf25b5517622e4065u, 0x0ad7a1ec73b3fd15u, 0x1de72a31f5c86498u, 0xb6e222a8aa9d7790u},
     0,
     false},
    {{0xa012155f64cae530u, 0x3d7aecc114c79a80u, 0xcb2da55210a4443du, 0xb8053e2bc2319e73u},
     0,
     false},
    {{0x279fbde231debfaau, 0x05fde833f28bcf2au, 0x22ccb6cd266bc460u, 0xb9261ada7d73d865u},
     0,
     false},
    {{0x0672fcfd51eece27u, 0x23228454d454a343u, 0x654c2cb10942e386u, 0xba44bc7dd470782fu},
     0,
     false},
    {{0xe2c7194d05b79464u, 0x1342deff6f8d6c65u, 0xa4aa35b907915ae6u, 0xbb6126e636360232u},
     0,
     false},
    {{0x231796bb5514a995u, 0x13fab81f5ba4ab8au, 0xd4113006e80fb290u, 0xbc7b5deae98af280u},
     0,
     false},
    {{0xa593af0f56e4bb84u, 0x89fb1e26c726f312u, 0xfe419f7dc09b1791u, 0xbd9365697287ec62u},
     0,
     false},
    {{0x74fdaef1655bf345u, 0x01438341f13d5c3au, 0x1043c5e755282e7du, 0xbea94144fd049aacu},
     0,
     false},
    {{0x6ab1d62364b3656au, 0xce2085df53934558u, 0xb9501d5a441a24b5u, 0xbfbcf565cbc4c3fau},
     0,
     false},
    {{0x37081467a10b2d25u, 0xd58ee867aef436f6u, 0x89dd62c46e92fa24u, 0xc0ce85b8ac526640u},
     0,
     false},
    {{0x6653bbab815709d1u, 0x1812b904e3b003f2u, 0x838827fe361448e7u, 0xc1ddf62e6f711098u},
     0,
     false},
    {{0xa4a42effa9724511u, 0xe970ec0e0e4baa66u, 0xb373fe45c61bb9fau, 0xc2eb4abb661628b5u},
     0,
     false},
    {{0x57b7468f3061f2f3u, 0xce4aa623cab62fb5u, 0xf5ad957f4bc61565u, 0xc3f68756e2d1510au},
     0,
     false},
    {{0xfe669d994f97d1fau, 0x4da621b60039834eu, 0x8cb43d10bc9e0221u, 0xc4ffaffabf8fbd54u},
     0,
     false},
    {{0x442531f379a3ff17u, 0x6f74b5da8a15c194u, 0x480edb8866516455u, 0xc606c8a2e7a4eb7du},
     0,
     false},
    {{0xadfde92948417fdau, 0x0e9c986eaf9b702au, 0xe7d54fbd09f2be38u, 0xc70bd54ce602ee13u},
     0,
     false},
    {{0x8402ae017298a4a4u, 0x3b7d29bec708214cu, 0xccbcac0791ef71d4u, 0xc80ed9f7778c3ad0u},
     0,
     false},
    {{0x020bbea63b139b22u, 0x29024e088a67cc74u, 0xc4c6628b80dc1cd1u, 0xc90fdaa22168c234u},
     0,
     false},
}};

// Given 0 <= t <= 1 + 2^-50. Returned: atan t = atan c + atan u, c = i/128 nearest t, u = (t - c)
// / (1 + t c), |u| <= 1/256 (1 + 2^-40), where the series u - u^3/3 + u^5/5 - ... needs at most
// 17 terms.
big atan_big(const big& t) {
    if (is_zero(t)) {
        return t;
    }
    constexpr double shifter = 0x1.8p52;
    const double ti = to_double(t) * 128.0 + shifter;
    const auto i = static_cast<int>(std::bit_cast<std::uint64_t>(ti) & 255u);
    const big c = scale2(from_int(i), -7);
    const big u = divide_big(sub(t, c), add(one_big, mul(t, c)));
    const big u2 = mul(u, u);
    big power = u;
    big sum = u;
    for (std::uint64_t n = 3; !is_zero(u); n += 2) {
        power = negate(mul(power, u2));
        const big term = div_small(power, n);
        sum = add(sum, term);
        if (negligible(term, sum)) {
            break;
        }
    }
    return add(atan_big_table[static_cast<unsigned>(i)], sum);
}

// Given y, x > 0. Returned: atan(y/x) in (0, pi/2).
big atan_ratio(const big& y, const big& x) {
    if (compare_abs(y, x) <= 0) {
        return atan_big(divide_big(y, x));
    }
    return sub(pi_2_big, atan_big(divide_big(x, y)));
}

// ---- Reduction with the bits of 2/pi.

// 2/pi = sum b_i 2^-i: bit i (i >= 1) at position i + 127 of these words, most significant bit
// first, after two words of zeros (mpmath, exact_math_tables.py).
constexpr std::array<std::uint64_t, 26> two_over_pi_bits = {
    0x0000000000000000u, 0x0000000000000000u, 0xa2f9836e4e441529u, 0xfc2757d1f534ddc0u,
    0xdb6295993c439041u, 0xfe5163abdebbc561u, 0xb7246e3a424dd2e0u, 0x06492eea09d1921cu,
    0xfe1deb1cb129a73eu, 0xe88235f52ebb4484u, 0xe99c7026b45f7e41u, 0x3991d639835339f4u,
    0x9c845f8bbdf9283bu, 0x1ff897ffde05980fu, 0xef2f118b5a0a6d1fu, 0x6d367ecf27cb09b7u,
    0x4f463f669e5fea2du, 0x7527bac7ebe5f17bu, 0x3d0739f78a5292eau, 0x6bfb5fb11f8d5d08u,
    0x56033046fc7b6babu, 0xf0cfbc209af4361du, 0xa9e391615ee61b08u, 0x6599855f14a06840u,
    0x8dffd8804d732731u, 0x06061556ca73a8c9u,
};

// Given a >= 2^-60, finite (a = m 2^e, 2^52 <= m < 2^53). Returned: j = round(a 512/pi) mod
// 1024, and f, f_neg with a 512/pi = j + 1024 n + (-1)^f_neg f 2^-310 for an integer n, f 2^-310
// <= 1/2, up to an error below 2^-257.
// Notes: a 512/pi = m 2^(e+8) sum b_i 2^-i, and m 2^(e+8) b_i 2^-i is a multiple of 2^10 for
// i <= e - 2; the 320 bits from i = e - 1 give m B 2^-310
// (B the integer they form), taken modulo 2^320; the bits beyond, below m 2^-310 < 2^-257.
int reduce_bits(double a, limbs5& f, bool& f_neg) {
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int e = static_cast<int>((bits >> 52) & 0x7ffu) - 1075;
    const auto first = static_cast<unsigned>(e + 126); // the position of bit i = e - 1
    const unsigned w = first / 64;
    const unsigned sh = first % 64;
    limbs5 p = {};
    std::uint64_t carry = 0;
    for (unsigned i = 0; i < 5; ++i) {
        const unsigned k = w + 4 - i; // little-endian limb i of the window
        const std::uint64_t b =
            sh == 0 ? two_over_pi_bits[k]
                    : (two_over_pi_bits[k] << sh) | (two_over_pi_bits[k + 1] >> (64 - sh));
        const u128 t = static_cast<u128>(b) * m + carry;
        p[i] = static_cast<std::uint64_t>(t);
        carry = static_cast<std::uint64_t>(t >> 64);
    }
    auto j = static_cast<int>(p[4] >> 54);
    p[4] &= (std::uint64_t{1} << 54) - 1;
    f_neg = (p[4] >> 53) != 0;
    if (f_neg) {
        // f = 2^310 - p: the two's complement, modulo 2^310.
        std::uint64_t c = 1;
        for (unsigned i = 0; i < 5; ++i) {
            const u128 s = static_cast<u128>(~p[i]) + c;
            p[i] = static_cast<std::uint64_t>(s);
            c = static_cast<std::uint64_t>(s >> 64);
        }
        p[4] &= (std::uint64_t{1} << 54) - 1;
        ++j;
    }
    f = p;
    return j & 1023;
}

// Given a >= 2^-60 finite. Returned: q and r (radians, |r| <= pi/4 + pi/1024) with a = q pi/2 +
// r + 2 pi n for an integer n, r within 2^-264 + 2^-250 |r|.
big reduce_quadrant(double a, unsigned& q) {
    limbs5 f = {};
    bool f_neg = false;
    const int j = reduce_bits(a, f, f_neg);
    const int turns = (j + 128) >> 8;
    q = static_cast<unsigned>(turns) & 3u;
    const big units = add(from_int(j - 256 * turns), normalize(f, 10, f_neg));
    return mul(units, scale2(pi_2_big, -8));
}

} // namespace

int reduce_large(double a, dd& r) {
    limbs5 f = {};
    bool f_neg = false;
    const int j = reduce_bits(a, f, f_neg);
    const big rb = mul(normalize(f, 10, f_neg), scale2(pi_2_big, -8));
    r.hi = to_double(rb);
    r.lo = to_double(sub(rb, from_double(r.hi)));
    return j;
}

double sin_accurate(double a) {
    const double x = abs(a);
    if (!(x >= 0x1p-26)) {
        return a;
    }
    if (!(x <= 0x1.fffffffffffffp1023)) {
        return nan_of(a);
    }
    unsigned q = 0;
    const big r = reduce_quadrant(x, q);
    big v = (q & 1u) != 0 ? cos_series(r) : sin_series(r);
    if ((q & 2u) != 0) {
        v = negate(v);
    }
    const double out = to_double(v);
    return a < 0.0 ? -out : out;
}

double cos_accurate(double a) {
    const double x = abs(a);
    if (!(x >= 0x1p-27)) {
        return x == x ? 1.0 : a;
    }
    if (!(x <= 0x1.fffffffffffffp1023)) {
        return nan_of(a);
    }
    unsigned q = 0;
    const big r = reduce_quadrant(x, q);
    big v = (q & 1u) != 0 ? sin_series(r) : cos_series(r);
    if (((q + 1u) & 2u) != 0) {
        v = negate(v);
    }
    return to_double(v);
}

namespace {

// Given 0 < x < 1. Returned: sqrt(1 - x^2) = sqrt((1 - x)(1 + x)).
big cofactor(double x) {
    const big b = from_double(x);
    return sqrt_big(mul(sub(one_big, b), add(one_big, b)));
}

} // namespace

double asin_accurate(double x) {
    const double ax = abs(x);
    if (!(ax >= 0x1p-26)) {
        return x;
    }
    if (!(ax < 1.0)) {
        return ax == 1.0 ? copysign(pi_2_rn, x) : nan_of(x);
    }
    return copysign(to_double(atan_ratio(from_double(ax), cofactor(ax))), x);
}

double acos_accurate(double x) {
    const double ax = abs(x);
    if (!(ax < 1.0)) {
        if (x == 1.0) {
            return 0.0;
        }
        return x == -1.0 ? pi_rn : nan_of(x);
    }
    if (ax == 0.0) {
        return pi_2_rn;
    }
    big v = atan_ratio(cofactor(ax), from_double(ax));
    if (x < 0.0) {
        v = sub(scale2(pi_2_big, 1), v);
    }
    return to_double(v);
}

namespace {

// The integer m and exponent k of a finite d > 0 = m 2^k.
void decompose(double d, std::uint64_t& m, int& k) {
    const auto bits = std::bit_cast<std::uint64_t>(d);
    const auto biased = static_cast<int>((bits >> 52) & 0x7ffu);
    m = bits & ((std::uint64_t{1} << 52) - 1);
    k = -1074;
    if (biased != 0) {
        m |= std::uint64_t{1} << 52;
        k = biased - 1075;
    }
}

// Given 0 < ay, ax with t = ay/ax < 2^-1021. Returned: atan t rounded to nearest, on the grid
// 2^-1074 where t rounds there: with 2 t 2^1074 = Q + R/mx, atan t lies a little below t (by a
// factor 1 - theta, theta < 2^-2000), so an exact midpoint (Q odd, R = 0) rounds down, the rest
// as t does (t lies at least 1/(2 mx) >= 2^-54 units from a midpoint otherwise).
double atan_subnormal(double ay, double ax) {
    std::uint64_t my = 0;
    std::uint64_t mx = 0;
    int ky = 0;
    int kx = 0;
    decompose(ay, my, ky);
    decompose(ax, mx, kx);
    const int shift = ky - kx + 1074 + 1; // 2 t 2^1074 = my 2^shift / mx
    if (shift < 0) {
        return 0.0; // t 2^1074 < 2^(shift) <= 1/2
    }
    const u128 num = static_cast<u128>(my) << shift; // t 2^1074 < 2^53: below 2^107
    const auto q = static_cast<std::uint64_t>(num / mx);
    const bool exact = num % mx == 0;
    std::uint64_t v = q / 2;
    if ((q & 1u) != 0 && !exact) {
        v = v + 1;
    }
    return static_cast<double>(v) * 0x1p-1074;
}

} // namespace

double atan2_accurate(double y, double x) {
    const double ax = abs(x);
    const double ay = abs(y);
    if (!(ax <= 0x1.fffffffffffffp1023 && ay <= 0x1.fffffffffffffp1023) || ax == 0.0 || ay == 0.0) {
        return atan2_special(y, x);
    }
    if (x > 0.0 && ay * 0x1p60 < ax && !(ay / ax >= 0x1p-1021)) {
        return copysign(atan_subnormal(ay, ax), y);
    }
    big v = atan_ratio(from_double(ay), from_double(ax));
    if (x < 0.0) {
        v = sub(scale2(pi_2_big, 1), v);
    }
    return copysign(to_double(v), y);
}

namespace {

// Given 0 < d < 2^-1021. Returned: d / 2^-1074, an integer below 2^53.
std::uint64_t units(double d) {
    std::uint64_t m = 0;
    int k = 0;
    decompose(d, m, k);
    return m << (k + 1074);
}

// Given 0 < ay <= ax < 2^-1021. Returned: hypot rounded to nearest. With N = ux^2 + uy^2 in units
// of 2^-1148 and g = floor(sqrt N): below 2^53 units the doubles lie 1 unit apart, and sqrt N
// rounds up when N - g^2 > g (N >= (g + 1/2)^2); from 2^53 units (up to the bound sqrt(2) 2^53)
// they lie 2 units apart, at the even g, and an odd g is a midpoint: exact (N = g^2) it goes to
// the double whose half is even.
double hypot_subnormal(double ax, double ay) {
    const std::uint64_t ux = units(ax);
    const std::uint64_t uy = units(ay);
    const u128 n = static_cast<u128>(ux) * ux + static_cast<u128>(uy) * uy;
    auto g = static_cast<std::uint64_t>(__builtin_sqrt(static_cast<double>(n)));
    while (static_cast<u128>(g) * g > n) {
        --g;
    }
    while (static_cast<u128>(g + 1) * (g + 1) <= n) {
        ++g;
    }
    const u128 rest = n - static_cast<u128>(g) * g;
    std::uint64_t v = g;
    if (g < (std::uint64_t{1} << 53)) {
        if (rest > g) {
            v = g + 1;
        }
    } else if ((g & 1u) != 0) {
        if (rest > 0) {
            v = g + 1;
        } else {
            v = ((g - 1) / 2) % 2 == 0 ? g - 1 : g + 1;
        }
    }
    return static_cast<double>(v) * 0x1p-1074;
}

// 2^1024, the value of an overflow, as a big.
constexpr big two_1024 = {{0, 0, 0, std::uint64_t{1} << 63}, 1025, false};

} // namespace

// Notes: x^2 + y^2 is exact in 256 bits (ratio >= 2^-27: at most 163 bits); its root, within
// 2^-250, tells the two doubles around hypot, and the exact comparison of x^2 + y^2 with the
// square of their midpoint (54 bits, its square exact) decides between them, a tie to even.
double hypot_accurate(double x, double y) {
    double ax = abs(x);
    double ay = abs(y);
    if (!(ax <= 0x1.fffffffffffffp1023 && ay <= 0x1.fffffffffffffp1023)) {
        if (ax > 0x1.fffffffffffffp1023 || ay > 0x1.fffffffffffffp1023) {
            return __builtin_inf();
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
        return hypot_subnormal(ax, ay);
    }
    const big bx = from_double(ax);
    const big by = from_double(ay);
    const big s = add(mul(bx, bx), mul(by, by));
    const big root = sqrt_big(s);
    const double c = to_double(root);
    double lo = 0x1.fffffffffffffp1023;
    double hi = __builtin_inf();
    if (c <= 0x1.fffffffffffffp1023) {
        const auto cb = std::bit_cast<std::uint64_t>(c);
        if (compare_abs(root, from_double(c)) >= 0) {
            lo = c;
            hi = std::bit_cast<double>(cb + 1);
        } else {
            lo = std::bit_cast<double>(cb - 1);
            hi = c;
        }
    }
    const big bhi = hi <= 0x1.fffffffffffffp1023 ? from_double(hi) : two_1024;
    const big mid = scale2(add(from_double(lo), bhi), -1);
    const int side = compare_abs(s, mul(mid, mid));
    if (side != 0) {
        return side < 0 ? lo : hi;
    }
    return (std::bit_cast<std::uint64_t>(lo) & 1u) == 0 ? lo : hi;
}

// The evaluations with the fused multiply-add: the templates inline here, where the target
// allows the instruction.
GIMBALT_FMA_TARGET double sin_fma(double a) {
    return sin_of<true>(a);
}

GIMBALT_FMA_TARGET double cos_fma(double a) {
    return cos_of<true>(a);
}

GIMBALT_FMA_TARGET void sincos_fma(double a, double& s, double& c) {
    sincos_of<true>(a, s, c);
}

GIMBALT_FMA_TARGET double asin_fma(double x) {
    return asin_of<true>(x);
}

GIMBALT_FMA_TARGET double acos_fma(double x) {
    return acos_of<true>(x);
}

GIMBALT_FMA_TARGET double atan2_fma(double y, double x) {
    return atan2_of<true>(y, x);
}

GIMBALT_FMA_TARGET double hypot_fma(double x, double y) {
    return hypot_of<true>(x, y);
}

GIMBALT_FMA_TARGET void asin_sincos_fma(double x, double& a, double& s, double& c) {
    asin_sincos_of<true>(x, a, s, c);
}

GIMBALT_FMA_TARGET void acos_sincos_fma(double x, bool west, double& a, double& s, double& c) {
    acos_sincos_of<true>(x, west, a, s, c);
}

GIMBALT_FMA_TARGET bool asin_sincos_approx_fma(double ax, double& a, approx& s, approx& c) {
    return asin_sincos_approx<true>(ax, a, s, c);
}

GIMBALT_FMA_TARGET bool acos_sincos_approx_fma(double x, bool west, double& a, approx& s,
                                               approx& c) {
    return acos_sincos_approx<true>(x, west, a, s, c);
}

GIMBALT_FMA_TARGET approx sin_approx_fma(double a) {
    return sin_approx<true>(a);
}

GIMBALT_FMA_TARGET approx cos_approx_fma(double a) {
    return cos_approx<true>(a);
}

GIMBALT_FMA_TARGET approx asin_approx_fma(double x) {
    return asin_approx<true>(x);
}

GIMBALT_FMA_TARGET approx acos_approx_fma(double x) {
    return acos_approx<true>(x);
}

GIMBALT_FMA_TARGET approx atan2_approx_fma(double ay, double ax, bool x_neg) {
    return atan2_approx<true>(ay, ax, x_neg);
}

GIMBALT_FMA_TARGET approx hypot_approx_fma(double ax, double ay) {
    return hypot_approx<true>(ax, ay);
}

void asin_sincos_generic(double x, double& a, double& s, double& c) {
    asin_sincos_of<false>(x, a, s, c);
}

void acos_sincos_generic(double x, bool west, double& a, double& s, double& c) {
    acos_sincos_of<false>(x, west, a, s, c);
}

double sin_generic(double a) {
    return sin_of<false>(a);
}

double cos_generic(double a) {
    return cos_of<false>(a);
}

void sincos_generic(double a, double& s, double& c) {
    sincos_of<false>(a, s, c);
}

double asin_generic(double x) {
    return asin_of<false>(x);
}

double acos_generic(double x) {
    return acos_of<false>(x);
}

double atan2_generic(double y, double x) {
    return atan2_of<false>(y, x);
}

double hypot_generic(double x, double y) {
    return hypot_of<false>(x, y);
}

} // namespace gimbalt::exact::detail
