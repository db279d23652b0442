#include "finance/finance_subsystem.h"
#include "tests/shell/startup/startup_fixture.h"

#include "parties/parties_subsystem.h"
#include "products/products_subsystem.h"
#include "registers/registers_subsystem.h"
#include "registers/settings_dialogs_registry.h"
#include "reports/reports_subsystem.h"
#include "sales_windows/order_window/order_window_registration.h"
#include "sales_windows/stage_windows/stage_windows.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/startup/qt_translations.h"
#include "tests/support/source_tree.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

#include <cstdlib>
#include <map>
#include <set>

namespace orvel {
namespace {

// The walk looks at the windows on a screen of 1280 x 1000 pixels, a common
// laptop's: the platform reads its screens when the application starts,
// before main() of the tests makes it.
const bool kScreenOf1000Pixels = [] {
    const QString config = test::SourceTree() + QStringLiteral("/tests/fixtures/screens/screen_1280x1000.json");
    setenv("QT_QPA_PLATFORM", qPrintable(QStringLiteral("offscreen:configfile=") + config), 1);
    return true;
}();

// Words of engine and platform texts (SQLite, PostgreSQL, Qt) that a Finnish
// window never shows.
const QRegularExpression kEnglishWords(
    QStringLiteral("\\b(the|does|not|exist|exists|error|failed|syntax|near|no such|column|table|database|unable|"
                   "cannot|invalid|missing|locked|file|open|save|cancel|close|select|insert|update|null)\\b"),
    QRegularExpression::CaseInsensitiveOption);

// Warnings and worse of the program's own categories logged while the test
// runs (the offscreen platform's notes are not the program's).
std::vector<QString>* gLoggedProblems = nullptr;
QtMessageHandler gPreviousHandler = nullptr;

void RecordProblem(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const bool ours = context.category != nullptr && QByteArray(context.category).startsWith("orvel");
    if (gLoggedProblems && ours && type != QtDebugMsg && type != QtInfoMsg)
        gLoggedProblems->push_back(text);
    if (gPreviousHandler)
        gPreviousHandler(type, context, text);
}

// Every text a window shows in its own controls: titles, labels, buttons,
// menus, group titles and grid headers.
QStringList VisibleTexts(QWidget* window) {
    QStringList texts{window->windowTitle()};
    for (auto* label : window->findChildren<QLabel*>())
        texts << label->text();
    for (auto* button : window->findChildren<QAbstractButton*>())
        texts << button->text();
    for (auto* box : window->findChildren<QGroupBox*>())
        texts << box->title();
    for (auto* action : window->findChildren<QAction*>())
        texts << action->text() << action->toolTip();
    for (auto* view : window->findChildren<QAbstractItemView*>()) {
        if (!view->model())
            continue;
        for (int column = 0; column < view->model()->columnCount(); ++column)
            texts << view->model()->headerData(column, Qt::Horizontal).toString();
    }
    return texts;
}

class NewDataSetWindows : public test::StartupFixture {
protected:
    void SetUp() override {
        // The program's start installs Qt's Finnish texts (file and print dialogs).
        static const bool translated = InstallQtTranslations(*qApp);
        ASSERT_TRUE(translated);
        InitRegistersSubsystem();
        RegisterSettingsDialogs();
        InitPartiesSubsystem();
        InitProductsSubsystem();
        RegisterSalesOrderWindows();
        InitSalesStageWindows();
        InitReportsSubsystem();
        InitFinanceSubsystem();
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1280, 1000));
        ASSERT_TRUE(Start().StartupOk);
        window->show();
        QCoreApplication::processEvents();
        presenter.clear();
        gLoggedProblems = &logged;
        gPreviousHandler = qInstallMessageHandler(RecordProblem);
    }
    void TearDown() override {
        qInstallMessageHandler(gPreviousHandler);
        gLoggedProblems = nullptr;
        window.reset();
        SetMenuRegistrations({});
    }

    // The menu commands as the user finds them, in menu order.
    void Collect(const QList<QAction*>& actions, std::vector<QAction*>& commands) {
        for (QAction* action : actions) {
            if (action->menu()) {
                Collect(action->menu()->actions(), commands);
                continue;
            }
            if (action->isSeparator() || !action->isVisible() || !action->isEnabled() ||
                action->objectName().isEmpty() || kNotWindows.contains(action->objectName()))
                continue;
            commands.push_back(action);
        }
    }

    // Closes every modal window the command opens (a settings dialog, a file
    // or criteria dialog), noting its texts, until the command returns.
    void CloseModalsWhileRunning(bool& running, QStringList& seen) {
        QTimer::singleShot(10, [this, &running, &seen] {
            if (!running)
                return;
            if (QWidget* modal = QApplication::activeModalWidget()) {
                seen << VisibleTexts(modal);
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
            CloseModalsWhileRunning(running, seen);
        });
    }

    // The windows a command opened, shown and not modal, by name.
    std::map<QString, QWidget*> OpenedWindows(const QList<QWidget*>& before) {
        std::map<QString, QWidget*> opened;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (!before.contains(widget) && widget->isVisible() && !widget->isModal())
                opened[widget->objectName()] = widget;
        for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isWindow() && child->isVisible() && !child->isModal())
                opened[child->objectName()] = child;
        return opened;
    }

    // Dialogs that open at a fixed place beside the main window every time.
    const std::set<QString> kPlacedByTheirOwner = {QStringLiteral("TUIP3Hinnoit"), QStringLiteral("TUIP3Hintaset")};

    // Commands that end the session or open no window.
    const std::set<QString> kNotWindows = {QStringLiteral("MenuTLogin"), QStringLiteral("MenuTLopeta"),
                                           QStringLiteral("MenuTSulje"), QStringLiteral("MenuHOhje"),
                                           QStringLiteral("MenuHTietoja")};
    std::vector<QString> logged;
};

// A new user opens every window the menus offer before anything is entered:
// each opens on the empty data set (its tables created as needed) without a
// message, without a logged failure and without an English word in what it shows.
TEST_F(NewDataSetWindows, EveryMenuWindowOpensWithoutAnEngineErrorOrEnglishText) {
    std::vector<QAction*> commands;
    Collect(window->MainMenu->actions(), commands);
    ASSERT_GT(commands.size(), 40u);
    for (QAction* command : commands) {
        const QString name = command->objectName();
        SCOPED_TRACE(name.toStdString());
        // The sales documents need a bank account, which the user enters first.
        Settings().BankAccountNo2 = QStringLiteral("500001-20012345");
        Settings().BankBic2 = QStringLiteral("OKOYFIHH");
        Settings().BankIban2 = QStringLiteral("FI4950009420028730");
        presenter.clear();
        logged.clear();
        const QList<QWidget*> before = QApplication::topLevelWidgets();
        bool running = true;
        QStringList seen;
        CloseModalsWhileRunning(running, seen);
        command->trigger();
        QCoreApplication::processEvents();
        running = false;
        for (QWidget* opened : QApplication::topLevelWidgets())
            if (!before.contains(opened) && opened->isVisible())
                seen << VisibleTexts(opened);
        for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isWindow() && child->isVisible())
                seen << VisibleTexts(child);
        // Every window opens wholly on the screen, frame included; moved a
        // little and closed, it opens again there, as large as it was.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        std::map<QString, QRect> closedAt;
        for (const auto& [windowName, opened] : OpenedWindows(before)) {
            EXPECT_TRUE(screen.contains(opened->frameGeometry()))
                << name.toStdString() << " opens " << windowName.toStdString() << " at " << opened->frameGeometry().x()
                << "," << opened->frameGeometry().y() << " " << opened->frameGeometry().width() << "x"
                << opened->frameGeometry().height();
            opened->move(opened->pos() + QPoint(opened->pos().x() > 40 ? -31 : 31, opened->pos().y() > 40 ? -17 : 17));
            QCoreApplication::processEvents();
            closedAt[windowName] = QRect(opened->pos(), opened->size());
        }
        EXPECT_EQ(presenter.texts(), std::vector<QString>{}) << "shown by " << name.toStdString();
        EXPECT_EQ(logged, std::vector<QString>{}) << "logged by " << name.toStdString();
        for (const QString& text : seen) {
            const QString plain = QString(text).remove(QLatin1Char('&'));
            EXPECT_FALSE(kEnglishWords.match(plain).hasMatch()) << name.toStdString() << ": " << plain.toStdString();
        }
        window->CloseAllWindows();
        QCoreApplication::processEvents();
        if (closedAt.empty())
            continue;
        const QList<QWidget*> beforeAgain = QApplication::topLevelWidgets();
        running = true;
        CloseModalsWhileRunning(running, seen);
        command->trigger();
        QCoreApplication::processEvents();
        running = false;
        for (const auto& [windowName, opened] : OpenedWindows(beforeAgain)) {
            const auto closed = closedAt.find(windowName);
            if (closed == closedAt.end() || kPlacedByTheirOwner.contains(windowName))
                continue;
            EXPECT_EQ(QRect(opened->pos(), opened->size()), closed->second)
                << name.toStdString() << " opens " << windowName.toStdString() << " again elsewhere";
        }
        window->CloseAllWindows();
        QCoreApplication::processEvents();
    }
}

} // namespace
} // namespace orvel
