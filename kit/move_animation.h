#pragma once
// Starts and stops a group of tweens together.
#include <memory>
#include <vector>

#include "kit/move.h"

namespace kit {

class MoveAnimation {
 public:
  std::vector<std::shared_ptr<Move>> moves;

  void addSubAnimation(std::shared_ptr<Move> m) { moves.push_back(std::move(m)); }
  // run() on every member in list order, all in the same frame.
  void startAnimation();
  // stop() on every member in list order.
  void stopAnimation();
};

}  // namespace kit
