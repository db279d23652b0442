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

#include "tests/support/source_tree.h"
#include <initializer_list>
#include <vector>

namespace orvel {
namespace {

QString SourceRoot() {
    return test::SourceTree();
}

// The folders of the program, lowest first, and which other folders each may
// include: layers point down only (platform <- core <- data <- shell <-
// subsystems <- app). A new folder gets a row here; an include that is not
// in its folder's row fails the scan below with the file and line.
struct FolderRule {
    QString folder;
    QStringList mayInclude;
    // Folders that run without a screen include no Qt Widgets header.
    bool widgets;
};

const QStringList kPlatform = {"platform/ini",   "platform/store", "platform/barcode",       "platform/sheet",
                               "platform/print", "platform/ui",    "platform/print/preview", "platform/loader"};
const QStringList kSubsystems = {"registers", "parties",       "products",           "sales",  "purchasing", "finance",
                                 "printing",  "sales_windows", "purchasing_windows", "reports"};

QStringList Join(std::initializer_list<QStringList> parts) {
    QStringList all;
    for (const QStringList& part : parts)
        all += part;
    return all;
}

const std::vector<FolderRule>& FolderRules() {
    static const std::vector<FolderRule> rules = [] {
        std::vector<FolderRule> r = {
            {"platform/loader", {}, false},
            {"platform/ini", {}, false},
            {"platform/store", {"platform/loader"}, false},
            {"platform/barcode", {"platform/loader"}, false},
            {"platform/sheet", {"platform/ini", "platform/loader"}, false},
            {"platform/print", {"platform/barcode"}, false},
            {"platform/print/preview", {"platform/print", "platform/barcode", "platform/sheet"}, true},
            {"platform/ui", {"platform/store", "platform/ini"}, true},
            {"core", {"platform/ini"}, false},
            {"data", {"core", "platform/ini", "platform/store"}, false},
            {"list_print", Join({kPlatform, {"core", "data"}}), true},
            {"shell", Join({kPlatform, {"core", "data", "list_print"}}), true},
            {"registers", Join({kPlatform, {"core", "data", "list_print", "shell"}}), true},
        };
        // A subsystem builds on those before it, never on one after: the
        // document models of sales and purchasing run without a screen and stand
        // below finance and printing, which write e-invoices from their documents
        // and print them (documents print the bank barcode that finance builds);
        // the windows of sales and purchasing stand above all of these, as they
        // open finance's dialogs and print what they save.
        const std::vector<std::pair<QString, bool>> chain = {
            {"parties", true}, {"products", true}, {"sales", false},        {"purchasing", false},
            {"finance", true}, {"printing", true}, {"sales_windows", true}, {"purchasing_windows", true},
            {"reports", true},
        };
        // A model has no window of its own to build on either: it takes from
        // the platform what runs without a screen, and the models before it.
        QStringList platformWithoutScreen = kPlatform;
        platformWithoutScreen.removeAll(QStringLiteral("platform/ui"));
        platformWithoutScreen.removeAll(QStringLiteral("platform/print/preview"));
        QStringList below;
        QStringList modelsBelow;
        for (const auto& [subsystem, widgets] : chain) {
            if (widgets)
                r.push_back(
                    {subsystem, Join({kPlatform, {"core", "data", "list_print", "shell", "registers"}, below}), true});
            else
                r.push_back(
                    {subsystem, Join({platformWithoutScreen, {"core", "data", "list_print"}, modelsBelow}), false});
            below << subsystem;
            if (!widgets)
                modelsBelow << subsystem;
        }
        r.push_back({"app", Join({kPlatform, kSubsystems, {"core", "data", "list_print", "shell"}}), true});
        r.push_back({"bench", Join({kPlatform, kSubsystems, {"core", "data", "list_print", "shell"}}), true});
        return r;
    }();
    return rules;
}

// The folder of the matrix a path lies in (the longest that matches); empty
// for a path outside them (a Qt or system header).
QString FolderOf(const QString& path) {
    QString best;
    for (const FolderRule& rule : FolderRules()) {
        if (path.startsWith(rule.folder + QLatin1Char('/')) && rule.folder.size() > best.size())
            best = rule.folder;
    }
    return best;
}

const FolderRule* RuleOf(const QString& folder) {
    for (const FolderRule& rule : FolderRules())
        if (folder == rule.folder)
            return &rule;
    return nullptr;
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

bool IsWidgetHeader(const QString& included, const QSet<QString>& widgetHeaders) {
    if (included.startsWith(QStringLiteral("QtWidgets/")))
        return true;
    return widgetHeaders.contains(included.section(QLatin1Char('/'), -1));
}

// Why a file of folder may not include included; empty when it may.
QString Refusal(const QString& folder, const QString& included, const QSet<QString>& widgetHeaders) {
    const FolderRule* rule = RuleOf(folder);
    if (rule == nullptr)
        return QStringLiteral("folder %1 has no row in the include matrix").arg(folder);
    const QString target = FolderOf(included);
    if (target.isEmpty()) {
        if (!rule->widgets && IsWidgetHeader(included, widgetHeaders))
            return QStringLiteral("a widget header in a folder that runs without a screen");
        return QString();
    }
    if (target == folder || rule->mayInclude.contains(target))
        return QString();
    return QStringLiteral("%1 may not include %2").arg(folder, target);
}

TEST(LayeringTest, WidgetIncludesAreRecognised) {
    const QSet<QString> widgets = WidgetHeaders();
    struct Case {
        const char* included;
        bool widget;
    };
    const Case cases[] = {
        {"QWidget", true},       {"QtWidgets/QLabel", true}, {"QApplication", true},      {"QPrintDialog", true},
        {"qdialog.h", true},     {"QGuiApplication", false}, {"QCoreApplication", false}, {"QCursor", false},
        {"QPrinterInfo", false}, {"qaction.h", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsWidgetHeader(QString::fromLatin1(c.included), widgets), c.widget) << c.included;
}

TEST(LayeringTest, TheMatrixAllowsOnlyIncludesDownwards) {
    const QSet<QString> widgets = WidgetHeaders();
    struct Case {
        const char* folder;
        const char* included;
        bool allowed;
    };
    const Case cases[] = {
        // core, data and the table store run without a screen.
        {"core", "QWidget", false},
        {"data", "QtWidgets/QLabel", false},
        {"platform/store", "QApplication", false},
        {"core", "shell/dialogs/ok_dialog.h", false},
        {"data", "platform/ui/date_edit.h", false},
        {"core", "platform/print/report.h", false},
        {"core", "platform/store/cursor.h", false},
        {"core", "QGuiApplication", true},
        {"core", "QCursor", true},
        {"data", "core/money.h", true},
        {"data", "platform/store/cursor.h", true},
        {"data", "data/frames/table_frame.h", true},
        // Upwards is refused at every level.
        {"core", "data/session.h", false},
        {"data", "shell/dialogs/ok_dialog.h", false},
        {"shell", "registers/register_list.h", false},
        {"registers", "parties/customers/customer_card.h", false},
        {"platform/print", "platform/print/preview/print_preview.h", false},
        // Widgets and the layers below in the window layers.
        {"shell", "QWidget", true},
        {"shell", "data/session.h", true},
        {"parties", "registers/register_list.h", true},
        {"platform/print/preview", "platform/print/report.h", true},
        {"app", "parties/customers/customer_card.h", true},
        // Document models stand below finance and printing and run without a
        // screen; their windows stand above both.
        {"finance", "sales/model/sales_order.h", true},
        {"printing", "sales/model/sales_row.h", true},
        {"sales", "printing/salesdocs/sales_print_controller.h", false},
        {"sales", "finance/finvoice_dialog.h", false},
        {"sales", "sales_windows/order_window/sales_order_window.h", false},
        {"sales", "QDialog", false},
        {"sales", "shell/dialogs/ok_dialog.h", false},
        {"sales", "platform/ui/form_building.h", false},
        {"sales", "data/sales/sales_tables.h", true},
        {"purchasing", "sales/model/sales_order.h", true},
        {"purchasing", "QWidget", false},
        {"finance", "sales_windows/stagelists/stage_list_window.h", false},
        {"printing", "purchasing_windows/any_window.h", false},
        {"sales_windows", "printing/salesdocs/sales_print_controller.h", true},
        {"sales_windows", "finance/finvoice_dialog.h", true},
        {"sales_windows", "sales/store/sales_document_store.h", true},
        {"purchasing_windows", "purchasing/any_model.h", true},
        {"app", "sales_windows/stage_windows/stage_windows.h", true},
        {"nowhere", "core/money.h", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Refusal(QString::fromLatin1(c.folder), QString::fromLatin1(c.included), widgets).isEmpty(), c.allowed)
            << c.folder << " -> " << c.included;
}

TEST(LayeringTest, EveryFolderIncludesOnlyWhatItsRowAllows) {
    const QDir root(SourceRoot());
    ASSERT_TRUE(QFileInfo::exists(root.filePath(QStringLiteral("core/message_presenter.h"))))
        << "source root not found: " << root.absolutePath().toStdString();

    const QSet<QString> widgets = WidgetHeaders();
    const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])"));
    int filesRead = 0;
    QStringList found;
    for (const FolderRule& rule : FolderRules()) {
        const QString& top = rule.folder;
        if (!QFileInfo(root.filePath(top)).isDir())
            continue;
        QDirIterator files(root.filePath(top), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString relative = root.relativeFilePath(files.next());
            const QString folder = FolderOf(relative);
            if (folder != top)
                continue; // a subfolder with a row of its own is read with that row
            QFile file(root.filePath(relative));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << relative.toStdString();
            ++filesRead;
            QTextStream in(&file);
            for (int line = 1; !in.atEnd(); ++line) {
                const QRegularExpressionMatch match = include.match(in.readLine());
                if (!match.hasMatch())
                    continue;
                const QString why = Refusal(folder, match.captured(1), widgets);
                if (!why.isEmpty())
                    found << relative + QLatin1Char(':') + QString::number(line) + QStringLiteral(": ") +
                                 match.captured(1) + QStringLiteral(" (") + why + QLatin1Char(')');
            }
        }
    }
    // A folder of sources with no row would go unread.
    const QStringList notSources = {"tests", "cmake", "docs", "scripts"};
    for (const QString& parent : {QString(), QStringLiteral("platform")}) {
        for (const QString& name : QDir(root.filePath(parent)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString folder = parent.isEmpty() ? name : parent + QLatin1Char('/') + name;
            if (folder == QLatin1String("platform") || notSources.contains(folder) || name.startsWith("build"))
                continue;
            if (RuleOf(folder) == nullptr)
                found << QStringLiteral("%1: no row in the include matrix").arg(folder);
        }
    }
    EXPECT_GT(filesRead, 100) << "the source folders were not found";
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

// data/ is grouped by business family and shell/ by room (docs/architecture.md):
// a table's home follows from what it holds, never from how it is stored, so a
// folder per storage generation does not come back.
TEST(LayeringTest, DataFamiliesAndShellRoomsAreTheKnownOnes) {
    const QDir root(SourceRoot());
    const struct {
        const char* parent;
        QStringList known;
    } groups[] = {
        {"data",
         {"finance", "frames", "parties", "products", "purchases", "registers", "reports", "sales", "settings"}},
        {"shell", {"dialogs", "lists", "menus", "startup", "windows"}},
    };
    for (const auto& group : groups) {
        const QStringList found =
            QDir(root.filePath(QString::fromLatin1(group.parent))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        ASSERT_FALSE(found.isEmpty()) << group.parent;
        for (const QString& name : found) {
            // An empty folder left on disk by a move is no home for anything.
            const QDir folder(root.filePath(QString::fromLatin1(group.parent) + QLatin1Char('/') + name));
            if (folder.entryList({QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files).isEmpty() &&
                folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
                continue;
            EXPECT_TRUE(group.known.contains(name))
                << group.parent << "/" << name.toStdString()
                << " is no known family or room: see docs/architecture.md for where its files belong";
        }
    }
}

} // namespace
} // namespace orvel
