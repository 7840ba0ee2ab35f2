#pragma once

#include "framework/Base_ListFrame.h"
#include "mainform/BusinessCatalogue.h"
#include "mainform/qnRIviruForm.h"
#include "tests/support/ListRows.h"
#include "tests/support/ScriptedHost.h"

#include <QPointer>
#include <QStringList>
#include <QVariantList>

#include <gtest/gtest.h>

#include <memory>

class TYwlbNode;

// A list frame of a test business type: asks the form for the list document and lists the
// answer of "Test_List" to it.
class TTestListFrame : public TBaseListFrame {
public:
    TTestListFrame(QWidget* owner, const QString& code, ListParamsCallback getParams);

    QString code;
    int refreshes = 0;
    QStringList documents; // every list document sent

    static inline const QString ListService = QStringLiteral("Test_List");

private:
    ListParamsCallback getParams;
};

TBaseListFrame* CreateTestFrame(QWidget* owner, const QString& code, ListParamsCallback getParams);
// Every frame CreateTestFrame made since the last ClearCreatedFrames.
QList<QPointer<TTestListFrame>>& CreatedFrames();

// Types in groups "TA业务" and "资金收付", one entry without creation function, two under
// the path 甲|乙, one whose one-level path names the nested group 乙, one at the top level.
BusinessCatalogue TestCatalogue();

// The form over a scripted host with the account books 1 and 2 (all rights), user 1, and
// the host's current book 1.
class MainFormTest : public ::testing::Test {
protected:
    MainFormTest();
    ~MainFormTest() override;

    // The verification switch FHSZ_RIVIRUSFFH as the host answers it.
    void AnswerVerifySwitch(const QString& value);
    void Open();
    void OpenAndBuild();
    TYwlbNode* Node(const QString& code) const;
    TYwlbNode* Group(const QString& caption) const;
    TTestListFrame* Frame(const QString& code) const;
    TTestListFrame* Select(const QString& code);

    ScriptedHost host;
    std::unique_ptr<TRIviruForm> form;
};
