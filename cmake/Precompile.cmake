# Qt's headers are most of a module source's compile under clang without optimization.
# Off by default: clang-tidy reads the compile commands of the GCC build and cannot read
# GCC's precompiled headers; test.sh turns it on for the sanitizer build.
option(RIVIRU_PCH "Precompile Qt's headers for the module, the platform and the host" OFF)

function(riviru_precompile target)
  if(RIVIRU_PCH)
    target_precompile_headers(${target} PRIVATE
      <QApplication> <QByteArray> <QCoreApplication> <QDate> <QDateTime> <QDialog> <QDir>
      <QFile> <QFileInfo> <QHash> <QKeyEvent> <QLabel> <QLineEdit> <QList> <QObject>
      <QPainter> <QPointer> <QPushButton> <QRegularExpression> <QString> <QStringList>
      <QVariant> <QWidget>
      <algorithm> <cmath> <functional> <limits> <memory> <optional> <stdexcept> <string>
      <string_view> <vector>)
  endif()
endfunction()
