#pragma once

#include <functional>

// Runs `work` on a thread of its own while the window's thread waits for it handling its
// events, so the window repaints and its timers run during a long service call that the
// caller must still see end before it goes on. A call over within a few milliseconds
// handles nothing. The user's input waits: clicks and keys stay queued until a busy dialog
// with 取消 shows (after half a second), and from then its modality keeps them to it.
// 取消 closes the dialog and calls `stop` on the window's thread; the work is still waited
// for, the input waiting again. Answers false when the user cancelled.
bool RunAside(const std::function<void()>& work, const std::function<void()>& stop);

// How long a call runs before its dialog shows (500 ms); answers the previous value.
int SetAsideDialogDelay(int milliseconds);
