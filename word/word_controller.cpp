#include "word/word_controller.h"

#include "engine/core/static_reset.h"

namespace letterloft {

std::u32string WordController::GeneratedWord;
int WordController::LetterIndex = 0;

ENGINE_STATIC_RESET(WordController) {
  WordController::GeneratedWord.clear();
  WordController::LetterIndex = 0;
}

}  // namespace letterloft
