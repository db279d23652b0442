#pragma once

// Windows of the older list generations on the small table TESTI (Id, Nimi,
// Summa, Kpl, Pvm) of a fresh older store: the window-state store in the
// test's directory, message boxes recorded, list prints recorded.

#include "platform/ui/grid_columns.h"
#include "shell/lists/grid_print.h"
#include "shell/windows/window_messages.h"
#include "tests/data/frames/older_test_table.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/start_directory_guard.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace orvel::test {

// A grid column of a field, with its caption and width in characters.
inline GridColumn Column(const QString& field, const QString& caption, int width) {
    GridColumn column;
    column.field = field;
    column.caption = caption;
    column.width = width;
    return column;
}

// The owner of a list: what the list posted to it.
class RecordingOwner : public QWidget {
public:
    std::vector<std::pair<int, int>> messages;

protected:
    bool event(QEvent* event) override {
        if (WindowMessageEvent* m = AsWindowMessage(event)) {
            messages.emplace_back(m->message(), m->wParam);
            return true;
        }
        return QWidget::event(event);
    }
};

class RecordingListPrinter : public GridPrintFactory {
public:
    void PrintGridList(const GridPrintRequest& request) override {
        modes.push_back(request.mode);
        titles.push_back(request.title);
    }
    void ExportGridListToXls(const GridPrintRequest&, const QString&) override {}
    std::vector<GridPrintMode> modes;
    std::vector<QString> titles;
};

class OlderWindowTest : public ::testing::Test {
protected:
    OlderWindowTest() : startDirectory_(older.path()) {
        auto factory = std::make_unique<RecordingListPrinter>();
        printer = factory.get();
        previousFactory_ = InstallGridPrintFactory(std::move(factory));
    }
    ~OlderWindowTest() override { InstallGridPrintFactory(std::move(previousFactory_)); }

    // Runs script on the next modal window once it is shown; the script must
    // close it. A dialog left open fails the test and is ended, so a broken
    // save never hangs the run.
    static void OnNextModal(std::function<void(QWidget*)> script) {
        QTimer::singleShot(0, [script = std::move(script)] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr) << "no modal window is open";
            const QPointer<QDialog> dialog(qobject_cast<QDialog*>(modal));
            script(modal);
            if (dialog && dialog->isVisible()) {
                ADD_FAILURE() << "the dialog was left open";
                dialog->done(QDialog::Rejected);
            }
        });
    }

    // TESTI as stored: the names in the order of their ids.
    std::vector<QString> StoredNames() {
        TDB1ATesti table(older.db(), true);
        std::vector<QString> names;
        for (table.VEKTable->First(); !table.VEKTable->Eof(); table.VEKTable->Next())
            names.push_back(table.GetTextField("Nimi"));
        return names;
    }

    OlderStore older;
    ScriptedPresenter presenter;
    RecordingListPrinter* printer = nullptr;

private:
    StartDirectoryGuard startDirectory_;
    std::unique_ptr<GridPrintFactory> previousFactory_;
};

} // namespace orvel::test
