#include "engine/render/render_system.h"

#include "engine/render/draw_list.h"

namespace engine {

void RenderSystem::build(DrawList& out) { out.clear(); }

}  // namespace engine
