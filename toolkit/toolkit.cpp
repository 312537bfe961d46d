// The toolkit's program-wide state and its power-on values.
#include "toolkit/toolkit.h"

#include "toolkit/entry.h"
#include "toolkit/menu.h"
#include "toolkit/text_viewer.h"

void ResetToolkitState() {
  MouseInUse = true;
  TextLines[0].clear();
  for (int i = 1; i <= 20; ++i) TextLines[i].assign(1, ' ');
  MenuFree();
}
