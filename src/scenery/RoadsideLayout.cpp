#include "scenery/RoadsideLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/Random.h"
#include "scenery/RoadsideFooting.h"

namespace velorun {

namespace {

using Category = RoadsideLayout::Category;

// Stretches along the road, in metres.
constexpr float kFirstZone = 40.0f;
constexpr float kEndMargin = 30.0f;
constexpr float kCountryMin = 110.0f, kCountryMax = 230.0f;
constexpr float kVillageMin = 90.0f, kVillageMax = 150.0f;
constexpr float kCampMin = 45.0f, kCampMax = 75.0f;
constexpr float kFarmLength = 30.0f;
constexpr float kVillageShare = 0.55f, kCampShare = 0.3f;  // the rest are farms

// Open country.
constexpr float kTreeStepMin = 6.0f, kTreeStepMax = 12.0f;
constexpr float kTreeChance = 0.7f, kClumpChance = 0.4f;
constexpr float kTreeNear = 8.5f, kTreeFar = 30.0f;
constexpr float kClumpMin = 2.5f, kClumpMax = 5.0f;
constexpr float kBoardFirstMin = 60.0f, kBoardFirstMax = 120.0f;
constexpr float kBoardStepMin = 150.0f, kBoardStepMax = 260.0f;
constexpr float kBoardNear = 9.0f, kBoardFar = 10.5f;
constexpr float kBoardTurn = 35.0f;  // boards turn towards the riders coming
constexpr float kFanStepMin = 50.0f, kFanStepMax = 110.0f, kFanChance = 0.5f;
constexpr float kFanNear = 6.4f, kFanFar = 7.2f, kFanTurn = 25.0f;
constexpr float kLoneHouseStepMin = 140.0f, kLoneHouseStepMax = 260.0f;
constexpr float kLoneHouseNear = 18.0f, kLoneHouseFar = 26.0f;

// Villages.
constexpr float kHouseStepMin = 13.0f, kHouseStepMax = 18.0f;
constexpr float kHouseNear = 12.5f, kHouseFar = 14.5f;
constexpr float kBackRowChance = 0.5f, kBackRowNear = 25.0f, kBackRowFar = 30.0f;
constexpr float kCarChance = 0.35f, kCarLateral = 7.6f, kCarBehind = 7.0f;
constexpr float kVillagerChance = 0.35f;
constexpr float kVillageTreeChance = 0.3f, kVillageTreeNear = 20.0f, kVillageTreeFar = 24.0f;
constexpr float kEntranceBoard = 12.0f;

// Camp sites: bungalows in front, rows of tents behind.
constexpr float kBungalowShare = 0.6f;
constexpr float kBungalowStepMin = 9.0f, kBungalowStepMax = 11.0f;
constexpr float kBungalowNear = 12.5f, kBungalowFar = 13.5f;
constexpr float kTentStepMin = 4.5f, kTentStepMax = 6.0f;
constexpr std::array<float, 3> kTentRows = {17.0f, 22.0f, 27.0f};
constexpr float kTentFrontNear = 11.0f, kTentFrontFar = 13.0f;
constexpr float kTentJitter = 1.2f, kTentTurn = 40.0f;
constexpr int kCampers = 3;

// Crowds round the finish.
constexpr float kCrowdBefore = 70.0f, kCrowdAfter = 12.0f;
constexpr float kArchGap = 6.0f;  // the arch's legs stand here
constexpr float kCrowdStepMin = 1.3f, kCrowdStepMax = 2.0f;
constexpr float kSecondRowChance = 0.45f, kSecondRowMin = 1.0f, kSecondRowMax = 1.6f;
constexpr float kCrowdBoard = 30.0f;
constexpr std::array<float, 3> kFlagsBefore = {12.0f, 26.0f, 40.0f};
constexpr float kFlagLateral = 10.0f, kFlagRadius = 0.6f;
constexpr std::array<float, 2> kBannersBefore = {20.0f, 48.0f};
constexpr float kBannerHeight = 2.4f;

float yawOf(const glm::vec3& direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

int randomSide(Random& random) {
    return random.value() < 0.5f ? -1 : 1;
}

}  // namespace

float RoadsideLayout::clearanceOf(Category c) {
    return RoadsideFooting::clearance(c);
}

float RoadsideLayout::radiusOf(Category c) {
    return RoadsideFooting::radius(c);
}

RoadsideLayout::RoadsideLayout(std::vector<glm::vec3> points, Settings settings)
    : path_(std::move(points), settings.closed),
      settings_(std::move(settings)),
      road_(path_.points(), settings_.closed) {}

RoadsideLayout::Frame RoadsideLayout::frameAt(float distance) const {
    return path_.frameAt(distance);
}

float RoadsideLayout::distanceToRoad(const glm::vec3& point) const {
    return path_.distanceToRoad(point);
}

std::vector<RoadsideLayout::Placement> RoadsideLayout::plan(Random& random) {
    placements_.clear();
    footprints_.clear();
    for (const Taken& t : settings_.taken) footprints_.add(t.position, t.radius);
    sections_.clear();
    flagPoles_.clear();
    banners_.clear();
    if (path_.points().size() < 2 || length() <= RoadsidePath::minimumSegment) return placements_;
    // Crowds first: they need the spots by the road.
    // An open road ends at its finish unless told otherwise.
    if (settings_.crowdPoints.empty() && !settings_.closed) {
        settings_.crowdPoints.push_back(static_cast<int>(path_.points().size()) - 1);
    }
    for (int w : settings_.crowdPoints) fillCrowd(random, w);
    planSections(random);
    for (const Section& s : sections_) {
        switch (s.zone) {
            case Zone::Village:
                fillVillage(random, s);
                break;
            case Zone::Camp:
                fillCamp(random, s);
                break;
            case Zone::Farm:
                fillFarm(random, s);
                break;
            case Zone::Countryside:
                break;
        }
    }
    fillCountryside(random);
    return placements_;
}

void RoadsideLayout::planSections(Random& random) {
    float s = kFirstZone;
    while (true) {
        s += random.range(kCountryMin, kCountryMax);
        if (s >= length() - kEndMargin) break;
        const float roll = random.value();
        Section section{Zone::Farm, s, s + kFarmLength, randomSide(random)};
        if (roll < kVillageShare) {
            section.zone = Zone::Village;
            section.to = s + random.range(kVillageMin, kVillageMax);
        } else if (roll < kVillageShare + kCampShare) {
            section.zone = Zone::Camp;
            section.to = s + random.range(kCampMin, kCampMax);
        }
        section.to = std::min(section.to, length() - kEndMargin);
        sections_.push_back(section);
        s = section.to;
    }
}

bool RoadsideLayout::inCrowd(float distance) const {
    for (int w : settings_.crowdPoints) {
        const float at = path_.distanceOf(w);
        if (distance > at - kCrowdBefore && distance < at + kCrowdAfter) return true;
    }
    return false;
}

bool RoadsideLayout::inSection(float distance) const {
    return std::any_of(sections_.begin(), sections_.end(), [distance](const Section& s) {
        return distance >= s.from && distance <= s.to;
    });
}

void RoadsideLayout::fillCountryside(Random& random) {
    for (int side = -1; side <= 1; side += 2) {
        for (float s = random.range(0.0f, kTreeStepMax); s < length();
             s += random.range(kTreeStepMin, kTreeStepMax)) {
            if (inSection(s) || random.value() > kTreeChance) continue;
            plantTree(random, {s, side, random.range(kTreeNear, kTreeFar)});
        }
    }
    for (float s = random.range(kBoardFirstMin, kBoardFirstMax); s < length();
         s += random.range(kBoardStepMin, kBoardStepMax)) {
        if (inCrowd(s)) continue;
        facingRoad(Category::VallasPubli,
                   {s, randomSide(random), random.range(kBoardNear, kBoardFar)}, kBoardTurn);
    }
    for (float s = random.range(0.0f, kFanStepMax); s < length();
         s += random.range(kFanStepMin, kFanStepMax)) {
        if (inCrowd(s) || random.value() > kFanChance) continue;
        facingRoad(Category::Personas, {s, randomSide(random), random.range(kFanNear, kFanFar)},
                   random.range(-kFanTurn, kFanTurn));
    }
    for (float s = random.range(0.0f, kLoneHouseStepMax); s < length();
         s += random.range(kLoneHouseStepMin, kLoneHouseStepMax)) {
        if (inSection(s) || inCrowd(s)) continue;
        facingRoad(Category::CasasCampo,
                   {s, randomSide(random), random.range(kLoneHouseNear, kLoneHouseFar)});
    }
}

void RoadsideLayout::plantTree(Random& random, const Spot& spot) {
    if (!tryPlace(Category::Arboles, spot, random.range(0.0f, 360.0f))) return;
    if (random.value() > kClumpChance) return;
    const float side = random.value() < 0.5f ? -1.0f : 1.0f;
    const Spot next{spot.distance + random.range(-kClumpMax, kClumpMax), spot.side,
                    spot.lateral + side * random.range(kClumpMin, kClumpMax)};
    tryPlace(Category::Arboles, next, random.range(0.0f, 360.0f));
}

void RoadsideLayout::fillVillage(Random& random, const Section& section) {
    facingRoad(Category::VallasPubli,
               {section.from - kEntranceBoard, randomSide(random), kBoardNear}, kBoardTurn);
    for (int side = -1; side <= 1; side += 2) {
        for (float s = section.from + random.range(0.0f, kHouseStepMin * 0.5f); s < section.to;
             s += random.range(kHouseStepMin, kHouseStepMax)) {
            if (inCrowd(s)) continue;
            facingRoad(Category::CasasCampo, {s, side, random.range(kHouseNear, kHouseFar)});
            if (random.value() < kBackRowChance) {
                facingRoad(Category::CasasCampo,
                           {s, side, random.range(kBackRowNear, kBackRowFar)});
            }
            if (random.value() < kCarChance) {
                // Parked along the kerb, pointing the way traffic drives on that side.
                const Spot car{s + kCarBehind, side, kCarLateral};
                const Frame f = frameAt(car.distance);
                tryPlace(Category::Coches, car, yawOf(side > 0 ? f.forward : -f.forward));
            }
            if (random.value() < kVillagerChance) {
                facingRoad(Category::Personas,
                           {s + random.range(-kHouseStepMin, kHouseStepMin) * 0.3f, side,
                            random.range(kFanNear, kFanFar)},
                           random.range(-kFanTurn, kFanTurn));
            }
            if (random.value() < kVillageTreeChance) {
                plantTree(random, {s + kHouseStepMin * 0.5f, side,
                                   random.range(kVillageTreeNear, kVillageTreeFar)});
            }
        }
    }
}

void RoadsideLayout::fillCamp(Random& random, const Section& section) {
    const int side = section.side;
    const float bungalowsEnd = section.from + (section.to - section.from) * kBungalowShare;
    for (float s = section.from + kBungalowStepMin * 0.5f; s < bungalowsEnd;
         s += random.range(kBungalowStepMin, kBungalowStepMax)) {
        facingRoad(Category::Bungalows, {s, side, random.range(kBungalowNear, kBungalowFar)});
    }
    for (float s = section.from; s < section.to; s += random.range(kTentStepMin, kTentStepMax)) {
        for (float row : kTentRows) {
            facingRoad(Category::TiendasCampana,
                       {s + random.range(-kTentJitter, kTentJitter), side,
                        row + random.range(-kTentJitter, kTentJitter)},
                       random.range(-kTentTurn, kTentTurn));
        }
        if (s > bungalowsEnd) {
            facingRoad(Category::TiendasCampana,
                       {s, side, random.range(kTentFrontNear, kTentFrontFar)},
                       random.range(-kTentTurn, kTentTurn));
        }
    }
    for (int k = 0; k < kCampers; ++k) {
        facingRoad(Category::Personas,
                   {random.range(section.from, section.to), side, random.range(kFanNear, kFanFar)},
                   random.range(-kFanTurn, kFanTurn));
    }
    // Across the road the country goes on.
    for (float s = section.from; s < section.to; s += random.range(kTreeStepMin, kTreeStepMax)) {
        if (random.value() < kTreeChance) {
            plantTree(random, {s, -side, random.range(kTreeNear, kTreeFar)});
        }
    }
}

void RoadsideLayout::fillFarm(Random& random, const Section& section) {
    const float middle = (section.from + section.to) * 0.5f;
    facingRoad(Category::CasasCampo,
               {middle, section.side, random.range(kLoneHouseNear, kLoneHouseFar)});
    for (float s = section.from; s < section.to; s += random.range(kTreeStepMin, kTreeStepMax)) {
        plantTree(random, {s, -section.side, random.range(kTreeNear, kTreeFar)});
        plantTree(random, {s, section.side, random.range(kBackRowNear, kTreeFar)});
    }
}

void RoadsideLayout::fillCrowd(Random& random, int waypoint) {
    const float at = path_.distanceOf(waypoint);
    for (int side = -1; side <= 1; side += 2) {
        for (float s = at - kCrowdBefore; s < at + kCrowdAfter;
             s += random.range(kCrowdStepMin, kCrowdStepMax)) {
            if (s < 0.0f || s > length() || std::abs(s - at) < kArchGap) continue;
            const float lateral = random.range(kFanNear, kFanFar);
            facingRoad(Category::Personas, {s, side, lateral}, random.range(-kFanTurn, kFanTurn));
            if (random.value() < kSecondRowChance) {
                facingRoad(Category::Personas,
                           {s, side, lateral + random.range(kSecondRowMin, kSecondRowMax)},
                           random.range(-kFanTurn, kFanTurn));
            }
        }
        facingRoad(Category::VallasPubli, {at - kCrowdBoard, side, kBoardFar}, kBoardTurn);
        for (float before : kFlagsBefore) addPole({at - before, side, kFlagLateral});
        for (float before : kBannersBefore) addBanner({at - before, side, kFanNear});
    }
}

void RoadsideLayout::addPole(const Spot& spot) {
    if (spot.distance < 0.0f || spot.distance > length()) return;
    const Frame f = frameAt(spot.distance);
    glm::vec3 at = f.position + f.right * (static_cast<float>(spot.side) * spot.lateral);
    if (road_.closerThan(at, kFlagLateral - kFlagRadius)) return;
    if (overlaps(Category::Personas, at)) return;
    if (!RoadsideFooting::groundUnder(settings_.ground, Category::Personas, f, at)) return;
    flagPoles_.push_back({at, yawFacingRoad(spot, 0.0f)});
    settings_.taken.push_back({at, kFlagRadius});
    footprints_.add(at, kFlagRadius);
}

void RoadsideLayout::addBanner(const Spot& spot) {
    if (spot.distance < 0.0f || spot.distance > length()) return;
    const Frame f = frameAt(spot.distance);
    glm::vec3 at = f.position + f.right * (static_cast<float>(spot.side) * spot.lateral);
    if (road_.closerThan(at, clearanceOf(Category::Personas))) return;
    if (!RoadsideFooting::groundUnder(settings_.ground, Category::Personas, f, at)) return;
    at.y += kBannerHeight;
    constexpr float kTurnAround = 180.0f;
    banners_.push_back({at, yawFacingRoad(spot, 0.0f) + kTurnAround});
}

float RoadsideLayout::yawFacingRoad(const Spot& spot, float turn) const {
    const Frame f = frameAt(spot.distance);
    const glm::vec3 toRoad = f.right * static_cast<float>(-spot.side);
    return yawOf(toRoad) + turn * static_cast<float>(spot.side);
}

bool RoadsideLayout::facingRoad(Category category, const Spot& spot, float turn) {
    return tryPlace(category, spot, yawFacingRoad(spot, turn));
}

bool RoadsideLayout::kept(int index, int side) const {
    return std::any_of(
        settings_.keepClear.begin(), settings_.keepClear.end(), [index, side](const Stretch& k) {
            return index >= k.from && index <= k.to && (k.side == 0 || k.side == side);
        });
}

bool RoadsideLayout::overlaps(Category category, const glm::vec3& at) const {
    return footprints_.overlaps(at, radiusOf(category));
}

bool RoadsideLayout::tryPlace(Category category, const Spot& spot, float yaw) {
    if (spot.distance < 0.0f || spot.distance > length()) return false;
    const Frame f = frameAt(spot.distance);
    if (kept(f.index, spot.side)) return false;
    glm::vec3 at = f.position + f.right * (static_cast<float>(spot.side) * spot.lateral);
    if (road_.closerThan(at, clearanceOf(category))) return false;
    if (overlaps(category, at)) return false;
    if (!RoadsideFooting::groundUnder(settings_.ground, category, f, at)) return false;
    placements_.push_back({category, at, yaw});
    footprints_.add(at, radiusOf(category));
    return true;
}

}  // namespace velorun
