#include "registers/directories_dialog.h"
#include "registers/settings_dialogs_registry.h"
#include "shell/menus/menu_window_registry.h"
#include "tests/shell/startup/startup_fixture.h"

#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

namespace orvel {
namespace {

class StartupDirectoriesTest : public test::StartupFixture {
protected:
    // The directories dialog as the start-up shows it, driven from inside its
    // modal loop: `drive` changes it and presses a button.
    void AnswerDirectoriesDialogWith(std::function<void(TUIA4Hakemisto&)> drive) {
        SetDirectoriesDialogFactory([this, drive](QWidget* owner, int flag) {
            directoriesDialogs.push_back(flag);
            auto dialog = std::make_unique<TUIA4Hakemisto>(owner);
            TUIA4Hakemisto* shown = dialog.get();
            QTimer::singleShot(0, shown, [shown, drive] { drive(*shown); });
            return std::unique_ptr<QDialog>(std::move(dialog));
        });
    }
};

// Settings that name an unreachable data directory: the user names another,
// agrees to a new data set there, and the start goes on instead of ending.
TEST_F(StartupDirectoriesTest, UnreachableDataDirectoryCanBeReplaced) {
    WriteSettingsFile(workPath() + QStringLiteral("/ei/ole"));
    const QString chosen = workPath() + QStringLiteral("/uusi");
    AnswerDirectoriesDialogWith([chosen](TUIA4Hakemisto& dialog) {
        for (QLineEdit* edit : {dialog.EditMyyntihak, dialog.EditVarastohak, dialog.EditAsiakashak})
            edit->setText(chosen);
        dialog.BtnOK->click();
    });
    presenter.Answer({kResultOk, kResultYes}); // "not reachable", then "make a new data set?"

    TVEK3ProfApp& window = Start();
    EXPECT_EQ(directoriesDialogs, std::vector<int>{1});
    EXPECT_TRUE(window.StartupOk);
    EXPECT_EQ(Settings().SalesDirectory, chosen);
    EXPECT_TRUE(DirectoryHoldsDataSet(chosen));
    EXPECT_FALSE(QFileInfo::exists(workPath() + QStringLiteral("/ei/ole")));
}

// Closing the dialog without saving still ends the start.
TEST_F(StartupDirectoriesTest, ClosedDialogEndsTheStart) {
    WriteSettingsFile(workPath() + QStringLiteral("/ei/ole"));
    AnswerDirectoriesDialogWith([](TUIA4Hakemisto& dialog) { dialog.BtnSulje->click(); });
    TVEK3ProfApp& window = Start();
    EXPECT_EQ(directoriesDialogs, std::vector<int>{1});
    EXPECT_FALSE(window.StartupOk);
}

// The settings dialogs are known to the menu by the class names its rows name.
TEST(SettingsDialogRegistry, EveryMenuDialogRegistered) {
    RegisterSettingsDialogs();
    for (const char* name : {"TUIA4Hakemisto", "TUIA4Yritys", "TUIA4Tekstit", "TUIA4Toiminehto", "TUIA4Vakiot",
                             "TUIA4Tositesar", "TUIA4Pakkentat", "TUIA4Tulostus"}) {
        EXPECT_NE(FindMenuDialogClass(QString::fromLatin1(name)), nullptr) << name;
        UnregisterMenuDialog(QString::fromLatin1(name));
    }
    SetDirectoriesDialogFactory({});
}

} // namespace
} // namespace orvel
