#pragma once

#include "data/purchases/purchase_records.h"
#include "data/reports/report_row.h"
#include "shell/lists/middle_form_editor.h"
#include "shell/lists/middle_form_list.h"
#include "shell/lists/picker_references.h"

#include <QString>

#include <cstdint>
#include <memory>

class QLabel;
class QLineEdit;
class QToolButton;

namespace orvel {

class CBS1Tilirivi;
class CLK1Tilirivi;
class NumberEdit;
class TDB1ATilirivi;
class TUIE1Tilirivi;
class TVEK1Database;

// The posting rows of one voucher (one invoice): account, its name, debit
// and credit, with the voucher number, date, party and the debit-credit
// difference above. The invoice list that owns it gives it its current
// invoice (ShowVoucher); rows are corrected, added and deleted through
// TUIE1Tilirivi, and "&Tiliöi uudestaan" builds the voucher again from the
// invoice. Closing tells the owner (UM_CHILDCLOSED with the window id).
class TUIL1Tilirivi : public TVEK1Tablelist {
    Q_OBJECT
public:
    // The posting table of that name on database (the session's when null);
    // a table that cannot be bound throws SilentAbort and no window is made.
    TUIL1Tilirivi(QWidget* owner, const QString& tableName, TVEK1Database* database);
    ~TUIL1Tilirivi() override;

    // Opens the table and updates the menus; a failure has shown the table
    // layer's message and throws SilentAbort.
    void OpenTable();
    // The invoice's voucher: its number, date and party above, only its rows
    // below, built at once when it has none (a voucher that cannot be built
    // is named in a message and nothing is stored), and its difference.
    void ShowVoucher(const DO3Raportti& invoice);
    // "&Tiliöi uudestaan": the rows replaced by the voucher built from the
    // invoice; refused, the rows stay and the message is shown.
    void MenuMTiliointiClick();

    // "Haetaan tiliä": the nearest row of the account number typed.
    void SearchByCode() override;
    void SearchByName() override { SearchByCode(); }
    void GetRecordTitle(QString& title) override;
    int DeleteCurrent() override;
    void DeleteRows() override;
    void SetErrorFlag(std::uint8_t flag) override;
    std::uint8_t GetErrorFlag() override;
    void OpenEditor(std::uint8_t isNew) override;
    // The current row read (locked) into Record with its account name; 0 = loaded.
    int LoadEditor() override;
    // New: Record with the shown voucher's number appended; otherwise Record
    // updated. The table layer's result (a second row of one account is its
    // duplicate-key message, and the editor stays open).
    int SaveEditor() override;
    void CloseEditor() override;
    void InitWindow() override;

    // The name of an account in the chart of accounts (period 0); empty when none.
    QString AccountName(std::int32_t account);
    CBS1Tilirivi& Rules() { return *rules_; }
    const DO3Raportti& Invoice() const { return invoice_; }

    QLabel* LblTosite;
    QLabel* LblNimi;
    QLineEdit* ViewTosite;
    QLineEdit* ViewPaiva;
    QLineEdit* ViewNimi;
    QLineEdit* ViewErotus;
    QAction* MenuMTiliointi;
    COB1Tilirivi Record;
    TVEK1Database* Database;

protected:
    // The subclass's rules over this window's accumulator.
    void SetRules(std::unique_ptr<CBS1Tilirivi> rules);
    CLK1Tilirivi& Accumulator() { return *accumulator_; }
    void ShowDifference();

    int PostingWindowId = 0;

private:
    std::unique_ptr<TDB1ATilirivi> table_;
    std::unique_ptr<CLK1Tilirivi> accumulator_;
    std::unique_ptr<CBS1Tilirivi> rules_;
    DO3Raportti invoice_;
};

// The postings of sales invoices (MYLATILI), window 234.
class TUIL1Mylatili : public TUIL1Tilirivi {
    Q_OBJECT
public:
    TUIL1Mylatili(QWidget* owner, TVEK1Database* database);
};

// The postings of purchase invoices (OSLATILI), window 236.
class TUIL1Oslatili : public TUIL1Tilirivi {
    Q_OBJECT
public:
    TUIL1Oslatili(QWidget* owner, TVEK1Database* database);
};

// "Tiliöinti riville": one posting row's account, its name (shown, not
// stored), debit and credit. F5 and the button beside the account open the
// chart of accounts as a picker.
class TUIE1Tilirivi : public TVEK2Editdb {
    Q_OBJECT
public:
    TUIE1Tilirivi(TUIL1Tilirivi* ownerList, std::uint8_t newMode);
    ~TUIE1Tilirivi() override;

    void ResetRecord(std::uint8_t clearObject) override;
    std::uint8_t IsModified() override;
    // The account number filled in and not 0.
    std::uint8_t ValidateFields() override;
    void ClearModified() override;
    void FocusFirstField() override;
    // "Tiliöinti riville : " and, with an account, its number, a blank and its name.
    void UpdateCaption() override;
    void ObjectToFields() override;
    // Account, debit and credit; the name is not stored.
    void FieldsToObject() override;
    // SBTilino and F5 on the account: the chart of accounts as a picker, one at a time.
    void SBTilinoClick();

    QLineEdit* NumTilino;
    QToolButton* SBTilino;
    QLineEdit* EditTilinimi;
    NumberEdit* NumDebet;
    NumberEdit* NumKredit;
    QAction* MenuF5;

protected:
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;

private:
    TUIL1Tilirivi* list_;
    PickerReferences pickers_;
};

} // namespace orvel
