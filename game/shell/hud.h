// The play screen's HUD: panel, one icon per life and the level number.
#pragma once

// Called once per play frame, last before the flip.
void DrawHud();
