#pragma once

#include "shell/lists/picker_references.h"

#include <QObject>
#include <QString>

#include <memory>

namespace orvel {

class CUIP2Tuotehaku;
class DO3Alvkoodi;
class DocumentProductLookup;
class TUIE3TarjousE;

// Typing an offer's rows on the product page: the product lookup on the
// row's group, number and name fields, pricing the row from the product it
// found (with the product's texts as comment rows after it), the exits of
// quantity, price, discount and VAT code that keep the offer total in step,
// and the row commands. It lives as a child of the window and works through
// the window's fields.
class OfferRowEntry : public QObject {
    Q_OBJECT
public:
    explicit OfferRowEntry(TUIE3TarjousE& window);
    ~OfferRowEntry() override;

    CUIP2Tuotehaku& Lookup();

    // The product the lookup delivered prices the current row.
    void ApplyLookupProduct();
    // The product's texts as comment rows after the current row; wasLast:
    // the priced row was the last row when pricing began.
    void AddProductTexts(std::int32_t productId, bool wasLast);
    // Leaving quantity, price or discount: the three values stored, the row
    // recomputed and the offer total moved by the change of its gross total.
    void AmountsExit();
    void VatCodeExit();
    void SetRowVatCode(std::unique_ptr<DO3Alvkoodi> vatCode);

    // "&Lisää rivi väliin", "&Poista rivi", "&Kommenttirivi".
    void InsertRow();
    void DeleteRow();
    void MakeCommentRow();
    // Deletes the current row of an offer of at least two rows.
    void DeleteCurrentRow();
    // "Ei tuotehakua".
    void SkipLookup();
    // F5 on the product page: the product list, or the VAT codes.
    void PickForFocusedField();
    void ShowPriceWindow();
    // After the window has shown the current row.
    void AfterShowRow(bool focus);
    void ApplyCurrency();

    bool PickAccepted(int pickCode);
    bool ChildClosed(int windowId);
    void ReleasePickers();
    void ForgetSkip() { skipLookup_ = false; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool HandleMessage(QEvent* event);
    void NumberOrNameExit(bool nameField);
    void CommentExit();
    // Recomputes the current row and moves the offer total by the change of
    // its gross total from grossBefore; shows the whole row, or with
    // amountsOnly its amounts, the totals and the price caption.
    void RecomputeRow(double grossBefore, bool amountsOnly);

    TUIE3TarjousE& window_;
    std::unique_ptr<DocumentProductLookup> lookup_;
    PickerReferences pickers_;
    QString numberOnEntry_;
    QString nameOnEntry_;
    bool skipLookup_ = false;
};

} // namespace orvel
