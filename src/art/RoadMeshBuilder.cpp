/*
 * Lays vertex grids over the whole route, derives their normals and cuts the result into road and
 * terrain meshes. build() calls makeGrids(), then chunkCuts(), then runs one job for each mesh.
 * Because the grids are finished before they are cut, neighbouring chunks copy the same border row
 * with the same normals and meet without a gap or a shading seam. Jobs write to separate rows or
 * slots and otherwise only read what they share, so the meshes don't depend on the number of
 * threads.
 */
#include "art/RoadMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/ParallelJobs.h"
#include "platform/PerlinNoise.h"

namespace velorun {

namespace {

constexpr float kTerrainUvMetres = 6.0f;
constexpr float kAsphaltUvMetres = 4.0f;
constexpr float kDegenerate = 1e-10f;
constexpr float kColourVariation = 0.12f;
constexpr float kColourNoiseScale = 0.11f;
constexpr int kRowsPerJob = 48;  // rows of the vertex grids one job works out

// Rounds up, so 100 rows make three bands of 48, 48 and 4 rows; forBand() cuts the last one short.
std::size_t bandsOf(int rows) {
    return static_cast<std::size_t>((rows + kRowsPerJob - 1) / kRowsPerJob);
}

// Rows [first, last) of band `band`.
void forBand(std::size_t band, int rows, const std::function<void(int)>& row) {
    const int first = static_cast<int>(band) * kRowsPerJob;
    const int last = std::min(first + kRowsPerJob, rows);
    for (int r = first; r < last; ++r) row(r);
}

// Normals of a rows x columns grid from its neighbours (rows run forward, columns to the
// right, so cross(along, across) points up), one row at a time. Wraps the rows of a closed
// loop, whose last row repeats the first.
void gridNormalsRow(const std::vector<glm::vec3>& grid, int rows, int cols, bool closed,
                    const std::vector<RoadBuilder::Frame>& frames, int r,
                    std::vector<glm::vec3>& n) {
    auto at = [&](int row, int c) { return grid[static_cast<std::size_t>(row) * cols + c]; };
    int rp = r - 1, rn = r + 1;
    // The last row of a loop lies on row 0, so the step across the joint goes to the row beyond
    // it. The ends of an open road have one neighbour and use the difference to that alone.
    if (closed) {
        if (rp < 0) rp = rows - 2;
        if (rn >= rows) rn = 1;
    } else {
        rp = std::max(rp, 0);
        rn = std::min(rn, rows - 1);
    }
    for (int c = 0; c < cols; ++c) {
        int cp = std::max(c - 1, 0), cn = std::min(c + 1, cols - 1);
        glm::vec3 along = at(rn, c) - at(rp, c);
        glm::vec3 across = at(r, cn) - at(r, cp);
        glm::vec3 v = glm::cross(along, across);
        float len2 = glm::dot(v, v);
        // Where neighbouring vertices coincide the cross product has no direction, and dividing by
        // its length would fail, so the frame's up axis is used.
        n[static_cast<std::size_t>(r) * cols + c] =
            len2 > kDegenerate ? v / std::sqrt(len2) : frames[r].up;
    }
}

void reserveVertices(Mesh& mesh, std::size_t count) {
    mesh.positions.reserve(count);
    mesh.normals.reserve(count);
    mesh.uvs.reserve(count);
    mesh.colors.reserve(count);
}

}  // namespace

// roadColumns() and terrainFractions() read style_, so it must be declared before lateral_ and
// fractions_: members are initialised in the order of their declaration.
RoadMeshBuilder::RoadMeshBuilder(const RoadBuilder& road)
    : road_(road),
      style_(road.style()),
      frames_(road.frames()),
      lateral_(roadColumns()),
      fractions_(terrainFractions()) {}

// Counts vertices across one side, whereas the style's terrainColumns counts the strips between
// them: 12 strips give 13. The 0 without terrain leaves the side grids empty.
int RoadMeshBuilder::terrainColumns() const {
    return style_.terrainWidth > 0.0f ? static_cast<int>(fractions_.size()) : 0;
}

// Converts a left-to-right column into steps away from the road. On the left with 13 columns,
// column 0 is step 12 and column 12 is step 0. Keeping both sides left to right lets them share
// the normal and triangle code.
int RoadMeshBuilder::outwardIndex(int side, int column) const {
    return side == 0 ? terrainColumns() - 1 - column : column;
}

// Column 0 outwards of each side is the road's outer edge itself, so nothing can open up
// between them.
glm::vec3 RoadMeshBuilder::terrainVertex(int row, int side, int column) const {
    const RoadBuilder::Frame& f = frames_[static_cast<std::size_t>(row)];
    const int k = outwardIndex(side, column);
    if (k == 0) return road_.crossSection(f, side == 0 ? lateral_.front() : lateral_.back());
    return side == 0 ? road_.terrainPoint(f, -1.0f, fractions_[k] * f.terrainLeft)
                     : road_.terrainPoint(f, 1.0f, fractions_[k] * f.terrainRight);
}

// Gives the x and z of terrainVertex() without working out noise, which is possible because
// terrain height changes only y. The caller provides room for terrainColumns() entries. The edge
// and outward direction are the same across a row, so they are found once.
void RoadMeshBuilder::terrainRowXZ(int row, int side, glm::vec2* out) const {
    const RoadBuilder::Frame& f = frames_[static_cast<std::size_t>(row)];
    const float sign = side == 0 ? -1.0f : 1.0f;
    const float width = side == 0 ? f.terrainLeft : f.terrainRight;
    const RoadBuilder::Outward o = road_.outward(f, sign);
    for (int c = 0; c < terrainColumns(); ++c) {
        const int k = outwardIndex(side, c);
        // As terrainVertex: the edge from the road's cross-section, the rest from its feet.
        const glm::vec3 p =
            k == 0 ? road_.crossSection(f, side == 0 ? lateral_.front() : lateral_.back())
                   : o.edge + o.out * (fractions_[k] * width);
        out[c] = {p.x, p.z};
    }
}

// Ten columns bound the nine strips named by kStrips in roadChunk(), so the two must change
// together. The default style gives 4.6, 4, 3.75, 3.6 and 0.06 m on each side. They run in
// ascending order because RoadBuilder fits the lines to the road's width beforehand.
std::vector<float> RoadMeshBuilder::roadColumns() const {
    const RoadBuilder::Style& s = style_;
    const float hw = s.halfWidth;
    const float c = s.centreLineWidth * 0.5f;
    const float in = hw - s.edgeLineInset;
    const float lineIn = in - s.edgeLineWidth;
    return {-(hw + s.shoulderWidth), -hw, -in, -lineIn, -c, c, lineIn, in, hw,
            hw + s.shoulderWidth};
}

std::vector<float> RoadMeshBuilder::terrainFractions() const {
    // Denser near the road, where the ditch and the rider's view are.
    std::vector<float> f(static_cast<std::size_t>(style_.terrainColumns) + 1);
    for (int k = 0; k <= style_.terrainColumns; ++k) {
        float s = static_cast<float>(k) / style_.terrainColumns;
        // Squaring packs the columns towards the road: with 12 strips over 60 m the first is about
        // 0.4 m wide and the last about 9.6 m.
        f[k] = s * s;
    }
    return f;
}

// Vertex grids of the whole route: rows are frames, columns run left to right.
struct RoadMeshBuilder::Grids {
    int rows = 0;
    int roadColumns = 0;
    int terrainColumns = 0;
    std::vector<float> lateral;  // the road's columns
    std::vector<glm::vec3> road, roadNormals;
    std::vector<glm::vec3> left, leftNormals, right, rightNormals;  // empty without terrain
};

RoadMeshBuilder::Grids RoadMeshBuilder::makeGrids(std::size_t threads) const {
    Grids g;
    g.rows = static_cast<int>(frames_.size());
    g.lateral = lateral_;
    g.roadColumns = static_cast<int>(g.lateral.size());
    g.terrainColumns = terrainColumns();
    const int rc = g.roadColumns, tc = g.terrainColumns;
    g.road.resize(static_cast<std::size_t>(g.rows) * rc);
    g.left.resize(static_cast<std::size_t>(g.rows) * tc);
    g.right.resize(static_cast<std::size_t>(g.rows) * tc);
    const std::size_t bands = bandsOf(g.rows);
    ParallelJobs::run(bands, threads, [&](std::size_t band) {
        forBand(band, g.rows, [&](int r) {
            const RoadBuilder::Frame& f = frames_[r];
            const std::size_t row = static_cast<std::size_t>(r);
            for (int c = 0; c < rc; ++c) g.road[row * rc + c] = road_.crossSection(f, g.lateral[c]);
            for (int c = 0; c < tc; ++c) {
                g.left[row * tc + c] = terrainVertex(r, 0, c);
                g.right[row * tc + c] = terrainVertex(r, 1, c);
            }
        });
    });
    // The style alone is not enough, since a closed style with two waypoints is sampled as an open
    // road. Wrapping its normals would join the two far ends, so the first and last frames must
    // also coincide.
    const bool closed =
        style_.closed && glm::length(frames_.front().position - frames_.back().position) <
                             RoadBuilder::minWaypointStep;
    g.roadNormals.resize(g.road.size());
    g.leftNormals.resize(tc > 0 ? g.left.size() : 0);
    g.rightNormals.resize(tc > 0 ? g.right.size() : 0);
    // A second run, because a normal reads the rows before and after its own, which may belong to
    // another band of the first run.
    ParallelJobs::run(bands, threads, [&](std::size_t band) {
        forBand(band, g.rows, [&](int r) {
            gridNormalsRow(g.road, g.rows, rc, closed, frames_, r, g.roadNormals);
            if (tc == 0) return;
            gridNormalsRow(g.left, g.rows, tc, closed, frames_, r, g.leftNormals);
            gridNormalsRow(g.right, g.rows, tc, closed, frames_, r, g.rightNormals);
        });
    });
    return g;
}

std::vector<int> RoadMeshBuilder::chunkCuts() const {
    // Every chunkLength, without leaving a sliver at the end.
    const int rows = static_cast<int>(frames_.size());
    std::vector<int> cuts = {0};
    for (int r = 1; r < rows - 1; ++r) {
        // Cuts at the first row a full chunkLength past the last cut, provided 0.3 of a chunk
        // remains. With 160 m chunks, 400 m is cut at 160 and 320, but 350 m only at 160: the 30 m
        // left after 320 is under 48, so the last chunk is 190 m long.
        if (frames_[r].distance - frames_[cuts.back()].distance >= style_.chunkLength &&
            frames_.back().distance - frames_[r].distance >= style_.chunkLength * 0.3f) {
            cuts.push_back(r);
        }
    }
    cuts.push_back(rows - 1);
    return cuts;
}

std::shared_ptr<Mesh> RoadMeshBuilder::roadChunk(const Grids& g, int r0, int r1,
                                                 std::size_t index) const {
    enum Strip { Shoulder, Asphalt, Line, Centre };
    static constexpr Strip kStrips[] = {Shoulder, Asphalt, Line,    Asphalt, Centre,
                                        Asphalt,  Line,    Asphalt, Shoulder};
    const int rc = g.roadColumns;
    const float dashCycle = style_.dashLength + style_.gapLength;
    auto mesh = std::make_shared<Mesh>();
    mesh->setName("Road-" + std::to_string(index));
    mesh->indices(RoadBuilder::shoulderSubmesh);
    const auto base = static_cast<std::uint32_t>(mesh->vertexCount());
    // Picks the sub-mesh for a whole quad by the distance at its middle, so dashes begin and end
    // on rows. Counting from the ribbon's start keeps the value from being negative. With 3 m
    // dashes and 4 m gaps, a middle at 8 m is 1 m into the cycle and painted; one at 5 m is
    // asphalt.
    const auto subOf = [&](int r, int s) {
        const float mid = 0.5f * (frames_[r].distance + frames_[r + 1].distance);
        const bool dash = style_.centreLine &&
                          std::fmod(mid - frames_.front().distance, dashCycle) < style_.dashLength;
        if (kStrips[s] == Shoulder) return RoadBuilder::shoulderSubmesh;
        if (kStrips[s] == Line || (kStrips[s] == Centre && dash)) return RoadBuilder::lineSubmesh;
        return RoadBuilder::asphaltSubmesh;
    };
    // Sized up front: the chunk is kept as it is built.
    const auto vertices = static_cast<std::size_t>((r1 - r0 + 1) * rc);
    reserveVertices(*mesh, vertices);
    // This count must skip and sort quads exactly as the loop that adds them, or the reserved
    // sizes won't fit. Strips under 1e-4 wide are left out, such as the shoulders when
    // shoulderWidth is 0.
    std::size_t triangles[3] = {0, 0, 0};
    for (int r = r0; r < r1; ++r) {
        for (int s = 0; s + 1 < rc; ++s) {
            if (g.lateral[s + 1] - g.lateral[s] >= 1e-4f) triangles[subOf(r, s)] += 2;
        }
    }
    for (std::size_t sub = 0; sub < 3; ++sub) mesh->indices(sub).reserve(triangles[sub] * 3);
    for (int r = r0; r <= r1; ++r) {
        for (int c = 0; c < rc; ++c) {
            std::size_t i = static_cast<std::size_t>(r) * rc + c;
            glm::vec2 uv(g.lateral[c] / kAsphaltUvMetres,
                         frames_[r].distance / style_.textureLength);
            mesh->addVertex(g.road[i], g.roadNormals[i], uv);
        }
    }
    for (int r = r0; r < r1; ++r) {
        for (int s = 0; s + 1 < rc; ++s) {
            if (g.lateral[s + 1] - g.lateral[s] < 1e-4f) continue;
            const std::size_t sub = subOf(r, s);
            const std::uint32_t bl = base + static_cast<std::uint32_t>((r - r0) * rc + s);
            const std::uint32_t br = bl + 1, tl = bl + rc, tr = tl + 1;
            // Both triangles list their corners so that the cross product of their edges points
            // up, matching the normals. The other order would turn the face downwards.
            mesh->addTriangle(bl, tl, tr, sub);
            mesh->addTriangle(bl, tr, br, sub);
        }
    }
    mesh->markChanged();
    return mesh;
}

std::shared_ptr<Mesh> RoadMeshBuilder::terrainChunk(const Grids& g, int r0, int r1,
                                                    std::size_t index) const {
    const int tc = g.terrainColumns;
    auto mesh = std::make_shared<Mesh>();
    mesh->setName("Terrain-" + std::to_string(index));
    reserveVertices(*mesh, static_cast<std::size_t>(2 * (r1 - r0 + 1) * tc));
    mesh->indices().reserve(static_cast<std::size_t>(2 * (r1 - r0) * (tc - 1) * 6));
    for (int side = 0; side < 2; ++side) {
        const std::vector<glm::vec3>& grid = side == 0 ? g.left : g.right;
        const std::vector<glm::vec3>& normals = side == 0 ? g.leftNormals : g.rightNormals;
        // Both sides go into one mesh, so the right side's indices start after the left side's
        // vertices and no triangle spans the road.
        const auto base = static_cast<std::uint32_t>(mesh->vertexCount());
        for (int r = r0; r <= r1; ++r) {
            for (int c = 0; c < tc; ++c) {
                std::size_t i = static_cast<std::size_t>(r) * tc + c;
                const glm::vec3& p = grid[i];
                // Slow patches of lighter and darker grass.
                float v =
                    PerlinNoise::sample(p.x * kColourNoiseScale + 31.0f, p.z * kColourNoiseScale);
                // A noise value of 0.5 gives a shade of 0.94, with blue slightly lower. The noise
                // takes world positions, so patches carry on across chunk borders.
                float shade = 1.0f - kColourVariation * v;
                mesh->addVertex(p, normals[i], glm::vec2(p.x, p.z) / kTerrainUvMetres,
                                {shade, shade, shade * 0.96f, 1.0f});
            }
        }
        for (int r = r0; r < r1; ++r) {
            for (int c = 0; c + 1 < tc; ++c) {
                const std::uint32_t bl = base + static_cast<std::uint32_t>((r - r0) * tc + c);
                const std::uint32_t br = bl + 1, tl = bl + tc, tr = tl + 1;
                mesh->addTriangle(bl, tl, tr);
                mesh->addTriangle(bl, tr, br);
            }
        }
    }
    mesh->markChanged();
    return mesh;
}

RoadBuilder::Meshes RoadMeshBuilder::build(std::size_t threads) const {
    RoadBuilder::Meshes out;
    if (!road_.valid()) return out;
    const Grids grids = makeGrids(threads);
    const std::vector<int> cuts = chunkCuts();
    const std::size_t chunks = cuts.size() - 1;
    const bool terrain = grids.terrainColumns > 0;
    out.road.resize(chunks);
    if (terrain) out.terrain.resize(chunks);
    // The first half of the jobs makes road, the second terrain: with 3 chunks, job 4 is terrain
    // chunk 1. Both lists are sized beforehand, so a job only fills its own slot and the vectors
    // never grow while threads are running.
    ParallelJobs::run(chunks * (terrain ? 2 : 1), threads, [&](std::size_t job) {
        const std::size_t chunk = job % chunks;
        if (job < chunks) {
            out.road[chunk] = roadChunk(grids, cuts[chunk], cuts[chunk + 1], chunk);
        } else {
            out.terrain[chunk] = terrainChunk(grids, cuts[chunk], cuts[chunk + 1], chunk);
        }
    });
    return out;
}

}  // namespace velorun
