#include "content/screen_resolution.h"

#include "content/app.h"
#include "platform/screen.h"

#include <limits>

namespace {

int32_t inTwips(int32_t pixels)
{
    const int64_t twips = static_cast<int64_t>(pixels) * vxp::TwipsPerPixel;
    if (twips > std::numeric_limits<int32_t>::max() || twips < std::numeric_limits<int32_t>::min())
        throw RuntimeError(QStringLiteral("Overflow"));
    return static_cast<int32_t>(twips);
}

} // namespace

bool IsScreenResolution(const int32_t &w, const int32_t &h)
{
    // The factor is fixed at TwipsPerPixel: a screen with another twips-per-pixel factor never
    // matches, whatever its size.
    if (vxp::screenTwipsPerPixelX() != vxp::TwipsPerPixel
        || vxp::screenTwipsPerPixelY() != vxp::TwipsPerPixel)
        return false;
    if (vxp::screenWidthTwips() != inTwips(w))
        return false;
    return vxp::screenHeightTwips() == inTwips(h);
}
