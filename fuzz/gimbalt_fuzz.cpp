// Arbitrary bytes through the gimbalt dialogue. Every run must end, and what it writes must be
// the program's own texts and well-formed numbers only: never "nan" or "inf".
//
// No finite input ends the run but one: a pure roll (pitch and yaw zero) whose sum zrot + roll,
// rounded to double, is beyond the double range, for which the run ends with status_float_error
// and "Overflow". The dialogue may therefore end so only with that message; and the driver's
// cycle, given six doubles taken from the first 48 bytes as they stand, must give a result that
// is not finite exactly then, and otherwise angles within [0, 360] for any increment that turns
// (pitch or yaw nonzero in radians).
#include "gimbalt.h"
#include "output_check.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using namespace gimbalt;

bool take_result(std::string_view& s) {
    return take(s, " xrot = ") && take_fixed6(s) && take(s, ", yrot = ") && take_fixed6(s) &&
           take(s, ", zrot = ") && take_fixed6(s) && take(s, "\n");
}

// The driver's cycle on six doubles (degrees) from the first 48 bytes, as described above.
void check_cycle(const std::uint8_t* data, std::size_t size) {
    double v[6];
    if (size < sizeof v) {
        return;
    }
    std::memcpy(v, data, sizeof v);
    for (const double a : v) {
        if (!std::isfinite(a)) {
            return;
        }
    }
    double x = v[0];
    double y = v[1];
    double z = v[2];
    turn_in_degrees(x, y, z, v[3], v[4], v[5]);
    const bool leaves_range = v[3] == 0.0 && v[4] == 0.0 && std::isinf(v[2] + v[5]);
    check(std::isfinite(x) && std::isfinite(y));
    check(std::isfinite(z) != leaves_range);
    const bool turns = v[3] * deg2rad != 0.0 || v[4] * deg2rad != 0.0;
    if (turns) {
        for (const double a : {x, y, z}) {
            check(a >= 0.0 && a <= 360.0);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check_cycle(data, size);
    std::stringbuf in(std::string(reinterpret_cast<const char*>(data), size));
    std::stringbuf out;
    std::stringbuf err;
    const int status = gimbalt::run_dialogue(in, out, err);
    check(status == gimbalt::status_ok || status == gimbalt::status_refused ||
          status == gimbalt::status_read_cut_short || status == gimbalt::status_float_error);

    const std::string out_text = out.str();
    std::string_view o = out_text;
    check(take(o, "enter pitch, yaw, roll=0 0 0 to exit.\n"));
    while (take(o, "enter xrot,yrot,zrot, pitch,yaw,roll :")) {
    }
    while (!o.empty()) {
        check(take_result(o));
        check(take(o, "enter pitch, yaw, roll (0, 0, 0 to exit.)\n"));
        while (take(o, "enter pitch, yaw, roll (0, 0, 0 to exit.)\n")) {
        }
    }

    const std::string err_text = err.str();
    std::string_view e = err_text;
    check(take_messages(e, "gimbalt: "));
    if (status == gimbalt::status_float_error) {
        check(take(e, "Floating point error: "));
        check(take(e, "Overflow.\n"));
        check(take(e, "Abnormal program termination\n"));
    }
    check(e.empty());
    // Every message, refused input included, makes the status other than 0.
    check((status == gimbalt::status_ok) == err_text.empty());
    return 0;
}
