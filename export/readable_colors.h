// Colours a reader can read: the contrast of two colours as the web's
// accessibility guidelines measure it, a text colour moved in lightness (its
// hue and saturation kept) until it stands out from its background, and the
// dark counterparts of the user's backgrounds for a reader in dark mode.
#pragma once

#include <cstdint>
#include <string>

namespace kivor {

struct Rgb {
    int r = 0, g = 0, b = 0;  // 0-255 each
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A colour as kivor.ini stores it (0x00BBGGRR).
Rgb RgbFromColorRef(int32_t color);
// "rrggbb".
std::string HexOf(Rgb color);

// 1 (the same luminance) to 21 (black on white).
double ContrastRatio(Rgb a, Rgb b);

// The least contrast the pages give text against its background (the
// guidelines' AA level for body text).
inline constexpr double kLeastContrast = 4.5;

// `text` itself when it stands out enough from `background`; otherwise the
// colour of the same hue and saturation whose lightness is the nearest to
// its own that does (black or white, whichever stands out more, when none
// does).
Rgb ReadableOn(Rgb text, Rgb background, double least = kLeastContrast);

// The same hue and saturation at the given lightness (0 black, 1 white).
Rgb WithLightness(Rgb color, double lightness);

// The same hue and saturation at the mirrored lightness: dark text becomes
// light, as a page in dark mode wants it.
Rgb MirroredLightness(Rgb color);

}  // namespace kivor
