/*
 * Turns tahost's arguments into a HostOptions and builds the help and version texts. One table of
 * options feeds the parser, the message about a missing value and the usage text. ParseHostOptions
 * lets Qt's parser split the arguments, copies the values out, then refuses empty values and
 * options that do not fit together. Nothing is printed here: a refusal is an empty result with its
 * reason in the error text, which the caller shows.
 */
#include "hostapp/app/HostOptions.h"

#include "hostapp/store/SqlDb.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace {

struct OptionDecl {
    const char* name;
    const char* shortName; // null: none
    const char* value;     // null: a switch
    const char* description;
};

// A row added here reaches the parser and the usage text by itself. ParseHostOptions must still
// copy its value into HostOptions, and an option that takes a value also belongs in the list of
// names checked there for emptiness.
constexpr OptionDecl kOptions[] = {
    {"db", nullptr, "PATH",
     "数据库文件，或 PostgreSQL 连接 URI（postgresql://用户@主机:端口/库名）；"
     "省略时使用演示数据库（首次启动时创建）"},
    {"demo-data", nullptr, nullptr, "--db 指定的数据库为空时填入演示数据（文件不存在时新建）"},
    {"create", nullptr, nullptr, "--db 指定的数据库文件不存在时新建一个空数据库"},
    {"ini", nullptr, "PATH", "主机设置文件（含安装密钥）；省略时使用用户配置文件夹中的 tahost.ini"},
    {"user", nullptr, "NAME",
     "不显示登录对话框，以此用户登录；密码取自 --password-file 或环境变量 "
     "TAHOST_PASSWORD"},
    {"password-file", nullptr, "PATH", "密码文件，读取第一行"},
    {"db-password-file", nullptr, "PATH",
     "PostgreSQL 数据库密码文件，读取第一行；省略时按 libpq 的方式取密码"
     "（环境变量 PGPASSWORD 或 ~/.pgpass）"},
    {"screenshot", nullptr, "FILE", "启动、登录、建树，保存主窗口截图（PNG）后退出"},
    {"log-file", nullptr, "PATH", "日志另写入此文件（追加）"},
    {"help", "h", nullptr, "显示本说明后退出"},
    {"version", "v", nullptr, "显示版本后退出"},
};

QStringList Names(const OptionDecl& option) {
    QStringList names{QLatin1String(option.name)};
    if (option.shortName)
        names.prepend(QLatin1String(option.shortName));
    return names;
}

// Why the parser refused the arguments, in the user's language.
QString ParseError(const QCommandLineParser& parser, const QStringList& arguments) {
    // Unknown names are asked for first, because a misspelt option would otherwise be reported
    // with the parser's own text at the end.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return QStringLiteral("未知选项：%1").arg(unknown.join(QStringLiteral("、")));
    // The parser only misses a value when its option is the last argument.
    QString last = arguments.last();
    // Strips the dashes so that the argument can be compared with the table: "--user" becomes
    // "user".
    while (last.startsWith(u'-'))
        last.remove(0, 1);
    // For "tahost --user" the last argument is "user", an option that takes a value, so the
    // message names --user. Other errors, such as a value given to a switch ("--create=1"), match
    // no row and fall through to the parser's text.
    for (const OptionDecl& option : kOptions)
        if (option.value && Names(option).contains(last))
            return QStringLiteral("选项--%1缺少值").arg(QLatin1String(option.name));
    return QStringLiteral("命令行有误：%1").arg(parser.errorText());
}

void AddOptions(QCommandLineParser& parser) {
    for (const OptionDecl& option : kOptions) {
        // The descriptions are UTF-8 and must be decoded as such; the names are plain ASCII, for
        // which Latin-1 is enough.
        const QString description = QString::fromUtf8(option.description);
        // Naming the value is what tells Qt that the option takes one; without it the option is a
        // switch.
        if (option.value)
            parser.addOption({Names(option), description, QLatin1String(option.value)});
        else
            parser.addOption({Names(option), description});
    }
}

// A password in the URI (user:password@ or a password parameter) would be on the command
// line, where every local user can read it.
bool ServerUriHasPassword(const QString& location) {
    // The patterns are tried on server addresses only, so a file path that happens to contain such
    // text is not refused.
    if (!IsServerLocation(location))
        return false;
    static const QRegularExpression inUserInfo(QStringLiteral("^[a-z]+://[^/@?]*:[^/@?]*@"));
    static const QRegularExpression inQuery(QStringLiteral("[?&]password="),
                                            QRegularExpression::CaseInsensitiveOption);
    return inUserInfo.match(location).hasMatch() || inQuery.match(location).hasMatch();
}

} // namespace

std::optional<HostOptions> ParseHostOptions(const QStringList& arguments, QString& error) {
    QCommandLineParser parser;
    // By default Qt reads "-help" as the four short options h, e, l and p; in this mode it means
    // the same as "--help".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    AddOptions(parser);
    if (!parser.parse(arguments)) {
        error = ParseError(parser, arguments);
        return std::nullopt;
    }
    // No option list entry covers a bare word, so "--user ann secret" leaves "secret" over. That
    // is typically a password typed after the name, hence the hint in the message.
    if (!parser.positionalArguments().isEmpty()) {
        error = QStringLiteral("多余的参数：%1（密码不能写在命令行上）")
                    .arg(parser.positionalArguments().join(u' '));
        return std::nullopt;
    }
    HostOptions options;
    options.help = parser.isSet(QStringLiteral("help"));
    options.version = parser.isSet(QStringLiteral("version"));
    // Returns before the checks below, so "--help --create" still shows the help instead of
    // complaining about a missing --db.
    if (options.help || options.version)
        return options;
    options.database = parser.value(QStringLiteral("db"));
    options.demoData = parser.isSet(QStringLiteral("demo-data"));
    options.create = parser.isSet(QStringLiteral("create"));
    options.settingsFile = parser.value(QStringLiteral("ini"));
    options.user = parser.value(QStringLiteral("user")).trimmed();
    options.passwordFile = parser.value(QStringLiteral("password-file"));
    options.dbPasswordFile = parser.value(QStringLiteral("db-password-file"));
    options.screenshot = parser.value(QStringLiteral("screenshot"));
    options.logFile = parser.value(QStringLiteral("log-file"));
    // An empty value would otherwise pass for an omitted option: --db "" would quietly open the
    // demo database. Only isSet tells the two apart.
    for (const char* name :
         {"db", "ini", "user", "password-file", "db-password-file", "screenshot", "log-file"}) {
        const QString option = QLatin1String(name);
        if (parser.isSet(option) && parser.value(option).trimmed().isEmpty()) {
            error = QStringLiteral("选项--%1的值不能为空").arg(option);
            return std::nullopt;
        }
    }
    if (options.demoData && options.database.isEmpty()) {
        error = QStringLiteral("--demo-data 需要与 --db 一起使用");
        return std::nullopt;
    }
    // Only a database file can be created this way, so both the demo database and a server address
    // are refused.
    if (options.create && (options.database.isEmpty() || IsServerLocation(options.database))) {
        error = QStringLiteral("--create 需要与 --db 数据库文件一起使用");
        return std::nullopt;
    }
    if (ServerUriHasPassword(options.database)) {
        error = QStringLiteral("数据库密码不能写在命令行上：请用 --db-password-file、"
                               "环境变量 PGPASSWORD 或 ~/.pgpass");
        return std::nullopt;
    }
    if (!options.dbPasswordFile.isEmpty() && !IsServerLocation(options.database)) {
        error = QStringLiteral("--db-password-file 需要与 --db postgresql://… 一起使用");
        return std::nullopt;
    }
    // The login step reads this file only for a named user; without --user it would be ignored
    // silently.
    if (!options.passwordFile.isEmpty() && options.user.isEmpty()) {
        error = QStringLiteral("--password-file 需要与 --user 一起使用");
        return std::nullopt;
    }
    return options;
}

QString HostUsage() {
    QString text = QStringLiteral("用法：tahost [选项]\n");
    for (const OptionDecl& option : kOptions) {
        QString name = QStringLiteral("--") + QLatin1String(option.name);
        if (option.shortName)
            name = QStringLiteral("-%1, %2").arg(QLatin1String(option.shortName), name);
        if (option.value)
            name += u' ' + QLatin1String(option.value);
        // Both markers are filled in one call, so a percent sign inside the name or the
        // description is not taken for a marker.
        text += QStringLiteral("  %1\n      %2\n").arg(name, QString::fromUtf8(option.description));
    }
    return text;
}

QString HostVersion() {
    return QStringLiteral("tahost（RIviru TA业务操作模块的参考主机）版本 %1\n")
        .arg(QLatin1String(RIVIRU_VERSION));
}
