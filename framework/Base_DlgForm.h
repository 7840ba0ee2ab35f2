#pragma once

#include "platform/toolkit/ModalRunner.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>

class DataSet;
class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;
class TDateTimePicker;

// One input of an edit dialog as a business dialog declares it: the input, its label (none
// when labelName is empty) and where they stand. Positions are the dialog's own
// coordinates; the label stands 4 pixels below the input's top.
struct FieldSpec {
    using Factory = QWidget* (*)(QWidget* parent);

    QString labelName;
    QString labelText; // "\n" breaks it into lines
    QString name;
    Factory create;
    int labelLeft = 0;
    int left = 0;
    int top = 0;
    int width = 200;
    int height = 20;
};

// Factory of a FieldSpec: Make<TCurrencyEdit>.
template <class Control> QWidget* Make(QWidget* parent) {
    return new Control(parent);
}

// The base of the business edit dialogs: a header (icon, bold title, description), a footer
// with OK and Cancel, and the routines that work on any input by its kind. A business dialog
// places its inputs directly on the dialog, between header and footer, at absolute positions;
// the tab order and a control's label follow from those positions.
//
// A derived dialog creates its inputs (AddFields) in its constructor and then calls
// FormCreate. Its OK handler overrides BBtnOKClick and closes with done(mrOk) only when its
// work succeeded; Cancel, Escape and the window's close button close with mrCancel.
class TBaseDialogForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int HeadHeight = 48;
    static constexpr int FootHeight = 41;

    explicit TBaseDialogForm(QWidget* parent = nullptr);
    ~TBaseDialogForm() override;

    QWidget* PanelHead = nullptr;
    QLabel* ImageTool = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* LabelTitle = nullptr;
    QLabel* LabelDesc = nullptr;
    QWidget* PanelFoot = nullptr;
    QFrame* Bevel2 = nullptr;
    QPushButton* BBtnOK = nullptr;
    QPushButton* BBtnCancel = nullptr;

    // Loads the header icon (once) and sorts the tab order.
    virtual void FormCreate();
    // Shows the dialog modally (ModalRunner) and answers its modal result.
    int ShowModal();

    // Gives the dialog's direct controls their tab order by position: top edge, then left.
    void SortTabOrder();
    // The key filter every key press of the dialog's controls passes first. Clearing the key
    // swallows it: Enter (moving on to the next control, except in a multi-line edit) and the
    // characters " & ' < > in a text edit. Before it, Escape presses Cancel and Enter presses
    // a focused button.
    void FormKeyPress(QChar& key);

    // The label beside a control: the rightmost label of the same parent that starts left of
    // it and overlaps it vertically (the first in child order on a tie); null when none.
    static QLabel* LabelOf(const QWidget* control);

    void SetControlReadOnly(QWidget* control, bool readOnly);
    // Every input outside header and footer becomes read-only.
    void SetAllReadOnly();
    // False, with a message and the focus on it, at the first editable control left empty.
    bool CheckRequired(const QList<QWidget*>& controls);
    // Copies the current row's fields into the controls, pairwise.
    void LoadControls(const DataSet& record, const QList<QWidget*>& controls,
                      const QStringList& fields);
    // Marks red every control, and its label, whose value differs from the current row.
    void MarkDifferences(const DataSet& record, const QList<QWidget*>& controls,
                         const QStringList& fields);
    // A ticked picker shows its date, an unticked one an empty field.
    void DatePickerChange(TDateTimePicker* picker);

    // Declared inputs.
    QWidget* AddField(const FieldSpec& spec);
    void AddFields(const QList<FieldSpec>& specs);
    // A thin line across the body.
    QFrame* AddSeparator(const QString& name, int top);
    template <class Control> Control* Field(const QString& name) const {
        return findChild<Control*>(name);
    }
    // The controls of those names, in order; null for a name the dialog does not hold.
    QList<QWidget*> Fields(const QStringList& names) const;
    // The label declared with a control, else the one beside it.
    QLabel* FieldLabel(const QWidget* control) const;
    // Moves a control, and its label to labelLeft, 4 pixels below top.
    void PlaceField(QWidget* control, int labelLeft, int left, int top);
    // Moves a control and its label to where another control and its label are.
    void MoveFieldTo(QWidget* control, const QWidget* target);
    // Puts a declared control and its label back where they were declared, and shows them.
    void RestoreField(QWidget* control);
    void SetFieldVisible(QWidget* control, bool visible);

    // The dialog keeps a fixed size; the footer follows the height.
    void SetDialogSize(int width, int height);
    void SetDialogHeight(int height);

public slots:
    void reject() override;

protected:
    virtual void BBtnOKClick();
    void BBtnCancelClick();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Placement {
        QPointer<QWidget> control;
        QPointer<QLabel> label;
        int labelLeft;
        int left;
        int top;
    };

    void CreateHead();
    void CreateFoot();
    void ArrangeFrame();
    void CenterOnMainWindow();
    // The inputs in tab order: the direct controls by position, a container's in its order.
    QList<QWidget*> TabChain() const;
    void FocusFirstControl();
    bool PreviewKey(QWidget* focused, QKeyEvent* event);
    void WalkReadOnly(QWidget* parent);
    void ReportMissingField(const QString& name);
    void DatePickerChanged();
    const Placement* PlacementOf(const QWidget* control) const;

    QHash<const QWidget*, Placement> placements;
};
