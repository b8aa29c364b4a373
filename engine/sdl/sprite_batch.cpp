/*
 * Collects vertices and indices until the texture changes or the caller flushes, then draws them
 * in one call. Both add methods pass through use() before touching the vectors, so pending
 * geometry never mixes textures. The last run stays undrawn until flush() is called.
 */
#include "engine/sdl/sprite_batch.h"

#include <SDL.h>

namespace engine {

SpriteBatch::SpriteBatch() = default;
SpriteBatch::~SpriteBatch() = default;

void SpriteBatch::use(SDL_Renderer* renderer, SDL_Texture* texture) {
  // flush() draws with _texture, so it must run before the new texture is stored.
  if (texture != _texture) flush(renderer);
  _texture = texture;
}

void SpriteBatch::addQuad(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex corners[4]) {
  use(renderer, texture);
  const int first = static_cast<int>(_vertices.size());
  _vertices.insert(_vertices.end(), corners, corners + 4);
  // A second quad starts at vertex 4 and adds 4, 5, 6, 4, 6, 7.
  for (const int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(first + i);
  ++_shapes;
}

void SpriteBatch::addTriangles(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                               std::size_t count) {
  if (count < 3) return;
  use(renderer, texture);
  const int first = static_cast<int>(_vertices.size());
  // Leftover vertices are dropped: 8 become 6, two triangles.
  count -= count % 3;
  _vertices.insert(_vertices.end(), vertices, vertices + count);
  for (std::size_t i = 0; i < count; ++i) _indices.push_back(first + static_cast<int>(i));
  _shapes += static_cast<long long>(count / 3);
}

void SpriteBatch::flush(SDL_Renderer* renderer) {
  if (_vertices.empty()) return;
  SDL_RenderGeometry(renderer, _texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                     static_cast<int>(_indices.size()));
  ++_calls;
  _vertices.clear();
  _indices.clear();
}

}  // namespace engine
