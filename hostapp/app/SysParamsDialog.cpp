/*
 * Shows a fixed list of parameters as a table, with a global column and one column per book, and
 * writes back only what the user changed. Each value cell keeps its state in item data roles: the
 * text as read, whether that value was its own, and whether it is to be removed. Fill sets the
 * first two from the store, UserEdited and InheritCurrent set the third, and Save compares them
 * with the cell text to build a single list of changes. Methods that alter cells of the table
 * block its signals first, so their own writes are not taken for user edits.
 */
#include "hostapp/app/SysParamsDialog.h"

#include "hostapp/app/TaHostServices.h"
#include "platform/toolkit/ModalRunner.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kNameColumn = 0;
constexpr int kMeaningColumn = 1;
constexpr int kMethodColumn = 2;
constexpr int kGlobalColumn = 3;
// The book at index i of the list stands in column 4 + i; BookOfColumn relies on this.
constexpr int kFirstBookColumn = 4;
// The value as read, to tell changed cells.
constexpr int kReadRole = Qt::UserRole + 1;
// The book kept a value of its own when read (always so for the global column).
constexpr int kOwnRole = Qt::UserRole + 2;
// The book's own value is to be removed on saving.
constexpr int kClearRole = Qt::UserRole + 3;
const QString kUnreadable = QStringLiteral("（无法解密）");
const QString kInheritedHint = QStringLiteral("（继承全局）");
const QString kTitle = QStringLiteral("系统参数");

// The cell gets no editable flag, and Save and InheritCurrent use that flag to tell value cells
// from mere text.
QTableWidgetItem* FixedItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

// True while the book would use the global value after saving. With a global "2" and no own value,
// a cell showing "2" inherits, typing "3" ends that, and typing "2" again restores it.
bool Inherits(const QTableWidgetItem* item) {
    return item->data(kClearRole).toBool() ||
           (!item->data(kOwnRole).toBool() && item->text() == item->data(kReadRole).toString());
}

// Changing font, colour or tooltip of an item in the table also raises itemChanged, so callers
// must hold a signal blocker or UserEdited would call itself again. ValueItem needs none because
// its item is not in the table yet.
void ShowInheritance(QTableWidgetItem* item) {
    const bool inherited = Inherits(item);
    QFont font = item->font();
    font.setItalic(inherited);
    item->setFont(font);
    item->setForeground(inherited ? QBrush(Qt::gray) : QBrush());
    item->setToolTip(inherited ? kInheritedHint : QString());
}

} // namespace

// The position in this list is the table row, in both Fill and Save. The patterns are anchored, so
// they must cover the whole trimmed value; the ones with \d{1,9} also keep numbers within 32 bits.
const QList<SysParamsDialog::ParamDecl>& SysParamsDialog::Params() {
    static const QList<ParamDecl> params = {
        {"FHSZ_RIVIRUSFFH", "TA业务复核开关：1 启用复核", false, "^-?\\d{1,9}$"},
        {"JCSZ_ZCFEXSWS", "份额小数位数", true, "^\\d$"},
        {"TAQS_SFAGZRQS", "销售日期标签：2 显示为定价日期", true, "^-?\\d{1,9}$"},
        {"TAQS_SYLMXHSBZ", "受益人：N 隐藏", true, "^[A-Za-z0-9]{1,8}$"},
        {"PTSZ_SFJGHFJ", "可录入的份额类别和份额级别", true, "^-?\\d{1,9}$"},
        {"JJZCFEKMSFFQ", "期次：0 隐藏", true, "^-?\\d{1,9}$"},
    };
    return params;
}

// The books are read once, here, and fix the columns for the life of the dialog.
SysParamsDialog::SysParamsDialog(Store& store, TaHostServices& host, QWidget* parent)
    : QDialog(parent), store(store), host(host), books(host.Books()) {
    setObjectName(QStringLiteral("SysParamsDialog"));
    setWindowTitle(QStringLiteral("系统参数"));
    resize(900, 320);

    try {
        // On failure `methods` stays empty: the dialog still opens, and Method shows for each row
        // that the storage method could not be read.
        methods = store.EncryptedParameters();
    } catch (const StoreError& failure) {
        host.MessageBox(failure.text(), kTitle, MsgBox::IconError);
    }

    gridParams = new QTableWidget(int(Params().size()), kFirstBookColumn + int(books.size()), this);
    gridParams->setObjectName(QStringLiteral("gridParams"));
    QStringList titles = {QStringLiteral("参数"), QStringLiteral("说明"),
                          QStringLiteral("存储方式"), QStringLiteral("全局")};
    for (const BookInfo& book : books)
        titles.append(QStringLiteral("%1_%2").arg(book.id).arg(book.name));
    gridParams->setHorizontalHeaderLabels(titles);
    gridParams->verticalHeader()->hide();
    gridParams->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Fill();

    connect(gridParams, &QTableWidget::itemChanged, this, &SysParamsDialog::UserEdited);

    auto* BBtnInherit = new QPushButton(QStringLiteral("恢复继承全局"), this);
    BBtnInherit->setObjectName(QStringLiteral("BBtnInherit"));
    connect(BBtnInherit, &QPushButton::clicked, this, &SysParamsDialog::InheritCurrent);
    auto* BBtnOK = new QPushButton(QStringLiteral("保存"), this);
    BBtnOK->setObjectName(QStringLiteral("BBtnOK"));
    auto* BBtnCancel = new QPushButton(QStringLiteral("取消"), this);
    BBtnCancel->setObjectName(QStringLiteral("BBtnCancel"));
    connect(BBtnOK, &QPushButton::clicked, this, [this] {
        // A refused or failed save leaves the dialog open with the user's edits in place.
        if (Save())
            done(mrOk);
    });
    connect(BBtnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BBtnInherit);
    buttons->addStretch(1);
    buttons->addWidget(BBtnOK);
    buttons->addWidget(BBtnCancel);
    auto* column = new QVBoxLayout(this);
    column->addWidget(gridParams, 1);
    column->addLayout(buttons);
}

// A name that is not registered yields 0 and so counts as plain text.
QString SysParamsDialog::Method(const QString& name) const {
    if (!methods)
        return QStringLiteral("（无法读取）");
    switch (methods->value(name, 0)) {
    case 1:
        return QStringLiteral("加密（用户号）");
    case 2:
        return QStringLiteral("加密（安装密钥）");
    default:
        return QStringLiteral("明文");
    }
}

// Book 0 stands for the global value. With the first book in column 4, column 5 gives books[1].id;
// columns left of the global one must not be passed.
int SysParamsDialog::BookOfColumn(int column) const {
    return column == kGlobalColumn ? 0 : books[column - kFirstBookColumn].id;
}

// Reads the book's own value and falls back to the global one. If reading the own value fails,
// `own` is still true, so the cell counts as the book's own and can be reset to inherit; if only
// the global fallback fails, the cell counts as inherited.
QTableWidgetItem* SysParamsDialog::ValueItem(int book, const QString& name) const {
    QString value = kUnreadable;
    bool own = true;
    try {
        const std::optional<QString> kept = store.OwnParameter(book, name);
        own = kept.has_value();
        value = own ? *kept : store.Parameter(0, name);
    } catch (const StoreError&) {
        value = kUnreadable;
    }
    auto* item = new QTableWidgetItem(value);
    // The unreadable placeholder is stored as the read text too, so an untouched cell looks
    // unchanged to Save and the stored value is left alone.
    item->setData(kReadRole, value);
    item->setData(kOwnRole, own || book == 0);
    ShowInheritance(item);
    return item;
}

void SysParamsDialog::Fill() {
    // Only the widget's signals are held back; its model still tells the view to repaint.
    const QSignalBlocker quiet(gridParams);
    for (int row = 0; row < Params().size(); ++row) {
        const ParamDecl& param = Params()[row];
        const QString name = QLatin1String(param.name);
        gridParams->setItem(row, kNameColumn, FixedItem(name));
        gridParams->setItem(row, kMeaningColumn, FixedItem(QString::fromUtf8(param.meaning)));
        gridParams->setItem(row, kMethodColumn, FixedItem(Method(name)));
        for (int column = kGlobalColumn; column < gridParams->columnCount(); ++column) {
            if (!param.perBook && column != kGlobalColumn) {
                gridParams->setItem(row, column, FixedItem(QString()));
                continue;
            }
            // The table owns its items and deletes the one replaced here, so item pointers do not
            // survive a refill.
            gridParams->setItem(row, column, ValueItem(BookOfColumn(column), name));
        }
    }
}

// Collects all changes before the store is touched, so one refused value means that none is
// written.
bool SysParamsDialog::Save() {
    QList<ParameterChange> changes;
    for (int row = 0; row < Params().size(); ++row) {
        const ParamDecl& param = Params()[row];
        const QRegularExpression pattern(QLatin1String(param.pattern));
        for (int column = kGlobalColumn; column < gridParams->columnCount(); ++column) {
            const QTableWidgetItem* item = gridParams->item(row, column);
            if (!(item->flags() & Qt::ItemIsEditable))
                continue;
            // Removal comes before the text checks because such a cell shows the global text. With
            // an own "4" and a global "2" it reads "2", yet the book must lose its value and not
            // get a "2" of its own.
            if (item->data(kClearRole).toBool()) {
                changes.append({BookOfColumn(column), QLatin1String(param.name), std::nullopt});
                continue;
            }
            const QString value = item->text().trimmed();
            // Unchanged cells skip the pattern, otherwise the unreadable placeholder would block
            // every save.
            if (value == item->data(kReadRole).toString())
                continue;
            if (!pattern.match(value).hasMatch()) {
                host.MessageBox(QStringLiteral("参数%1（%2）的取值『%3』无效")
                                    .arg(QLatin1String(param.name),
                                         gridParams->horizontalHeaderItem(column)->text(), value),
                                kTitle, MsgBox::IconWarning);
                return false;
            }
            changes.append({BookOfColumn(column), QLatin1String(param.name), value});
        }
    }
    try {
        store.SetParameters(changes);
    } catch (const StoreError& failure) {
        host.MessageBox(failure.text(), kTitle, MsgBox::IconError);
        return false;
    }
    // Brings the read and own roles up to date, so that another Save compares with what is now
    // stored.
    Fill();
    return true;
}

void SysParamsDialog::UserEdited(QTableWidgetItem* item) {
    const QSignalBlocker quiet(gridParams);
    // Typing into a cell withdraws a removal requested earlier.
    item->setData(kClearRole, false);
    ShowInheritance(item);
}

void SysParamsDialog::InheritCurrent() {
    QTableWidgetItem* item = gridParams->currentItem();
    // The global column has nothing to inherit from, and the blank cells of global-only parameters
    // are not editable.
    if (!item || item->column() < kFirstBookColumn || !(item->flags() & Qt::ItemIsEditable)) {
        host.MessageBox(QStringLiteral("请选择某个账套的参数取值"), kTitle, MsgBox::IconWarning);
        return;
    }
    const QSignalBlocker quiet(gridParams);
    // An own value is removed on saving; an edit of an inherited cell is simply undone.
    item->setData(kClearRole, item->data(kOwnRole).toBool());
    // Takes the global value as read, not an unsaved edit in the global cell. For a cell without
    // an own value this is normally its own read text, so Save finds no change.
    item->setText(gridParams->item(item->row(), kGlobalColumn)->data(kReadRole).toString());
    ShowInheritance(item);
}

// The rights check comes before the dialog is built. A user that cannot be read counts as no
// administrator, since host.User() is then empty.
void EditSystemParameters(Store& store, TaHostServices& host, QWidget* parent) {
    const std::optional<UserInfo> user = host.User();
    if (!user || !user->admin) {
        host.MessageBox(QStringLiteral("只有管理员可以设置系统参数"), QStringLiteral("系统参数"),
                        MsgBox::IconWarning);
        return;
    }
    SysParamsDialog dialog(store, host, parent);
    ShowModal(&dialog);
}
