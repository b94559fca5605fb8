/*
 * Keeps one GL texture for each Texture in use and brings it up to date when it is asked for.
 * Requests end in get, which finds the entry, compares the version and size it last sent, and then
 * uploads the pixels, only resets the sampling state, or returns the id untouched. An upload also
 * builds the mipmap chain on the CPU when the filter calls for one. The entry records what GL was
 * last told, so GL state is never queried for it. The GL context must be current for the whole
 * life of the cache, the constructor and destructor included.
 */
#include "platform/render/GlTextureCache.h"

#include <algorithm>

#include "platform/render/TextureMipmaps.h"

namespace velorun {

namespace {
constexpr GLint kRgbaAlignment = 4;
}  // namespace

GlTextureCache::GlTextureCache() {
    const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) {
        GLfloat most = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        mostAnisotropy_ = std::max(1.0f, most);
    }
}

// Without the extension mostAnisotropy_ stays 1, so any request ends as 1 and applySampling leaves
// the parameter alone. With a driver limit of 16, a request for 4 stays 4 and one for 0 becomes 1.
// No GL call is made here: get notices the difference later.
void GlTextureCache::setAnisotropy(float wanted) {
    anisotropy_ = std::clamp(wanted, 1.0f, mostAnisotropy_);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [texture, entry] : entries_) glDeleteTextures(1, &entry.id);
    glDeleteTextures(1, &white_);
}

// Finds or makes the entry. A reused address keeps its GL id but loses its recorded size, and the
// zero size makes get upload with fresh storage.
GlTextureCache::Entry& GlTextureCache::entryFor(const Texture& texture) {
    auto [it, inserted] = entries_.try_emplace(&texture);
    Entry& e = it->second;
    // The owner of an earlier texture at this address is gone: a new texture.
    const bool reused = !inserted && e.owned && e.owner.expired();
    if (inserted || reused) {
        if (!e.id) glGenTextures(1, &e.id);
        e.version = 0;
        e.width = e.height = 0;
        e.levelsStored = false;
        e.renderTarget = false;
        e.owner = texture.weak_from_this();
        // weak_from_this is empty for a texture without a shared_ptr, so owned tells "never had an
        // owner" from "the owner is gone"; both look expired.
        e.owned = !e.owner.expired();
    }
    return e;
}

// Works on the texture bound to GL_TEXTURE_2D, so callers bind e.id first. Render targets get a
// filter without mipmaps, as no lower levels are made for them and GL treats a texture with
// missing levels as incomplete.
void GlTextureCache::applySampling(Entry& e, const Texture& texture) {
    const bool linear = texture.filter() == Texture::Filter::Linear;
    const bool mipmaps = linear && !e.renderTarget;
    GLint minFilter = linear ? GL_LINEAR : GL_NEAREST;
    if (mipmaps) minFilter = GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    const GLint wrap = texture.wrap() == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    const float anisotropy = mipmaps ? anisotropy_ : 1.0f;
    if (mostAnisotropy_ > 1.0f) {
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
    }
    e.anisotropy = anisotropy;
    e.filter = texture.filter();
    e.wrap = texture.wrap();
    e.mipmapped = mipmaps;
}

void GlTextureCache::upload(Entry& e, const Texture& texture) {
    glBindTexture(GL_TEXTURE_2D, e.id);
    // RGBA rows are a multiple of four bytes, so this alignment means no padding. It is set again
    // each time because pixel store state is shared by the whole context.
    glPixelStorei(GL_UNPACK_ALIGNMENT, kRgbaAlignment);
    const void* data = texture.pixels().data();
    const bool resized = e.width != texture.width() || e.height != texture.height();
    if (!resized) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width(), texture.height(), GL_RGBA,
                        GL_UNSIGNED_BYTE, data);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, data);
        e.width = texture.width();
        e.height = texture.height();
        // New storage for level 0 leaves the lower levels at sizes that no longer fit, so they
        // must be allocated again too.
        e.levelsStored = false;
    }
    applySampling(e, texture);
    if (e.mipmapped) {
        // A texture first sent without levels has no storage for them yet.
        uploadLevels(texture, resized || !e.levelsStored);
        e.levelsStored = true;
    }
    e.version = texture.version();
}

void GlTextureCache::uploadLevels(const Texture& texture, bool allocate) {
    const auto* above = reinterpret_cast<const std::uint8_t*>(texture.pixels().data());
    int width = texture.width();
    int height = texture.height();
    // Runs while either side is above 1, so a long thin image still gets its full chain; a 1x1
    // image gets no further levels.
    for (GLint level = 1; width > 1 || height > 1; ++level) {
        TextureMipmaps::halve(above, width, height, levelPixels_);
        width = TextureMipmaps::levelSize(width);
        height = TextureMipmaps::levelSize(height);
        if (allocate) {
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, levelPixels_.data());
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                            levelPixels_.data());
        }
        // The level just made becomes the source of the next one. The two vectors trade storage
        // without copying, so the next pass never writes into what it reads, and the pointer has
        // to be fetched again.
        levelPixels_.swap(abovePixels_);
        above = abovePixels_.data();
    }
}

GLuint GlTextureCache::get(const Texture* texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return white_;
    Entry& e = entryFor(*texture);
    const bool sizeChanged = e.width != texture->width() || e.height != texture->height();
    if (e.version != texture->version() || sizeChanged) {
        upload(e, *texture);
    } else if (e.filter != texture->filter() || e.wrap != texture->wrap() ||
               (e.mipmapped && e.anisotropy != anisotropy_)) {
        glBindTexture(GL_TEXTURE_2D, e.id);
        applySampling(e, *texture);
    }
    return e.id;
}

void GlTextureCache::bind(const Texture* texture, int unit) {
    // get may bind a texture on the unit that is active now, or bind nothing at all, so the unit
    // is chosen and bound afterwards.
    GLuint id = get(texture);
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, id);
}

GLuint GlTextureCache::renderTarget(const Texture& texture) {
    Entry& e = entryFor(texture);
    if (!e.renderTarget) {
        e.renderTarget = true;
        e.version = 0;  // sampling state changes below
    }
    return get(&texture);
}

// Stops the next get from sending the same pixels back. The recorded size is left alone, so a
// resized texture is still uploaded.
void GlTextureCache::markCurrent(const Texture& texture) {
    auto it = entries_.find(&texture);
    if (it != entries_.end()) it->second.version = texture.version();
}

void GlTextureCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Entries without an owner give no sign of when they end, so they stay until the cache is
        // destroyed.
        if (it->second.owned && it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace velorun
