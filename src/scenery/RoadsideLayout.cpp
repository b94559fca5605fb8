#include "scenery/RoadsideLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/Random.h"
#include "scenery/GroundProbe.h"
#include "scenery/RoadProximity.h"

namespace velorun {

namespace {

using Category = RoadsideLayout::Category;

struct Footing {
    float clearance;   // from the road's centre line
    float radius;      // kept free around it
    float slopeLimit;  // largest drop across the footprint
};

// Road half width 4.5 and a gravel shoulder out to 6: people stand just beyond it, buildings
// further back.
constexpr std::array<Footing, ElementosAleatorios::kCategoryCount> kFooting = {{
    {9.5f, 5.4f, 3.5f},                                    // houses
    {8.0f, 3.2f, 2.5f},                                    // billboards
    {7.0f, 2.2f, 1.0f},                                    // parked cars
    {6.2f, 0.4f, std::numeric_limits<float>::infinity()},  // people
    {7.5f, 1.5f, std::numeric_limits<float>::infinity()},  // trees
    {9.0f, 4.0f, 2.5f},                                    // bungalows
    {8.0f, 1.9f, 1.5f},                                    // tents
}};
constexpr float kFootprintShare = 0.7f;  // of the radius, where a footprint is sampled
constexpr float kNoGroundDrop = 0.1f;    // without a ground mesh things stand just below the road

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

constexpr float kMinimumSegment = 1e-4f;

glm::vec3 flat(const glm::vec3& v) {
    const glm::vec3 f(v.x, 0.0f, v.z);
    const float l = glm::length(f);
    return l > kMinimumSegment ? f / l : glm::vec3(0.0f, 0.0f, 1.0f);
}

float yawOf(const glm::vec3& direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

int randomSide(Random& random) {
    return random.value() < 0.5f ? -1 : 1;
}

}  // namespace

float RoadsideLayout::clearanceOf(Category c) {
    return kFooting[static_cast<std::size_t>(c)].clearance;
}

float RoadsideLayout::radiusOf(Category c) {
    return kFooting[static_cast<std::size_t>(c)].radius;
}

RoadsideLayout::RoadsideLayout(std::vector<glm::vec3> points, Settings settings)
    : points_(std::move(points)), settings_(std::move(settings)), road_(points_, settings_.closed) {
    along_.reserve(points_.size() + 1);
    float s = 0.0f;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) s += glm::length(points_[i] - points_[i - 1]);
        along_.push_back(s);
    }
    if (settings_.closed && points_.size() > 2) {
        s += glm::length(points_.front() - points_.back());
        along_.push_back(s);
    }
    length_ = s;
}

float RoadsideLayout::distanceOf(int waypoint) const {
    if (along_.empty()) return 0.0f;
    const auto i =
        static_cast<std::size_t>(std::clamp(waypoint, 0, static_cast<int>(points_.size()) - 1));
    return along_[i];
}

RoadsideLayout::Frame RoadsideLayout::frameAt(float distance) const {
    Frame f;
    if (points_.empty()) return f;
    if (points_.size() == 1) {
        f.position = points_.front();
        return f;
    }
    const float s = std::clamp(distance, 0.0f, length_);
    const auto it = std::upper_bound(along_.begin(), along_.end(), s);
    const std::size_t segments = along_.size() - 1;
    std::size_t i = it == along_.begin() ? 0 : static_cast<std::size_t>(it - along_.begin()) - 1;
    i = std::min(i, segments - 1);
    const glm::vec3& a = points_[i];
    const glm::vec3& b = points_[(i + 1) % points_.size()];
    const float span = along_[i + 1] - along_[i];
    const float t = span > kMinimumSegment ? (s - along_[i]) / span : 0.0f;
    f.position = a + (b - a) * t;
    f.forward = flat(b - a);
    f.right = {f.forward.z, 0.0f, -f.forward.x};
    f.index = static_cast<int>(i);
    return f;
}

float RoadsideLayout::distanceToRoad(const glm::vec3& point) const {
    const glm::vec2 p(point.x, point.z);
    if (points_.size() == 1) return glm::length(p - glm::vec2(points_[0].x, points_[0].z));
    float best = std::numeric_limits<float>::max();
    const std::size_t segments = along_.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const glm::vec3& a = points_[i];
        const glm::vec3& b = points_[(i + 1) % points_.size()];
        best = std::min(best, RoadProximity::segmentDistance(p, {a.x, a.z}, {b.x, b.z}));
    }
    return best;
}

std::vector<RoadsideLayout::Placement> RoadsideLayout::plan(Random& random) {
    placements_.clear();
    sections_.clear();
    flagPoles_.clear();
    banners_.clear();
    if (points_.size() < 2 || length_ <= kMinimumSegment) return placements_;
    // Crowds first: they need the spots by the road.
    // An open road ends at its finish unless told otherwise.
    if (settings_.crowdPoints.empty() && !settings_.closed) {
        settings_.crowdPoints.push_back(static_cast<int>(points_.size()) - 1);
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
        if (s >= length_ - kEndMargin) break;
        const float roll = random.value();
        Section section{Zone::Farm, s, s + kFarmLength, randomSide(random)};
        if (roll < kVillageShare) {
            section.zone = Zone::Village;
            section.to = s + random.range(kVillageMin, kVillageMax);
        } else if (roll < kVillageShare + kCampShare) {
            section.zone = Zone::Camp;
            section.to = s + random.range(kCampMin, kCampMax);
        }
        section.to = std::min(section.to, length_ - kEndMargin);
        sections_.push_back(section);
        s = section.to;
    }
}

bool RoadsideLayout::inCrowd(float distance) const {
    for (int w : settings_.crowdPoints) {
        const float at = distanceOf(w);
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
        for (float s = random.range(0.0f, kTreeStepMax); s < length_;
             s += random.range(kTreeStepMin, kTreeStepMax)) {
            if (inSection(s) || random.value() > kTreeChance) continue;
            plantTree(random, {s, side, random.range(kTreeNear, kTreeFar)});
        }
    }
    for (float s = random.range(kBoardFirstMin, kBoardFirstMax); s < length_;
         s += random.range(kBoardStepMin, kBoardStepMax)) {
        if (inCrowd(s)) continue;
        facingRoad(Category::VallasPubli,
                   {s, randomSide(random), random.range(kBoardNear, kBoardFar)}, kBoardTurn);
    }
    for (float s = random.range(0.0f, kFanStepMax); s < length_;
         s += random.range(kFanStepMin, kFanStepMax)) {
        if (inCrowd(s) || random.value() > kFanChance) continue;
        facingRoad(Category::Personas, {s, randomSide(random), random.range(kFanNear, kFanFar)},
                   random.range(-kFanTurn, kFanTurn));
    }
    for (float s = random.range(0.0f, kLoneHouseStepMax); s < length_;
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
    const float at = distanceOf(waypoint);
    for (int side = -1; side <= 1; side += 2) {
        for (float s = at - kCrowdBefore; s < at + kCrowdAfter;
             s += random.range(kCrowdStepMin, kCrowdStepMax)) {
            if (s < 0.0f || s > length_ || std::abs(s - at) < kArchGap) continue;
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
    if (spot.distance < 0.0f || spot.distance > length_) return;
    const Frame f = frameAt(spot.distance);
    glm::vec3 at = f.position + f.right * (static_cast<float>(spot.side) * spot.lateral);
    if (road_.closerThan(at, kFlagLateral - kFlagRadius)) return;
    if (overlaps(Category::Personas, at)) return;
    if (!groundUnder(Category::Personas, f, at)) return;
    flagPoles_.push_back({at, yawFacingRoad(spot, 0.0f)});
    settings_.taken.push_back({at, kFlagRadius});
}

void RoadsideLayout::addBanner(const Spot& spot) {
    if (spot.distance < 0.0f || spot.distance > length_) return;
    const Frame f = frameAt(spot.distance);
    glm::vec3 at = f.position + f.right * (static_cast<float>(spot.side) * spot.lateral);
    if (road_.closerThan(at, clearanceOf(Category::Personas))) return;
    if (!groundUnder(Category::Personas, f, at)) return;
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
    const float r = radiusOf(category);
    const glm::vec2 p(at.x, at.z);
    auto near = [&](const glm::vec3& other, float otherRadius) {
        const float gap = r + otherRadius;
        const glm::vec2 d = p - glm::vec2(other.x, other.z);
        return glm::dot(d, d) < gap * gap;
    };
    return std::any_of(
               placements_.begin(), placements_.end(),
               [&](const Placement& o) { return near(o.position, radiusOf(o.category)); }) ||
           std::any_of(settings_.taken.begin(), settings_.taken.end(),
                       [&](const Taken& t) { return near(t.position, t.radius); });
}

bool RoadsideLayout::groundUnder(Category category, const Frame& frame, glm::vec3& at) const {
    if (!settings_.ground || settings_.ground->empty()) {
        at.y = frame.position.y - kNoGroundDrop;
        return true;
    }
    const Footing& footing = kFooting[static_cast<std::size_t>(category)];
    const float reach = footing.radius * kFootprintShare;
    const std::array<glm::vec3, 5> offsets = {glm::vec3(0.0f), frame.forward * reach,
                                              -frame.forward * reach, frame.right * reach,
                                              -frame.right * reach};
    const bool footprint = std::isfinite(footing.slopeLimit);
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    for (std::size_t k = 0; k < (footprint ? offsets.size() : 1); ++k) {
        const auto h =
            settings_.ground->heightAt(at.x + offsets[k].x, at.z + offsets[k].z, frame.position.y);
        if (!h) return false;
        low = std::min(low, *h);
        high = std::max(high, *h);
    }
    if (high - low > footing.slopeLimit) return false;
    at.y = low;
    return true;
}

bool RoadsideLayout::tryPlace(Category category, const Spot& spot, float yaw) {
    if (spot.distance < 0.0f || spot.distance > length_) return false;
    const Frame f = frameAt(spot.distance);
    if (kept(f.index, spot.side)) return false;
    glm::vec3 at = f.position + f.right * (static_cast<float>(spot.side) * spot.lateral);
    if (road_.closerThan(at, clearanceOf(category))) return false;
    if (overlaps(category, at)) return false;
    if (!groundUnder(category, f, at)) return false;
    placements_.push_back({category, at, yaw});
    return true;
}

}  // namespace velorun
