#pragma once
// Textures kept by key with a bound on their number: when full, the least recently used
// one is destroyed. A key may hold no texture (nothing drawable), so that a failure is
// not retried every frame. Owned by SdlRenderer; must go before its SDL_Renderer.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/soft_raster.h"
#include "engine/sdl/sdl_library.h"

namespace engine {

// Where an entry's texture was copied into a SpriteAtlas page, and during which filling of
// it (0: never); the frame it was first asked for in (-1: not yet).
struct AtlasSlot {
  std::uint32_t filling = 0;
  int x = 0, y = 0;
  long long firstAsked = -1;
};

class SdlTextureCache {
 public:
  // At most `capacity` entries, and as few more than one as keep their pixels within
  // `bytes` (textures and pictures as they are made; a large window's glyphs are large).
  explicit SdlTextureCache(std::size_t capacity, std::size_t bytes = SIZE_MAX)
      : _capacity(capacity < 1 ? 1 : capacity), _byteBudget(bytes) {}

  struct Entry {
    // May be null; made when first asked for where only `picture` was kept (textureOf).
    mutable SdlPtr<SDL_Texture> texture;
    // The same pixels for drawing straight into a window surface (SDL's software
    // renderer); null when not kept.
    std::unique_ptr<const soft::Picture> picture;
    // `picture` averaged down to the sizes it was last shown at (a glyph smaller than its
    // font size step), most recent first. Their bytes count against the cache's budget.
    mutable std::vector<soft::Picture> shrunk;
    // What the texture shows and its size, for finding a stand-in of another size.
    std::string group;
    int width = 0, height = 0;
    std::size_t bytes = 0;  // of the texture and the picture, as made
    // No pixel is transparent: at full opacity it is copied, not blended, and it hides
    // what lies under it.
    bool opaque = false;
    mutable AtlasSlot atlas;
    [[nodiscard]] bool drawable() const { return texture || picture; }
    // `bytes` and those of the shrunk copies.
    [[nodiscard]] std::size_t heldBytes() const;
  };
  // The entry for `key` (marked as just used), or null when the key is not cached.
  [[nodiscard]] Entry* find(const std::string& key);
  // Stores `texture` (and `picture`) under `key` (replacing any), dropping the oldest entries
  // over capacity or over the byte budget (the entries' shrunk copies counted as they are
  // now).
  Entry& insert(const std::string& key, SdlPtr<SDL_Texture> texture,
                std::unique_ptr<const soft::Picture> picture = nullptr);
  // Of the drawable entries in `group`, the one nearest to `width` x `height`; null
  // when there is none.
  [[nodiscard]] Entry* nearest(const std::string& group, int width, int height);
  void clear();
  // Keeps entries' pixels within `bytes` from now on (the oldest go at the next insert).
  void setByteBudget(std::size_t bytes) { _byteBudget = bytes; }
  [[nodiscard]] std::size_t size() const { return _map.size(); }
  [[nodiscard]] std::size_t capacity() const { return _capacity; }
  // The bytes the entries hold now, shrunk copies included.
  [[nodiscard]] std::size_t heldBytes() const;

 private:
  struct Node {
    std::string key;
    Entry entry;
  };
  void dropOldest();
  std::size_t _capacity, _byteBudget;
  std::list<Node> _order;  // most recently used first
  std::unordered_map<std::string, std::list<Node>::iterator> _map;
};

// The entry's texture, made from its picture the first time it is asked for when only the
// picture was kept (drawing straight into the window needs none); null when it cannot be.
SDL_Texture* textureOf(SDL_Renderer* renderer, const SdlTextureCache::Entry& entry);

}  // namespace engine
