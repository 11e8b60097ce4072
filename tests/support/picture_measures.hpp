#pragma once

#include <algorithm>
#include <cstdlib>
#include <set>

#include "engine/render/image.hpp"

// Rough measures of rendered pictures, for screenshot tests that check what a picture shows
// without comparing it to a stored one.
namespace engine::testing {

// Mean absolute channel difference (0 to 255) of two pictures of one size over the pixels
// x0 <= x < x1, y0 <= y < y1 (rows from the top), cut to the picture; 0 for an empty box.
inline double difference(const Image& a, const Image& b, int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, a.width()), y1 = std::min(y1, a.height());
    double sum = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    return x1 > x0 && y1 > y0 ? sum / (3.0 * (x1 - x0) * (y1 - y0)) : 0.0;
}

// The same over the whole picture.
inline double difference(const Image& a, const Image& b) { return difference(a, b, 0, 0, a.width(), a.height()); }

// Mean of the three channels of one pixel, 0 to 255.
inline int brightness(const Image& img, int x, int y) {
    const auto p = img.pixel(x, y);
    return (p.r + p.g + p.b) / 3;
}

// Mean channel value over the pixels x0 <= x < x1, y0 <= y < y1, 0 to 255.
inline double brightness(const Image& img, int x0, int y0, int x1, int y1) {
    double sum = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto p = img.pixel(x, y);
            sum += p.r + p.g + p.b;
        }
    return sum / (3.0 * (x1 - x0) * (y1 - y0));
}

// Distinct colours (5 bits a channel) on a grid of every third pixel: a blank picture has few.
inline std::size_t colourCount(const Image& img) {
    std::set<unsigned> colours;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3) {
            const auto p = img.pixel(x, y);
            colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
        }
    return colours.size();
}

} // namespace engine::testing
