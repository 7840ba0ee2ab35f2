#pragma once

#include <QColor>

class QWidget;

// What the dialog routines need to know and change of any control.

// Colours as the windowing library numbers them: 0x00BBGGRR.
inline constexpr int clReadOnly = 16311512; // red 216, green 228, blue 248
inline constexpr int clWhite = 16777215;
inline constexpr int clRed = 255;
inline constexpr int clBlack = 0;
QColor ColorOf(int tcolor);
int TColorOf(const QColor& color);

// Read-only flag: a control has one when it has a "ReadOnly" or "readOnly" property.
bool HasReadOnly(const QWidget* control);
bool IsReadOnly(const QWidget* control); // false without the flag
// Sets the flag where the control has one, and the colour where it has one: the read-only
// colour or white. Nothing else (tab stop, buttons) changes.
void SetReadOnly(QWidget* control, bool readOnly);

// Background colour: input controls, lists, calendars, check and radio boxes have one;
// containers, labels and push buttons do not.
bool HasColor(const QWidget* control);
void SetColor(QWidget* control, const QColor& color); // nothing without a colour
QColor Color(const QWidget* control);
// Text colour; every control has a font.
void SetFontColor(QWidget* control, const QColor& color);
QColor FontColor(const QWidget* control);

// Tab stop: whether Tab reaches the control. Taking it away keeps click focus; giving it
// back restores the control's own focus policy.
bool TabStop(const QWidget* control);
void SetTabStop(QWidget* control, bool tabStop);

// Whether the control can take the focus now: it accepts focus, and it and its parents up
// to its window are visible and enabled (the window itself need not be shown yet).
bool CanFocus(const QWidget* control);
