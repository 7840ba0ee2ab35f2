#pragma once

#include <QtGlobal>

#include <cstdint>

#ifdef _WIN32
#define RIVIRU_CALL __stdcall
#else
#define RIVIRU_CALL
#endif

// The module's one export. The host loads libRIviru (QLibrary), resolves this symbol by its
// plain name and calls it on its user-interface thread, after it has created its
// QApplication and installed its HostServices.
//
// text and number are not read: any values give the same form. When result is not null,
// 0 is stored there first. The answer is the new TA operations form as a QWidget* (cast the
// void* back with static_cast<QWidget*>), neither shown nor with its business-type tree built;
// next the host asks it for INavigatorForm (see INavigatorForm.h), docks the navigation
// panel, calls BuildTree and shows the form, typically as an MDI child.
//
// The form has no parent; the application object frees it when the host's event loop ends,
// unless the host frees it earlier (delete, or through the MDI window it was put in).
//
// Null when the form cannot be created: no QApplication, not on its thread, no host services
// installed, or a failure while the form is built. No C++ exception leaves this function.
extern "C" Q_DECL_EXPORT void* RIVIRU_CALL FormTAOperationXT(const char16_t* text, int32_t number,
                                                             int32_t* result);

// The export's type, for QLibrary::resolve.
using FormTAOperationXTFunc = void*(RIVIRU_CALL*)(const char16_t*, int32_t, int32_t*);
