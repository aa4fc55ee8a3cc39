#!/usr/bin/python3
"""Writes gimbalt/crmath/tables.h, the constants and tables of crmath, computed with mpmath.

Usage: python3 tools/crmath_tables.py [OUTPUT]   (default: standard output)

The file is written whole; the test crmath_tables regenerates it and fails on any difference.
"""
import sys

import mpmath
from mpmath import mpf

mpmath.mp.prec = 2200
out = []


def emit(line=""):
    out.append(line)


def hexd(v):
    """The double nearest v, as a C++ hexadecimal literal."""
    return float(v).hex() if v != 0 else "0x0p+0"


def dd(v):
    """v as hi + lo, hi the double nearest v and lo the double nearest v - hi."""
    hi = float(v)
    lo = float(v - mpf(hi))
    return hi, lo


def emit_dd(name, v):
    hi, lo = dd(v)
    emit(f"inline constexpr dd {name} = {{{hexd(hi)}, {hexd(lo)}}};")


def limbs(m):
    """A 256-bit integer as four 64-bit words, least significant first."""
    return ", ".join(f"0x{(m >> (64 * k)) & ((1 << 64) - 1):016x}u" for k in range(4))


def log2(v):
    return f"{float(mpmath.log(v, 2)):.2f}"


emit("// The constants and tables of crmath: written by tools/crmath_tables.py (mpmath at 2200 bits),")
emit("// do not edit. A double-double constant is hi = RN(v), lo = RN(v - hi), within 2^-107 |v|;")
emit("// a 256-bit constant is truncated, within 2^-255 of it relatively.")
emit("#ifndef CRMATH_TABLES_H")
emit("#define CRMATH_TABLES_H")
emit()
emit('#include "big.h"')
emit('#include "eft.h"')
emit()
emit("#include <array>")
emit("#include <cstdint>")
emit()
emit("// clang-format off")
emit("namespace crmath::detail {")
emit()
emit("// The sine and cosine of one table angle, each as a double-double.")
emit("struct sin_cos_dd {")
emit("    double s_hi, s_lo, c_hi, c_lo;")
emit("};")
emit()
emit("// The Taylor coefficients of asin at one table point: a0 and a1 as double-doubles, a2 .. a9.")
emit("struct asin_entry {")
emit("    double a0_hi, a0_lo, a1_hi, a1_lo;")
emit("    std::array<double, 8> a;")
emit("};")
emit()
emit("// The Taylor coefficients of acos at one table point: a0 and a1 as double-doubles, a2 .. a9.")
emit("struct acos_upper_entry {")
emit("    double a0_hi, a0_lo, a1_hi, a1_lo;")
emit("    std::array<double, 8> a;")
emit("};")
emit()

pi = mpmath.pi
emit_dd("pi_dd", pi)
emit_dd("pi_2_dd", pi / 2)
emit(f"inline constexpr double pi_rn = {hexd(pi)};")
emit(f"inline constexpr double pi_2_rn = {hexd(pi / 2)};")
emit(f"inline constexpr double pi_4_rn = {hexd(pi / 4)};")
emit(f"inline constexpr double three_pi_4_rn = {hexd(3 * pi / 4)};")
# 512/pi, and pi/512 as step_1 (31 significant bits, so that k step_1 is exact for k < 2^22)
# plus the rest as a double-double.
emit(f"inline constexpr double inv_step = {hexd(512 / pi)};")
step = pi / 512
e = mpmath.floor(mpmath.log(step, 2))
q = mpf(2) ** (e - 30)
p1 = mpmath.floor(step / q) * q
assert float(p1) == p1
rh, rl = dd(step - p1)
emit("// pi/512 = step_1 + step_rest_hi + step_rest_lo, step_1 with 31 significant bits; the sum")
emit(f"// within 2^{log2(abs(step - p1 - mpf(rh) - mpf(rl)))}.")
emit(f"inline constexpr double step_1 = {hexd(p1)};")
emit(f"inline constexpr double step_rest_hi = {hexd(rh)};")
emit(f"inline constexpr double step_rest_lo = {hexd(rl)};")
emit_dd("step_dd", step)
# The third part of pi/512 after step_dd, for the reduction with a fused multiply-add.
sh, sl = dd(step)
st = step - mpf(sh) - mpf(sl)
emit("// pi/512 - step_dd.hi - step_dd.lo rounded: pi/512 = step_dd.hi + step_dd.lo + step_dd_rest")
emit(f"// within 2^{log2(abs(st - mpf(float(st))))}.")
emit(f"inline constexpr double step_dd_rest = {hexd(st)};")
emit()

emit("// sin and cos of i pi/512, i = 0 .. 255")
emit("inline constexpr std::array<sin_cos_dd, 256> sin_cos_table = {{")
worst = 0
for i in range(256):
    a = i * pi / 512
    s, c = mpmath.sin(a), mpmath.cos(a)
    sh, sl = dd(s)
    ch, cl = dd(c)
    if i:
        worst = max(worst, abs((mpf(sh) + sl - s) / s))
    worst = max(worst, abs((mpf(ch) + cl - c) / c))
    emit(f"    {{{hexd(sh)}, {hexd(sl)}, {hexd(ch)}, {hexd(cl)}}},")
emit("}};")
emit(f"// worst relative error of an entry 2^{log2(worst)}")
emit()

# The Taylor coefficients of atan at c = i/128, i = 0 .. 128, from (1 + x^2) atan'(x) = 1:
# a1 = 1/(1 + c^2), a_(k+1) = -(2 c k a_k + (k - 1) a_(k-1)) / ((1 + c^2)(k + 1)). a0_hi is atan c
# rounded to a multiple of 2^-51, so that pi/2 and pi rounded (multiples of 2^-49) plus or minus it
# are exact sums, and a0_lo the rest rounded; a1 as a double-double; a2 .. a9 rounded. Over the
# table, for |h| <= H = 2^-8: the truncation after a9 relative to the least atan(c + h) (for c = 0,
# to |h| (1 - h^2/3) <= atan|h|), and the sum of |a_j| H^(j-2) over j >= 3. Also checked: |a_j|
# <= 1/j (a_j is the imaginary part of -(i - c)^-j / j up to sign, and |i - c| >= 1).
ATAN_TERMS = 70


def atan_taylor(c):
    w = 1 / (1 + c * c)
    a = [mpmath.atan(c), w]
    for k in range(1, ATAN_TERMS):
        a.append(-(2 * c * k * a[k] + (k - 1) * a[k - 1]) * w / (k + 1))
    return a


emit("// The value and the first derivative of atan at i/128, i = 0 .. 128: a0_hi a multiple of 2^-51,")
emit("// a0_lo the rest, and a1 = 1/(1 + c^2) as a double-double.")
emit("struct atan_head {")
emit("    double a0_hi, a0_lo, a1_hi, a1_lo;")
emit("};")
emit()
emit("inline constexpr std::array<atan_head, 129> atan_head_table = {{")
H = mpf(2) ** -8
worst_a0 = 0
worst_a1 = 0
worst_trunc = 0
worst_rest = 0
tails = []
for i in range(129):
    c = mpf(i) / 128
    a = atan_taylor(c)
    for j in range(1, ATAN_TERMS):
        assert abs(a[j]) <= mpf(1) / j
    a0h = mpmath.nint(a[0] * mpf(2) ** 51) / mpf(2) ** 51
    assert float(a0h) == a0h
    a0l = float(a[0] - a0h)
    assert abs(a0l) <= 2.0**-52
    worst_a0 = max(worst_a0, abs(a[0] - a0h - mpf(a0l)))
    a1h, a1l = dd(a[1])
    worst_a1 = max(worst_a1, abs((mpf(a1h) + a1l - a[1]) / a[1]))
    if i:
        least = mpmath.atan(c - H)
        worst_trunc = max(worst_trunc, sum(abs(a[j]) * H**j for j in range(10, ATAN_TERMS)) / least)
    else:
        worst_trunc = max(worst_trunc, sum(abs(a[j]) * H ** (j - 1) for j in range(10, ATAN_TERMS)) / (1 - H**2 / 3))
    worst_rest = max(worst_rest, sum(abs(a[j]) * H ** (j - 2) for j in range(3, ATAN_TERMS)))
    emit(f"    {{{hexd(a0h)}, {hexd(a0l)}, {hexd(a1h)}, {hexd(a1l)}}},")
    tails.append([hexd(a[j]) for j in range(2, 10)])
emit("}};")
emit(f"// a0_hi + a0_lo within 2^{log2(worst_a0)} of atan c, a1_hi + a1_lo within 2^{log2(worst_a1)} a1")
emit()
emit("// The coefficients a2 .. a9 of the Taylor series of atan at i/128, i = 0 .. 128, each rounded; one")
emit("// cache line each.")
emit("alignas(64) inline constexpr std::array<std::array<double, 8>, 129> atan_tail_table = {{")
for t in tails:
    emit(f"    {{{', '.join(t[0:4])},")
    emit(f"     {', '.join(t[4:8])}}},")
emit("}};")
emit(f"// for |h| <= 2^-8: truncation after a9 <= 2^{log2(worst_trunc)} atan(c + h), sum of |a_j| 2^(-8 (j - 2))")
emit(f"// over j >= 3 <= {float(worst_rest).hex()}")
emit()

# 2/pi after the binary point, after two words of zeros.
words = 26
bits = int(mpmath.floor(2 / pi * mpf(2) ** (64 * (words - 2))))
ws = [0, 0] + [bits >> (64 * (words - 3 - k)) & ((1 << 64) - 1) for k in range(words - 2)]
emit("// 2/pi = sum b_i 2^-i: bit i (i >= 1) at position i + 127 of these words, most significant")
emit("// bit first, after two words of zeros.")
emit(f"inline constexpr std::array<std::uint64_t, {words}> two_over_pi_bits = {{")
for k in range(0, words, 4):
    emit("    " + " ".join(f"0x{w:016x}u," for w in ws[k:k + 4]))
emit("};")
emit()

# Taylor coefficients of asin at c = j/128, j = 0 .. 64: a0 and a1 as double-doubles, a2 .. a9
# rounded; the truncation after a9, for |h| <= 1/256, the size of the tail a2 h^2 + ..., and the
# share of the terms from a4 h^4 on in the first two terms' size, all at |h| = 1/256.
# The series of asin' = (1 - x^2)^(-1/2) at c: (1 - c^2)^(-1/2) (1 - u)^(-1/2), u = (2 c h + h^2) /
# (1 - c^2), by the binomial series; then integrated.
mpmath.mp.prec = 400
N = 50


def poly_mul(p, q):
    r = [mpf(0)] * N
    for i, a in enumerate(p):
        if a == 0:
            continue
        for k, b in enumerate(q[: N - i]):
            r[i + k] += a * b
    return r


def asin_taylor(c):
    w = 1 - c * c
    u = [mpf(0)] * N
    u[1] = 2 * c / w
    u[2] = 1 / w
    g = [mpf(0)] * N
    power = [mpf(1)] + [mpf(0)] * (N - 1)
    coef = mpf(1)
    for n in range(N):
        for k in range(N):
            g[k] += coef * power[k]
        power = poly_mul(power, u)
        coef = coef * (mpf(2 * n + 1) / (2 * n + 2))
    g = [x / mpmath.sqrt(w) for x in g]
    return [mpmath.asin(c)] + [g[k - 1] / k for k in range(1, N)]


H = mpf(1) / 256
emit("// The Taylor coefficients of asin at j/128, j = 0 .. 64.")
emit("inline constexpr std::array<asin_entry, 65> asin_table = {{")
worst_trunc = 0
worst_tail = 0
worst_high = 0
for j in range(65):
    c = mpf(j) / 128
    a = asin_taylor(c)
    if j > 0:
        ymin = mpmath.asin(c - H)
        worst_trunc = max(worst_trunc, sum(abs(a[k]) * H**k for k in range(10, N)) / ymin)
        worst_tail = max(worst_tail, sum(abs(a[k]) * H**k for k in range(2, N)) / ymin)
    else:
        worst_trunc = max(worst_trunc, sum(abs(a[k]) * H ** (k - 1) for k in range(10, N)))
        worst_tail = max(worst_tail, sum(abs(a[k]) * H ** (k - 1) for k in range(2, N)))
    high = sum(abs(a[k]) * H**k for k in range(4, 10))
    worst_high = max(worst_high, high / (abs(a[2]) * H**2 + abs(a[3]) * H**3))
    a0h, a0l = dd(a[0])
    a1h, a1l = dd(a[1])
    rest = [hexd(a[k]) for k in range(2, 10)]
    emit(f"    {{{hexd(a0h)}, {hexd(a0l)}, {hexd(a1h)}, {hexd(a1l)},")
    emit(f"     {{{', '.join(rest[0:4])},")
    emit(f"      {', '.join(rest[4:8])}}}}},")
emit("}};")
emit(f"// truncation <= 2^{log2(worst_trunc)} |y|, tail <= 2^{log2(worst_tail)} |y|, the terms from")
emit(f"// a4 h^4 on <= 2^{log2(worst_high)} of |a2| h^2 + |a3 h^3|")
emit()

# The constant terms of acos about the same points: acos(c) = pi/2 - asin(c) and acos(-c) = pi/2 +
# asin(c), each as a double-double.
emit("// acos(j/128) and acos(-j/128), j = 0 .. 64.")
emit("inline constexpr std::array<std::array<dd, 2>, 65> acos_lower_table = {{")
worst = 0
for j in range(65):
    c = mpf(j) / 128
    pair = []
    for v in (mpmath.acos(c), mpmath.acos(-c)):
        h, l = dd(v)
        worst = max(worst, abs((mpf(h) + l - v) / v))
        pair.append(f"dd{{{hexd(h)}, {hexd(l)}}}")
    emit(f"    {{{{{pair[0]}, {pair[1]}}}}},")
emit("}};")
emit(f"// worst relative error of an entry 2^{log2(worst)}")
emit()

# Taylor coefficients of acos for y = 1 - x in [2^-8, 2^-1): each octave [2^e, 2^(e+1)) of y in
# 64 equal parts, entry j the part whose bits of y above the lowest 46 are j plus those of 2^-8,
# at c = 1 - y_c for the part's midpoint y_c, in h = x - c: a0 and a1 as double-doubles, a2 .. a9
# rounded. Over the table, at the part's half-width H = 2^(e-7) and relative to the least acos on
# the part: the truncation after a9 and the size of the tail a2 h^2 + ... With g = (1 - x^2)^(-1/2)
# = -acos', (1 - x^2) g' = x g gives g_(k+1) = ((2k + 1) c g_k + k g_(k-1)) / ((1 - c^2)(k + 1)).
UPPER_LEAST = -8
UPPER_BITS = 6
UPPER_TERMS = 60


def acos_taylor(c):
    q = 1 - c * c
    g = [1 / mpmath.sqrt(q)]
    for k in range(UPPER_TERMS):
        g.append(((2 * k + 1) * c * g[k] + (k * g[k - 1] if k else 0)) / (q * (k + 1)))
    return [mpmath.acos(c)] + [-g[k - 1] / k for k in range(1, UPPER_TERMS + 1)]


emit(f"inline constexpr int acos_upper_least_exponent = {UPPER_LEAST};")
emit(f"inline constexpr int acos_upper_part_bits = {UPPER_BITS};")
emit("// The Taylor coefficients of acos at 1 - y_c, y_c the midpoint of each of the 64 parts of the")
emit("// octaves of y = 1 - x from 2^-8 to 2^-1.")
count = (-1 - UPPER_LEAST) << UPPER_BITS
emit(f"inline constexpr std::array<acos_upper_entry, {count}> acos_upper_table = {{{{")
worst_trunc = 0
worst_tail = 0
for e in range(UPPER_LEAST, -1):
    for part in range(1 << UPPER_BITS):
        width = mpf(2) ** e / (1 << UPPER_BITS)
        yc = mpf(2) ** e + (part + mpf(1) / 2) * width
        c = 1 - yc
        assert float(c) == c
        H = width / 2
        a = acos_taylor(c)
        least = mpmath.acos(c + H)
        worst_trunc = max(worst_trunc, sum(abs(a[k]) * H**k for k in range(10, UPPER_TERMS + 1)) / least)
        worst_tail = max(worst_tail, sum(abs(a[k]) * H**k for k in range(2, 10)) / least)
        a0h, a0l = dd(a[0])
        a1h, a1l = dd(a[1])
        rest = [hexd(a[k]) for k in range(2, 10)]
        emit(f"    {{{hexd(a0h)}, {hexd(a0l)}, {hexd(a1h)}, {hexd(a1l)},")
        emit(f"     {{{', '.join(rest[0:4])},")
        emit(f"      {', '.join(rest[4:8])}}}}},")
emit("}};")
emit(f"// truncation <= 2^{log2(worst_trunc)} acos, tail <= 2^{log2(worst_tail)} acos")
emit()

mpmath.mp.prec = 600
m = int(mpmath.floor(pi / 4 * mpf(2) ** 256))
emit("// pi/2 = 0.m 2^1, m truncated to 256 bits.")
emit(f"inline constexpr big pi_2_big = {{{{{limbs(m)}}}, 1, false}};")
emit()
emit("// atan(i/128), i = 0 .. 128, truncated to 256 bits.")
emit("inline constexpr std::array<big, 129> atan_big_table = {{")
emit("    {{0, 0, 0, 0}, 0, false},")
for i in range(1, 129):
    v = mpmath.atan(mpf(i) / 128)
    e = int(mpmath.floor(mpmath.log(v, 2))) + 1
    m = int(mpmath.floor(v * mpf(2) ** (256 - e)))
    assert m >> 255 == 1
    emit(f"    {{{{{limbs(m)}}}, {e}, false}},")
emit("}};")
emit()
emit("} // namespace crmath::detail")
emit("// clang-format on")
emit()
emit("#endif")

text = "\n".join(out) + "\n"
if len(sys.argv) > 1:
    with open(sys.argv[1], "w", encoding="ascii") as f:
        f.write(text)
else:
    sys.stdout.write(text)
