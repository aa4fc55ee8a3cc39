// The reduction of large arguments with the bits of 2/pi.
#include "reduction.h"

#include "big.h"
#include "tables.h"

#include <bit>
#include <cstdint>

namespace crmath::detail {

// Notes: a = m 2^e, 2^52 <= m < 2^53, and a 512/pi = m 2^(e+8) sum b_i 2^-i, where m 2^(e+8) b_i
// 2^-i is a multiple of 2^10 for i <= e - 2; the 320 bits from i = e - 1 give m B 2^-310 (B the
// integer they form), taken modulo 2^320; the bits beyond, below m 2^-310 < 2^-257.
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

int reduce_large(double a, dd& r) {
    limbs5 f = {};
    bool f_neg = false;
    const int j = reduce_bits(a, f, f_neg);
    const big rb = mul(normalize(f, 10, f_neg), scale2(pi_2_big, -8));
    r.hi = to_double(rb);
    r.lo = to_double(sub(rb, from_double(r.hi)));
    return j;
}

} // namespace crmath::detail
