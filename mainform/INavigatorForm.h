#pragma once

#include <QObject>
#include <QUuid>

#include <cstdint>

class QWidget;

// The interface through which the host drives the TA operations form. It keeps the slot
// order of a reference-counted interface: QueryInterface, AddRef, Release, then the form's
// own operations.
//
// How the host reaches it: FormTAOperationXT returns the form as a QWidget*; the host asks
// it with qobject_cast<INavigatorForm*>(form). The cast goes through the form's own
// meta-object by the interface id below, so it works across dlopen without the host linking
// the module; the host needs only this header.
//
// References do not govern the form's lifetime: the form lives until its owner frees it, so
// the host never frees the form through this interface.

inline constexpr QUuid IID_INavigatorForm{0x49ABFB68, 0x728E, 0x467A, 0x95, 0xFF, 0xFA,
                                          0x0C,       0x04,   0x2D,   0xD4, 0xB4};
inline constexpr QUuid IID_IUnknown{0x00000000, 0x0000, 0x0000, 0xC0, 0x00, 0x00,
                                    0x00,       0x00,   0x00,   0x00, 0x46};

// Results of QueryInterface, as the system numbers them.
inline constexpr int32_t NAV_S_OK = 0;
inline constexpr int32_t NAV_E_NOINTERFACE = static_cast<int32_t>(0x80004002u);
inline constexpr int32_t NAV_E_POINTER = static_cast<int32_t>(0x80004003u);

class INavigatorForm {
public:
    // Stores this interface behind `out` for IID_INavigatorForm and IID_IUnknown and answers
    // NAV_S_OK; any other id stores null and answers NAV_E_NOINTERFACE; a null `out` answers
    // NAV_E_POINTER.
    virtual int32_t QueryInterface(const QUuid& iid, void** out) = 0;
    // Reference counts are kept for the caller's bookkeeping only.
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;
    // The left navigation panel ("导航栏"); the host may dock it in its own window. The form
    // still owns it and frees it with itself.
    virtual QWidget* GetNavigatorPanel() = 0;
    // Builds the business-type tree and selects the first type. Until then the form shows no
    // business type and no list.
    virtual void BuildTree() = 0;

protected:
    ~INavigatorForm() = default;
};

#define INavigatorForm_iid "{49ABFB68-728E-467A-95FF-FA0C042DD4B4}"
Q_DECLARE_INTERFACE(INavigatorForm, INavigatorForm_iid)
