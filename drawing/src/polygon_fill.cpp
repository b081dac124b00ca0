// Polygon fill. Not built yet: nothing is drawn.
#include "pendril/pendril_unit.h"

namespace pendril {

void TPendril::FillPolygon(const TPoint*, int8_t) {}

}  // namespace pendril
