// When the page's data folder goes to IndexedDB: once after every flush of a change, never
// two syncs at once, none for nothing, a failed one tried again with the next change or
// after a while without one, and none once the browser keeps nothing.
#include "web/storage_sync.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"

using letterloft::web::StorageSync;
using letterloft::web::SyncResult;

namespace {

// Syncs that the test finishes by hand.
struct Browser {
  std::vector<StorageSync::Done> pending;
  StorageSync sync{[this](StorageSync::Done done) { pending.push_back(std::move(done)); }};

  void finish(SyncResult result = SyncResult::Saved) {
    auto done = std::move(pending.front());
    pending.erase(pending.begin());
    done(result);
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
  b.finish(SyncResult::Failed);
  EXPECT_EQ(b.sync.failed(), 1);
  EXPECT_TRUE(log.contains("could not be saved"));
  b.sync.noteChange();
  b.sync.afterFrame(false);
  EXPECT_EQ(b.sync.started(), 2);
  engine::Debug::setEcho(true);
}

// A failed sync with no change after it (a quota reached, then freed) goes again after a
// while; frames before that start nothing.
TEST(StorageSync, AFailedSyncIsTriedAgainWithoutAChange) {
  engine::Debug::setEcho(false);
  Browser b;
  b.sync.noteChange();
  b.sync.afterFrame(false, 10);
  b.finish(SyncResult::Failed);
  b.sync.afterFrame(false, 10 + StorageSync::kRetrySeconds / 2);
  EXPECT_EQ(b.sync.started(), 1) << "not at once";
  b.sync.afterFrame(false, 10 + StorageSync::kRetrySeconds);
  EXPECT_EQ(b.sync.started(), 2);
  b.finish(SyncResult::Saved);
  b.sync.afterFrame(false, 100);
  EXPECT_EQ(b.sync.started(), 2) << "saved: nothing more";
  engine::Debug::setEcho(true);
}

TEST(StorageSync, NothingMoreOnceTheBrowserKeepsNothing) {
  Browser b;
  b.sync.noteChange();
  b.sync.afterFrame(false, 1);
  b.finish(SyncResult::NotKept);
  b.sync.noteChange();
  b.sync.afterFrame(false, 100);
  EXPECT_EQ(b.sync.started(), 1);
  EXPECT_EQ(b.sync.failed(), 0);
}
