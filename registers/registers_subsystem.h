#pragma once

namespace orvel {

// The program's start-up hook of the registers subsystem: its menu windows
// with the main menu's window registry and its pickers with the picker
// factory. Each family of windows registers itself through a function of its
// own file, called from here.
void InitRegistersSubsystem();

} // namespace orvel
