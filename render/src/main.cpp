#include <iostream>
#include <string_view>
#include <vector>

#include "pendril_render/render_main.h"

int main(int argc, char** argv)
{
    std::vector<std::string_view> Args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return pendril::render::RenderMain(Args, std::cin, std::cout, std::cerr);
}
