#pragma once

#include "entry/INavigatorForm.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QTreeWidget;

// The TA operations form: the one window the host receives from FormTAOperationXT.
class TRIviruForm : public QWidget, public INavigatorForm {
    Q_OBJECT
    Q_INTERFACES(INavigatorForm)
    Q_PROPERTY(bool VerifyEnabled READ VerifyEnabled)

public:
    explicit TRIviruForm(QWidget* parent = nullptr);
    ~TRIviruForm() override;

    bool VerifyEnabled() const { return verifyEnabled; }
    // The account-book picker's selection text.
    QString accountBookSelection() const { return bookSelection; }
    bool TreeBuilt() const { return treeBuilt; }

    int32_t QueryInterface(const QUuid& iid, void** out) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    QWidget* GetNavigatorPanel() override;
    void BuildTree() override;

protected:
    bool event(QEvent* event) override;

private:
    void CreateNavigatorPanel();
    void FollowHostAccountBook();

    bool verifyEnabled = false;
    QString bookSelection;
    bool treeBuilt = false;
    uint32_t references = 0;
    // The host may dock the panel elsewhere; the form frees it all the same.
    QPointer<QWidget> Panel1;
    QTreeWidget* tvYwlb = nullptr;
};
