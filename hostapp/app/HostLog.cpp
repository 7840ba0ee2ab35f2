#include "hostapp/app/HostLog.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>

#include <cstdio>

Q_LOGGING_CATEGORY(lcHost, "riviru.host")

namespace {

QFile& LogFile() {
    static QFile file;
    return file;
}

QMutex& LogMutex() {
    static QMutex mutex;
    return mutex;
}

const char* LevelName(QtMsgType type) {
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }
    return "?";
}

void WriteMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const QByteArray category = context.category ? QByteArray(context.category) : QByteArray();
    const QByteArray utf8 = text.toUtf8();
    const QMutexLocker lock(&LogMutex());
    // The host's own lines read as before, the toolkit's as it prints them; other
    // categories name themselves.
    if (category == lcHost().categoryName())
        std::fprintf(stderr, "tahost: %s\n", utf8.constData());
    else if (category.isEmpty() || category == "default")
        std::fprintf(stderr, "%s\n", utf8.constData());
    else
        std::fprintf(stderr, "%s: %s\n", category.constData(), utf8.constData());
    QFile& file = LogFile();
    if (file.isOpen()) {
        const QByteArray line = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toUtf8() +
                                ' ' + LevelName(type) + ' ' + category + ": " + utf8 + '\n';
        file.write(line);
        file.flush();
    }
}

} // namespace

bool StartHostLog(const QString& file, QString& error) {
    if (!file.isEmpty()) {
        QFile& log = LogFile();
        log.setFileName(file);
        if (!log.open(QIODevice::WriteOnly | QIODevice::Append)) {
            error = QStringLiteral("无法打开日志文件%1：%2").arg(file, log.errorString());
            return false;
        }
    }
    qInstallMessageHandler(WriteMessage);
    return true;
}
