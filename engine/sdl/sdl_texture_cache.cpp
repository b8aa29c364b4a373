/*
 * Keeps pixels by string key in a recency list, with a hash map from each key to its list node. A
 * lookup moves the node to the front and an insert adds there, so eviction works from the back
 * until the count limit is met and the bytes fit or one entry is left. Where only a premultiplied
 * picture was stored, textureOf makes the texture on first use and leaves it in the entry.
 */
#include "engine/sdl/sdl_texture_cache.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace engine {

SdlTextureCache::Entry* SdlTextureCache::find(const std::string& key) {
  auto it = _map.find(key);
  if (it == _map.end()) return nullptr;
  // Splicing relinks the node without moving it in memory, so the iterators in the map and
  // pointers to entries stay valid.
  _order.splice(_order.begin(), _order, it->second);
  return &it->second->entry;
}

SdlTextureCache::Entry& SdlTextureCache::insert(const std::string& key,
                                                SdlPtr<SDL_Texture> texture,
                                                std::unique_ptr<const soft::Picture> picture) {
  std::size_t bytes = picture ? picture->bytes() : 0;
  int w = 0, h = 0;
  // Counted at four bytes a pixel: a 64 x 32 texture adds 8192.
  if (texture && SDL_QueryTexture(texture.get(), nullptr, nullptr, &w, &h) == 0)
    bytes += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
  if (Entry* existing = find(key)) {
    existing->texture = std::move(texture);
    existing->picture = std::move(picture);
    existing->shrunk.clear();
    existing->atlas = {};  // another texture: asked for anew
    existing->bytes = bytes;
    return *existing;
  }
  // The new node goes in front before anything is dropped, and the capacity is at least 1, so the
  // entry returned below survives.
  _order.push_front(Node{key, Entry{std::move(texture), std::move(picture), {}, {}, 0, 0, bytes, false, {}}});
  _map.emplace(key, _order.begin());
  while (_order.size() > _capacity) dropOldest();
  // Counted afresh: the shrunk copies come and go between inserts.
  if (_byteBudget != SIZE_MAX)
    for (std::size_t held = heldBytes(); _order.size() > 1 && held > _byteBudget;) {
      held -= _order.back().entry.heldBytes();
      dropOldest();
    }
  return _order.front().entry;
}

std::size_t SdlTextureCache::Entry::heldBytes() const {
  std::size_t held = bytes;
  for (const soft::Picture& p : shrunk) held += p.bytes();
  return held;
}

std::size_t SdlTextureCache::heldBytes() const {
  std::size_t held = 0;
  for (const Node& n : _order) held += n.entry.heldBytes();
  return held;
}

void SdlTextureCache::dropOldest() {
  // The map goes first, since the key it is given lives in the node that pop_back destroys.
  _map.erase(_order.back().key);
  _order.pop_back();
}

SdlTextureCache::Entry* SdlTextureCache::nearest(const std::string& group, int width, int height) {
  Entry* best = nullptr;
  long long bestOff = 0;
  for (Node& n : _order) {
    if (!n.entry.drawable() || n.entry.group != group) continue;
    const long long off = std::llabs(static_cast<long long>(n.entry.width) - width) +
                          std::llabs(static_cast<long long>(n.entry.height) - height);
    // The strict comparison lets the more recently used entry win a tie. For 100 x 50, a 90 x 50
    // entry is off by 10 and beats a 100 x 70 one, off by 20.
    if (!best || off < bestOff) best = &n.entry, bestOff = off;
  }
  return best;
}

SDL_Texture* textureOf(SDL_Renderer* renderer, const SdlTextureCache::Entry& entry) {
  if (entry.texture || !entry.picture) return entry.texture.get();
  // The picture's pixels are premultiplied; a texture takes them straight.
  const soft::Picture& p = *entry.picture;
  std::vector<std::uint32_t> straight(static_cast<std::size_t>(p.width()) * static_cast<std::size_t>(p.height()));
  for (int y = 0; y < p.height(); ++y) {
    for (int x = 0; x < p.width(); ++x) {
      const std::uint32_t v = p.at(x, y), a = v >> 24;
      // Undoes the multiplication by alpha, rounded to nearest: with a = 128, a stored 64 gives
      // (64 * 255 + 64) / 128 = 128. Zero alpha would divide by zero, so it gives 0.
      const auto un = [a](std::uint32_t c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
      straight[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width()) + static_cast<std::size_t>(x)] =
          a << 24 | un((v >> 16) & 0xff) << 16 | un((v >> 8) & 0xff) << 8 | un(v & 0xff);
    }
  }
  entry.texture.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                        p.width(), p.height()));
  if (!entry.texture) return nullptr;
  SDL_UpdateTexture(entry.texture.get(), nullptr, straight.data(), p.width() * 4);
  SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
  return entry.texture.get();
}

void SdlTextureCache::clear() {
  _map.clear();
  _order.clear();
}

}  // namespace engine
