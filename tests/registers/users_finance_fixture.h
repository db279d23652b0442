/*
 * Gives the register window tests their common ground: rows seeded through the real table modules,
 * a small staff picker, and a parent widget that records what a picker sends back. Creating the
 * fixture registers the windows and installs the staff picker's builder; destroying it clears the
 * builders, which are held outside the fixture. A pick is played by triggering the picker's accept
 * action and then delivering posted events, since the answer reaches the owner as a window
 * message.
 */
#pragma once

#include "data/registers/register_tables_finance.h"
#include "data/registers/register_tables_layout.h"
#include "data/registers/register_tables_staff.h"
#include "registers/code_register_list.h"
#include "registers/users_and_finance_windows.h"
#include "shell/lists/picker_factory.h"
#include "shell/windows/window_messages.h"
#include "tests/support/register_window_fixture.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <functional>
#include <memory>
#include <vector>

namespace orvel::test {

// Writes one row through its table module in a transaction of its own.
template <typename Table, typename Row> std::int32_t SeedRow(TVEK3Database& database, Row& row) {
    Table table;
    table.OpenTable();
    // Only a zero id is replaced. A user row arrives with its person's id, and a deleted account
    // with the id that its TILA repeats, and both must be kept.
    if (row.RecordId == 0)
        row.RecordId = database.NewRecordId();
    EXPECT_TRUE(database.BeginTransaction());
    // AppendObject answers 0 for success. ASSERT cannot be used in a function that returns a
    // value, so after a failed append the transaction is still ended and the id still returned.
    EXPECT_EQ(table.AppendObject(&row), 0);
    database.EndTransaction(0);
    return row.RecordId;
}

// A staff list for the staff picker (41), so the user editor can pick a person.
class StaffView : public TDB3Henkkunta {
public:
    using TDB3Henkkunta::TDB3Henkkunta;
    void OpenTable() override {
        TDB3Henkkunta::OpenTable();
        ApplyFilter(QStringLiteral("(TILA = 0)"));
    }
};
class StaffPickList : public CodeRegisterList {
public:
    StaffPickList(QWidget* owner, std::uint8_t pickerMode)
        : CodeRegisterList(owner, pickerMode, Declaration(), sortByText_) {}
    std::unique_ptr<TVEK4Editdb> CreateEditor(std::uint8_t) override { return nullptr; }
    static const CodeRegisterDeclaration& Declaration() {
        // Built on the first call and kept until the program ends, so the reference given to the
        // base class stays valid for any list.
        static const CodeRegisterDeclaration declaration = [] {
            CodeRegisterDeclaration s;
            s.windowId = 41;
            s.title = QStringLiteral("Henkilökunta");
            s.registerName = QStringLiteral("Henkilö");
            s.codeIndex = QStringLiteral("UNQ_HENKKUNTA");
            s.textIndex = QStringLiteral("IDX_HENKKUNTA_NIMI");
            s.codeField = QStringLiteral("TUNNUS");
            s.textField = QStringLiteral("SUKUNIMI");
            s.columns = {{QStringLiteral("TUNNUS"), QStringLiteral("Tunnus"), 12, Qt::AlignLeft, {}, {}, {}}};
            s.menuLevel = 2;
            s.makeView = [] { return std::make_unique<StaffView>(); };
            return s;
        }();
        return declaration;
    }

private:
    // Static, so it already exists when it is passed to the base constructor; an ordinary member
    // would not yet be initialised there.
    static inline bool sortByText_ = false;
};

// The owner of a picker: keeps what the picker answers.
class PickerOwner : public QWidget {
public:
    std::vector<int> accepted, closed;
    std::unique_ptr<DA3OrvelDbObj> picked;
    // Owned here. The test sets it after building the picker, and must null it if it deletes the
    // picker itself, or the destructor deletes it twice.
    QWidget* picker = nullptr;

    ~PickerOwner() override { delete picker; }

protected:
    bool event(QEvent* event) override {
        WindowMessageEvent* message = AsWindowMessage(event);
        if (message == nullptr)
            return QWidget::event(event);
        if (message->message() == UM_PICKACCEPTED) {
            accepted.push_back(message->wParam);
            // The object is made at once from the current row, while the picker still lives; a
            // close message deletes the picker.
            picked = static_cast<TVEK4Tableform*>(picker)->CreateCurrentObject();
        } else if (message->message() == UM_CHILDCLOSED) {
            closed.push_back(message->wParam);
            delete picker;
            picker = nullptr;
        }
        return true;
    }
};

// Register windows of users, VAT codes, accounts and layouts on a fresh
// database, with their pickers and a staff picker installed.
class UsersFinanceFixture : public RegisterWindowFixture {
protected:
    UsersFinanceFixture() {
        RegisterFinanceRegisterWindows();
        SetPickerBuilder(PickerKind::Staff, [](const PickerRequest& request) -> QWidget* {
            auto list = std::make_unique<StaffPickList>(request.owner, 1);
            list->OpenSorted();
            list->SetPickMode(list->WindowId);
            if (request.flag == 1)
                list->EnableEditing(false);
            if (!request.text.isEmpty())
                list->GotoCode(request.text);
            return list.release();
        });
    }
    ~UsersFinanceFixture() override {
        for (PickerKind kind : {PickerKind::Staff, PickerKind::VatCode, PickerKind::Account, PickerKind::PrintForm})
            SetPickerBuilder(kind, {});
    }

    std::int32_t SeedStaff(const char* code, const char* surname, const char* firstNames) {
        DO3Henkkunta person;
        person.TUNNUS = QString::fromUtf8(code);
        person.SUKUNIMI = QString::fromUtf8(surname);
        person.ETUNIMET = QString::fromUtf8(firstNames);
        return SeedRow<TDB3Henkkunta>(database(), person);
    }

    std::int32_t SeedAccount(int number, const char* name, std::int16_t role = 0, std::int32_t vatAccountId = 0,
                             bool deleted = false) {
        DO3Kptili account;
        account.TILINO = number;
        account.TILINIMI = QString::fromUtf8(name);
        account.TILIKOODI = role;
        DO3Kptili::SetRefId(account.ALVKPTILI, vatAccountId);
        account.RecordId = database().NewRecordId();
        // A deleted row holds its own id in TILA and a live one 0, which is why the id is drawn
        // before SeedRow.
        account.TILA = deleted ? account.RecordId : 0;
        return SeedRow<TDB3Kptili>(database(), account);
    }

    // A picked row: the picker's current row accepted as the user does.
    static void AcceptPick(QWidget* picker) {
        auto* list = static_cast<TVEK4Tableform*>(picker);
        list->MenuHyvaksy->trigger();
        // Without this the owner would not yet have seen the answer when the caller checks it.
        QCoreApplication::sendPostedEvents();
    }

    static void Type(QLineEdit* edit, const QString& text) {
        edit->setText(text);
        // Must follow setText, which clears the modified flag that real typing would set.
        edit->setModified(true);
    }
};

} // namespace orvel::test
