#pragma once

// Update rules run while the toolkit is idle: each time the GUI thread's event loop is about
// to wait for events, at most once per IdleInterval milliseconds (a later pass is scheduled
// when one is skipped), so an idle application does not spin.

inline constexpr int IdleInterval = 40;

// Runs every action list's update rules now, front list first. What the idle hook runs.
void RunIdleUpdates();
// Hooks the idle pass into the GUI thread's event loop; further calls do nothing.
void InstallIdleUpdates();
