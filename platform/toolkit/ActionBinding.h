#pragma once

class Action;
class QAbstractButton;
class QAction;
class QObject;

// Binds a button (tool button, push button) or a menu item to an action: the control shows
// the action's caption, picture, hint, enabled and visible state, follows their changes and
// runs the action when pressed. Binding again replaces the earlier binding, so a toolbar can
// be rebound to another frame's commands; null unbinds and leaves the control as it looks.
// Menu items show the shortcut's text beside the caption; the key itself belongs to the
// action's list (see ActionList), so it fires once.
void BindAction(QAbstractButton* button, Action* action);
void BindAction(QAction* item, Action* action);
// The action a control is bound to, or null.
Action* BoundAction(const QObject* control);
