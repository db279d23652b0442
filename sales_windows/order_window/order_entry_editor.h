#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace orvel {

class CUIP2Tuotehaku;
class DocumentProductLookup;
class TEPxMyyntila;

// Typing an order's product rows: the product lookup on the row's group,
// number and name fields, pricing the row from the product the lookup found
// (with the product's sales texts as comment rows after it), the quantity
// exit with its margin and stock follow-ups, inserting, deleting and
// commenting rows, the VAT code of a row and storing a row's price as the
// customer's contract price. It lives as a child of the window and works
// through the window's fields.
class OrderEntryEditor : public QObject {
    Q_OBJECT
public:
    explicit OrderEntryEditor(TEPxMyyntila& window);
    ~OrderEntryEditor() override;

    CUIP2Tuotehaku& Lookup();

    // Prices the current row from the product the lookup holds.
    void ApplyLookupProduct();
    // The quantity (also price, discount, VAT code) exit of the current row.
    void QuantityExit();
    // Before F3 and F4 on the product page: the quantity exit, and the lookup
    // remembers the texts of the row it comes to.
    void BeforeRowStep();
    // After the window has shown the current row.
    void AfterShowRow(bool focus);
    // The order's currency handed to the lookup.
    void ApplyCurrency();

    // "&Lisää rivi väliin", "&Poista rivi", "&Kommenttirivi".
    void InsertRow();
    void DeleteRow();
    void MakeCommentRow();
    // The product's sales texts as comment rows after the current row.
    void AddProductTexts();
    // The current row's VAT code: the code, its two percentages and the
    // quantity exit; a code outside the VAT table changes nothing.
    void SetRowVatCode(int vatCode);
    // "Määrä ja hinta" on the current row; its modal result (OK 1, Cancel 2).
    int EditRowInDialog();
    // A test may answer the dialog instead of the user.
    std::function<void(class TUIP3Myynhint&)> AnswerRowDialog;
    // "Lisää asiakkaan &hintoihin": 0 stored, 1 not.
    int StoreContractPrice();
    // "&Hintaikkuna...": the price window on the row's product.
    void ShowPriceWindow();
    // F5 on the product page: the product list, or the VAT codes.
    void PickForFocusedField();
    // The picker answers of the product page; false for another code.
    bool PickAccepted(int pickCode);
    bool ChildClosed(int windowId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void NumberOrNameExit(bool nameField);
    void CommentExit();
    void VatCodeExit();
    void SkipLookup();
    void OpenVatCodePicker();
    void DeleteRowAt();
    // Subtracts (or adds) a row total from both order-total fields.
    void AddToShownTotal(double amount);

    TEPxMyyntila& window_;
    std::unique_ptr<DocumentProductLookup> lookup_;
    QString numberOnEnter_;
    QString nameOnEnter_;
    double quantityOnEnter_ = 0;
    // "&Ei tuotehakua": the next exit of the number or name field looks nothing up.
    bool skipLookup_ = false;
    // Rows to step forward after a multi-pick (one more per product text added).
    int stepCount_ = 1;
    QWidget* vatPicker_ = nullptr;
};

} // namespace orvel
