// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <unistd.h>

#include <iostream>
#include <string_view>
#include <vector>

#include "pendril_render/render_main.h"
#include "pendril_files/temp_registry.h"

namespace {

// A closed standard stream is opened on /dev/null the wrong way round, so
// that reads or writes on it fail (EBADF) as they would have, and no file
// the program opens takes its number and receives the print lines.
void HoldClosedStandardStreams()
{
    for (int Fd = 0; Fd <= 2; ++Fd) {
        if (fcntl(Fd, F_GETFD) != -1) continue;
        const int Null = open("/dev/null", Fd == 0 ? O_WRONLY : O_RDONLY);
        if (Null >= 0 && Null != Fd) {
            dup2(Null, Fd);
            close(Null);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    HoldClosedStandardStreams();
    pendril::files::InstallTempCleanup();
    std::vector<std::string_view> Args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return pendril::render::RenderMain(Args, std::cin, std::cout, std::cerr);
}
