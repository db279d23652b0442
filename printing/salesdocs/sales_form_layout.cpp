#include "printing/salesdocs/sales_form_layout.h"

#include "data/frames/object_list.h"

namespace orvel {

SalesFormLayout::SalesFormLayout()
    : placement_(AppliedPrintLayout::kSalesHeadEntries, AppliedPrintLayout::kSalesFootEntries) {}

namespace {

const LayoutElement& ElementOr(const LayoutElement* element) {
    static const LayoutElement kBuiltIn;
    return element != nullptr ? *element : kBuiltIn;
}

} // namespace

bool SalesFormLayout::HeaderShown(int id) const {
    return ElementOr(placement_.Head(id)).shown;
}
double SalesFormLayout::HeaderX(int id) const {
    return ElementOr(placement_.Head(id)).dx;
}
double SalesFormLayout::HeaderY(int id) const {
    return ElementOr(placement_.Head(id)).dy;
}
QString SalesFormLayout::HeaderText(int id) const {
    return ElementOr(placement_.Head(id)).caption;
}
bool SalesFormLayout::FooterShown(int id) const {
    return ElementOr(placement_.Foot(id)).shown;
}
double SalesFormLayout::FooterX(int id) const {
    return ElementOr(placement_.Foot(id)).dx;
}
double SalesFormLayout::FooterY(int id) const {
    return ElementOr(placement_.Foot(id)).dy;
}
QString SalesFormLayout::FooterText(int id) const {
    return ElementOr(placement_.Foot(id)).caption;
}

bool SalesFormLayout::ColumnShown(int n) const {
    return n >= 0 && n < kColumns && columnShown_[static_cast<std::size_t>(n)];
}

void SalesFormLayout::SetColumnShown(int n, bool shown) {
    if (n >= 0 && n < kColumns)
        columnShown_[static_cast<std::size_t>(n)] = shown;
}

QString SalesFormLayout::ColumnHeading(int n) const {
    return n >= 1 && n < kColumns ? headings_[static_cast<std::size_t>(n)] : QString();
}

void SalesFormLayout::SetDefaultColumns(int kind, bool workOrderDelivered) {
    columnShown_.fill(false);
    auto showRange = [this](int from, int to) {
        for (int n = from; n <= to; ++n)
            SetColumnShown(n, true);
    };
    switch (kind) {
    case DocumentPrintKind::DeliveryNote:
        showRange(0, 9);
        showRange(12, 14);
        break;
    case DocumentPrintKind::Invoice:
        showRange(0, 12);
        break;
    case DocumentPrintKind::OrderConfirmation:
        showRange(0, 11);
        break;
    case DocumentPrintKind::WorkOrder:
        showRange(0, 5);
        SetColumnShown(12, workOrderDelivered);
        break;
    default:
        break;
    }
}

void SalesFormLayout::ApplyLayoutField(const DO3Lomkentta& row) {
    const int id = row.KENTTANO;
    // Header and footer items keep their shown flag, offsets and text in the
    // placement tables; ids beyond the tables are dropped there.
    placement_.Apply(row);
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
        if (row.ARVO >= RowFontChoice::Row && row.ARVO <= RowFontChoice::Small) {
            RowFont = row.ARVO;
            if (row.VAAKA != 0)
                ColumnWidthFactor = row.VAAKA * 0.1;
        }
        break;
    case LayoutItem::AddressOffset:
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

void SalesFormLayout::HideFooterItem(int id) {
    DO3Lomkentta row;
    row.KENTTANO = static_cast<std::int16_t>(id);
    row.ARVO = 0;
    row.VAAKA = static_cast<std::int16_t>(FooterX(id));
    row.PYSTY = static_cast<std::int16_t>(FooterY(id));
    row.TEKSTI = FooterText(id);
    placement_.Apply(row);
}

void SalesFormLayout::ApplyLayoutFields(const CVEK3Oblist& rows) {
    for (int i = 0; i < rows.Count(); ++i) {
        if (const auto* row = rows.ItemAs<DO3Lomkentta>(i))
            ApplyLayoutField(*row);
    }
}

} // namespace orvel
