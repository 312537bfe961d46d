// The toolkit's program-wide state.
#pragma once

// Power-on state: MouseInUse true, TextLines single spaces, no menu bar.
void ResetToolkitState();
