/*
 * Checks the smaller windows: the date prompts, the progress window, the search prompt and the
 * memo window. Each test builds its own window without a shared fixture and works through its
 * public controls. Dates are compared as the store's day numbers, with 0 for no date. The search
 * prompt blocks its caller, so its test drives it from a timer that fires inside the modal loop.
 */
#include "core/message_presenter.h"
#include "platform/store/value.h"
#include "platform/ui/calendar_date_edit.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/dialogs/progress_dialog.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/windows/memo_window.h"
#include "shell/windows/window_messages.h"
#include "tests/support/key_input.h"
#include "tests/support/scripted_presenter.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace orvel {
namespace {

// Uses the store's own conversion, so the expected values follow its numbering instead of
// repeating it here.
int Day(int year, int month, int day) {
    return store::DayNumber(QDate(year, month, day));
}

TEST(DatePrompts, ReadTwoDigitYearsFrom1950TodayAndDigitsOnly) {
    TUIP3Aikapaiva prompt(nullptr);
    EXPECT_EQ(prompt.windowTitle(), "Anna päivä");
    prompt.SetDate(0);
    EXPECT_TRUE(prompt.EditPaiva->Edit()->text().isEmpty());
    EXPECT_EQ(prompt.GetDate(), 0);

    struct Case {
        const char* typed;
        int day;
    };
    // Year 49 gives 2049 and 50 gives 1950, the two sides of the century limit. "010524" is read
    // as day, month, year without dots, and a lone dot means today. 31.2.24 is no real date and
    // gives 0, the same as an empty field.
    const Case cases[] = {
        {"1.1.49", Day(2049, 1, 1)},
        {"1.1.50", Day(1950, 1, 1)},
        {"31.12.2024", Day(2024, 12, 31)},
        {"010524", Day(2024, 5, 1)},
        {".", store::DayNumber(QDate::currentDate())},
        {"31.2.24", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        prompt.EditPaiva->Edit()->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(prompt.GetDate(), c.day) << c.typed;
    }
    prompt.SetDate(Day(2024, 3, 5));
    EXPECT_EQ(prompt.EditPaiva->Edit()->text(), "5.3.2024");
    prompt.show();
    test::PressKey(prompt.EditPaiva->Edit(), Qt::Key_Up);
    EXPECT_EQ(prompt.GetDate(), Day(2024, 3, 6)) << "Up is the next day";
}

TEST(DatePrompts, F5OpensTheCalendarOfTheFocusedField) {
    TUIP3Aikavali prompt(nullptr);
    EXPECT_EQ(prompt.windowTitle(), "Anna aikaväli");
    prompt.SetStartDate(Day(2024, 1, 1));
    prompt.SetEndDate(Day(2024, 1, 31));
    prompt.show();
    // The calendar is chosen by keyboard focus, and Qt gives a field focus only in the active
    // window, so the prompt is made active before setFocus().
    QApplication::setActiveWindow(&prompt);
    prompt.EditLoppu->Edit()->setFocus();
    prompt.MenuF5->trigger();
    EXPECT_TRUE(prompt.EditLoppu->calendarPopup()->isVisible());
    EXPECT_FALSE(prompt.EditAlku->calendarPopup()->isVisible());
    EXPECT_EQ(prompt.EditLoppu->calendar()->selectedDate(), QDate(2024, 1, 31));
    prompt.EditLoppu->calendarPopup()->hide();
    EXPECT_EQ(prompt.GetStartDate(), Day(2024, 1, 1));
    EXPECT_EQ(prompt.GetEndDate(), Day(2024, 1, 31));
}

TEST(ProgressWindow, PeruutaOnlyRaisesTheFlagTheLoopPolls) {
    TVEK3Slider slider(nullptr);
    slider.show();
    EXPECT_EQ(slider.Cancelled, 0);
    EXPECT_FALSE(slider.ButtonOk->isVisible());
    int processed = 0;
    for (int record = 1; record <= 10; ++record) {
        // The progress is shown first and the flag is polled last. At record 4 the meter reaches 4
        // of 10, or 40, then the click sets Cancelled and the loop breaks before counting that
        // record, so 3 are processed.
        slider.SetProgress(record, 10);
        if (record == 4)
            slider.ButtonPer->click();
        TVEK3Slider::ProcessEvents();
        if (slider.Cancelled == 1)
            break;
        ++processed;
    }
    EXPECT_EQ(processed, 3);
    EXPECT_EQ(slider.OvcMeter1->value(), 40);
    EXPECT_TRUE(slider.isVisible()) << "the window does not close itself";
    // Escape must not close the window either; ending it is left to the code that runs the loop.
    test::PressKey(&slider, Qt::Key_Escape);
    EXPECT_TRUE(slider.isVisible());
}

TEST(SearchPrompt, DigitsOnlyAndCancelKeepsTheCallersText) {
    QString text = "12";
    // Starts as true so that a refusal by the prompt shows as a change to false.
    bool accepted = true;
    // RunSearchPrompt does not return until the prompt is closed, so this is queued first and
    // finds the prompt as the active modal widget.
    QTimer::singleShot(0, [] {
        auto* search = qobject_cast<TVEK4Search*>(QApplication::activeModalWidget());
        ASSERT_NE(search, nullptr);
        QCoreApplication::sendPostedEvents(search);
        EXPECT_EQ(search->EditHaku->text(), "12");
        EXPECT_FALSE(search->EditHaku->hasSelectedText());
        // Nothing is selected, so the typing continues after "12". The letter a is refused, 3456
        // fills the six places, and 7 no longer fits.
        test::TypeText(search->EditHaku, "3a4567");
        EXPECT_EQ(search->EditHaku->text(), "123456") << "letters refused, at most six";
        search->CancelBtn->click();
    });
    accepted = RunSearchPrompt(nullptr, "Haetaan", "Anna numero", 6, text, 0);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(text, "12");

    QTimer::singleShot(0, [] {
        auto* search = static_cast<TVEK4Search*>(QApplication::activeModalWidget());
        search->EditHaku->setText("Åbo");
        search->OKBtn->click();
    });
    // The last argument is 1 here and letters are accepted, while with 0 above they were refused.
    EXPECT_TRUE(RunSearchPrompt(nullptr, "Haetaan", "Anna nimi", 10, text, 1));
    EXPECT_EQ(text, "Åbo");
}

// SaveText counts its calls and returns the chosen result, where a non-zero value means that the
// save failed. The window id is set before InitWindow runs.
class TestMemo : public TVEK3Memo {
public:
    explicit TestMemo(QWidget* owner) : TVEK3Memo(owner) {
        WindowId = 205;
        InitWindow();
    }
    int SaveText() override {
        ++saves;
        return saveResult;
    }
    int saves = 0;
    int saveResult = 0;
};

TEST(MemoWindow, ClosingWithUnsavedTextAsks) {
    test::ScriptedPresenter presenter;
    TestMemo memo(nullptr);
    memo.show();
    memo.EditMemo->insertPlainText("Muistio");
    presenter.Answer(kResultCancel);
    memo.MenuTSulje->trigger();
    EXPECT_TRUE(memo.isVisible());
    EXPECT_EQ(presenter.last().text, "Muutokset taltioimatta, taltioidaanko ?");

    // Yes tries to save once, but the failure must keep the window and its text. The count of 1
    // also shows that the earlier Cancel saved nothing.
    memo.saveResult = 1;
    presenter.Answer(kResultYes);
    memo.BtnSulje->trigger();
    EXPECT_TRUE(memo.isVisible()) << "a failed save keeps it open";
    EXPECT_EQ(memo.saves, 1);

    // No closes without another save, even though the last one failed, so the count stays at 1.
    presenter.Answer(kResultNo);
    memo.MenuTSulje->trigger();
    EXPECT_FALSE(memo.isVisible());
    EXPECT_EQ(memo.saves, 1);
}

} // namespace
} // namespace orvel
