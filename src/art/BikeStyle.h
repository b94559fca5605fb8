#pragma once

#include <glm/glm.hpp>

namespace velorun {

// What sets one garage bike apart from another: tubes, wheels, bars and fittings.
struct BikeStyle {
    enum class RimLook { Metal, Dark, Accent };

    const char* name;
    float tube;         // main tube radius
    float stay;         // stay radius
    bool aero;          // deep elliptic tubes
    float clusterT;     // seat cluster along the seat tube (0 = bottom bracket)
    float stayT;        // where the seat stays meet the seat tube
    float topTubeHead;  // where the top tube meets the steering axis
    int spokes;
    float rimDepth;
    RimLook rim;
    bool discRear;
    bool triSpokeFront;
    bool aeroBars;
    bool tanWalls;
    bool bottle;
    glm::vec4 saddle;

    // Numbers outside 1-5 get bike 1.
    static const BikeStyle& of(int number);
};

}  // namespace velorun
