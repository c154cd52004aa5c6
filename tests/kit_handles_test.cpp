// Handles: kinds, generations, stale and released handles, live counts.
#include <gtest/gtest.h>

#include "kit/handle_table.h"
#include "kit/kit.h"
#include "tests/support/kit_canvas.h"

namespace {

// A table stamps its kind into each handle it makes, and a removed handle stays dead after its
// slot is reused: the old value neither finds nor removes the new entry.
TEST(HandleTableTest, ReleasedAndForeignHandlesAreIgnoredAndNeverAliased) {
  kit::HandleTable<int> table(kit::HandleKind::kSound);
  int first = table.Add(7);
  EXPECT_GT(first, 0);
  EXPECT_EQ(kit::KindOf(first), kit::HandleKind::kSound);
  EXPECT_TRUE(table.Remove(first));
  int second = table.Add(8);  // takes the freed slot with the next generation
  EXPECT_NE(second, first);
  EXPECT_EQ(table.Get(first), nullptr);
  EXPECT_FALSE(table.Remove(first));
  ASSERT_NE(table.Get(second), nullptr);
  EXPECT_EQ(*table.Get(second), 8);

  kit::HandleTable<int> images(kit::HandleKind::kImage);
  int image = images.Add(1);
  EXPECT_EQ(table.Get(image), nullptr);  // same slot and generation, other kind
  // None of these is a handle this table gave out (zero, a negative, the live handle plus one, the
  // live handle with a high bit changed), so each lookup must miss.
  for (int bad : {0, -1, second + 1, second ^ 0x40000000}) EXPECT_EQ(table.Get(bad), nullptr);
  EXPECT_EQ(table.LiveCount(), 1);
  table.Clear();
  EXPECT_EQ(table.LiveCount(), 0);
  EXPECT_EQ(table.Get(second), nullptr);
}

TEST(HandleTableTest, ASlotIsRetiredBeforeItsGenerationWrapsAndTheTableHasALimit) {
  kit::HandleTable<int> table(kit::HandleKind::kImage);
  int original = table.Add(0);
  int handle = original;
  // Runs kHandleMaxGeneration - 1 remove-and-add rounds on the single slot, taking it through
  // every generation below the limit; no round may hand back the first handle.
  for (uint32_t generation = 1; generation < kit::kHandleMaxGeneration; ++generation) {
    table.Remove(handle);
    handle = table.Add(0);
    ASSERT_NE(handle, original);
  }
  table.Remove(handle);
  std::vector<int> handles;
  // Asks for exactly kHandleMaxSlots entries; the retired slot is not reused, so only
  // kHandleMaxSlots - 1 succeed and the last Add gives -1.
  for (int i = 0; i < kit::kHandleMaxSlots; ++i) handles.push_back(table.Add(i));
  EXPECT_EQ(handles.back(), -1);  // slot 0 is retired, so one slot short
  for (int h : handles) EXPECT_NE(h, original);
  EXPECT_EQ(table.LiveCount(), kit::kHandleMaxSlots - 1);
}

class KitImageHandleTest : public KitCanvas {};

TEST_F(KitImageHandleTest, ImagesCountWhileAliveAndStaleHandlesStayDead) {
  int before = KitLiveImageCount();
  int image = MakeImage(3, 2);
  int width = 0, height = 0;
  EXPECT_EQ(GetImageSize(image, &width, &height), 0);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  EXPECT_EQ(KitLiveImageCount(), before + 1);
  ReleaseHandle(image);
  ReleaseHandle(image);  // twice is harmless
  EXPECT_EQ(KitLiveImageCount(), before);
  // Made right after the release, so it may take the freed slot; the old handle must still fail,
  // and releasing it must leave this image alone.
  int next = MakeImage(5, 5);
  EXPECT_EQ(GetImageSize(image, &width, &height), -1);
  ReleaseHandle(image);  // must not free the new image
  EXPECT_EQ(GetImageSize(next, &width, &height), 0);
  EXPECT_EQ(width, 5);
  for (int bad : {0, -1}) {
    ReleaseHandle(bad);
    EXPECT_EQ(GetImageSize(bad, &width, &height), -1);
  }
  // A zero width, a negative height and an oversized width each fail and leave the live count
  // unchanged.
  for (auto [w, h] : {std::pair{0, 4}, {4, -1}, {100000, 1}}) EXPECT_EQ(MakeImage(w, h), -1);
  EXPECT_EQ(KitLiveImageCount(), before + 1);
}

TEST_F(KitImageHandleTest, KitEndReleasesEveryImage) {
  int image = MakeImage(1, 1);
  // Ending the kit drops every image; StartCanvas brings a canvas back so that the old handle can
  // be tried again, and it must miss.
  kit::CoreEnd();
  EXPECT_EQ(KitLiveImageCount(), 0);
  StartCanvas(8, 8);
  EXPECT_EQ(GetImageSize(image, nullptr, nullptr), -1);
}

}  // namespace
