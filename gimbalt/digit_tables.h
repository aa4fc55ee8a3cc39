// Tables shared by gimbalt's number reader and its six-decimal writer.
#ifndef GIMBALT_DIGIT_TABLES_H
#define GIMBALT_DIGIT_TABLES_H

#include <array>
#include <cstddef>
#include <cstdint>

namespace gimbalt {

// Powers of ten, 10^0 to 10^10, as integers.
constexpr std::uint64_t pow10_u64[] = {1,       10,       100,       1000,       10000,      100000,
                                       1000000, 10000000, 100000000, 1000000000, 10000000000};

// "00" "01" ... "99": the two digits of each number below 100.
constexpr std::array<char, 200> digit_pairs = [] {
    std::array<char, 200> t{};
    for (std::size_t i = 0; i < 100; ++i) {
        t[2 * i] = static_cast<char>('0' + i / 10);
        t[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

} // namespace gimbalt

#endif
