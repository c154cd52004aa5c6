// The headless kit started for tests that call game functions directly.
#include "tests/support/kit_session.h"

#include "kit/kit.h"
#include "kit/kit_headless.h"

ScopedHeadlessKit::ScopedHeadlessKit() {
  HeadlessReset();
  KitSetScreenMode(640, 480, 32, 60);
  KitInit();
  SetDrawTarget(kDrawTargetBack);
}

ScopedHeadlessKit::~ScopedHeadlessKit() { KitEnd(); }
