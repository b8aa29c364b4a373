#pragma once
// Turns the scene into a DrawList: world renderers through the camera, then the canvas
// on top, in tree order (later siblings on top).
namespace engine {

struct DrawList;

class RenderSystem {
 public:
  void build(DrawList& out);
};

}  // namespace engine
