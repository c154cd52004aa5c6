// Handle dispatch: which table a handle belongs to.
#include "kit/backend_seam.h"
#include "kit/handle_table.h"
#include "kit/images.h"
#include "kit/kit.h"

namespace kit {

HandleKind KindOf(int handle) {
  // Casting to unsigned first makes the right shift logical, so the two masked bits above
  // kHandleKindShift give 0..3 even for a negative handle.
  return static_cast<HandleKind>((static_cast<uint32_t>(handle) >> kHandleKindShift) & 3);
}

}  // namespace kit

void ReleaseHandle(int handle) {
  // A handle whose kind matches neither case is left alone.
  switch (kit::KindOf(handle)) {
    case kit::HandleKind::kImage:
      kit::ReleaseImage(handle);
      break;
    case kit::HandleKind::kSound:
      kit::BackendReleaseSound(handle);
      break;
  }
}

int KitLiveSoundCount() { return kit::BackendLiveSoundCount(); }
