/*
 * Turns the field rows of a print layout into what a form asks for while it places its labels:
 * whether an item is shown, how far it is moved and which text replaces its own. A row goes first
 * to the placement tables and then, by its id, to the column flags and headings or to a single
 * setting. The getters read that state back and have a default for an unknown id, so rows have to
 * be applied before the form is placed.
 */
#include "printing/documentform/form_layout.h"

#include "data/frames/object_list.h"

namespace orvel {

DocumentFormLayout::DocumentFormLayout(int headerEntries)
    : placement_(headerEntries, AppliedPrintLayout::kSalesFootEntries) {}

namespace {

// Replaces a null table entry by one shared default element, so the getters need no null test of
// their own.
const LayoutElement& ElementOr(const LayoutElement* element) {
    static const LayoutElement kBuiltIn;
    return element != nullptr ? *element : kBuiltIn;
}

} // namespace

bool DocumentFormLayout::HeaderShown(int id) const {
    return ElementOr(placement_.Head(id)).shown;
}
double DocumentFormLayout::HeaderX(int id) const {
    return ElementOr(placement_.Head(id)).dx;
}
double DocumentFormLayout::HeaderY(int id) const {
    return ElementOr(placement_.Head(id)).dy;
}
QString DocumentFormLayout::HeaderText(int id) const {
    return ElementOr(placement_.Head(id)).caption;
}
bool DocumentFormLayout::FooterShown(int id) const {
    return ElementOr(placement_.Foot(id)).shown;
}
double DocumentFormLayout::FooterX(int id) const {
    return ElementOr(placement_.Foot(id)).dx;
}
double DocumentFormLayout::FooterY(int id) const {
    return ElementOr(placement_.Foot(id)).dy;
}
QString DocumentFormLayout::FooterText(int id) const {
    return ElementOr(placement_.Foot(id)).caption;
}

bool DocumentFormLayout::ColumnShown(int n) const {
    return n >= 0 && n < kColumns && columnShown_[static_cast<std::size_t>(n)];
}

void DocumentFormLayout::SetColumnShown(int n, bool shown) {
    if (n >= 0 && n < kColumns)
        columnShown_[static_cast<std::size_t>(n)] = shown;
}

QString DocumentFormLayout::ColumnHeading(int n) const {
    return n >= 1 && n < kColumns ? headings_[static_cast<std::size_t>(n)] : QString();
}

void DocumentFormLayout::ApplyLayoutField(const DO3Lomkentta& row) {
    const int id = row.KENTTANO;
    // Header and footer items keep their shown flag, offsets and text in the
    // placement tables; ids beyond the tables are dropped there.
    placement_.Apply(row);
    // Ids 200 to 214 map to columns 0 to 14, so 206 sets column 6. An empty text keeps the earlier
    // heading, and column 0, the comment, takes none.
    if (id >= LayoutItem::CommentColumn && id <= LayoutItem::LastColumn) {
        const int n = id - LayoutItem::CommentColumn;
        SetColumnShown(n, row.ARVO != 0);
        if (n >= 1 && !row.TEKSTI.isEmpty())
            headings_[static_cast<std::size_t>(n)] = row.TEKSTI;
        return;
    }
    switch (id) {
    case 416:
        ShowVatNumber = row.ARVO == 2;
        break;
    case LayoutItem::BarcodeDigits:
        EanDigitsShown = row.ARVO != 0;
        // No height given keeps the built-in one: a bar code of no height
        // would vanish from the rows.
        if (row.PYSTY != 0)
            EanImageHeight = row.PYSTY * 0.1;
        break;
    case LayoutItem::RowFont:
        // A choice outside 1 to 3 leaves both the font and the width factor as they are. The
        // factor comes in tenths: 12 gives 1.2, while 0 keeps the present one.
        if (row.ARVO >= RowFontChoice::Row && row.ARVO <= RowFontChoice::Small) {
            RowFont = row.ARVO;
            if (row.VAAKA != 0)
                ColumnWidthFactor = row.VAAKA * 0.1;
        }
        break;
    case LayoutItem::AddressOffset:
        // Whole millimetres, taken without a zero test: a row with 0 here sets the indent back to
        // 0.
        RowIndent = row.VAAKA;
        if (!row.TEKSTI.isEmpty())
            PostalSuffix = row.TEKSTI;
        break;
    case LayoutItem::PostalAddressText:
        if (!row.TEKSTI.isEmpty())
            PostalSuffix = row.TEKSTI;
        break;
    default:
        break;
    }
}

// Sends a made-up row straight to the placement tables, past ApplyLayoutField, so no column or
// setting changes.
void DocumentFormLayout::HideFooterItem(int id) {
    DO3Lomkentta row;
    row.KENTTANO = static_cast<std::int16_t>(id);
    row.ARVO = 0;
    row.VAAKA = static_cast<std::int16_t>(FooterX(id));
    row.PYSTY = static_cast<std::int16_t>(FooterY(id));
    row.TEKSTI = FooterText(id);
    placement_.Apply(row);
}

void DocumentFormLayout::ApplyLayoutFields(const CVEK3Oblist& rows) {
    for (int i = 0; i < rows.Count(); ++i) {
        if (const auto* row = rows.ItemAs<DO3Lomkentta>(i))
            ApplyLayoutField(*row);
    }
}

} // namespace orvel
