#include "mainform/qnRIviruForm.h"

#include "platform/hostlib/HostServices.h"
#include "platform/toolkit/WindowMessage.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

TRIviruForm::TRIviruForm(QWidget* parent) : QWidget(parent) {
    setObjectName("RIviruForm");
    resize(870, 500);
    CreateNavigatorPanel();
}

TRIviruForm::~TRIviruForm() {
    // The host may have docked the panel in its own window; it must not outlive the form.
    delete Panel1;
}

void TRIviruForm::CreateNavigatorPanel() {
    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setWindowTitle(QStringLiteral("导航栏"));
    Panel1->setFixedWidth(169);

    auto* heading = new QWidget(Panel1);
    heading->setFixedHeight(35);
    auto* title = new QLabel(QStringLiteral("【TA业务列表】"), heading);
    title->setObjectName("Label1");
    title->move(8, 16);

    tvYwlb = new QTreeWidget(Panel1);
    tvYwlb->setObjectName("tvYwlb");
    tvYwlb->header()->hide();

    auto* column = new QVBoxLayout(Panel1);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(heading);
    column->addWidget(tvYwlb, 1);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(Panel1);
    row->addStretch(1);
}

int32_t TRIviruForm::QueryInterface(const QUuid& iid, void** out) {
    if (!out)
        return NAV_E_POINTER;
    if (iid == IID_INavigatorForm || iid == IID_IUnknown) {
        *out = static_cast<INavigatorForm*>(this);
        AddRef();
        return NAV_S_OK;
    }
    *out = nullptr;
    return NAV_E_NOINTERFACE;
}

uint32_t TRIviruForm::AddRef() {
    return ++references;
}

uint32_t TRIviruForm::Release() {
    if (references > 0)
        --references;
    return references;
}

QWidget* TRIviruForm::GetNavigatorPanel() {
    return Panel1;
}

void TRIviruForm::BuildTree() {
    treeBuilt = true;
}

bool TRIviruForm::event(QEvent* event) {
    if (event->type() != WindowMessage::EventType())
        return QWidget::event(event);
    auto* message = static_cast<WindowMessage*>(event);
    if (message->Message() != WM_TAOPERATION)
        return QWidget::event(event);
    if (message->WParam() == TAOPERATION_FOLLOW_BOOK)
        FollowHostAccountBook();
    message->accept();
    return true;
}

void TRIviruForm::FollowHostAccountBook() {
    bookSelection = CurrentAccountBook();
}
