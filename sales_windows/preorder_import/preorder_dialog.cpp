/*
 * Asks for a spreadsheet file and turns its pre-order sheet into rows of the order behind target_.
 * The sheet is loaded whole before the product table is opened and the import begins, so a
 * cancelled or unreadable file adds nothing to the order. One progress window serves both stages,
 * and the import reports back through callbacks that show their messages at once.
 */
#include "sales_windows/preorder_import/preorder_dialog.h"

#include "core/message_catalogue.h"
#include "data/log_caught.h"
#include "data/products/product_tables.h"
#include "data/session.h"
#include "list_print/excel_frame.h"
#include "platform/sheet/sheet.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/ui/form_building.h"
#include "platform/ui/import_file_row.h"
#include "sales/preorder_import/preorder_import.h"
#include "sales/sales_logging.h"
#include "shell/dialogs/progress_dialog.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace orvel {

// The target is kept as a reference, so it has to outlive the dialog. A null database is allowed
// and is resolved only when the file is read.
TUIP3ImportMyyntuote::TUIP3ImportMyyntuote(QWidget* owner, PreorderRowTarget& target, TVEK1Database* database)
    : TVEK3OK(owner), target_(target), database_(database) {
    setObjectName(QStringLiteral("TUIP3ImportMyyntuote"));
    setWindowTitle(QStringLiteral("Myyntituotteiden luku"));
    const ImportFileRow file =
        AddImportFileRow(PanelForm, PanelLayout(), QStringLiteral("Luettava Excel tiedosto"), 300);
    ImportFile = file.field;
    BtnImportFile = file.button;
    connect(BtnImportFile, &QToolButton::clicked, this, [this] {
        const QString file =
            QFileDialog::getOpenFileName(this, QStringLiteral("Luettava Excel tiedosto"), ImportFile->text(),
                                         QStringLiteral("Excel hinnasto (*.xls *.xlsx *.csv)"));
        if (!file.isEmpty())
            ImportFile->setText(file);
    });
    // Drops every connection the button already has, so that only the handler below runs. That
    // handler closes the dialog with the OK result even when the file name was empty or the
    // reading stopped.
    disconnect(ButtonOk, nullptr, nullptr, nullptr);
    connect(ButtonOk, &QPushButton::clicked, this, [this] {
        ButtonOkClick();
        done(kModalResultOk);
    });
    ImportFile->setFocus();
}

void TUIP3ImportMyyntuote::ButtonOkClick() {
    const QString file = ImportFile->text().trimmed();
    if (file.isEmpty())
        return;
    TVEK3Slider slider(this);
    slider.setWindowTitle(QStringLiteral("Luetaan myyntituotteet"));
    slider.SetProgress(0, 1);
    slider.show();
    TVEK3Slider::ProcessEvents();
    TVEK3ExcelFrame sheet;
    try {
        sheet.LoadSheet(file, kPreorderSheetName, [&slider](std::int64_t done, std::int64_t total) {
            // Progress is scaled to thousandths in 64 bits before the cast: 50 of 200 gives 250,
            // and an unknown total of 0 gives 0. Events are processed before Cancelled is read, so
            // that a click on cancel is seen in the same step.
            slider.SetProgress(total > 0 ? static_cast<int>(done * 1000 / total) : 0, 1000);
            TVEK3Slider::ProcessEvents();
            return slider.Cancelled != 1;
        });
    } catch (const SheetCancelled&) {
        // The user's own cancel ends quietly, while an unreadable sheet is logged and shown.
        return;
    } catch (const SheetError& error) {
        LogCaught(lcSales, "reading a pre-order sheet", file);
        ShowErrorMessage(kTextOnly, error.text());
        return;
    }
    TDB1ATuotteet products(database_ != nullptr ? database_ : GetSession()->GetParadoxDatabase4(), false);
    products.CreateTableIfMissing();
    products.OpenTable();
    // The advance callback refers to the local slider, so the callbacks may be used only during
    // the ImportPreorderRows call.
    PreorderCallbacks callbacks;
    callbacks.advance = [&slider](int done, int count) {
        slider.SetProgress(done, count);
        TVEK3Slider::ProcessEvents();
    };
    callbacks.missing = [](const QString& text) { ShowErrorMessage(kTextOnly, text); };
    callbacks.refused = [](const QString& text) {
        ShowErrorMessage(kTextOnly,
                         text + QStringLiteral("\nTilaukselle ei lisätty rivejä. Korjaa solu ja lue tiedosto "
                                               "uudelleen."));
    };
    callbacks.readAsZero = [](const ReadAsZeroCells& cells) { ShowNotice(kTextOnly, cells.Notice()); };
    ImportPreorderRows(sheet, products, target_, callbacks);
}

} // namespace orvel
