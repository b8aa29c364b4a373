#pragma once
// The ad layer on a headless engine of 1/8 s frames: the SDK's calls and events recorded
// in order, a manager made on demand (it wakes at once and starts on the next frame), and
// a load latency of 1/4 s so the SDK's initialisation and first loads are over within the
// first second.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/store/prefs.h"
#include "engine/loop/time.h"
#include "engine/platform/screen.h"
#include "game/asset_dirs.h"
#include "services/simulated/simulated_ad_sdk.h"
#include "services/wexa_ad_manager.h"
#include "services_fixture.h"

namespace services_test {

struct Recorded {
  letterloft::AdSdkRecord record;
  double t = 0;  // engine clock at the record
};

class AdsTest : public ServicesTest {
 protected:
  AdsTest() {
    letterloft::SimulatedAdSdk::setLoadLatency(0.25);
    letterloft::SimulatedAdSdk::onRecord.add([this](const letterloft::AdSdkRecord& r) {
      _records.push_back({r, engine::Time::realtimeSinceStartup()});
    });
  }

  letterloft::WexaAdManager& makeManager(
      const std::string& settingsFile = letterloft::AdSettings::defaultFile(letterloft::AssetDirs::assets())) {
    // The settings file is read at wake, so it is set before the component exists.
    auto& go = engine::createGameObject("WexaAdManager");
    go.setActive(false);
    auto& m = go.addComponent<letterloft::WexaAdManager>();
    m.settingsFile = settingsFile;
    go.setActive(true);
    return m;
  }
  // A manager whose SDK is initialised and whose first ads have loaded.
  letterloft::WexaAdManager& readyManager() {
    auto& m = makeManager();
    run(1);
    return m;
  }

  void run(double seconds) { engine.runFor(seconds); }
  static void setOnline(bool online) {
    engine::Application::setInternetReachability(
        online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
               : engine::NetworkReachability::NotReachable);
  }

  // The records of `op`, in order.
  [[nodiscard]] std::vector<Recorded> records(const std::string& op) const {
    std::vector<Recorded> out;
    for (const Recorded& r : _records)
      if (r.record.op == op) out.push_back(r);
    return out;
  }
  [[nodiscard]] std::size_t count(const std::string& op) const { return records(op).size(); }
  [[nodiscard]] std::size_t countBetween(const std::string& op, double from, double to) const {
    const auto rs = records(op);
    return static_cast<std::size_t>(std::count_if(
        rs.begin(), rs.end(), [&](const Recorded& r) { return r.t >= from && r.t < to; }));
  }
  // The ops in order, calls and events alike.
  [[nodiscard]] std::vector<std::string> ops() const {
    std::vector<std::string> out;
    for (const Recorded& r : _records) out.push_back(r.record.op);
    return out;
  }
  [[nodiscard]] static std::string arg(const letterloft::AdSdkRecord& r, const std::string& name) {
    for (const auto& [k, v] : r.args)
      if (k == name) return v;
    return "<none>";
  }
  void clearRecords() { _records.clear(); }

 private:
  std::vector<Recorded> _records;
};

}  // namespace services_test
