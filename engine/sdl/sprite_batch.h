#pragma once
// Quads and triangles of one texture gathered and sent to SDL as one geometry call: a run
// of sprites drawn from one SpriteAtlas page (balloons, their letters, the triangles
// between them drawn from the page's white) is one draw call and one vertex upload. The
// run is sent when a sprite of another texture comes, and whenever the caller draws past
// the batch (flush()), so that everything lands in the order it was drawn.
#include <cstddef>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SpriteBatch {
 public:
  SpriteBatch();
  ~SpriteBatch();
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;
  // A quad (corners tl, tr, br, bl, with their texture coordinates) drawn from `texture`.
  void addQuad(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex corners[4]);
  // Triangles (three vertices each) drawn from `texture`.
  void addTriangles(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, std::size_t count);
  // Sends what is gathered (nothing when empty).
  void flush(SDL_Renderer* renderer);
  [[nodiscard]] bool empty() const { return _vertices.empty(); }
  // Geometry calls made, and sprites (quads and triangles) sent, since the batch was made.
  [[nodiscard]] long long calls() const { return _calls; }
  [[nodiscard]] long long shapes() const { return _shapes; }

 private:
  void use(SDL_Renderer* renderer, SDL_Texture* texture);

  SDL_Texture* _texture = nullptr;
  std::vector<SDL_Vertex> _vertices;  // reused between runs
  std::vector<int> _indices;
  long long _calls = 0, _shapes = 0;
};

}  // namespace engine
