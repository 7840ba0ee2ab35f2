/*
 * Keeps a button or menu item looking like its action and runs the action when the control is
 * pressed. The link is a named child object of the control: it copies the action's state when
 * created and again on each Changed signal, and passes clicks on to Execute. Rebinding, unbinding
 * and lookup find that child through the control, so there is no separate table of bindings to
 * keep in step.
 */
#include "platform/toolkit/ActionBinding.h"

#include "platform/toolkit/Action.h"
#include "platform/toolkit/ActionList.h"
#include "platform/toolkit/ImageList.h"

#include <QAbstractButton>
#include <QAction>
#include <QPointer>
#include <QToolBar>

namespace {
const char* const bindingName = "ActionBinding";

// Lives as a child of the bound control; replaced on rebinding.
class Binding : public QObject {
public:
    // With the control as parent, the binding dies with it, and Qt then drops the connection to
    // the action.
    Binding(QObject* control, Action* action) : QObject(control), action(action) {
        setObjectName(bindingName);
        connect(action, &Action::Changed, this, &Binding::Apply);
    }
    // Turns null when the action is deleted first; Run then does nothing and BoundAction answers
    // null.
    QPointer<Action> action;
    virtual void Apply() = 0;

protected:
    QIcon Picture() const {
        ImageList* images = action->List()->Images();
        return images ? images->Icon(action->ImageIndex()) : QIcon();
    }
    void Run() {
        if (action)
            action->Execute();
    }
};

class ButtonBinding : public Binding {
public:
    ButtonBinding(QAbstractButton* button, Action* action)
        : Binding(button, action), button(button) {
        connect(button, &QAbstractButton::clicked, this, &ButtonBinding::Run);
        ButtonBinding::Apply(); // from the constructor: this class's own
    }
    void Apply() override {
        button->setText(action->Caption());
        button->setIcon(Picture());
        button->setToolTip(ShortHint(action->Hint()));
        button->setStatusTip(LongHint(action->Hint()));
        button->setEnabled(action->Enabled());
        SetVisible(action->Visible());
    }

private:
    // A button placed on a tool bar is shown and hidden through the bar's item for it.
    void SetVisible(bool visible) {
        if (auto* bar = qobject_cast<QToolBar*>(button->parentWidget())) {
            for (QAction* item : bar->actions())
                if (bar->widgetForAction(item) == button) {
                    item->setVisible(visible);
                    return;
                }
        }
        // Showing a widget without a parent would open it as a window of its own, so such a button
        // is left alone.
        if (button->parentWidget())
            button->setVisible(visible);
    }
    QAbstractButton* button;
};

class ItemBinding : public Binding {
public:
    ItemBinding(QAction* item, Action* action) : Binding(item, action), item(item) {
        connect(item, &QAction::triggered, this, &ItemBinding::Run);
        ItemBinding::Apply(); // from the constructor: this class's own
    }
    void Apply() override {
        QString text = action->Caption();
        // Qt menus draw what follows a tab in their shortcut column. The key is shown as text and
        // not set on the item, which would register it a second time.
        if (!action->ShortCut().isEmpty())
            text += QLatin1Char('\t') + action->ShortCut().toString(QKeySequence::NativeText);
        item->setText(text);
        item->setIcon(Picture());
        item->setToolTip(ShortHint(action->Hint()));
        item->setStatusTip(LongHint(action->Hint()));
        item->setEnabled(action->Enabled());
        item->setVisible(action->Visible());
    }

private:
    QAction* item;
};

Binding* BindingOf(const QObject* control) {
    // The name narrows the children cheaply and the cast confirms the type; Binding has no
    // Q_OBJECT, so qobject_cast cannot be used here.
    for (QObject* child : control->children())
        if (child->objectName() == QLatin1String(bindingName))
            if (auto* binding = dynamic_cast<Binding*>(child))
                return binding;
    return nullptr;
}

void Unbind(QObject* control) {
    // Deletes at once, so a new binding never meets the old one on the control. An unbound control
    // gives null, which delete accepts.
    delete BindingOf(control);
}
} // namespace

void BindAction(QAbstractButton* button, Action* action) {
    Unbind(button);
    if (action)
        new ButtonBinding(button, action);
}

void BindAction(QAction* item, Action* action) {
    Unbind(item);
    if (action)
        new ItemBinding(item, action);
}

Action* BoundAction(const QObject* control) {
    Binding* binding = BindingOf(control);
    return binding ? binding->action.data() : nullptr;
}
