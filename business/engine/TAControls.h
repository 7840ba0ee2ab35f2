#pragma once

#include "business/engine/TATypeDecl.h"

#include <QChar>

class QWidget;
class TBaseDialogForm;

// Creates a declared input, and its label, on the dialog at its declared place, with the
// settings of its kind; the kind is one TraitsOf can create.
QWidget* CreateTAControl(TBaseDialogForm& dialog, const TAControlDecl& decl);

// Puts a declared input, the control made from decl, and its label back at their declared
// places.
void PlaceDeclared(TBaseDialogForm& dialog, const TAControlDecl& decl, QWidget* control);
// Moves an input, and its label, to where the target and its label are.
void MoveControlTo(TBaseDialogForm& dialog, QWidget* control, const QWidget* target);

// Key filters of the text edits: a swallowed key is cleared.
// edtfejbKeyPress lets through the letters A to Z and a to z and backspace.
void edtfejbKeyPress(QChar& key);
// edtqcKeyPress lets through the digits 0 to 9 and backspace.
void edtqcKeyPress(QChar& key);
