#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class QWidget;

// A code and a name, as the host's dictionaries and pick lists hold them.
struct CodeName {
    QString code;
    QString name;
    bool operator==(const CodeName&) const = default;
};

// Everything the module asks of the host application goes through this one interface.
// A host (tahost, or a test's scripted host) installs its implementation once with
// InstallHostServices; the module reaches it only through the free functions below.
class HostServices {
public:
    struct ServiceAnswer {
        int status = 0;    // below 0: failure
        QByteArray result; // XML recordset text, UTF-8, as the store wrote it
        QString error;     // error text on failure
    };

    virtual ~HostServices() = default;

    virtual ServiceAnswer CallService(const QString& service, const QString& params) = 0;
    virtual QString CurrentAccountBook() = 0;
    virtual int CurrentUserID() = 0;
    virtual int FormGrant(QWidget* form, const QString& book) = 0;
    // True and two texts; the second names the form's section in the settings file.
    virtual bool FormModuleInfo(QWidget* form, QString& info, QString& section) = 0;
    // Returns the button pressed (1 = OK, 2 = Cancel, ...), as the system message box does.
    virtual int MessageBox(const QString& text, const QString& title, int flags) = 0;
    // Rights bits of the current user on a book: 1 add, 2 edit, 4 delete, 8 verify.
    virtual int BookGrant(int book) = 0;
    // The active child window of the host's main window, or null.
    virtual QWidget* ActiveChildWindow() = 0;
    // Entries of a named host dictionary ("用户账套", "用户列表", "销售商编码", ...).
    virtual QList<CodeName> Dictionary(const QString& name) = 0;
    // Counterparties of one type, for the counterparty picker.
    virtual QList<CodeName> Counterparties(int type) = 0;
    // The database server's date and time as an OLE day number.
    virtual double DatabaseDate() = 0;
    // The host's settings file (INI) and the folder the host's libraries are installed in.
    virtual QString IniFilename() = 0;
    virtual QString InstallFolder() = 0;
    // The host executable's path; its settings file beside it shares the name with ".ini".
    virtual QString ExecutablePath() = 0;
    // The installation's SM4 key for method-2 encrypted parameters (a 16-character text).
    virtual QString InstallationKey() = 0;
};

// Installs the host's implementation; the host keeps ownership. Null uninstalls.
void InstallHostServices(HostServices* host);
// The installed host. Calling any function below without one is a programming error.
HostServices& Host();
bool HasHostServices();

// The host library's functions, by their own names. BussinessMethod has a wide and a narrow
// form: the narrow one hands over the answer's UTF-8 bytes as they are, without a copy.
int BussinessMethod(const QString& service, const QString& params, QString& result, QString& error);
int BussinessMethod(const QString& service, const QString& params, QByteArray& result,
                    QString& error);
QString CurrentAccountBook();
int CurrentUserID();
int GetFormGrantFunc(QWidget* form, const QString& book = QString());
bool GetFormModuleInfo(QWidget* form, QString& info, QString& section);
int qnMsgBox(const QString& text, const QString& title, int flags);
QString IniFilename();

// Message box flags and answers, as the system message box numbers them.
namespace MsgBox {
constexpr int OK = 0;
constexpr int OKCancel = 1;
constexpr int IconError = 16;
constexpr int IconQuestion = 32;
constexpr int IconWarning = 48;
constexpr int IconInformation = 64;
constexpr int DefaultButton2 = 256;
constexpr int Confirm = OKCancel | IconQuestion | DefaultButton2; // 289
constexpr int IdOK = 1;
constexpr int IdCancel = 2;
} // namespace MsgBox
