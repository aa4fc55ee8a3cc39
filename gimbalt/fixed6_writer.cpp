#include "fixed6_writer.h"

#include <bit>

namespace gimbalt {

__extension__ using uint128 = unsigned __int128;

[[gnu::noinline]] std::uint64_t exact_fixed6_units(double a) {
    // a = m * 2^e exactly, so a * 10^6 = m * 15625 * 2^(e + 6): round that to the nearest
    // integer N, an exact tie to even. N < 2^53.
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const auto field = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t m = field == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int e = field == 0 ? -1074 : field - 1075;
    const uint128 p = static_cast<uint128>(m) * 15625u;
    const int shift = -(e + 6);
    std::uint64_t n = 0;
    if (shift <= 0) {
        n = static_cast<std::uint64_t>(p << -shift);
    } else if (shift < 64) {
        // The quotient and the remainder in 64 bits. The quotient rounds up when the remainder
        // is above half, or is half and the quotient odd: when the remainder plus the quotient's
        // last bit is above half.
        const auto low = static_cast<std::uint64_t>(p);
        const auto high = static_cast<std::uint64_t>(p >> 64);
        const std::uint64_t q = (low >> shift) | (high << (64 - shift));
        const std::uint64_t r = low & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        n = q + ((r + (q & 1u)) > half ? 1u : 0u);
    } else if (shift < 100) {
        // The same in 128 bits: adding half - 1, and 1 more when the quotient is odd, carries
        // into the quotient exactly when it must round up.
        const uint128 half = static_cast<uint128>(1) << (shift - 1);
        const uint128 odd = (p >> shift) & 1u;
        n = static_cast<std::uint64_t>((p + (half - 1) + odd) >> shift);
    }
    return n;
}

} // namespace gimbalt
