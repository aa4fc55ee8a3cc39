// Arbitrary bytes through the gimbalt dialogue. Every run must end, and what it writes must be
// the program's own texts and well-formed numbers only: never "nan" or "inf".
#include "gimbalt.h"
#include "output_check.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

namespace {

using namespace gimbalt;

bool take_result(std::string_view& s) {
    return take(s, " xrot = ") && take_fixed6(s) && take(s, ", yrot = ") && take_fixed6(s) &&
           take(s, ", zrot = ") && take_fixed6(s) && take(s, "\n");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::stringbuf in(std::string(reinterpret_cast<const char*>(data), size));
    std::stringbuf out;
    std::stringbuf err;
    const int status = gimbalt::run_dialogue(in, out, err);
    check(status == gimbalt::status_ok || status == gimbalt::status_read_cut_short ||
          status == gimbalt::status_float_error);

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
        check(take(e, "Overflow.\n") || take(e, "Domain.\n"));
        check(take(e, "Abnormal program termination\n"));
    }
    check(e.empty());
    return 0;
}
