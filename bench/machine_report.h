// SPDX-License-Identifier: MIT
// The lines every benchmark prints with its tables, so that each figure names
// the machine it came from: the CPU, the cores this process may run on, the
// compiler and the date, then per engine the vector extensions it runs with.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace pendril::bench {

struct TEngineVectors {
    std::string Engine;
    std::string Vectors;
};

// The unit: the instruction set it was built for and the forms it chose at
// run time from the CPU's features.
std::string UnitVectors();
// The literal form: plain loops.
std::string LiteralVectors();
#ifdef PENDRIL_BENCH_CAIRO
// Cairo: its version and pixman's, which picks its own forms at run time.
std::string CairoVectors();
#endif

// One markdown list item a line: machine, cores used, built, run, and one
// "vectors, ENGINE" line per engine.
void PrintMachine(std::FILE* Out, const std::vector<TEngineVectors>& Engines);

}  // namespace pendril::bench
