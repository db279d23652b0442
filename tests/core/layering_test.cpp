#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTextStream>

namespace orvel {
namespace {

// core, data and the table store run without a screen: a widget header, or a
// header of the layers above them, would pull Qt Widgets into them.
QString SourceRoot() {
    return QStringLiteral(ORVEL_SOURCE_DIR);
}

QSet<QString> EntriesOf(const QString& folder) {
    const QDir dir(QLibraryInfo::path(QLibraryInfo::HeadersPath) + QLatin1Char('/') + folder);
    const QStringList names = dir.entryList(QDir::Files);
    return {names.begin(), names.end()};
}

QSet<QString> WidgetHeaders() {
    QSet<QString> headers = {
        QStringLiteral("QtWidgets"),
        QStringLiteral("QWidget"),
        QStringLiteral("QDialog"),
        QStringLiteral("QMainWindow"),
        QStringLiteral("QMessageBox"),
        QStringLiteral("QApplication"),
        QStringLiteral("QLabel"),
        QStringLiteral("QPushButton"),
        QStringLiteral("QLineEdit"),
        QStringLiteral("QTableView"),
        QStringLiteral("QProgressDialog"),
        QStringLiteral("QPrintDialog"),
        QStringLiteral("QPrintPreviewDialog"),
        QStringLiteral("QPrintPreviewWidget"),
        QStringLiteral("QPageSetupDialog"),
        QStringLiteral("QAbstractPrintDialog"),
    };
    // Every header of the installed Qt Widgets, less the few it forwards to Qt
    // Gui (qaction.h and the like).
    QSet<QString> installed = EntriesOf(QStringLiteral("QtWidgets"));
    installed.subtract(EntriesOf(QStringLiteral("QtGui")));
    installed.subtract(EntriesOf(QStringLiteral("QtCore")));
    headers.unite(installed);
    return headers;
}

// The include is a widget header or one of the layers that may use widgets.
bool IsWidgetInclude(const QString& included, const QSet<QString>& widgetHeaders) {
    static const QStringList upperLayers = {QStringLiteral("shell/"), QStringLiteral("platform/ui/"),
                                            QStringLiteral("platform/print/"), QStringLiteral("app/")};
    for (const QString& layer : upperLayers) {
        if (included.startsWith(layer))
            return true;
    }
    if (included.startsWith(QStringLiteral("QtWidgets/")))
        return true;
    return widgetHeaders.contains(included.section(QLatin1Char('/'), -1));
}

TEST(LayeringTest, WidgetIncludesAreRecognised) {
    const QSet<QString> widgets = WidgetHeaders();
    struct Case {
        const char* included;
        bool widget;
    };
    const Case cases[] = {
        {"QWidget", true},
        {"QtWidgets/QLabel", true},
        {"QApplication", true},
        {"QPrintDialog", true},
        {"qdialog.h", true},
        {"shell/ok_dialog.h", true},
        {"platform/ui/date_edit.h", true},
        {"QGuiApplication", false},
        {"QCoreApplication", false},
        {"QCursor", false},
        {"QPrinterInfo", false},
        {"qaction.h", false},
        {"core/money.h", false},
        {"platform/store/cursor.h", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsWidgetInclude(QString::fromLatin1(c.included), widgets), c.widget) << c.included;
}

TEST(LayeringTest, CoreDataAndStoreIncludeNoWidgetHeader) {
    const QDir root(SourceRoot());
    ASSERT_TRUE(QFileInfo::exists(root.filePath(QStringLiteral("core/message_presenter.h"))))
        << "source root not found: " << root.absolutePath().toStdString();

    const QSet<QString> widgets = WidgetHeaders();
    const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])"));
    int filesRead = 0;
    QStringList found;
    for (const QString& folder : {QStringLiteral("core"), QStringLiteral("data"), QStringLiteral("platform/store")}) {
        QDirIterator files(root.filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
            ++filesRead;
            QTextStream in(&file);
            for (int line = 1; !in.atEnd(); ++line) {
                const QRegularExpressionMatch match = include.match(in.readLine());
                if (match.hasMatch() && IsWidgetInclude(match.captured(1), widgets))
                    found << root.relativeFilePath(path) + QLatin1Char(':') + QString::number(line) +
                                 QStringLiteral(": ") + match.captured(1);
            }
        }
    }
    EXPECT_GT(filesRead, 20) << "the layer folders were not found";
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace orvel
