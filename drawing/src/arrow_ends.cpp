// Arrow heads at the ends of a line. Not built yet: no head is ever drawn.
#include "pendril/pendril_unit.h"

namespace pendril {

const std::array<float, 4> ArrowRatios = {2.5f, 1.0f, 0.5f, 0.25f};

void TPendril::ArrowSize(float& Len, float& H) const
{
    Len = 0.0f;
    H = 0.0f;
}

TPendril::TArrowHeads TPendril::DecideArrowHeads(int64_t, int64_t) const { return {}; }

uint8_t TPendril::ArrowAllowance(const TArrowHeads&) { return 0; }

void TPendril::PlaceArrowHeads(TArrowHeads&, int32_t&, int32_t&, int32_t&, int32_t&) {}

void TPendril::DrawArrowHeads(const TArrowHeads&) {}

}  // namespace pendril
