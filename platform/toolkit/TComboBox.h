#pragma once

#include <QComboBox>

class QStyleOptionComboBox;
class QStylePainter;

// A drop-down list: the user picks one of its items and cannot type. Read-only keeps the
// choice from being changed by the user (the list does not open, keys and the wheel do
// nothing); code can still change it. Change is raised for every change of the chosen item,
// by the user or by code. Read-only, it looks like a read-only edit: its face in the base
// colour, so the read-only tint shows as strongly as on the edits beside it.
class TComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex NOTIFY Change)
    Q_PROPERTY(QString Text READ Text WRITE SetText NOTIFY Change)
public:
    explicit TComboBox(QWidget* parent = nullptr);

    bool ReadOnly() const { return readOnly; }
    void SetReadOnly(bool value) { readOnly = value; }

    QStringList Items() const;
    int ItemIndex() const { return currentIndex(); } // -1 = none
    void SetItemIndex(int index);
    // The chosen item's text; setting selects the first item with exactly that text, or none.
    QString Text() const { return currentText(); }
    void SetText(const QString& text);
    // Selects the first item with exactly that text. A text no item has is kept rather than
    // lost: it becomes an extra item, chosen, which the user may leave or replace by picking
    // another. The extra item goes when another text is kept or the list is cleared. An empty
    // text chooses none.
    void KeepText(const QString& text);
    int DropDownCount() const { return maxVisibleItems(); }
    void SetDropDownCount(int rows) { setMaxVisibleItems(rows); }

    void showPopup() override;

signals:
    void Change();

protected:
    // The chosen item changed; raises Change. Pickers whose value is not the chosen item
    // decide for themselves.
    virtual void ChoiceChanged() { emit Change(); }
    // Chooses the first item whose `role` holds `key`, or else, for a key that is not empty,
    // an extra item showing the key and holding it in `role`; other extra items are removed.
    void KeepItem(const QString& key, int role);
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The frame and the option's text, read-only as an edit field.
    void PaintFace(QStylePainter& painter, QStyleOptionComboBox& option) const;

private:
    bool readOnly = false;
};
