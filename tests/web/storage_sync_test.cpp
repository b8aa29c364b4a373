// When the page's data folder goes to IndexedDB: once after every flush of a change, never
// two syncs at once, none for nothing, and a failed one tried again with the next change.
#include "web/storage_sync.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"

using letterloft::web::StorageSync;

namespace {

// Syncs that the test finishes by hand.
struct Browser {
  std::vector<StorageSync::Done> pending;
  StorageSync sync{[this](StorageSync::Done done) { pending.push_back(std::move(done)); }};

  void finish(bool ok = true) {
    auto done = std::move(pending.front());
    pending.erase(pending.begin());
    done(ok);
  }
};

}  // namespace

TEST(StorageSync, OneSyncAfterTheFlushOfAChange) {
  Browser b;
  b.sync.afterFrame(false);
  EXPECT_EQ(b.sync.started(), 0) << "nothing changed";
  b.sync.noteChange();
  b.sync.afterFrame(true);
  EXPECT_EQ(b.sync.started(), 0) << "not yet on file";
  b.sync.afterFrame(false);
  EXPECT_EQ(b.sync.started(), 1);
  b.sync.afterFrame(false);
  EXPECT_EQ(b.sync.started(), 1) << "nothing new";
  b.finish();
  EXPECT_FALSE(b.sync.syncing());
}

TEST(StorageSync, ChangesDuringASyncGetOneMoreAfterIt) {
  Browser b;
  b.sync.noteChange();
  b.sync.afterFrame(false);
  for (int frame = 0; frame < 3; ++frame) {
    b.sync.noteChange();
    b.sync.afterFrame(false);
  }
  EXPECT_EQ(b.sync.started(), 1) << "never two at once";
  b.finish();
  EXPECT_EQ(b.sync.started(), 2) << "the later changes follow at once";
  b.finish();
  b.sync.afterFrame(false);
  EXPECT_EQ(b.sync.started(), 2);
  EXPECT_TRUE(b.pending.empty());
}

TEST(StorageSync, AFailedSyncIsLoggedAndTheNextChangeTriesAgain) {
  engine::Debug::setEcho(false);
  engine::LogCapture log;
  Browser b;
  b.sync.noteChange();
  b.sync.afterFrame(false);
  b.finish(false);
  EXPECT_EQ(b.sync.failed(), 1);
  EXPECT_TRUE(log.contains("could not be saved"));
  b.sync.noteChange();
  b.sync.afterFrame(false);
  EXPECT_EQ(b.sync.started(), 2);
  engine::Debug::setEcho(true);
}
