#include "art/PolygonTriangulator.h"

#include <cstddef>

namespace velorun {

float PolygonTriangulator::signedArea(std::span<const glm::vec2> poly) {
    float area = 0.0f;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const glm::vec2& p = poly[i];
        const glm::vec2& q = poly[(i + 1) % poly.size()];
        area += p.x * q.y - q.x * p.y;
    }
    return 0.5f * area;
}

bool PolygonTriangulator::insideTriangle(const glm::vec2& p, const glm::vec2& a, const glm::vec2& b,
                                         const glm::vec2& c) {
    auto side = [](const glm::vec2& o, const glm::vec2& u, const glm::vec2& v) {
        return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
    };
    float d1 = side(a, b, p);
    float d2 = side(b, c, p);
    float d3 = side(c, a, p);
    bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

std::vector<int> PolygonTriangulator::triangulate(std::span<const glm::vec2> poly) {
    std::vector<int> remaining(poly.size());
    for (std::size_t i = 0; i < poly.size(); ++i) remaining[i] = static_cast<int>(i);
    std::vector<int> out;
    std::size_t guard = 0;
    while (remaining.size() > 3 && guard < poly.size() * poly.size()) {
        ++guard;
        bool clipped = false;
        for (std::size_t i = 0; i < remaining.size(); ++i) {
            int ia = remaining[(i + remaining.size() - 1) % remaining.size()];
            int ib = remaining[i];
            int ic = remaining[(i + 1) % remaining.size()];
            const glm::vec2 &a = poly[ia], &b = poly[ib], &c = poly[ic];
            float convex = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            if (convex <= 0.0f) continue;
            bool empty = true;
            for (int other : remaining) {
                if (other == ia || other == ib || other == ic) continue;
                if (insideTriangle(poly[other], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not simple: fan the rest rather than loop forever
    }
    for (std::size_t i = 1; i + 1 < remaining.size(); ++i) {
        out.insert(out.end(), {remaining[0], remaining[i], remaining[i + 1]});
    }
    return out;
}

}  // namespace velorun
