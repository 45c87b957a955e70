// The system messages that end a saver run or a host preview, and the two
// replacement message handlers that watch for them: one on the saver or
// preview window, one on the preview picture.
//
// The platform's notices are fed into these handlers as the messages they
// stand for: logind announcing a suspend becomes a power-broadcast suspend
// to the watched window, and the destruction of the preview's host window
// (X11 DestroyNotify) becomes the destroy message of the preview picture,
// which lives inside it. Every other message is left to the window's own
// event handling.
#pragma once

#include <QWidget>
#include <cstdint>

namespace ruvo {

// Message numbers and word parameters of the ending messages.
constexpr int32_t kMsgDestroy = 2;
constexpr int32_t kMsgSysCommand = 274;
constexpr int32_t kMsgPowerBroadcast = 536;
constexpr int32_t kSysCommandMonitorPower = 61808;
constexpr int32_t kPowerSuspend = 4;
constexpr int32_t kPowerStandby = 5;

// A destroy message, a monitor-power system command, or a suspend or standby
// power broadcast.
bool IsEndingMessage(int32_t message, int32_t wordParam);

// With install, watches window (the saver window in the full-screen run, the
// preview window in the host preview) for the ending messages; without, stops.
void SubclassSaverWindow(QWidget* window, bool install);
// With install, watches the preview picture, and the host window it lives
// in, for the ending messages; home is the window the picture returns to.
void SubclassPreviewPicture(QWidget* picture, QWidget* home, bool install);

// The replacement handlers; true when the message was an ending one for the
// watched window and has been handled (it is not passed on).
// SaverWndProc ends a full-screen run through the saver window's EndSaver,
// and a host preview through the stop flag.
bool SaverWndProc(QWidget* window, int32_t message, int32_t wordParam);
// PreviewWndProc sets the stop flag and takes the picture back home.
bool PreviewWndProc(QWidget* picture, int32_t message, int32_t wordParam);

}  // namespace ruvo
