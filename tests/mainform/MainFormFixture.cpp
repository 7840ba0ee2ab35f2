/*
 * Sets up the main form over a scripted host and finds tree nodes and list frames in it for the
 * tests. Selecting a node makes it current in the form's tree, and its frame is then read back
 * from that node. Frames made by CreateTestFrame count their refreshes, keep the documents they
 * sent and are listed in CreatedFrames. Open or OpenAndBuild has to run before any lookup, because
 * the lookups read the form's tree.
 */
#include "tests/mainform/MainFormFixture.h"

#include "host/SysParam.h"
#include "mainform/YwlbNode.h"
#include "mainform/YwlbTree.h"
#include "platform/hostlib/XmlToRecordSet.h"
#include "tests/support/Recordset.h"

TTestListFrame::TTestListFrame(QWidget* owner, const QString& code, ListParamsCallback getParams)
    : TBaseListFrame(owner), code(code), getParams(std::move(getParams)) {
    SetLookField(QStringLiteral("l_id"));
    // The counter rises before the form is asked for parameters, so a refresh that getParams turns
    // down counts in refreshes but adds nothing to documents. On that path, and when the service
    // answers below 0, data stays as it was.
    SetOnRefresh([this](DataSetPtr& data) {
        ++refreshes;
        QString document;
        if (!this->getParams(document))
            return;
        documents.append(document);
        QString result;
        QString error;
        if (BussinessMethod(ListService, document, result, error) < 0)
            return;
        XmlToRecordSet(result, data);
    });
}

QList<QPointer<TTestListFrame>>& CreatedFrames() {
    // A QPointer turns null when its frame is destroyed, so the list keeps its length and shows
    // which frames are gone.
    static QList<QPointer<TTestListFrame>> frames;
    return frames;
}

TBaseListFrame* CreateTestFrame(QWidget* owner, const QString& code, ListParamsCallback getParams) {
    auto* frame = new TTestListFrame(owner, code, std::move(getParams));
    frame->setObjectName(QString());
    CreatedFrames().append(frame);
    return frame;
}

BusinessCatalogue TestCatalogue() {
    return {
        {kTAGroup, "未建", "NONE", nullptr},
        {kTAGroup, "认购", "RG", CreateTestFrame},
        {kTAGroup, "认购补录", "RGBL", CreateTestFrame},
        {kTAGroup, "申购补录", "SGBL", CreateTestFrame},
        {kCashGroup, "认购款到账", "RGKDZ", CreateTestFrame},
        {" 甲|乙 ", "两级一", "L1", CreateTestFrame},
        {"甲|乙", "两级二", "L2", CreateTestFrame},
        {"乙", "深处", "DEEP", CreateTestFrame},
        {"", "顶层", "TOP", CreateTestFrame},
        {"丙", "未建二", "NONE2", nullptr},
    };
}

MainFormTest::MainFormTest() {
    // The list is static and outlives each test, so entries of an earlier test are dropped here.
    CreatedFrames().clear();
    ResetEncryptedParamList();
    host.dictionaries["用户账套"] = {{"1", "一号"}, {"2", "二号"}};
    host.accountBook = "1";
    host.bookGrants = {{1, 15}, {2, 15}};
    host.userId = 1;
}

MainFormTest::~MainFormTest() {
    // The form goes first, while the host is still whole.
    form.reset();
}

void MainFormTest::AnswerVerifySwitch(const QString& value) {
    host.Answer("Get_Account_SysParam", 0, Recordset({{"value"}}).Row({value}).Xml());
}

void MainFormTest::Open() {
    form = std::make_unique<TRIviruForm>();
}

void MainFormTest::OpenAndBuild() {
    Open();
    form->BuildTree(TestCatalogue());
}

TYwlbNode* MainFormTest::Node(const QString& code) const {
    for (TYwlbNode* node : form->tvYwlb->Nodes())
        if (node->Code() == code)
            return node;
    return nullptr;
}

TYwlbNode* MainFormTest::Group(const QString& caption) const {
    // Group nodes are told apart by their empty code; of several with one caption, the first in
    // Nodes() order is returned.
    for (TYwlbNode* node : form->tvYwlb->Nodes())
        if (node->Code().isEmpty() && node->text(0) == caption)
            return node;
    return nullptr;
}

TTestListFrame* MainFormTest::Frame(const QString& code) const {
    TYwlbNode* node = Node(code);
    // Null stands for an unknown code as well as for a node without a TTestListFrame.
    return node ? dynamic_cast<TTestListFrame*>(node->Frame()) : nullptr;
}

TTestListFrame* MainFormTest::Select(const QString& code) {
    form->tvYwlb->setCurrentItem(Node(code));
    return Frame(code);
}
