#include "engine/sdl/sdl_texture_cache.h"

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
  _order.push_front(Node{key, Entry{std::move(texture), std::move(picture), {}}});
  _map.emplace(key, _order.begin());
  while (_order.size() > _capacity) {
    _map.erase(_order.back().key);
    _order.pop_back();
  }
  return _order.front().entry;
}

void SdlTextureCache::clear() {
  _map.clear();
  _order.clear();
}

}  // namespace engine
