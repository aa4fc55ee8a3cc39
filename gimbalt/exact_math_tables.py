#!/usr/bin/python3
"""Prints the constant tables of exact_math.h and exact_math.cpp, computed with mpmath at
2200 bits: python3 gimbalt/exact_math_tables.py > tables.txt, then paste each block."""
import mpmath
from mpmath import mpf

mpmath.mp.prec = 2200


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
    print(f"inline constexpr dd {name} = {{{hexd(hi)}, {hexd(lo)}}};")


pi = mpmath.pi
print("// ---- header constants")
emit_dd("pi_dd", pi)
emit_dd("pi_2_dd", pi / 2)
print(f"inline constexpr double pi_rn = {hexd(pi)};")
print(f"inline constexpr double pi_2_rn = {hexd(pi/2)};")
print(f"inline constexpr double pi_4_rn = {hexd(pi/4)};")
print(f"inline constexpr double three_pi_4_rn = {hexd(3*pi/4)};")
# 512/pi, and pi/512 in three parts: two of 31 significant bits, then the rest rounded.
print(f"inline constexpr double inv_step = {hexd(512/pi)};")
step = pi / 512
def chop(v, bits):
    e = mpmath.floor(mpmath.log(abs(v), 2))
    q = mpf(2) ** (e - bits + 1)
    return mpmath.nint(v / q) * q if False else mpmath.floor(v / q) * q
p1 = chop(step, 31)
assert float(p1) == p1
rh, rl = dd(step - p1)
print(f"inline constexpr double step_1 = {hexd(p1)};")
print("// pi/512 - step_1 as a double-double, within "
      f"2^{float(mpmath.log(abs(step - p1 - mpf(rh) - mpf(rl)), 2)):.2f}.")
print(f"inline constexpr double step_rest_hi = {hexd(rh)};")
print(f"inline constexpr double step_rest_lo = {hexd(rl)};")
emit_dd("step_dd", step)
print("// sin and cos of i pi/512, i = 0 .. 255")
print("inline constexpr std::array<sin_cos_dd, 256> sin_cos_table = {{")
worst = 0
for i in range(256):
    a = i * pi / 512
    s, c = mpmath.sin(a), mpmath.cos(a)
    sh, sl = dd(s)
    ch, cl = dd(c)
    if i:
        worst = max(worst, abs((mpf(sh) + sl - s) / s))
    worst = max(worst, abs((mpf(ch) + cl - c) / c))
    print(f"    {{{hexd(sh)}, {hexd(sl)}, {hexd(ch)}, {hexd(cl)}}},")
print("}};")
print(f"// worst relative error of an entry 2^{float(mpmath.log(worst,2)):.2f}")
print("// atan(i/128), i = 0 .. 128")
print("inline constexpr std::array<dd, 129> atan_table = {{")
worst = 0
for i in range(129):
    v = mpmath.atan(mpf(i) / 128)
    h, l = dd(v)
    if i:
        worst = max(worst, abs((mpf(h) + l - v) / v))
    print(f"    {{{hexd(h)}, {hexd(l)}}},")
print("}};")
print(f"// worst relative error of an entry 2^{float(mpmath.log(worst,2)):.2f}")

print("// ---- cpp constants")
# Bits of 2/pi after the binary point, after two words of zeros.
words = 26
v = 2 / pi
bits = mpmath.floor(v * mpf(2) ** (64 * (words - 2)))
ws = [0, 0]
for k in range(words - 2):
    ws.append(int(bits) >> (64 * (words - 3 - k)) & ((1 << 64) - 1))
print(f"constexpr std::array<std::uint64_t, {words}> two_over_pi_bits = {{")
for w in ws:
    print(f"    0x{w:016x}u,")
print("};")
# pi/2 as a 256-bit mantissa in [1/2, 1) times 2^1.
m = mpmath.floor(pi / 4 * mpf(2) ** 256)
limbs = [int(m) >> (64 * (3 - k)) & ((1 << 64) - 1) for k in range(4)]
print("// pi/2 = 0.m * 2^1, m truncated to 256 bits")
print("constexpr std::array<std::uint64_t, 4> pi_2_mantissa = {" + ", ".join(f"0x{w:016x}u" for w in limbs) + "};")

print("// ---- asin table")
# Taylor coefficients of asin at c = j/128, j = 0 .. 64: a0 and a1 as double-doubles, a2 .. a10
# rounded; the truncation after a10, for |h| <= 1/256, and the size of the tail a2 h^2 + ...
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
print("inline constexpr std::array<asin_entry, 65> asin_table = {{")
worst_trunc = 0
worst_tail = 0
for j in range(65):
    c = mpf(j) / 128
    a = asin_taylor(c)
    if j > 0:
        ymin = mpmath.asin(c - H)
        worst_trunc = max(worst_trunc, sum(abs(a[k]) * H**k for k in range(11, N)) / ymin)
        worst_tail = max(worst_tail, sum(abs(a[k]) * H**k for k in range(2, N)) / ymin)
    else:
        worst_trunc = max(worst_trunc, sum(abs(a[k]) * H ** (k - 1) for k in range(11, N)))
        worst_tail = max(worst_tail, sum(abs(a[k]) * H ** (k - 1) for k in range(2, N)))
    a0h, a0l = dd(a[0])
    a1h, a1l = dd(a[1])
    rest = ", ".join(hexd(a[k]) for k in range(2, 11))
    print(f"    {{{hexd(a0h)}, {hexd(a0l)}, {hexd(a1h)}, {hexd(a1l)}, {{{rest}}}}},")
print("}};")
print(f"// truncation <= 2^{float(mpmath.log(worst_trunc, 2)):.2f} |y|, "
      f"tail <= 2^{float(mpmath.log(worst_tail, 2)):.2f} |y|")

print("// ---- cpp: atan(i/128) in 256 bits")
mpmath.mp.prec = 600
print("constexpr std::array<big, 129> atan_big_table = {{")
print("    {{0, 0, 0, 0}, 0, false},")
for i in range(1, 129):
    v = mpmath.atan(mpf(i) / 128)
    e = int(mpmath.floor(mpmath.log(v, 2))) + 1
    m = int(mpmath.floor(v * mpf(2) ** (256 - e)))
    assert m >> 255 == 1
    limbs = [(m >> (64 * k)) & ((1 << 64) - 1) for k in range(4)]
    print("    {{" + ", ".join(f"0x{w:016x}u" for w in limbs) + f"}}, {e}, false}},")
print("}};")
