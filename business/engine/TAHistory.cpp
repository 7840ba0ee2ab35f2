/*
 * Fetches a record's change history from the host and shows it in a modal window. ShowTAHistory
 * makes the service call, parses the answer into a DataSet, has HistoryLines turn its rows into
 * display lines and hands those to TTAHistoryForm. HistoryLines groups the rows by sequence number
 * and lets a FieldRenderer pass the stored values through a hidden edit dialog. A dynamic property
 * on the widgets remembers that a host does not know the service; HistoryOffered reads it back.
 */
#include "business/engine/TAHistory.h"

#include "business/common/FailureReport.h"
#include "business/common/RequestDocuments.h"
#include "business/common/ServiceNames.h"
#include "business/engine/TAEditForm.h"
#include "framework/ControlKinds.h"
#include "platform/hostlib/HostServices.h"
#include "platform/hostlib/TqnComboBook.h"
#include "platform/hostlib/XmlToRecordSet.h"
#include "platform/toolkit/DataSet.h"
#include "platform/toolkit/ModalRunner.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <array>
#include <memory>

namespace {
const QString kCaption = QStringLiteral("获取记录历史");
const char* const kOffered = "HistoryOffered";

// The order is that of kColumns: a Column value indexes the field numbers looked up from that
// array, so the two change together.
enum Column { Seq, Time, User, Action, Book, Field, Old, New };
const std::array<QString, 8> kColumns = {QStringLiteral("L_SEQ"),   QStringLiteral("D_TIME"),
                                         QStringLiteral("VC_USER"), QStringLiteral("L_ACTION"),
                                         QStringLiteral("L_ZTBH"),  QStringLiteral("VC_FIELD"),
                                         QStringLiteral("VC_OLD"),  QStringLiteral("VC_NEW")};

QWidget* Anchor(QWidget* from) {
    QWidget* form = HasHostServices() ? Host().ActiveChildWindow() : nullptr;
    return form ? form : from;
}

// Marks both widgets, so that `from` still remembers the answer when another child window is
// active later.
void MarkNotOffered(QWidget* from) {
    for (QWidget* holder : {Anchor(from), from})
        if (holder)
            holder->setProperty(kOffered, false);
}

// A host answers a service it does not know with this text (tahost does).
bool IsUnknownService(const QString& service, const QString& error) {
    return error == QStringLiteral("未知的服务『%1』").arg(service);
}

// Actions count from 1, the array from 0: action 2 gives words[1], 修改. Codes outside 1 to 5 give
// an empty word, as does text that is no number, which toInt turns into 0.
QString ActionWord(int action) {
    static const QString words[] = {QStringLiteral("新增"), QStringLiteral("修改"),
                                    QStringLiteral("删除"), QStringLiteral("复核"),
                                    QStringLiteral("撤销")};
    return action >= 1 && action <= 5 ? words[action - 1] : QString();
}

// What a control shows: the chosen item's text, the edit's text, the picker's text.
QString ShownText(const QWidget* control) {
    if (const auto* list = qobject_cast<const QComboBox*>(control))
        return list->currentText();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control))
        return spin->text();
    return {};
}

// A label as a caption: one line, without the required mark.
QString Caption(const QLabel* label) {
    QString text = label->text();
    text.remove(u'\n');
    while (text.endsWith(u'*') || text.endsWith(u'：'))
        text.chop(1);
    return text;
}

// A hidden dialog of the type, in view mode, whose controls turn stored values into the
// texts the user knows: book and counterparty names, value-list items, formatted amounts.
// It is made at the first field, so a history without edits costs no dialog.
class FieldRenderer {
public:
    explicit FieldRenderer(const TATypeDecl& type) : type(type) {}

    // The place of an item column among the dialog's fields; -1 when it has no control.
    int PlaceOf(const QString& column) const {
        if (column.isEmpty())
            return -1;
        for (int i = 0; i < int(type.dialog.pairs.size()); ++i)
            if (type.dialog.pairs[i].column.compare(column, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    // The control of an item column the dialog has.
    QWidget* ControlOf(const QString& column) {
        // Needs a column for which PlaceOf gives 0 or more, since the place indexes the pairs
        // directly.
        return Form().findChild<QWidget*>(type.dialog.pairs[PlaceOf(column)].control);
    }

    // Switches the hidden dialog to a row's book before its values are rendered. A row without a
    // book keeps the previous one; a repeated book returns early and spares another
    // initialisation.
    void SetBook(const QString& book) {
        if (book.isEmpty() || book == current)
            return;
        current = book;
        Form().Field<TqnComboBook>(kBookControl)->SetValue(book);
        Form().InitControls(TTAEditForm::ifBook);
    }

    QString CaptionOf(const QWidget* control) {
        const QLabel* label = Form().FieldLabel(control);
        return label ? Caption(label) : control->objectName();
    }

    // Writes the stored value into the control and reads back what it then shows. Old and new
    // value share one control, so the text is taken before the next write. An empty value goes in
    // as a null variant; when the write returns false, the stored text is used as it is.
    static QString Render(QWidget* control, const QString& stored) {
        const FieldValue value{stored.isEmpty() ? QVariant() : QVariant(stored), stored};
        return WriteControlValue(control, value) ? ShownText(control) : stored;
    }

private:
    TTAEditForm& Form() {
        if (!form) {
            form = std::make_unique<TTAEditForm>(type);
            form->SetEditMode(EditMode::View);
        }
        return *form;
    }

    const TATypeDecl& type;
    std::unique_ptr<TTAEditForm> form;
    QString current;
};

} // namespace

bool HistoryOffered(QWidget* from) {
    for (const QWidget* holder : {Anchor(from), from})
        if (holder && holder->property(kOffered) == QVariant(false))
            return false;
    return true;
}

std::optional<QList<TAHistoryLine>> HistoryLines(const TATypeDecl& type, const DataSet& answer) {
    std::array<int, 8> fields{};
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        fields[i] = answer.FieldIndex(kColumns[i]);
        if (fields[i] < 0) {
            qnMsgBox(QStringLiteral("返回的数据缺少列『%1』").arg(kColumns[i]), kCaption,
                     MsgBox::IconWarning);
            return std::nullopt;
        }
    }
    FieldRenderer renderer(type);
    QList<TAHistoryLine> lines;
    QString seq;
    TAHistoryLine head;
    QList<QPair<int, TAHistoryLine>> changed; // by the field's place in the dialog
    // Closes the change gathered so far, with its fields in dialog order. The first line takes the
    // head's time, user and action: fields at places 4 and 1 give the line of place 1 with the
    // head, then that of place 4 with those three blank.
    const auto flush = [&] {
        std::stable_sort(changed.begin(), changed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (int i = 0; i < int(changed.size()); ++i)
            lines.append(i == 0 ? TAHistoryLine{head.time, head.user, head.action,
                                                changed[i].second.field, changed[i].second.before,
                                                changed[i].second.after}
                                : changed[i].second);
        // A change with no field to show still gets its head line. The test on seq keeps the flush
        // before the first row from adding a blank one.
        if (!seq.isEmpty() && changed.isEmpty())
            lines.append(head);
        changed.clear();
    };
    for (int position = 0; position < answer.RecordCount(); ++position) {
        const int row = answer.RowAt(position);
        const auto text = [&](Column column) { return answer.TextValue(row, fields[column]); };
        // A different number starts a new change, so the rows of one change must be adjacent.
        // flush runs before seq and head are overwritten because it still needs the previous
        // change's.
        if (text(Seq) != seq) {
            flush();
            seq = text(Seq);
            head = {text(Time), text(User), ActionWord(text(Action).toInt()), {}, {}, {}};
        }
        const int place = renderer.PlaceOf(text(Field));
        // The head is already set here, so an edit whose fields all lack a control still shows as
        // one line.
        if (place < 0)
            continue;
        QWidget* control = renderer.ControlOf(text(Field));
        renderer.SetBook(text(Book));
        changed.append({place,
                        {{},
                         {},
                         {},
                         renderer.CaptionOf(control),
                         FieldRenderer::Render(control, text(Old)),
                         FieldRenderer::Render(control, text(New))}});
    }
    // No later row closes the last change, so it is flushed here.
    flush();
    return lines;
}

HistoryOutcome ShowTAHistory(const TATypeDecl& type, int id, QWidget* from) {
    const QString service = ServiceName(type.Business(), RecordService::History);
    QByteArray result;
    QString error;
    if (BussinessMethod(service, HistoryRequest(id), result, error) < 0) {
        // The unknown service is told apart first: it withdraws the command, while another failure
        // leaves the history on offer for a later try.
        if (IsUnknownService(service, error)) {
            MarkNotOffered(from);
            qnMsgBox(QStringLiteral("当前主机不提供记录历史"), kCaption, MsgBox::IconInformation);
            return HistoryOutcome::NotOffered;
        }
        ReportFailure({kCaption, MsgBox::IconError, false}, error);
        return HistoryOutcome::Failed;
    }
    DataSetPtr answer;
    QString parseError;
    if (!XmlToRecordSet(result, answer, &parseError)) {
        qnMsgBox(QStringLiteral("服务%1返回的数据无法读取：%2").arg(service, parseError), kCaption,
                 MsgBox::IconError);
        return HistoryOutcome::Failed;
    }
    const std::optional<QList<TAHistoryLine>> lines = HistoryLines(type, *answer);
    if (!lines)
        return HistoryOutcome::Failed;
    TTAHistoryForm window(type.dialog.displayName, *lines, from);
    ShowModal(&window);
    return HistoryOutcome::Shown;
}
