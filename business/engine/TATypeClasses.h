#pragma once

#include "business/engine/TAEntry.h"
#include "business/registry/BusinessRegistry.h"

#include <string_view>

// The named classes and functions of a business type: its dialog TTA<code>EditForm with the
// requests InsertItem_TA<code>, EditItem_TA<code> and VerifyItem_TA<code>, the entry
// functions ShowAddTA<code>, ShowEditTA<code>, ShowViewTA<code> and ShowVerifyTA<code>, its
// list frame TBaseTA<code>Frame and its creation function CreateTA<code>Frame. They run the
// shared dialog and frame over the type's registry row. A type's units spell every name out
// so that a search finds it; the compiler checks that each follows the code.

// The arguments are names and pieces of string literals, which parentheses would break.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define RIVIRU_TA_NAME(name, prefix, code, suffix)                                                 \
    static_assert(std::string_view(#name) == std::string_view(prefix #code suffix),                \
                  #name " does not follow the code " #code)

// The body of the dialog class TTA<code>EditForm, after Q_OBJECT; a class of another name
// does not compile.
#define RIVIRU_TA_EDIT_FORM(code, insertItem_, editItem_, verifyItem_)                             \
    RIVIRU_TA_NAME(insertItem_, "InsertItem_TA", code, "");                                        \
    RIVIRU_TA_NAME(editItem_, "EditItem_TA", code, "");                                            \
    RIVIRU_TA_NAME(verifyItem_, "VerifyItem_TA", code, "");                                        \
                                                                                                   \
public:                                                                                            \
    explicit TTA##code##EditForm(QWidget* parent = nullptr)                                        \
        : TTAEditForm(TypeDeclOf(QStringLiteral(#code)), parent) {}                                \
    bool insertItem_() {                                                                           \
        return InsertItem();                                                                       \
    }                                                                                              \
    bool editItem_() {                                                                             \
        return EditItem();                                                                         \
    }                                                                                              \
    bool verifyItem_() {                                                                           \
        return VerifyItem();                                                                       \
    }

// The entry functions of the dialog class.
#define RIVIRU_SHOW(code, add_, edit_, view_, verify_)                                             \
    RIVIRU_TA_NAME(add_, "ShowAddTA", code, "");                                                   \
    RIVIRU_TA_NAME(edit_, "ShowEditTA", code, "");                                                 \
    RIVIRU_TA_NAME(view_, "ShowViewTA", code, "");                                                 \
    RIVIRU_TA_NAME(verify_, "ShowVerifyTA", code, "");                                             \
    inline constexpr auto add_ = ShowAddTA<TTA##code##EditForm>;                                   \
    inline constexpr auto edit_ = ShowEditTA<TTA##code##EditForm>;                                 \
    inline constexpr auto view_ = ShowViewTA<TTA##code##EditForm>;                                 \
    inline constexpr auto verify_ = ShowVerifyTA<TTA##code##EditForm>

// The body of the frame class TBaseTA<code>Frame, after Q_OBJECT.
#define RIVIRU_TA_FRAME(code)                                                                      \
public:                                                                                            \
    explicit TBaseTA##code##Frame(ListParamsCallback getParams, QWidget* owner = nullptr)          \
        : TTAListFrame(TypeDeclOf(QStringLiteral(#code)), TypeEntriesOf(QStringLiteral(#code)),    \
                       std::move(getParams), owner) {}

#define RIVIRU_TA_CREATE(code, create_)                                                            \
    RIVIRU_TA_NAME(create_, "CreateTA", code, "Frame");                                            \
    inline constexpr CreateFrameFunc create_ = CreateTypeFrame<TBaseTA##code##Frame>
// NOLINTEND(bugprone-macro-parentheses)
