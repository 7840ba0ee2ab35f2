#pragma once

#include "business/engine/RecordIds.h"
#include "business/engine/TAEditForm.h"
#include "business/engine/TAListFrame.h"
#include "platform/hostlib/HostServices.h"
#include "platform/toolkit/ModalRunner.h"

#include <QVariant>

// The entry functions and the creation function of a type, for its dialog class Form and
// its frame class Frame; each type's units name them (ShowAddTASG, CreateTASGFrame, ...).
// A dialog whose declaration has faults has told the user so: the entry functions then open
// nothing and answer false.

// New record: true when the dialog closed with OK and the new id, stored into NodeID, is
// above 0. The book text is not used: the user picks the book in the dialog.
template <class Form> bool ShowAddTA(const QString& ztbh, QVariant& NodeID) {
    Q_UNUSED(ztbh);
    Form form;
    if (!form.Built())
        return false;
    form.SetEditMode(EditMode::New);
    form.InitControls(TTAEditForm::ifBook);
    if (form.ShowModal() != mrOk)
        return false;
    NodeID = form.RecordID();
    return form.RecordID() > 0;
}

// View, edit or verify one record: true when the dialog closed with OK. Verification asked
// while it is off opens nothing.
template <class Form> bool ShowRecordTA(const QVariant& NodeID, EditMode mode) {
    int id = 0;
    if (!RecordIdOf(NodeID, id))
        return false;
    Form form;
    if (!form.Built())
        return false;
    form.SetRecordID(id);
    if (mode == EditMode::Verify && !form.VerifyFlag()) {
        qnMsgBox(QStringLiteral("复核模式错误，未获取到复核模式！"), QStringLiteral("复核模式"),
                 MsgBox::IconError);
        return false;
    }
    form.SetEditMode(mode);
    if (!form.LoadItem())
        return false;
    return form.ShowModal() == mrOk;
}

template <class Form> bool ShowEditTA(const QVariant& NodeID) {
    return ShowRecordTA<Form>(NodeID, EditMode::Edit);
}

template <class Form> bool ShowViewTA(const QVariant& NodeID) {
    return ShowRecordTA<Form>(NodeID, EditMode::View);
}

template <class Form> bool ShowVerifyTA(const QVariant& NodeID) {
    return ShowRecordTA<Form>(NodeID, EditMode::Verify);
}

template <class Frame> TBaseListFrame* CreateTAFrame(QWidget* owner, ListParamsCallback getParams) {
    auto* frame = new Frame(std::move(getParams), owner);
    PlaceFrameInOwner(frame, owner);
    return frame;
}

// A type's creation function (CreateTA<code>Frame): creates the type's list frame with owner
// (the TA operations form) as its parent, clears its component name and keeps getParams for
// its list queries. The form then puts the frame into its client area, which it fills.
using CreateFrameFunc = TBaseListFrame* (*)(QWidget* owner, const QString& code,
                                            ListParamsCallback getParams);

// The catalogue's creation function of a frame class; the code is not used.
template <class Frame>
TBaseListFrame* CreateTypeFrame(QWidget* owner, const QString&, ListParamsCallback getParams) {
    return CreateTAFrame<Frame>(owner, std::move(getParams));
}
