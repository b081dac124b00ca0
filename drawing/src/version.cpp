// SPDX-License-Identifier: MIT
#include "pendril/version.h"

namespace pendril {

const char* Version()
{
    return PENDRIL_VERSION_STRING;
}

}  // namespace pendril
