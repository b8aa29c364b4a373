// Every character the game shows has a glyph in the game's own face (Andika Bold): a
// missing one draws as an empty box. Looked at: every text drawn in each state of the
// "Game" scene (scene_walk.h), every text held by the scene's and the ad views' objects,
// shown or not, and the texts made in play (the pause screen's switches, the save-problem
// band).
#include <gtest/gtest.h>

#include <iomanip>
#include <set>
#include <sstream>
#include <string>

#include "scenes/save_problem_notice.h"
#include "app_fixture.h"
#include "engine/canvas/ui_elements.h"
#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/utf8.h"
#include "engine/sdl/sdl_font.h"
#include "game/asset_dirs.h"
#include "scene_walk.h"
#include "ui/pause_controller.h"

namespace {

// Collects a line ("U+261D in \"...\" (where)") for each character of a text that the face
// lacks.
class Missing {
 public:
  explicit Missing(const engine::SdlFont& face) : _face(face) {}
  void check(const std::string& where, const std::string& text) {
    ++_texts;
    for (char32_t c : engine::DecodeUtf8(text)) {
      if (c < 0x20 || _face.hasGlyph(c)) continue;
      std::ostringstream line;
      line << "U+" << std::hex << std::uppercase << std::setw(4) << std::setfill('0')
           << static_cast<unsigned>(c) << " in \"" << text << "\" (" << where << ")";
      _lines.insert(line.str());
    }
  }
  [[nodiscard]] const std::set<std::string>& lines() const { return _lines; }
  [[nodiscard]] int texts() const { return _texts; }

 private:
  const engine::SdlFont& _face;
  std::set<std::string> _lines;
  int _texts = 0;
};

TEST(DrawnGlyphsTest, EveryShownCharacterIsInTheGameFace) {
  const engine::SdlFont face((letterloft::AssetDirs::assets() / letterloft::kFontFile).string());
  Missing missing(face);
  auto options = app_test::headlessOptions(5, 1000);
  options.dev = true;  // the developer strip's texts too
  std::ostringstream err;
  letterloft::HeadlessSession session(options, {}, app_test::freshDir() / "data", err);
  ASSERT_TRUE(session.ok()) << err.str();
  app_test::walkSceneStates(session, [&](const std::string& state, const engine::DrawList& list) {
    for (const engine::DrawItem& it : list.items)
      if (it.kind == engine::DrawKind::Text) missing.check(state + ", " + it.source, it.text);
  });
  for (const auto& root : session.engine().roots())
    for (const engine::Text* t : root->getComponentsInChildren<engine::Text>(true))
      missing.check("object " + t->gameObject().name, t->text);
  for (bool on : {true, false}) {
    missing.check("sound switch", letterloft::PauseController::SoundText(on));
    missing.check("vibration switch", letterloft::PauseController::VibrationText(on));
  }
  missing.check("save-problem band", letterloft::SaveProblemNotice::message("No space left on device"));

  EXPECT_GT(missing.texts(), 100);
  for (const std::string& line : missing.lines()) ADD_FAILURE() << line;
}

}  // namespace
