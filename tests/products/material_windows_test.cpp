/*
 * Drives the material register window and the pane of one product's materials through their edit
 * dialogs, then checks what reached the fixture's database, the grid and the exported workbook.
 * Rows are seeded through the business objects, so the windows start from stored data. OpenEditor
 * holds the test until its dialog closes, so the dialog steps are queued on a zero timer
 * beforehand and run inside that call. The checks that follow it see the finished result.
 */
#include "core/settings_values.h"
#include "data/products/materials.h"
#include "data/session.h"
#include "platform/sheet/sheet_reader.h"
#include "products/materials/material_register.h"
#include "products/materials/product_materials.h"
#include "products/products_subsystem.h"
#include "shell/lists/grid_print.h"
#include "shell/lists/picker_factory.h"
#include "shell/windows/window_messages.h"
#include "tests/support/key_input.h"
#include "tests/support/register_fixture.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace orvel {
namespace {

// Settings, the grid print factory, the material picker builder and the session outlive a single
// test. The constructor sets up what the windows need, and the destructor puts back or clears that
// shared state so the next test doesn't inherit it.
class MaterialWindows : public test::RegisterFixture {
protected:
    MaterialWindows() {
        InitProductsSubsystem();
        Settings().WorkDirectory = store.path() + QStringLiteral("/raportti");
        QDir().mkpath(Settings().WorkDirectory);
        // Installing hands back the factory that was in place; it is kept here for the destructor
        // to reinstall.
        previousFactory_ = InstallGridPrintFactory(MakeListPrintFactory());
    }
    ~MaterialWindows() override {
        InstallGridPrintFactory(std::move(previousFactory_));
        SetPickerBuilder(PickerKind::Material, {});
        ResetSettings();
        FreeSession();
    }

    // Returns the new row's RecordId, which a test needs to find the row again. The object belongs
    // to the business object's DAO, so the id is read before business goes out of scope. A failed
    // save is reported but doesn't stop the test.
    std::int32_t AddMaterial(const QString& code, const QString& name) {
        CBUS3Materiaali business(std::make_unique<TDV3Materiaali>(&database(), true));
        auto* material = static_cast<DO3Materiaali*>(business.GetDao()->GetDataObject());
        material->MATERIAALITUNNUS = code;
        material->MATERIAALITEXT = name;
        EXPECT_EQ(business.Save(1), 0);
        return material->RecordId;
    }

    // Imitates a user who enters a field, changes it and leaves. QLineEdit::setText clears the
    // modified flag, so it is set again before the focus goes out. sendEvent is synchronous:
    // whatever the field does on leaving has run by the time this returns.
    static void Leave(QLineEdit* field, const QString& text) {
        QEvent in(QEvent::FocusIn);
        QApplication::sendEvent(field, &in);
        field->setText(text);
        field->setModified(true);
        QEvent out(QEvent::FocusOut);
        QApplication::sendEvent(field, &out);
    }

    // Codes come in row order, so comparing the whole list checks count and order too.
    static QStringList Codes(const TUIL3Tuotemate& pane) {
        QStringList codes;
        for (int r = 0; r < pane.Grid->rowCount(); ++r)
            codes << pane.Grid->item(r, 0)->text();
        return codes;
    }

private:
    std::unique_ptr<GridPrintFactory> previousFactory_;
};

TEST_F(MaterialWindows, TheEditorStoresCodesInUpperCaseAndTheExportReadsBack) {
    AddMaterial("TERAS", "Teräs");
    QWidget owner;
    auto* list = static_cast<TUIL3Materiaali*>(CreateMaterialPicker(&owner, QString()));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Materiaalit"));
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<TUIE3Materiaali*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        // Typed key by key, unlike the setText below, so the field's own input handling makes
        // "ab12" into "AB12".
        test::TypeText(editor->EditTunnus, "ab12");
        EXPECT_EQ(editor->EditTunnus->text(), QStringLiteral("AB12"));
        editor->EditText->setText(QStringLiteral("Alumiini"));
        editor->EditText->setModified(true);
        editor->UpdateCaption();
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Materiaali : AB12 - Alumiini"));
        editor->BtnTalt->click();
        editor->close();
    });
    list->OpenEditor(1);
    const auto stored = FindMaterialByCode("ab12", 0, &database());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->MATERIAALITUNNUS, QStringLiteral("AB12"));

    list->MenuTSahkoinenClick();
    const Workbook book = ReadXlsx(TUIL3Materiaali::ExportFileName());
    // Must stop the test on a mismatch, since front() on an empty list is undefined.
    ASSERT_EQ(book.sheets.size(), 1u);
    const Sheet& sheet = book.sheets.front();
    QStringList read;
    // Joining the first two cells proves that code and name share a row: "AB12|Alumiini" can't
    // match if they sit in different rows.
    for (int r = 0; r < sheet.RowCount(); ++r)
        read << sheet.Cell(r, 0).DisplayText() + QLatin1Char('|') + sheet.Cell(r, 1).DisplayText();
    EXPECT_TRUE(read.contains(QStringLiteral("Tunnus|Materiaali"))) << read.join(", ").toStdString();
    EXPECT_TRUE(read.contains(QStringLiteral("AB12|Alumiini"))) << read.join(", ").toStdString();
    EXPECT_TRUE(read.contains(QStringLiteral("TERAS|Teräs"))) << read.join(", ").toStdString();
    delete list;
}

TEST_F(MaterialWindows, APaneAddsLinksByTypedCodeAndRefusesAnUnknownOne) {
    AddMaterial("AB12", "Alumiini");
    const std::int32_t steel = AddMaterial("TERAS", "Teräs");
    QWidget owner;
    TUIL3Tuotemate pane(&owner);
    pane.OpenTable();
    LinkedProduct product;
    product.TuoteID = 42;
    product.Tuotenumero = QStringLiteral("R-1");
    product.Tuotenimi = QStringLiteral("Ruuvi");
    pane.ShowProduct(&product);
    EXPECT_EQ(pane.EditTuote->text(), QStringLiteral("R-1 Ruuvi"));
    EXPECT_TRUE(pane.IsEmpty());

    // Lives outside the lambda so the messages can be checked after the editor has closed.
    QStringList shown;
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<TUIE3Tuotemate*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Materiaali tuotteelle : R-1 Ruuvi"));
        Leave(editor->EditMateriaalitunnus, QStringLiteral("ab12")); // another case finds it
        EXPECT_EQ(editor->ViewMateriaalitext->text(), QStringLiteral("Alumiini"));
        editor->BtnTalt->click();

        // An unknown code opens the register; closed without a pick, the
        // save is refused and nothing is stored.
        Leave(editor->EditMateriaalitunnus, QStringLiteral("EIOLE"));
        ASSERT_NE(editor->OpenPicker(), nullptr);
        editor->OpenPicker()->close();
        QApplication::processEvents();
        editor->BtnTalt->click();
        const std::vector<QString> texts = presenter.texts();
        shown = QStringList(texts.begin(), texts.end());
        editor->EditMateriaalitunnus->clear();
        editor->ClearModified();
        editor->close();
    });
    pane.OpenEditor(1);
    // Save was clicked twice, yet one row exists: "ab12" was linked under its stored code and
    // "EIOLE" added nothing.
    EXPECT_EQ(Codes(pane), QStringList{QStringLiteral("AB12")});
    EXPECT_TRUE(shown.contains(QStringLiteral("Materiaalia EIOLE ei löydy"))) << shown.join(", ").toStdString();

    // Removing a linked material drops it from the pane.
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<TUIE3Tuotemate*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        Leave(editor->EditMateriaalitunnus, QStringLiteral("TERAS"));
        editor->BtnTalt->click();
        editor->close();
    });
    pane.OpenEditor(1);
    EXPECT_EQ(Codes(pane), (QStringList{"AB12", "TERAS"}));
    {
        // The inner scope ends the business object and its table before the pane reads again.
        CBUS3Materiaali business(std::make_unique<TDV3Materiaali>(&database(), true));
        ASSERT_TRUE(business.GetDao()->GetTable()->LocateInt("MATERIAALIID", steel));
        ASSERT_EQ(business.Delete(), 0);
    }
    pane.RefreshList();
    EXPECT_EQ(Codes(pane), QStringList{QStringLiteral("AB12")});

    // The answer is queued first because the question comes up inside DeleteCurrent. AB12 is the
    // one row left, so deleting it empties the pane.
    presenter.Answer(kResultYes);
    pane.DeleteCurrent();
    EXPECT_TRUE(pane.IsEmpty());
}

} // namespace
} // namespace orvel
