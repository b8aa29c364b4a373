#include "engine/sdl/sdl_texture_cache.h"

#include <cstdlib>

namespace engine {

SdlTextureCache::Entry* SdlTextureCache::find(const std::string& key) {
  auto it = _map.find(key);
  if (it == _map.end()) return nullptr;
  _order.splice(_order.begin(), _order, it->second);
  return &it->second->entry;
}

SdlTextureCache::Entry& SdlTextureCache::insert(const std::string& key,
                                                SdlPtr<SDL_Texture> texture,
                                                std::unique_ptr<const soft::Picture> picture) {
  if (Entry* existing = find(key)) {
    existing->texture = std::move(texture);
    existing->picture = std::move(picture);
    return *existing;
  }
  _order.push_front(Node{key, Entry{std::move(texture), std::move(picture), {}, {}, 0, 0, false}});
  _map.emplace(key, _order.begin());
  while (_order.size() > _capacity) {
    _map.erase(_order.back().key);
    _order.pop_back();
  }
  return _order.front().entry;
}

SdlTextureCache::Entry* SdlTextureCache::nearest(const std::string& group, int width, int height) {
  Entry* best = nullptr;
  long long bestOff = 0;
  for (Node& n : _order) {
    if (!n.entry.drawable() || n.entry.group != group) continue;
    const long long off = std::llabs(static_cast<long long>(n.entry.width) - width) +
                          std::llabs(static_cast<long long>(n.entry.height) - height);
    if (!best || off < bestOff) best = &n.entry, bestOff = off;
  }
  return best;
}

void SdlTextureCache::clear() {
  _map.clear();
  _order.clear();
}

}  // namespace engine
