#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Texture.h"

namespace velorun {

// GPU copies of Textures, uploaded again when a texture's version changes.
// A texture is recognised by its address and its owning shared_ptr: once the
// owner is gone, a new texture at the same address is a new entry. Textures
// that no shared_ptr owns are recognised by address and version only.
class GlTextureCache {
  public:
    GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;
    ~GlTextureCache();

    // The GL texture for `texture` (white for null or empty), up to date.
    GLuint get(const Texture* texture);
    void bind(const Texture* texture, int unit);
    // Storage for a camera target of the texture's size, without mipmaps (the
    // camera's frames are drawn into it directly).
    GLuint renderTarget(const Texture& texture);
    // The GPU copy already matches the texture's pixels (read back from it).
    void markCurrent(const Texture& texture);
    // Frees the copies of textures whose owner is gone.
    void sweep();
    // Samples along a slanted view for mipmapped textures (1 = plain trilinear), up to what
    // the driver offers; textures take it when next used.
    void setAnisotropy(float wanted);
    GLuint white() const { return white_; }
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        GLuint id = 0;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        std::weak_ptr<const Texture> owner;
        bool owned = false;
        bool renderTarget = false;
        bool mipmapped = false;
        bool levelsStored = false;  // levels 1 and down have storage
        float anisotropy = 1.0f;
        Texture::Filter filter = Texture::Filter::Linear;
        Texture::Wrap wrap = Texture::Wrap::Repeat;
    };

    Entry& entryFor(const Texture& texture);
    void upload(Entry& entry, const Texture& texture);
    void applySampling(Entry& entry, const Texture& texture);
    // Levels 1 and down, made on the CPU (the driver's mipmap blit is slow to start).
    void uploadLevels(const Texture& texture, bool allocate);

    std::unordered_map<const Texture*, Entry> entries_;
    GLuint white_ = 0;
    float mostAnisotropy_ = 1.0f;  // what the driver offers
    float anisotropy_ = 1.0f;
    // Scratch for the mipmap chain, kept so a steady game re-uses it.
    std::vector<std::uint8_t> levelPixels_;
    std::vector<std::uint8_t> abovePixels_;
};

}  // namespace velorun
