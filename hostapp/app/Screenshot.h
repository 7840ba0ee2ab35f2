#pragma once

#include <QString>

class QWidget;

// Lets the window settle (pending events, idle-time updates, the list in front filling), then
// saves a picture of it as PNG. False with a message when no picture could be saved.
bool SaveWindowPicture(QWidget* window, const QString& file, QString& error);
