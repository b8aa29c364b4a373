#pragma once
// A headless engine whose frames are 1/8 s (exact in binary, so latencies given in eighths
// complete at a known frame), with the log captured and not echoed.
#include <gtest/gtest.h>

#include "engine/loop/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "services/remote_config.h"

namespace services_test {

inline engine::EngineConfig eighthFrames() {
  engine::EngineConfig c;
  c.frameStep = 0.125;
  c.seed = 1;
  return c;
}

class ServicesTest : public ::testing::Test {
 protected:
  ServicesTest() { engine::Debug::setEcho(false); }
  ~ServicesTest() override { engine::Debug::setEcho(true); }

  // The component wakes (and starts the check) at once, at clock 0.
  letterloft::RemoteConfig& makeRemoteConfig() {
    return engine::createGameObject("RemoteConfig").addComponent<letterloft::RemoteConfig>();
  }

  engine::Engine engine{eighthFrames()};
  engine::LogCapture log;
};

}  // namespace services_test
