// The saver's ties to the operating system: the platform test, the screen
// saver password of the old Windows 9x family (is it on, check it), the notice
// that a screen saver runs, and the topmost placement of the saver window.
//
// This platform reports an NT-class system: the saver never asks for a
// password itself and sends no running notice, because locking the session
// belongs to the desktop's own screen locker. Only the topmost placement acts.
#pragma once

#include <QWidget>
#include <cstdint>

namespace ruvo {

constexpr int32_t kPlatformWin9x = 1;
constexpr int32_t kPlatformNT = 2;

// The platform identifier: an NT-class system.
int32_t GetPlatformId();

// True when the user's "Control Panel\Desktop" value "ScreenSaveUsePassword"
// reads as a number other than 0.
bool SaverPasswordEnabled();

// True when the run may end. Only a Windows 9x system with the password on
// would ask for it, and this platform has no such check, so always true.
bool VerifySaverPassword(QWidget* window);

// Tells a Windows 9x system that a screen saver runs; nothing here.
void SetSaverRunning(bool running);

// Keeps the window above all others, without activating, moving or sizing it.
void SetTopMost(QWidget* window);

}  // namespace ruvo
