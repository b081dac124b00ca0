// Hatch masks. Not built yet: every kind gives empty masks.
#include "pendril/pendril_unit.h"

namespace pendril {

void TPendril::SetHatch(uint8_t Kind)
{
    if (Kind == FHatchKind) return;
    FHatchKind = Kind;
    FHatch8.fill(0);
    FHatch24.fill(0);
}

}  // namespace pendril
