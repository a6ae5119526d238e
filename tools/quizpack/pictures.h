// pictures.h -- small pictures drawn in code for the quiz images and banners, as DDS files the
// texture loader takes (32-bit BGRA, one level)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace QuizPack {

// "SHAPE" or "SHAPE:COLOUR" drawn on white in size x size pixels. Shapes: circle, square,
// triangle, diamond, star, plus, ring, crescent, hinomaru (a red disc on white; no colour);
// colours: red, blue, green, yellow, black, orange, purple, brown (default black). Empty, with a
// reason, for another name.
std::vector<uint8_t> DrawPicture(const std::string& name, uint32_t size, std::string* error);

// A banner of width x height: a band of the colour 0xRRGGBB fading to white.
std::vector<uint8_t> DrawBanner(uint32_t width, uint32_t height, uint32_t rgb);

} // namespace QuizPack
