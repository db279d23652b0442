#pragma once

#include "data/registers/register_objects_layout.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace orvel {

class CVEK3Oblist;

// PrintFormType, the document kind of a print layout (TULOSTE).
namespace PrintFormType {
inline constexpr std::int16_t DeliveryNote = 1;
inline constexpr std::int16_t Invoice = 2;
inline constexpr std::int16_t OrderConfirmation = 3;
inline constexpr std::int16_t WorkOrder = 4;
inline constexpr std::int16_t PurchaseOrder = 5;
inline constexpr std::int16_t Offer = 6;
inline constexpr std::int16_t ParcelLabel = 7;
inline constexpr std::int16_t CashInvoice = 8;
} // namespace PrintFormType

// The item numbers (KENTTANO) of a layout's field rows.
namespace LayoutItem {
inline constexpr int FirstHead = 1;
inline constexpr int LastHead = 199;
inline constexpr int CommentColumn = 200;
inline constexpr int FirstColumn = 201;      // row columns 1 to 11
inline constexpr int FirstFixedColumn = 212; // fixed row columns 1 to 3
inline constexpr int LastColumn = 214;
inline constexpr int BarcodeDigits = 215;
inline constexpr int FirstFoot = 401;
inline constexpr int LastFoot = 599;
inline constexpr int RowFont = 1201;
inline constexpr int AddressOffset = 1202;
inline constexpr int PostalAddressText = 1203;
// The delivery-note print time beside its number: hidden unless a row shows it.
inline constexpr int DeliveryNoteTime = 84;
} // namespace LayoutItem

// One printed element of a form's head or foot as the layout leaves it.
struct LayoutElement {
    bool shown = true;
    // Added to the element's own position, in the print form's unit.
    int dx = 0;
    int dy = 0;
    // A caption in place of the form's own; empty keeps the form's.
    QString caption;
};

// One column of the document rows.
struct LayoutColumn {
    bool shown = true;
    QString heading; // empty keeps the form's own
};

// What the field rows of one layout make of a print form. The form keeps a
// fixed number of head and foot entries (the sales document form 90 and 115,
// items 1 to 90 and 401 to 515); a row whose item has no entry, or whose
// number means nothing, is read and ignored, so no entry is ever written
// outside the tables.
class AppliedPrintLayout {
public:
    static constexpr int kSalesHeadEntries = 90;
    static constexpr int kSalesFootEntries = 115;
    static constexpr int kColumnEntries = LayoutItem::LastColumn - LayoutItem::CommentColumn + 1;

    explicit AppliedPrintLayout(int headEntries = kSalesHeadEntries, int footEntries = kSalesFootEntries);

    // Applies one field row. A later row for the same item overrides an earlier one.
    void Apply(const DO3Lomkentta& row);
    // Applies every field row of the list in its order.
    void ApplyAll(const CVEK3Oblist& rows);

    // Head item 1.., foot item 401..; null for an item without an entry.
    const LayoutElement* Head(int item) const;
    const LayoutElement* Foot(int item) const;
    // Item 200 to 214; null outside.
    const LayoutColumn* Column(int item) const;

    int headEntries() const { return static_cast<int>(head_.size()); }
    int footEntries() const { return static_cast<int>(foot_.size()); }

    // Item 215: the digits under the rows' product barcode, and the height
    // factor of its picture (PYSTY in tenths; 1 when not given).
    bool barcodeDigitsShown = true;
    double barcodeHeightFactor = 1.0;
    // Item 1201: the document font role 1 to 3 of the print settings for the
    // rows (0: the form's own), and the width factor of the row columns
    // (VAAKA in tenths; 1 when not given).
    int rowFontRole = 0;
    double rowWidthFactor = 1.0;
    // Item 1202: extra vertical offset of the head's address area.
    int addressAreaOffset = 0;
    // Items 1202 and 1203: printed after the company's postal address line,
    // separated by a blank; empty for none.
    QString postalAddressSuffix;

private:
    std::vector<LayoutElement> head_;
    std::vector<LayoutElement> foot_;
    std::vector<LayoutColumn> columns_;
};

// The layout of a document for the print forms: the party's own layout by id
// when one is chosen (layoutId not 0), otherwise the layout of the kind with
// the default number of the printing settings. A layout that cannot be found
// shows the look-up's not-found message; nothing is then returned and the form
// prints its own layout. The field rows are read with ListByForm of the
// register cache's field-row DAO (kind 13).
std::optional<AppliedPrintLayout> LoadPrintLayout(std::int16_t kind, std::int32_t layoutId,
                                                  std::int16_t defaultLayoutNumber,
                                                  int headEntries = AppliedPrintLayout::kSalesHeadEntries,
                                                  int footEntries = AppliedPrintLayout::kSalesFootEntries);

} // namespace orvel
