#include "core/settings_values.h"
#include "data/parties/party_business.h"
#include "data/parties/party_minor_business.h"
#include "data/parties/party_tables.h"
#include "data/products/materials.h"
#include "data/registers/register_objects.h"
#include "data/registers/register_tables_codes.h"
#include "data/registers/register_tables_finance.h"
#include "data/registers/register_tables_layout.h"
#include "data/registers/register_tables_staff.h"
#include "data/registers/standard_number_series.h"
#include "parties/parties_subsystem.h"
#include "parties/party_contacts.h"
#include "platform/ui/data_grid.h"
#include "products/products_subsystem.h"
#include "registers/registers_subsystem.h"
#include "registers/settings_dialogs_registry.h"
#include "registers/settings_form.h"
#include "shell/dialogs/edit_dialog.h"
#include "shell/lists/list_window_base.h"
#include "shell/lists/picker_factory.h"
#include "tests/products/product_finding_fixture.h"
#include "tests/support/key_input.h"
#include "tests/support/start_directory_guard.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace orvel {
namespace {

// Every picker that the subsystems register, run through the one protocol of
// the picker functions: on a data set with a few rows it is made unshown and
// positioned on a value typed in small letters, without an error shown and
// without a window left behind when it fails. A list that seeks the typed text
// on an index of another column (a name sought as a record id) fails here.
struct PickerCase {
    PickerKind kind;
    const char* name;
    // Whether the list changes its rows in an edit dialog.
    bool edits = true;
    // The grid of the list's own rows, where the window has several.
    const char* grid = nullptr;
    // A code or name typed in small letters, and the stored text of the row
    // the picker opens on; null for a picker that is given a number.
    const char* typed = nullptr;
    const char* found = nullptr;
};

void PrintTo(const PickerCase& c, std::ostream* out) {
    *out << c.name;
}

class PickerConformance : public test::ProductFindingTest, public ::testing::WithParamInterface<PickerCase> {
protected:
    void SetUp() override {
        // Making the session points the frames at its database: point them back.
        GetSession();
        SetDefaultDatabaseProvider([this] { return &store.database; });
        GetSession()->User->Level = 0;
        InitRegistersSubsystem();
        InitPartiesSubsystem();
        InitProductsSubsystem();
        AddStandardProducts();
        AddRegisterRows();
        AddPartyRows();
    }

    // Three customers and three suppliers, three groups of each kind, three
    // contacts of the first customer and of the first supplier, three mailing
    // lists and three materials.
    void AddPartyRows() {
        // The party objects reach the data set through the session: the same one.
        Settings().SalesDirectory = store.path();
        Settings().WorkDirectory = store.path() + QStringLiteral("/work");
        TVEK3Database* database = &store.database;
        ASSERT_EQ(PrepareNumberSeries(database), 0);
        for (const std::int16_t type : {PartyType::Customer, PartyType::Supplier}) {
            for (int n = 1; n <= 3; ++n) {
                CBUS3Sidoslaji groups(std::make_unique<TDB3Sidoslaji>(database, true));
                auto* group = static_cast<DO3Sidoslaji*>(groups.GetDao()->GetDataObject());
                group->SIDOSLAJITUNNUS = static_cast<std::int16_t>(n);
                group->SIDOSLAJINIMI = QStringLiteral("Ryhmä %1").arg(n);
                group->SIDOSTYYPPI = type;
                ASSERT_EQ(groups.Save(1), 0);

                const QString name = QStringLiteral("Yritys %1").arg(n);
                std::int32_t partyId = 0;
                if (type == PartyType::Customer) {
                    CBUS3Asiakas business;
                    DO3Asiakas* customer = business.Customer();
                    customer->AAKKOSID = name.toUpper();
                    customer->ASIAKASNO = 100 + n;
                    customer->SetNamesAndAddress(name, "", "", "Katu 1", "00100 HELSINKI", "", "");
                    ASSERT_EQ(business.Save(1), 0);
                    partyId = customer->RecordId;
                } else {
                    CBUS3Toimitta business;
                    DO3Toimitta* supplier = business.Supplier();
                    supplier->AAKKOSID = name.toUpper();
                    supplier->TOIMITTANO = 200 + n;
                    supplier->SetNamesAndAddress(name, "", "", "Tie 1", "00100 HELSINKI", "", "");
                    ASSERT_EQ(business.Save(1), 0);
                    partyId = supplier->RecordId;
                }
                if (n == 1)
                    (type == PartyType::Customer ? customerId : supplierId) = partyId;
                // Every contact is the first party's: its contact list shows them all.
                TDB3Sidoshenk contacts(database, true);
                DO3Sidoshenk contact;
                contact.RecordId = database->NewRecordId();
                contact.SIDOSTYYPPI = type;
                contact.SIDOSID = type == PartyType::Customer ? customerId : supplierId;
                contact.NIMI = QStringLiteral("Henkilö %1").arg(n);
                ASSERT_EQ(contacts.AppendObject(&contact), 0);
            }
        }
        for (int n = 1; n <= 3; ++n) {
            TDB3Postlista lists(database, true);
            DO3Postlista list;
            list.RecordId = database->NewRecordId();
            list.POSTLISTANIMI = QStringLiteral("LISTA%1").arg(n);
            ASSERT_EQ(lists.AppendObject(&list), 0);

            CBUS3Materiaali materials(std::make_unique<TDV3Materiaali>(database, true));
            auto* material = static_cast<DO3Materiaali*>(materials.GetDao()->GetDataObject());
            material->MATERIAALITUNNUS = QStringLiteral("M%1").arg(n);
            material->MATERIAALITEXT = QStringLiteral("Materiaali %1").arg(n);
            ASSERT_EQ(materials.Save(1), 0);
        }
    }

    // Three rows in each register a picker lists: a search for the second
    // that minds case lands past it, and a list has a row after its first to
    // stand on.
    void AddRegisterRows() {
        TVEK3Database* database = &store.database;
        const auto add = [](TVEK3Table&& table, const std::function<std::unique_ptr<DA3OrvelDbObj>(int)>& row) {
            table.OpenTable();
            for (int n = 1; n <= 3; ++n) {
                const std::unique_ptr<DA3OrvelDbObj> made = row(n);
                made->RecordId = 900 + n;
                ASSERT_EQ(table.AppendObject(made.get()), 0) << table.TableName.toStdString();
            }
        };
        const auto coded = [&add, database]<typename Table, typename Row>(QString Row::*code, QString Row::*name) {
            add(Table(database), [code, name](int n) {
                auto row = std::make_unique<Row>();
                row.get()->*code = QStringLiteral("K%1").arg(n);
                row.get()->*name = QStringLiteral("Nimi %1").arg(n);
                return row;
            });
        };
        coded.template operator()<TDB3Maksehto>(&DO3Maksehto::MAKSEHTOTUNNUS, &DO3Maksehto::MAKSEHTOTEXT);
        coded.template operator()<TDB3Valuutta>(&DO3Valuutta::VALUUTTATUNNUS, &DO3Valuutta::VALUUTTANIMI);
        coded.template operator()<TDB3Toimehto>(&DO3Toimehto::TOIMEHTOTUNNUS, &DO3Toimehto::TOIMEHTOTEXT);
        coded.template operator()<TDB3Toimtapa>(&DO3Toimtapa::TOIMTAPATUNNUS, &DO3Toimtapa::TOIMTAPATEXT);
        coded.template operator()<TDB3Myynpiiri>(&DO3Myynpiiri::MYYNPIIRITUNNUS, &DO3Myynpiiri::MYYNPIIRINIMI);
        coded.template operator()<TDB3Henkkunta>(&DO3Henkkunta::TUNNUS, &DO3Henkkunta::SUKUNIMI);
        coded.template operator()<TDB3Titteli>(&DO3Titteli::TITTELINIMI, &DO3Titteli::TITTELINIMI);
        add(TDB3Kiermaksu(database), [](int n) {
            auto row = std::make_unique<DO3Kiermaksu>();
            row->KIERMAKSUTUNNUS = static_cast<std::int16_t>(n);
            row->KIERMAKSUNIMI = QStringLiteral("Nimi %1").arg(n);
            return row;
        });
        add(TDB3Alvkoodi(database), [](int n) {
            auto row = std::make_unique<DO3Alvkoodi>();
            row->ALVTUNNUS = static_cast<std::int16_t>(n);
            row->ALVKUVAUS = QStringLiteral("Nimi %1").arg(n);
            return row;
        });
        add(TDB3Kptili(database), [](int n) {
            auto row = std::make_unique<DO3Kptili>();
            row->TILINO = 3000 + n;
            row->TILINIMI = QStringLiteral("Nimi %1").arg(n);
            return row;
        });
        add(TDB3Lomake(database), [](int n) {
            auto row = std::make_unique<DO3Lomake>(std::int16_t{1});
            row->LOMAKENO = static_cast<std::int16_t>(n);
            row->LOMAKENIMI = QStringLiteral("Nimi %1").arg(n);
            return row;
        });
    }

public:
    // The case's list opened for editing. A contact list follows the party of
    // its owner: here the first customer or supplier, with all three name lines.
    std::unique_ptr<QWidget> OpenEditingList() {
        std::unique_ptr<QWidget> window(CreatePicker(GetParam().kind, PickerRequest{nullptr, {}, 0, 1, 0}));
        if (auto* contacts = qobject_cast<PartyContactList*>(window.get())) {
            ownerParty.RecordId = GetParam().kind == PickerKind::CustomerContact ? customerId : supplierId;
            ownerParty.NIMI = QStringLiteral(" Yritys 1 ");
            ownerParty.NIMI2 = QStringLiteral("Osasto");
            ownerParty.NIMI3 = QStringLiteral("Toimipiste");
            contacts->SetParty(&ownerParty);
        }
        return window;
    }

    // The first customer and supplier, whose contacts the contact lists show.
    std::int32_t customerId = 0;
    std::int32_t supplierId = 0;
    // The party a contact list opened by OpenEditingList follows.
    DO3Sidosdet ownerParty;

private:
    test::StartDirectoryGuard startDirectory_{store.path()};
};

// The settings dialogs on the same data set.
class PickerConformanceRadio : public test::ProductFindingTest {
protected:
    void SetUp() override {
        GetSession();
        SetDefaultDatabaseProvider([this] { return &store.database; });
        GetSession()->User->Level = 0;
    }

private:
    test::StartDirectoryGuard startDirectory_{store.path()};
};

TEST_P(PickerConformance, OpensPositionedOnTextTypedInSmallLetters) {
    for (const char* typed : {"", "ab", "kuusio"}) {
        PickerRequest request;
        request.text = QString::fromLatin1(typed);
        const std::unique_ptr<QWidget> picker(CreatePicker(GetParam().kind, request));
        ASSERT_NE(picker, nullptr) << "typed \"" << typed << "\"";
        EXPECT_FALSE(picker->isVisible()) << "the asking window shows it";
        EXPECT_FALSE(picker->objectName().isEmpty()) << "tests and the window state find it by name";
        EXPECT_EQ(presenter.count(), 0) << "typed \"" << typed
                                        << "\": " << (presenter.count() > 0 ? presenter.last().text.toStdString() : "");
    }
}

// What a double-click or Enter in a list opened: nothing, an edit dialog in
// its mode, or another modal window.
struct Opened {
    bool any = false;
    int mode = -1;
    bool storedRow = false;
    std::string other;
};

// Runs action and answers the modal window it opens, if any, by closing it;
// an edit dialog is first given to inspect. The answer looks again until the
// window is up: a dialog is modal only once its exec has shown it.
Opened OpenedBy(const std::function<void()>& action, const std::function<void(TVEK3Editdb&)>& inspect = {}) {
    Opened opened;
    bool running = true;
    QTimer answer;
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, [&opened, &running, &answer, &inspect] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            if (running)
                answer.start(1);
            return;
        }
        opened.any = true;
        if (auto* editor = qobject_cast<TVEK3Editdb*>(modal)) {
            opened.mode = editor->GetNewMode();
            const auto* row = dynamic_cast<const DA3OrvelDbObj*>(editor->GetRecordObject());
            opened.storedRow = row == nullptr || row->RecordId != 0;
            if (inspect)
                inspect(*editor);
            editor->BtnPer->click();
        } else {
            opened.other = modal->metaObject()->className();
            modal->close();
        }
        // A dialog that its cancel leaves open (a new row it wants saved) is
        // ended, so a fault fails the test instead of hanging it.
        if (auto* dialog = qobject_cast<QDialog*>(modal); dialog != nullptr && dialog->isVisible())
            dialog->done(QDialog::Rejected);
    });
    answer.start(0);
    action();
    // Grids post their double-click to the window.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    running = false;
    answer.stop();
    return opened;
}

// The grid of the list's own rows: the one the case names, or the first that
// shows more than one row.
DataGrid* RowGrid(QWidget* list, const char* name) {
    if (name != nullptr)
        return list->findChild<DataGrid*>(QString::fromLatin1(name));
    for (DataGrid* grid : list->findChildren<DataGrid*>())
        if (grid->model() != nullptr && grid->model()->rowCount() > 1)
            return grid;
    return nullptr;
}

// A picker opens on the row whose stored capitals match the text typed in
// small letters, whatever column its window searches. A list that minds case
// stays on its first row and fails here.
class PickerSearch : public PickerConformance {};

TEST_P(PickerSearch, TypedTextFindsItsRowWhateverTheCase) {
    PickerRequest request;
    request.text = QString::fromUtf8(GetParam().typed);
    const std::unique_ptr<QWidget> picker(CreatePicker(GetParam().kind, request));
    ASSERT_NE(picker, nullptr);
    DataGrid* grid = RowGrid(picker.get(), GetParam().grid);
    ASSERT_NE(grid, nullptr) << "no grid with two rows";
    const int row = grid->currentIndex().row();
    ASSERT_GE(row, 0) << "the grid shows the current row";
    QStringList shown;
    for (int column = 0; column < grid->model()->columnCount(); ++column)
        shown << grid->model()->index(row, column).data().toString().trimmed();
    EXPECT_TRUE(shown.contains(QString::fromUtf8(GetParam().found)))
        << "typed \"" << GetParam().typed << "\", the row shows: " << shown.join(QStringLiteral(" | ")).toStdString();
}

// In a list opened for editing, a double-click on a row and Enter both change
// that row: the edit dialog opens on the stored row, never as a new one. A
// list without an editor opens nothing. A list whose grid opened the new-row
// editor on a double-click fails here.
TEST_P(PickerConformance, DoubleClickAndEnterEditTheCurrentRow) {
    const std::unique_ptr<QWidget> picker = OpenEditingList();
    ASSERT_NE(picker, nullptr);
    auto* list = qobject_cast<ListWindowBase*>(picker.get());
    ASSERT_NE(list, nullptr) << picker->metaObject()->className();
    // A contact list names its owner in its header by the name and department
    // lines, never the branch line.
    if (auto* contacts = qobject_cast<PartyContactList*>(list)) {
        EXPECT_EQ(contacts->ViewNimi->text(), QStringLiteral("Yritys 1 Osasto"));
    }
    DataGrid* own = RowGrid(list, GetParam().grid);
    ASSERT_NE(own, nullptr) << "no grid with two rows";
    // The list's own rows first, then every other grid that shows rows (the
    // groups of a split list): each edits its current row.
    std::vector<DataGrid*> grids{own};
    for (DataGrid* other : list->findChildren<DataGrid*>())
        if (other != own && other->model() != nullptr && other->model()->rowCount() > 1)
            grids.push_back(other);
    list->PickId = 0;
    for (DataGrid* grid : grids) {
        const std::string name = grid->objectName().toStdString();
        const int last = grid->model()->rowCount() - 1;
        ASSERT_GT(last, 0) << name;
        const auto standOnLast = [&] { grid->setCurrentIndex(grid->model()->index(last, 0)); };

        standOnLast();
        const Opened byClick = OpenedBy([&] {
            grid->setFocus();
            emit grid->rowDoubleClicked(last);
        });
        standOnLast();
        const Opened byEnter = OpenedBy([&] {
            grid->setFocus();
            test::PressKey(grid, Qt::Key_Return);
        });
        for (const auto& [way, opened] : {std::pair{"a double-click", byClick}, std::pair{"Enter", byEnter}}) {
            EXPECT_EQ(opened.other, "") << way << " in " << name << " opened a window that is not an edit dialog";
            if (!GetParam().edits) {
                EXPECT_FALSE(opened.any) << way << " in " << name << " of a list without an editor";
                continue;
            }
            EXPECT_TRUE(opened.any) << way << " in " << name << " opens the current row";
            EXPECT_EQ(opened.mode, 0) << way << " in " << name << " changes the current row, it adds none";
            EXPECT_TRUE(opened.storedRow) << way << " in " << name;
        }
    }
}

// The windows shown on the screen now.
QSet<QWidget*> ShownWindows() {
    QSet<QWidget*> shown;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            shown.insert(window);
    return shown;
}

// A code field is resolved when the user leaves it changed. Focus that goes to
// a popup menu or to another window (a picker, a message) keeps the user in
// the field: in the edit dialog of every list, a field changed to a code that
// no register holds opens nothing and says nothing when the focus goes there.
// A dialog that counts it as leaving opens the field's picker or its
// not-found message here.
TEST_P(PickerConformance, PopupFocusStaysInTheField) {
    if (!GetParam().edits)
        GTEST_SKIP() << "a list without an editor";
    const std::unique_ptr<QWidget> picker = OpenEditingList();
    ASSERT_NE(picker, nullptr);
    auto* list = qobject_cast<ListWindowBase*>(picker.get());
    ASSERT_NE(list, nullptr) << picker->metaObject()->className();
    DataGrid* grid = RowGrid(list, GetParam().grid);
    ASSERT_NE(grid, nullptr) << "no grid with two rows";
    list->PickId = 0;
    grid->setCurrentIndex(grid->model()->index(0, 0));
    int fields = 0;
    const Opened opened = OpenedBy(
        [&] {
            grid->setFocus();
            test::PressKey(grid, Qt::Key_Return);
        },
        [&](TVEK3Editdb& editor) {
            for (QLineEdit* field : editor.findChildren<QLineEdit*>()) {
                if (field->isReadOnly() || !field->isEnabled())
                    continue;
                ++fields;
                const QString entered = field->text();
                QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
                QApplication::sendEvent(field, &in);
                field->setText(QStringLiteral("XQ9"));
                for (const auto& [to, reason] : {std::pair{"a popup", Qt::PopupFocusReason},
                                                 std::pair{"another window", Qt::ActiveWindowFocusReason}}) {
                    const QSet<QWidget*> before = ShownWindows();
                    const int said = presenter.count();
                    QFocusEvent out(QEvent::FocusOut, reason);
                    QApplication::sendEvent(field, &out);
                    QCoreApplication::processEvents();
                    const std::string where = field->objectName().toStdString() + ", focus to " + to;
                    EXPECT_EQ(ShownWindows(), before) << where << " opened a window";
                    EXPECT_EQ(presenter.count(), said)
                        << where << " said " << (presenter.count() > said ? presenter.last().text.toStdString() : "");
                }
                field->setText(entered);
            }
        });
    ASSERT_TRUE(opened.any) << "Enter opens the edit dialog";
    EXPECT_GT(fields, 0) << "the edit dialog has fields to type in";
}

// Every radio group of the settings dialogs can be taken back to no choice,
// as a stored value outside its choices shows, and chosen again; its choices
// still exclude each other afterwards.
TEST_F(PickerConformanceRadio, EveryRadioGroupCanBeClearedAndChosenAgain) {
    int groups = 0;
    for (const auto& make : {CreateTUIA4Hakemisto, CreateTUIA4Yritys, CreateTUIA4Tekstit, CreateTUIA4Toiminehto,
                             CreateTUIA4Vakiot, CreateTUIA4Tositesar, CreateTUIA4Pakkentat, CreateTUIA4Tulostus}) {
        const std::unique_ptr<QDialog> dialog = make(nullptr);
        ASSERT_NE(dialog, nullptr);
        for (TRadioGroup* group : dialog->findChildren<TRadioGroup*>()) {
            ++groups;
            const std::string name = dialog->objectName().toStdString() + "." + group->objectName().toStdString();
            ASSERT_GE(group->Count(), 2) << name;
            group->SetItemIndex(1);
            group->SetItemIndex(-1);
            EXPECT_EQ(group->ItemIndex(), -1) << name;
            for (int i = 0; i < group->Count(); ++i)
                EXPECT_FALSE(group->Button(i)->isChecked()) << name << " choice " << i;
            group->SetItemIndex(0);
            EXPECT_EQ(group->ItemIndex(), 0) << name;
            group->Button(1)->click();
            EXPECT_EQ(group->ItemIndex(), 1) << name;
            EXPECT_FALSE(group->Button(0)->isChecked()) << name << ": the choices exclude each other";
        }
    }
    EXPECT_GT(groups, 0);
}

#define PICKER(kind, ...)                                                                                              \
    PickerCase {                                                                                                       \
        PickerKind::kind, #kind, __VA_ARGS__                                                                           \
    }

std::vector<PickerCase> EveryPicker() {
    return {PICKER(Staff, true, nullptr, "k2", "K2"),
            PICKER(SupplierGroup),
            PICKER(CustomerGroup),
            PICKER(Title, true, nullptr, "nimi 2", "Nimi 2"),
            PICKER(MailingList, true, nullptr, "lista2", "LISTA2"),
            PICKER(CustomerContact),
            PICKER(Customer, true, nullptr, "yritys 2", "Yritys 2"),
            PICKER(Product, true, "ProductGrid"),
            PICKER(Currency, true, nullptr, "k2", "K2"),
            PICKER(ProductGroup, false),
            PICKER(VatCode),
            PICKER(PaymentTerms, true, nullptr, "k2", "K2"),
            PICKER(Account),
            PICKER(DeliveryTerms, true, nullptr, "k2", "K2"),
            PICKER(DeliveryMethod, true, nullptr, "k2", "K2"),
            PICKER(RecyclingFee),
            PICKER(PrintForm),
            PICKER(SalesDistrict, true, nullptr, "k2", "K2"),
            PICKER(Supplier, true, nullptr, "yritys 2", "Yritys 2"),
            PICKER(SupplierContact),
            PICKER(Material, true, nullptr, "m2", "M2")};
}

// The pickers opened on typed text; the others are given a number.
std::vector<PickerCase> PickersOnText() {
    std::vector<PickerCase> typed;
    for (const PickerCase& c : EveryPicker())
        if (c.typed != nullptr)
            typed.push_back(c);
    return typed;
}

std::string CaseName(const ::testing::TestParamInfo<PickerCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(EveryRegisteredPicker, PickerConformance, ::testing::ValuesIn(EveryPicker()), CaseName);
INSTANTIATE_TEST_SUITE_P(EveryPickerOnText, PickerSearch, ::testing::ValuesIn(PickersOnText()), CaseName);

#undef PICKER

} // namespace
} // namespace orvel
