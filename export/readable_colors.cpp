/*
 * Moves a colour's lightness while keeping its hue and saturation by converting RGB to HSL and
 * back, and measures contrast from relative luminance. ReadableOn bisects the lightness towards
 * black and towards white through NearestReadable and keeps the closer result. WithLightness and
 * MirroredLightness reuse the same round trip. Colours arrive as packed values with red in the low
 * byte and leave as hex through ColorToHex.
 */
#include "export/readable_colors.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "export/html_fragments.h"

namespace kivor {

namespace {

struct Hsl {
    double h = 0, s = 0, l = 0;  // h in turns (0-1), s and l 0-1
};

Hsl ToHsl(Rgb c) {
    const double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    Hsl out;
    out.l = (max + min) / 2;
    const double d = max - min;
    // A grey has no hue or saturation; both stay 0.
    if (d == 0) return out;
    out.s = out.l > 0.5 ? d / (2 - max - min) : d / (max + min);
    // The hue is found within a sixth of the circle and then divided by 6 to give turns. Pure red
    // (255,0,0): d=1, h=0, s=1, l=0.5.
    if (max == r)
        out.h = (g - b) / d + (g < b ? 6 : 0);
    else if (max == g)
        out.h = (b - r) / d + 2;
    else
        out.h = (r - g) / d + 4;
    out.h /= 6;
    return out;
}

double HueToChannel(double p, double q, double t) {
    // One wrap suffices, since h±1/3 lies within (-1/3, 4/3).
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 1.0 / 2) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

Rgb ToRgb(const Hsl& c) {
    auto byte = [](double v) {
        // Clamping before rounding keeps every channel within 0-255.
        return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    if (c.s == 0) return {byte(c.l), byte(c.l), byte(c.l)};
    const double q = c.l < 0.5 ? c.l * (1 + c.s) : c.l + c.s - c.l * c.s;
    const double p = 2 * c.l - q;
    return {byte(HueToChannel(p, q, c.h + 1.0 / 3)), byte(HueToChannel(p, q, c.h)),
            byte(HueToChannel(p, q, c.h - 1.0 / 3))};
}

double Linear(int channel) {
    const double v = channel / 255.0;
    // Undoes the sRGB gamma curve to give linear light.
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double Luminance(Rgb c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

// The lightness between `from` (failing) and `to` (standing out) nearest to
// `from` at which the colour stands out, to within a step of one level.
std::optional<Rgb> NearestReadable(const Hsl& text, double to, Rgb background, double least) {
    Hsl probe = text;
    probe.l = to;
    // When even the end lightness falls short, this direction has no answer.
    if (ContrastRatio(ToRgb(probe), background) < least) return std::nullopt;
    double fails = text.l, stands = to;
    // Forty halvings shrink the interval far below one of 255 levels. `stands` always holds a
    // lightness that passes.
    for (int i = 0; i < 40; ++i) {
        probe.l = (fails + stands) / 2;
        (ContrastRatio(ToRgb(probe), background) >= least ? stands : fails) = probe.l;
    }
    probe.l = stands;
    return ToRgb(probe);
}

}  // namespace

Rgb RgbFromColorRef(int32_t color) {
    // The unsigned cast makes the shifts well defined for negative inputs.
    const auto c = static_cast<uint32_t>(color);
    return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
            static_cast<int>((c >> 16) & 0xFF)};
}

std::string HexOf(Rgb color) {
    return ColorToHex(color.r | color.g << 8 | color.b << 16);
}

double ContrastRatio(Rgb a, Rgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    // The 0.05 offset bounds the ratio. Black on white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb ReadableOn(Rgb text, Rgb background, double least) {
    if (ContrastRatio(text, background) >= least) return text;
    const Hsl hsl = ToHsl(text);
    const std::optional<Rgb> darker = NearestReadable(hsl, 0, background, least);
    const std::optional<Rgb> lighter = NearestReadable(hsl, 1, background, least);
    if (darker && lighter) {
        // Distances are measured on the rounded colours, and a tie goes to the darker one.
        const double down = hsl.l - ToHsl(*darker).l, up = ToHsl(*lighter).l - hsl.l;
        return up < down ? *lighter : *darker;
    }
    if (darker) return *darker;
    if (lighter) return *lighter;
    const Rgb black{0, 0, 0}, white{255, 255, 255};
    // A tie goes to black.
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

Rgb WithLightness(Rgb color, double lightness) {
    Hsl hsl = ToHsl(color);
    hsl.l = std::clamp(lightness, 0.0, 1.0);
    return ToRgb(hsl);
}

Rgb MirroredLightness(Rgb color) {
    // Lightness 0.2 becomes 0.8.
    return WithLightness(color, 1 - ToHsl(color).l);
}

}  // namespace kivor
