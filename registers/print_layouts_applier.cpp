/*
 * Turns the stored field rows of one print layout into overrides that a print form can look up.
 * LoadPrintLayout finds the layout and its rows, ApplyAll passes them on in order, and Apply sorts
 * each by item number into head, foot, columns or a single setting. Anything no row mentions keeps
 * its initial value, so the form's own appearance is the default.
 */
#include "registers/print_layouts_applier.h"

#include "data/frames/object_list.h"
#include "data/registers/register_dao.h"
#include "data/registers/register_lookups.h"
#include "data/registers/register_registries.h"

#include <algorithm>
#include <memory>

namespace orvel {

AppliedPrintLayout::AppliedPrintLayout(int headEntries, int footEntries)
    : head_(static_cast<std::size_t>(std::max(headEntries, 0))),
      foot_(static_cast<std::size_t>(std::max(footEntries, 0))), columns_(kColumnEntries) {
    // Item 84 sits at index 83, so the table needs at least 84 entries before it may be touched.
    if (LayoutItem::DeliveryNoteTime <= headEntries)
        head_[LayoutItem::DeliveryNoteTime - 1].shown = false;
}

// With 90 entries, item 90 gives index 89 and item 91 gives null. The pointer leads into this
// object's own vector and must not outlive it.
const LayoutElement* AppliedPrintLayout::Head(int item) const {
    const int index = item - LayoutItem::FirstHead;
    return index >= 0 && index < headEntries() ? &head_[static_cast<std::size_t>(index)] : nullptr;
}

const LayoutElement* AppliedPrintLayout::Foot(int item) const {
    const int index = item - LayoutItem::FirstFoot;
    return index >= 0 && index < footEntries() ? &foot_[static_cast<std::size_t>(index)] : nullptr;
}

const LayoutColumn* AppliedPrintLayout::Column(int item) const {
    const int index = item - LayoutItem::CommentColumn;
    return index >= 0 && index < kColumnEntries ? &columns_[static_cast<std::size_t>(index)] : nullptr;
}

namespace {

// A repeated row replaces visibility and both offsets, even with zeros, but its empty text leaves
// an earlier row's caption in place.
void ApplyElement(LayoutElement& element, const DO3Lomkentta& row) {
    element.shown = row.ARVO != 0;
    element.dx = row.VAAKA;
    element.dy = row.PYSTY;
    // An empty text keeps the form's own caption.
    if (!row.TEKSTI.isEmpty())
        element.caption = row.TEKSTI;
}

} // namespace

void AppliedPrintLayout::Apply(const DO3Lomkentta& row) {
    const int item = row.KENTTANO;
    if (item >= LayoutItem::FirstHead && item <= LayoutItem::LastHead) {
        // Items past the form's head entries have nothing to move.
        const int index = item - LayoutItem::FirstHead;
        if (index < headEntries())
            ApplyElement(head_[static_cast<std::size_t>(index)], row);
        return;
    }
    if (item >= LayoutItem::FirstFoot && item <= LayoutItem::LastFoot) {
        const int index = item - LayoutItem::FirstFoot;
        // With 115 entries, item 515 is the last one stored, at index 114; 516 to 599 are dropped
        // here.
        if (index < footEntries())
            ApplyElement(foot_[static_cast<std::size_t>(index)], row);
        return;
    }
    if (item >= LayoutItem::CommentColumn && item <= LayoutItem::LastColumn) {
        // Items 200 to 214 map to 0 to 14, exactly the kColumnEntries slots, so no further bound
        // check is needed.
        LayoutColumn& column = columns_[static_cast<std::size_t>(item - LayoutItem::CommentColumn)];
        column.shown = row.ARVO != 0;
        // The comment column has no heading of its own.
        if (item != LayoutItem::CommentColumn && !row.TEKSTI.isEmpty())
            column.heading = row.TEKSTI;
        return;
    }
    switch (item) {
    case LayoutItem::BarcodeDigits:
        barcodeDigitsShown = row.ARVO != 0;
        // Zero counts as not given and keeps the factor; 15 gives 1.5.
        if (row.PYSTY != 0)
            barcodeHeightFactor = row.PYSTY / 10.0;
        break;
    case LayoutItem::RowFont:
        if (row.ARVO >= 1 && row.ARVO <= 3)
            rowFontRole = row.ARVO;
        if (row.VAAKA != 0)
            rowWidthFactor = row.VAAKA / 10.0;
        break;
    case LayoutItem::AddressOffset:
        addressAreaOffset = row.VAAKA;
        if (!row.TEKSTI.isEmpty())
            postalAddressSuffix = row.TEKSTI;
        break;
    // Writes the same suffix as AddressOffset, so the last non-empty text in list order wins.
    case LayoutItem::PostalAddressText:
        if (!row.TEKSTI.isEmpty())
            postalAddressSuffix = row.TEKSTI;
        break;
    default:
        // A number without a meaning changes nothing that is printed.
        break;
    }
}

void AppliedPrintLayout::ApplyAll(const CVEK3Oblist& rows) {
    for (int i = 0; i < rows.Count(); ++i) {
        if (const auto* row = rows.ItemAs<DO3Lomkentta>(i))
            Apply(*row);
    }
}

std::optional<AppliedPrintLayout> LoadPrintLayout(std::int16_t kind, std::int32_t layoutId,
                                                  std::int16_t defaultLayoutNumber, int headEntries, int footEntries) {
    std::unique_ptr<DO3Lomake> layout =
        layoutId != 0 ? ReadLomakeById(layoutId, 1) : ReadLomakeByNumber(kind, defaultLayoutNumber, 1);
    if (!layout || layout->ReadResult != 0)
        return std::nullopt;
    AppliedPrintLayout settings(headEntries, footEntries);
    auto* fields = dynamic_cast<QO4Lomkentta*>(CS4Dao::Instance().GetDao(RegisterKind::Lomkentta));
    // The layout itself was found, so the caller gets the initial settings, not nullopt; a null
    // row list below ends the same way.
    if (fields == nullptr)
        return settings;
    if (std::unique_ptr<CVEK3Oblist> rows = fields->ListByForm(layout->RecordId))
        settings.ApplyAll(*rows);
    return settings;
}

} // namespace orvel
