/*
 * Generates for each cash type a dialog class, four entry functions, a list frame class and a
 * creation function, which differ only in their names and the code they pass on. The creation
 * function names the frame class, the frame hands its base the four entry functions, and these
 * pass the type's dialog class to the shared templates. Frame and dialog both fetch their
 * declaration through CashTypeDecl with the same code. Both helper macros are undefined at the
 * end, so they do not reach the including sources.
 */
#pragma once

#include "business/cash/CashTypeDecl.h"
#include "business/engine/TAEntry.h"

#include <string_view>

// The names of the fourteen cash types. Each type has its list frame TBaseTA<code>Frame
// with the creation function CreateTA<code>Frame, its dialog TTA<code>EditForm with the
// requests InsertItem_TA<code>, EditItem_TA<code> and VerifyItem_TA<code>, and the entry
// functions ShowAddTA<code>, ShowEditTA<code>, ShowViewTA<code> and ShowVerifyTA<code>.
// All of them run the shared frame and dialog over the type's declaration (CashTypeDecl);
// one line below declares them for one type. The names are spelled out in full so that a
// search finds them, and the compiler checks that each follows its code.

#define RIVIRU_CASH_NAME(name, prefix, code, suffix)                                               \
    static_assert(std::string_view(#name) == std::string_view(prefix #code suffix),                \
                  #name " does not follow the code " #code)

// The name checks come first and join prefix, code and suffix as adjacent literals, so two swapped
// arguments, say edit_ and view_, stop the compilation. The order of the parts matters: the entry
// functions use form_, frame_ uses the entry functions, and create_ uses frame_. The free
// functions are inline because several sources may include this header. Add takes NodeID by
// non-const reference, so it can be written; edit, view and verify take it as const. The closing
// static_assert(true) takes the semicolon that follows each use.
#define RIVIRU_CASH_TYPE(code, frame_, create_, form_, add_, edit_, view_, verify_, insertItem_,   \
                         editItem_, verifyItem_)                                                   \
    RIVIRU_CASH_NAME(frame_, "TBaseTA", code, "Frame");                                            \
    RIVIRU_CASH_NAME(create_, "CreateTA", code, "Frame");                                          \
    RIVIRU_CASH_NAME(form_, "TTA", code, "EditForm");                                              \
    RIVIRU_CASH_NAME(add_, "ShowAddTA", code, "");                                                 \
    RIVIRU_CASH_NAME(edit_, "ShowEditTA", code, "");                                               \
    RIVIRU_CASH_NAME(view_, "ShowViewTA", code, "");                                               \
    RIVIRU_CASH_NAME(verify_, "ShowVerifyTA", code, "");                                           \
    RIVIRU_CASH_NAME(insertItem_, "InsertItem_TA", code, "");                                      \
    RIVIRU_CASH_NAME(editItem_, "EditItem_TA", code, "");                                          \
    RIVIRU_CASH_NAME(verifyItem_, "VerifyItem_TA", code, "");                                      \
    class form_ : public TTAEditForm {                                                             \
    public:                                                                                        \
        explicit form_(QWidget* parent = nullptr) : TTAEditForm(CashTypeDecl(#code), parent) {}    \
        bool insertItem_() { return InsertItem(); }                                                \
        bool editItem_() { return EditItem(); }                                                    \
        bool verifyItem_() { return VerifyItem(); }                                                \
    };                                                                                             \
    inline bool add_(const QString& ztbh, QVariant& NodeID) {                                      \
        return ShowAddTA<form_>(ztbh, NodeID);                                                     \
    }                                                                                              \
    inline bool edit_(const QVariant& NodeID) {                                                    \
        return ShowRecordTA<form_>(NodeID, EditMode::Edit);                                        \
    }                                                                                              \
    inline bool view_(const QVariant& NodeID) {                                                    \
        return ShowRecordTA<form_>(NodeID, EditMode::View);                                        \
    }                                                                                              \
    inline bool verify_(const QVariant& NodeID) {                                                  \
        return ShowRecordTA<form_>(NodeID, EditMode::Verify);                                      \
    }                                                                                              \
    class frame_ : public TTAListFrame {                                                           \
    public:                                                                                        \
        explicit frame_(ListParamsCallback getParams, QWidget* owner = nullptr)                    \
            : TTAListFrame(CashTypeDecl(#code), {add_, edit_, view_, verify_},                     \
                           std::move(getParams), owner) {}                                         \
    };                                                                                             \
    inline TBaseListFrame* create_(QWidget* owner, const QString&, ListParamsCallback getParams) { \
        return CreateTAFrame<frame_>(owner, std::move(getParams));                                 \
    }                                                                                              \
    static_assert(true)

// clang-format off
RIVIRU_CASH_TYPE(DLSFF, TBaseTADLSFFFrame, CreateTADLSFFFrame, TTADLSFFEditForm, ShowAddTADLSFF, ShowEditTADLSFF, ShowViewTADLSFF, ShowVerifyTADLSFF, InsertItem_TADLSFF, EditItem_TADLSFF, VerifyItem_TADLSFF);
// A worked check: "TTA", RGKDZ and "EditForm" join to TTARGKDZEditForm, which must equal the
// dialog name given here. This is a Fee row, so its list gains en_hksxf.
RIVIRU_CASH_TYPE(RGKDZ, TBaseTARGKDZFrame, CreateTARGKDZFrame, TTARGKDZEditForm, ShowAddTARGKDZ, ShowEditTARGKDZ, ShowViewTARGKDZ, ShowVerifyTARGKDZ, InsertItem_TARGKDZ, EditItem_TARGKDZ, VerifyItem_TARGKDZ);
// Also a Fee row: its list declaration equals that of RGKDZ, since CashListDecl reads only the
// variant and the flag width.
RIVIRU_CASH_TYPE(SGKDZ, TBaseTASGKDZFrame, CreateTASGKDZFrame, TTASGKDZEditForm, ShowAddTASGKDZ, ShowEditTASGKDZ, ShowViewTASGKDZ, ShowVerifyTASGKDZ, InsertItem_TASGKDZ, EditItem_TASGKDZ, VerifyItem_TASGKDZ);
// Plain variant: the list goes straight from the shared columns to the own account vc_zh.
RIVIRU_CASH_TYPE(RGTK, TBaseTARGTKFrame, CreateTARGTKFrame, TTARGTKEditForm, ShowAddTARGTK, ShowEditTARGTK, ShowViewTARGTK, ShowVerifyTARGTK, InsertItem_TARGTK, EditItem_TARGTK, VerifyItem_TARGTK);
// The code must also have a row in CashTypeRows. The name checks do not cover that; a missing row
// ends in qFatal when the frame or dialog is constructed.
RIVIRU_CASH_TYPE(SGTK, TBaseTASGTKFrame, CreateTASGTKFrame, TTASGTKEditForm, ShowAddTASGTK, ShowEditTASGTK, ShowViewTASGTK, ShowVerifyTASGTK, InsertItem_TASGTK, EditItem_TASGTK, VerifyItem_TASGTK);
// Differs from the next code only in its last two letters; the name checks catch a name copied
// from one line to the other.
RIVIRU_CASH_TYPE(RSGLXFH, TBaseTARSGLXFHFrame, CreateTARSGLXFHFrame, TTARSGLXFHEditForm, ShowAddTARSGLXFH, ShowEditTARSGLXFH, ShowViewTARSGLXFH, ShowVerifyTARSGLXFH, InsertItem_TARSGLXFH, EditItem_TARSGLXFH, VerifyItem_TARSGLXFH);
// #code turns the bare token RSGLXDZ into the string that CashTypeDecl compares with the table, so
// its case must match exactly.
RIVIRU_CASH_TYPE(RSGLXDZ, TBaseTARSGLXDZFrame, CreateTARSGLXDZFrame, TTARSGLXDZEditForm, ShowAddTARSGLXDZ, ShowEditTARSGLXDZ, ShowViewTARSGLXDZ, ShowVerifyTARSGLXDZ, InsertItem_TARSGLXDZ, EditItem_TARSGLXDZ, VerifyItem_TARSGLXDZ);
// The same code has its display name in BusinessTypes, here 清盘期利息计提.
RIVIRU_CASH_TYPE(QPLXJT, TBaseTAQPLXJTFrame, CreateTAQPLXJTFrame, TTAQPLXJTEditForm, ShowAddTAQPLXJT, ShowEditTAQPLXJT, ShowViewTAQPLXJT, ShowVerifyTAQPLXJT, InsertItem_TAQPLXJT, EditItem_TAQPLXJT, VerifyItem_TAQPLXJT);
RIVIRU_CASH_TYPE(QPLXFH, TBaseTAQPLXFHFrame, CreateTAQPLXFHFrame, TTAQPLXFHEditForm, ShowAddTAQPLXFH, ShowEditTAQPLXFH, ShowViewTAQPLXFH, ShowVerifyTAQPLXFH, InsertItem_TAQPLXFH, EditItem_TAQPLXFH, VerifyItem_TAQPLXFH);
// Flag variant: the list adds l_fhbjsyfp at width 120 before the own account.
RIVIRU_CASH_TYPE(SHKZF, TBaseTASHKZFFrame, CreateTASHKZFFrame, TTASHKZFEditForm, ShowAddTASHKZF, ShowEditTASHKZF, ShowViewTASHKZF, ShowVerifyTASHKZF, InsertItem_TASHKZF, EditItem_TASHKZF, VerifyItem_TASHKZF);
// Unlike SHKZF this is a Plain row, so its list has no l_fhbjsyfp column.
RIVIRU_CASH_TYPE(SHFZF, TBaseTASHFZFFrame, CreateTASHFZFFrame, TTASHFZFEditForm, ShowAddTASHFZF, ShowEditTASHFZF, ShowViewTASHFZF, ShowVerifyTASHFZF, InsertItem_TASHFZF, EditItem_TASHFZF, VerifyItem_TASHFZF);
// The second Flag row, with its l_fhbjsyfp column 100 wide instead of 120.
RIVIRU_CASH_TYPE(FHKZF, TBaseTAFHKZFFrame, CreateTAFHKZFFrame, TTAFHKZFEditForm, ShowAddTAFHKZF, ShowEditTAFHKZF, ShowViewTAFHKZF, ShowVerifyTAFHKZF, InsertItem_TAFHKZF, EditItem_TAFHKZF, VerifyItem_TAFHKZF);
// The three request names become methods of the dialog class; InsertItem_TARGFZF, for one, returns
// what the base's InsertItem answers.
RIVIRU_CASH_TYPE(RGFZF, TBaseTARGFZFFrame, CreateTARGFZFFrame, TTARGFZFEditForm, ShowAddTARGFZF, ShowEditTARGFZF, ShowViewTARGFZF, ShowVerifyTARGFZF, InsertItem_TARGFZF, EditItem_TARGFZF, VerifyItem_TARGFZF);
// A further type needs its line before the #undef lines below, plus rows in CashTypeRows and
// BusinessTypes.
RIVIRU_CASH_TYPE(SGFZF, TBaseTASGFZFFrame, CreateTASGFZFFrame, TTASGFZFEditForm, ShowAddTASGFZF, ShowEditTASGFZF, ShowViewTASGFZF, ShowVerifyTASGFZF, InsertItem_TASGFZF, EditItem_TASGFZF, VerifyItem_TASGFZF);
// clang-format on

#undef RIVIRU_CASH_TYPE
#undef RIVIRU_CASH_NAME
