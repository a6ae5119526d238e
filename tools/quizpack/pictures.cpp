// pictures.cpp -- shapes and banners drawn into 32-bit DDS images
#include "pictures.h"

#include <cmath>

#include "tools/dds/ddswriter.h"

namespace QuizPack {

namespace {

// Draws flat shapes and fading bands pixel by pixel and returns them as DDS bytes. DrawPicture
// looks up a shape and a colour in two constant tables and asks the shape's test function about
// each pixel's centre, while DrawBanner computes a colour for each column. Both store pixels
// through Put and finish in Image, so they share one byte order and one DDS format.
struct Named {
    const char* name;
    uint32_t rgb;
};
constexpr Named kColours[] = {{"red", 0xD02020},   {"blue", 0x2040D0},   {"green", 0x20A040},  {"yellow", 0xF0C800},
                              {"black", 0x202020}, {"orange", 0xF08020}, {"purple", 0x8030B0}, {"brown", 0x805030}};

// Whether point (x, y) in -1..1 (y up) lies inside the shape.
using Inside = bool (*)(double x, double y);

// Even-odd rule: each edge crossing the point's height to the right of it flips the result. The
// two > tests count a vertex shared by two edges consistently and skip level edges, which would
// otherwise divide by zero. Starting j at n - 1 adds the closing edge.
bool InPolygon(double x, double y, const double (*p)[2], int n)
{
    bool in = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        if ((p[i][1] > y) != (p[j][1] > y) && x < (p[j][0] - p[i][0]) * (y - p[i][1]) / (p[j][1] - p[i][1]) + p[i][0]) {
            in = !in;
        }
    }
    return in;
}

// Ten corners 36 degrees apart, starting at the top, alternate between radius 0.9 for the tips and
// 0.38 for the notches.
bool Star(double x, double y)
{
    double p[10][2];
    for (int i = 0; i < 10; i++) {
        const double a = 3.14159265358979 / 2 + i * 3.14159265358979 / 5;
        const double r = i % 2 == 0 ? 0.9 : 0.38;
        p[i][0] = r * std::cos(a);
        p[i][1] = r * std::sin(a);
    }
    return InPolygon(x, y, p, 10);
}

bool Triangle(double x, double y)
{
    static const double p[3][2] = {{0, 0.85}, {-0.85, -0.7}, {0.85, -0.7}};
    return InPolygon(x, y, p, 3);
}

struct Shape {
    const char* name;
    Inside inside;
    bool fixedColour; // hinomaru: red on white whatever is asked
};
// Names must be unique and agree with the list in DrawPicture's error text. Discs compare squared
// distances: 0.72 means a radius of about 0.85, 0.36 one of 0.6. The crescent is a disc less a
// second one shifted 0.35 to the right.
const Shape kShapes[] = {
    {"circle", [](double x, double y) { return x * x + y * y < 0.72; }, false},
    {"square", [](double x, double y) { return std::fabs(x) < 0.7 && std::fabs(y) < 0.7; }, false},
    {"triangle", Triangle, false},
    {"diamond", [](double x, double y) { return std::fabs(x) + std::fabs(y) < 0.85; }, false},
    {"star", Star, false},
    {"plus",
     [](double x, double y) {
         return (std::fabs(x) < 0.25 && std::fabs(y) < 0.8) || (std::fabs(y) < 0.25 && std::fabs(x) < 0.8);
     },
     false},
    {"ring",
     [](double x, double y) {
         const double r = x * x + y * y;
         return r < 0.72 && r > 0.3;
     },
     false},
    {"crescent", [](double x, double y) { return x * x + y * y < 0.72 && (x - 0.35) * (x - 0.35) + y * y > 0.5; },
     false},
    {"hinomaru", [](double x, double y) { return x * x + y * y < 0.36; }, true},
};

std::vector<uint8_t> Image(uint32_t width, uint32_t height, const std::vector<uint8_t>& bgra)
{
    DdsSpec spec;
    spec.width = width;
    spec.height = height;
    spec.format = DdsMaskRow(7);
    return DdsWrite(spec, &bgra);
}

// Here i counts pixels, not bytes. Blue goes first and alpha is opaque: 0xD02020 is stored as 20
// 20 D0 FF.
void Put(std::vector<uint8_t>& px, size_t i, uint32_t rgb)
{
    px[4 * i] = uint8_t(rgb);
    px[4 * i + 1] = uint8_t(rgb >> 8);
    px[4 * i + 2] = uint8_t(rgb >> 16);
    px[4 * i + 3] = 0xFF;
}

} // namespace

std::vector<uint8_t> DrawPicture(const std::string& name, uint32_t size, std::string* error)
{
    // Without a colon the whole name is the shape and the colour is black; "circle:" asks for an
    // empty colour name and fails. The colour must be known even for hinomaru, which then ignores
    // it.
    const size_t colon = name.find(':');
    const std::string shapeName = name.substr(0, colon);
    const std::string colourName = colon == std::string::npos ? "black" : name.substr(colon + 1);
    const Shape* shape = nullptr;
    for (const Shape& s : kShapes) {
        shape = shapeName == s.name ? &s : shape;
    }
    const Named* colour = nullptr;
    for (const Named& c : kColours) {
        colour = colourName == c.name ? &c : colour;
    }
    if (shape == nullptr || colour == nullptr || size == 0) {
        *error = "no picture \"" + name +
                 "\" (shapes: circle, square, triangle, diamond, star, plus, ring, crescent, "
                 "hinomaru; colours: red, blue, green, yellow, black, orange, purple, brown)";
        return {};
    }
    const uint32_t ink = shape->fixedColour ? 0xD02020 : colour->rgb;
    std::vector<uint8_t> px(size_t(size) * size * 4);
    for (uint32_t row = 0; row < size; row++) {
        for (uint32_t col = 0; col < size; col++) {
            // The half samples pixel centres, and y is flipped because row 0 is the top: at size
            // 64, pixel (0, 0) tests (-0.984375, 0.984375).
            const double x = (col + 0.5) / size * 2 - 1, y = 1 - (row + 0.5) / size * 2;
            Put(px, size_t(row) * size + col, shape->inside(x, y) ? ink : 0xFFFFFF);
        }
    }
    return Image(size, size, px);
}

std::vector<uint8_t> DrawBanner(uint32_t width, uint32_t height, uint32_t rgb)
{
    std::vector<uint8_t> px(size_t(width) * height * 4);
    for (uint32_t row = 0; row < height; row++) {
        for (uint32_t col = 0; col < width; col++) {
            // A width of 1 would divide by zero, so that single column keeps the full colour.
            const uint32_t t = width > 1 ? col * 255 / (width - 1) : 0; // 0 at the left: the full colour
            uint32_t mixed = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const uint32_t c = (rgb >> shift) & 0xFF;
                // Mixes each channel with white, rounding down: 0x20 at t = 128 gives 36704 / 255
                // = 143. The result never exceeds 255, so it can't spill into the next channel.
                mixed |= ((c * (255 - t) + 255 * t) / 255) << shift;
            }
            Put(px, size_t(row) * width + col, mixed);
        }
    }
    return Image(width, height, px);
}

} // namespace QuizPack
