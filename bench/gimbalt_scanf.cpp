// The gimbalt dialogue with plain scanf and printf, on the same update: a baseline for the
// speed of the real program's input and output. It expects well-formed input.
#include "gimbalt.h"

#include <cstdio>

int main() {
    double x = 0;
    double y = 0;
    double z = 0;
    double pitch = 0;
    double yaw = 0;
    double roll = 0;
    std::printf("enter pitch, yaw, roll=0 0 0 to exit.\n");
    std::printf("enter xrot,yrot,zrot, pitch,yaw,roll :");
    std::fflush(stdout);
    if (std::scanf("%lf%lf%lf%lf%lf%lf", &x, &y, &z, &pitch, &yaw, &roll) != 6) {
        return 1;
    }
    while (roll != 0.0 || pitch != 0.0 || yaw != 0.0) {
        gimbalt::turn_in_degrees(x, y, z, pitch, yaw, roll);
        std::printf(" xrot = %lf, yrot = %lf, zrot = %lf\n", x, y, z);
        std::printf("enter pitch, yaw, roll (0, 0, 0 to exit.)\n");
        if (std::scanf("%lf%lf%lf", &pitch, &yaw, &roll) != 3) {
            return 1;
        }
    }
    return 0;
}
