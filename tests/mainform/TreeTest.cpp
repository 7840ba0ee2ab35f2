/*
 * Checks how the form turns a business catalogue into a tree of groups and types, and how that
 * tree reacts to selection, clicks and collapsing. Most cases build the tree from the small test
 * catalogue and compare captions, nodes and created frames; the first one compares the real
 * catalogue with the type table instead. Building selects the first usable type, which creates its
 * frame, so RG is the starting point that later selections are measured against.
 */
#include "business/common/BusinessType.h"
#include "mainform/YwlbNode.h"
#include "mainform/YwlbTree.h"
#include "tests/mainform/MainFormFixture.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

// The tree as "group[child,child]" texts, to compare a whole tree at once.
QString Shape(QTreeWidgetItem* item) {
    QString text = item->text(0);
    // A leaf gives its bare caption, so brackets appear only around children: 甲 holding 乙 holding
    // two types reads 甲[乙[两级一,两级二]].
    if (item->childCount() == 0)
        return text;
    QStringList children;
    for (int i = 0; i < item->childCount(); ++i)
        children.append(Shape(item->child(i)));
    return text + "[" + children.join(",") + "]";
}

QStringList TopLevelShapes(QTreeWidget* tree) {
    QStringList shapes;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        shapes.append(Shape(tree->topLevelItem(i)));
    return shapes;
}

void Click(QTreeWidget* tree, QTreeWidgetItem* item, QEvent::Type type) {
    // visualItemRect answers in viewport coordinates, so the event goes to the viewport and not to
    // the tree itself. Callers show the form first so that the items are laid out. sendEvent
    // delivers at once, so the result can be checked right after the call.
    const QPoint at = tree->visualItemRect(item).center();
    QMouseEvent event(type, at, tree->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &event);
}

} // namespace

TEST(BusinessCatalogue, HoldsTheTwentyOneTypesInTheOrderAndGroupsOfTheTypeTable) {
    const BusinessCatalogue& catalogue = TABusinessCatalogue();
    const QList<BusinessType>& types = BusinessTypes();
    ASSERT_EQ(catalogue.size(), 21);
    // Both size checks must stop the test, since the loop indexes types with the catalogue's
    // range.
    ASSERT_EQ(types.size(), catalogue.size());
    for (int i = 0; i < catalogue.size(); ++i) {
        const BusinessCatalogueEntry& entry = catalogue[i];
        EXPECT_EQ(entry.code, types[i].code) << i;
        EXPECT_EQ(entry.caption, types[i].displayName) << i;
        EXPECT_EQ(entry.groupPath, types[i].family == ServiceFamily::TA ? kTAGroup : kCashGroup)
            << i;
    }
}

TEST_F(MainFormTest, BuildTreeMakesGroupsOnceInCatalogueOrderAndSkipsTypesWithoutCreation) {
    OpenAndBuild();
    // " 甲|乙 " and "甲|乙" land in one group, so spaces around a path do not count, and the path "乙"
    // finds the nested group instead of making a new one at the top. An empty path puts 顶层 at the
    // top level.
    EXPECT_EQ(TopLevelShapes(form->tvYwlb),
              QStringList({"TA业务[认购,认购补录,申购补录]", "资金收付[认购款到账]",
                           "甲[乙[两级一,两级二,深处]]", "顶层"}));
    EXPECT_EQ(Node("NONE"), nullptr);
    // 丙 has just one entry, without a creation function, so the group is not made either.
    EXPECT_EQ(Group("丙"), nullptr);
}

TEST_F(MainFormTest, BuildTreeExpandsEveryNodeAndSelectsTheFirstType) {
    OpenAndBuild();
    for (TYwlbNode* node : form->tvYwlb->Nodes()) {
        if (node->childCount() > 0) {
            EXPECT_TRUE(node->isExpanded()) << node->text(0).toStdString();
        }
    }
    EXPECT_EQ(form->tvYwlb->CurrentNode(), Node("RG"));
    // One frame for seven type nodes: a frame is created when its type is selected, not while the
    // tree is built.
    ASSERT_EQ(CreatedFrames().size(), 1);
    EXPECT_EQ(CreatedFrames().first()->code, "RG");
}

TEST_F(MainFormTest, NodesCarryCodeCreationFunctionAndImages) {
    OpenAndBuild();
    TYwlbNode* type = Node("L1");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->CreateFunc(), &CreateTestFrame);
    // L1 has not been selected, so it holds its creation function but no frame yet.
    EXPECT_EQ(type->Frame(), nullptr);
    EXPECT_EQ(type->ImageIndex(), 2);
    EXPECT_EQ(type->SelectedIndex(), 3);
    TYwlbNode* group = Group("乙");
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->Code().isEmpty());
    EXPECT_EQ(group->CreateFunc(), nullptr);
    EXPECT_EQ(group->Frame(), nullptr);
    EXPECT_EQ(group->ImageIndex(), 1);
    EXPECT_EQ(group->SelectedIndex(), 1);
    EXPECT_FALSE(group->icon(0).isNull());
}

TEST_F(MainFormTest, TreeSettingsKeepInsertionOrderWithoutRootLinesOrEditing) {
    // Opened without BuildTree, so these are the settings the form itself gives the tree, and it
    // has no items yet.
    Open();
    EXPECT_EQ(form->tvYwlb->indentation(), 23);
    EXPECT_FALSE(form->tvYwlb->rootIsDecorated());
    EXPECT_FALSE(form->tvYwlb->isSortingEnabled());
    EXPECT_EQ(form->tvYwlb->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(form->tvYwlb->topLevelItemCount(), 0);
}

TEST_F(MainFormTest, AGroupNodeCannotBeSelected) {
    OpenAndBuild();
    form->show();
    TYwlbNode* group = Group(kTAGroup);
    form->tvYwlb->setCurrentItem(group);
    EXPECT_EQ(form->tvYwlb->CurrentNode(), Node("RG"));
    // The mouse takes another path than setCurrentItem, so both are tried, with press and release
    // as in a full click.
    Click(form->tvYwlb, group, QEvent::MouseButtonPress);
    Click(form->tvYwlb, group, QEvent::MouseButtonRelease);
    EXPECT_EQ(form->tvYwlb->CurrentNode(), Node("RG"));
    // Qt keeps the current item and the selection apart, so a refused group must leave both on RG.
    EXPECT_EQ(form->tvYwlb->selectedItems(), QList<QTreeWidgetItem*>({Node("RG")}));
    EXPECT_EQ(CreatedFrames().size(), 1);
}

TEST_F(MainFormTest, ClickingATypeNodeSelectsIt) {
    OpenAndBuild();
    form->show();
    // The press alone is enough to select; no release is sent.
    Click(form->tvYwlb, Node("RGKDZ"), QEvent::MouseButtonPress);
    EXPECT_EQ(form->tvYwlb->CurrentNode(), Node("RGKDZ"));
    EXPECT_NE(Frame("RGKDZ"), nullptr);
}

TEST_F(MainFormTest, NodesCannotBeCollapsed) {
    OpenAndBuild();
    form->show();
    TYwlbNode* group = Group("甲");
    form->tvYwlb->collapseItem(group);
    EXPECT_TRUE(group->isExpanded());
    // A double click is Qt's usual way to toggle a branch, so it is tried besides the direct
    // collapse call.
    Click(form->tvYwlb, group, QEvent::MouseButtonDblClick);
    EXPECT_TRUE(group->isExpanded());
    EXPECT_EQ(form->tvYwlb->CurrentNode(), Node("RG"));
}

TEST_F(MainFormTest, FirstTypeIsTheFirstEntryWithACreationFunction) {
    Open();
    // A is skipped and does not create X, so Y comes first although X is named first; X appears
    // only when C needs it.
    form->BuildTree({{"X", "无", "A", nullptr},
                     {"Y", "第二", "B", CreateTestFrame},
                     {"X", "第三", "C", CreateTestFrame}});
    EXPECT_EQ(TopLevelShapes(form->tvYwlb), QStringList({"Y[第二]", "X[第三]"}));
    EXPECT_EQ(form->tvYwlb->CurrentNode(), Node("B"));
}

TEST_F(MainFormTest, ACatalogueWithoutCreationFunctionsGivesAnEmptyTreeAndNoFrame) {
    Open();
    form->BuildTree({{kTAGroup, "无", "A", nullptr}});
    EXPECT_EQ(form->tvYwlb->topLevelItemCount(), 0);
    EXPECT_EQ(form->FrontFrame(), nullptr);
}

TEST_F(MainFormTest, BuildingAgainReplacesNodesAndFrames) {
    OpenAndBuild();
    // QPointer becomes null when the frame is deleted, which a raw pointer could not show.
    const QPointer<TTestListFrame> first = Frame("RG");
    form->BuildTree(TestCatalogue());
    EXPECT_TRUE(first.isNull());
    // Four again, not eight: the old nodes are gone before the new ones count.
    EXPECT_EQ(form->tvYwlb->topLevelItemCount(), 4);
    ASSERT_NE(Frame("RG"), nullptr);
    EXPECT_EQ(form->FrontFrame(), Frame("RG"));
}
