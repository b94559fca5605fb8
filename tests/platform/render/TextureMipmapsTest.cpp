#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/GlTestContext.h"
#include "platform/render/GlTextureCache.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureMipmaps.h"

namespace velorun {
namespace {

// One channel's worth of each texel, the other three copies of it, so cases read plainly.
std::vector<std::uint8_t> grey(const std::vector<int>& values) {
    std::vector<std::uint8_t> out;
    for (int v : values) out.insert(out.end(), 4, static_cast<std::uint8_t>(v));
    return out;
}

struct HalveCase {
    const char* what;
    int width;
    int height;
    std::vector<int> texels;
    std::vector<int> expected;
};

TEST(TextureMipmaps, EachLevelIsWhatALinearBlitToHalfSizeSamples) {
    const std::vector<HalveCase> cases = {
        {"2x2 averages, rounding to nearest", 2, 2, {0, 1, 1, 1}, {1}},
        {"2x2 averages, a half rounds up", 2, 2, {0, 0, 1, 1}, {1}},
        {"4x2 averages each pair of columns", 4, 2, {0, 100, 200, 40, 0, 100, 200, 40}, {50, 120}},
        {"3x1 takes the middle texel", 3, 1, {10, 90, 200}, {90}},
        {"1x1 stays", 1, 1, {77}, {77}},
        {"1x4 keeps its one column", 1, 4, {0, 40, 80, 120}, {20, 100}},
        // Centres of the 2 new texels fall at 0.75 and 3.25 of the 5 old ones.
        {"5x1 samples between texels", 5, 1, {0, 100, 0, 200, 0}, {75, 150}},
    };
    for (const HalveCase& c : cases) {
        std::vector<std::uint8_t> out;
        const std::vector<std::uint8_t> in = grey(c.texels);
        TextureMipmaps::halve(in.data(), c.width, c.height, out);
        EXPECT_EQ(out, grey(c.expected)) << c.what;
    }
}

TEST(TextureMipmaps, LevelSizesHalveDownToOne) {
    EXPECT_EQ(TextureMipmaps::levelSize(96), 48);
    EXPECT_EQ(TextureMipmaps::levelSize(3), 1);
    EXPECT_EQ(TextureMipmaps::levelSize(1), 1);
}

// Software GL's blit truncates each 8-bit lerp, so its deeper levels drift down by up to
// about half a step a level where ours round to nearest; a misplaced sample differs by tens.
constexpr int kDriverDrift = 3;

// The driver's own mipmaps against those the cache sends, level by level, read back from
// the GPU: the picture of a mipmapped texture must not change with who made the levels.
class TextureMipmapsGlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        if (!context_.open(why, test::GlTestContext::Api::Desktop)) {
            GTEST_SKIP() << "no OpenGL: " << why;
        }
    }

    static std::shared_ptr<Texture> pattern(int width, int height, int seed) {
        auto t = std::make_shared<Texture>(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int v = (x * 37 + y * 91 + seed * 13 + (x * y) % 17 * 11) % 256;
                t->setPixel(x, y, glm::u8vec4(v, 255 - v, (v * 3) % 256, (x % 3 == 0) ? 255 : v));
            }
        }
        t->setFilter(Texture::Filter::Linear);
        return t;
    }

    static std::vector<std::uint8_t> level(GLuint id, int level, int width, int height) {
        std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4);
        glBindTexture(GL_TEXTURE_2D, id);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
        return out;
    }

    static GLuint driverMipmaps(const Texture& t) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, t.pixels().data());
        glGenerateMipmap(GL_TEXTURE_2D);
        return id;
    }

    static int largestDifference(const std::vector<std::uint8_t>& a,
                                 const std::vector<std::uint8_t>& b) {
        int most = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
            most = std::max(most, std::abs(int(a[i]) - int(b[i])));
        }
        return a.size() == b.size() ? most : 256;
    }

    void expectLevelsLikeTheDriver(GlTextureCache& cache, const Texture& t, const char* what) {
        const GLuint ours = cache.get(&t);
        const GLuint theirs = driverMipmaps(t);
        int w = t.width();
        int h = t.height();
        for (int l = 1; w > 1 || h > 1; ++l) {
            w = TextureMipmaps::levelSize(w);
            h = TextureMipmaps::levelSize(h);
            EXPECT_LE(largestDifference(level(ours, l, w, h), level(theirs, l, w, h)), kDriverDrift)
                << what << ", level " << l << " (" << w << "x" << h << ")";
        }
        glDeleteTextures(1, &theirs);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << what;
    }

    test::GlTestContext context_;
};

TEST_F(TextureMipmapsGlTest, LevelsMatchTheDriversOwnForEveryShape) {
    GlTextureCache cache;
    const struct {
        int width;
        int height;
    } shapes[] = {{64, 64}, {96, 64}, {256, 64}, {5, 3}, {1, 7}, {33, 1}};
    for (const auto& s : shapes) {
        const auto t = pattern(s.width, s.height, s.width);
        expectLevelsLikeTheDriver(
            cache, *t, (std::to_string(s.width) + "x" + std::to_string(s.height)).c_str());
    }
}

TEST_F(TextureMipmapsGlTest, ChangedPixelsAndAFilterTurnedLinearRemakeTheLevels) {
    GlTextureCache cache;
    auto t = pattern(32, 16, 1);
    cache.get(t.get());
    // Same size, new pixels: the levels are sent again into the storage they have.
    const auto changed = pattern(32, 16, 2);
    t->mutablePixels() = changed->pixels();
    t->markChanged();
    expectLevelsLikeTheDriver(cache, *t, "changed pixels");
    // First sent without levels (nearest), then linear with new pixels: levels get storage.
    auto n = pattern(16, 16, 3);
    n->setFilter(Texture::Filter::Nearest);
    cache.get(n.get());
    n->setFilter(Texture::Filter::Linear);
    n->markChanged();
    expectLevelsLikeTheDriver(cache, *n, "nearest, then linear");
}

}  // namespace
}  // namespace velorun
