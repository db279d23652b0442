/*
 * Fills and steps the report of one sales document. The constructor ties the report's events to
 * this object: a pass first fetches the rows and rewinds, then each step moves current_ on, and
 * the detail band turns that row into cell texts just before it prints. Which columns and captions
 * appear depends on Layout, so the layout is chosen before the pages are laid out. PageCount
 * carries over from one pass to the next, which is how a later pass can tell its last page.
 */
#include "printing/salesdocs/sales_document_form.h"

#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "data/registers/register_lookups.h"
#include "data/registers/register_objects_finance.h"
#include "printing/printing_logging.h"
#include "printing/salesdocs/form_inventory.h"
#include "printing/salesdocs/layout_selection.h"
#include "printing/salesdocs/print_rows.h"
#include "sales/model/sales_order.h"

#include <algorithm>
#include <stdexcept>

namespace orvel {

TUIQ3Myyntulo::TUIQ3Myyntulo() {
    // Two lines until a builder sets the rows' height (a patient's delivery
    // note keeps it: its cells are on the second line).
    BandData->height = 2 * LineHeight;

    const FormInventory& inventory = SalesFormInventory();
    for (const QString& name : inventory.headerLabels)
        HeaderLabel(name).text = DesignCaption(name);
    for (const QString& name : inventory.footerLabels)
        FooterLabel(name).text = DesignCaption(name);
    for (const QString& name : inventory.headerLines)
        HeaderLine(name);
    for (const QString& name : inventory.footerLines)
        FooterLine(name);
    for (const QString& name : inventory.headerImages)
        HeaderImage(name);
    for (const QString& name : inventory.footerImages)
        FooterImage(name);
    // The band owns the bar code and the member only points at it, so the pointer is taken before
    // the move empties the unique_ptr. The two bar codes below follow the same order.
    auto barcode = std::make_unique<BarcodeItem>();
    barcode->symbology = BarcodeSymbology::Ean13;
    barcode->enabled = false;
    barcode->withText = true;
    barcode->font = SmallFont;
    ImageViivakoodi = barcode.get();
    BandData->items.push_back(std::move(barcode));
    auto bankBarcode = std::make_unique<BarcodeItem>();
    // Code set C packs digits in pairs, so it needs an even count; the 54 digits of the bank
    // barcode make 27 pairs.
    bankBarcode->symbology = BarcodeSymbology::Code128C;
    bankBarcode->enabled = false;
    ImagePankkiviiva = bankBarcode.get();
    BandFooter->items.push_back(std::move(bankBarcode));
    auto listBarcode = std::make_unique<BarcodeItem>();
    listBarcode->symbology = BarcodeSymbology::Code39;
    listBarcode->enabled = false;
    ImageListaean = listBarcode.get();
    BandHeader->items.push_back(std::move(listBarcode));
    LoadLogo();

    Tuloste.beforeRun = [this] { TulosteBeforePrint(); };
    Tuloste.onPageStart = [this](int pageNumber) { TulosteStartPage(pageNumber); };
    // The cursor goes to -1 because nextRow increments before it compares: with three rows it
    // answers true at 0, 1 and 2 and false at 3. Without an order the list is empty and no line
    // prints.
    Tuloste.resetRows = [this] {
        rows_ = order_ != nullptr ? OrderedPrintRows(*order_) : std::vector<const BC1Myynrivi*>{};
        current_ = -1;
    };
    Tuloste.nextRow = [this] { return ++current_ < static_cast<int>(rows_.size()); };
    BandData->beforePrint = [this] {
        FillRowValues();
        return true;
    };
}

TUIQ3Myyntulo::~TUIQ3Myyntulo() = default;

// KeyCopy is a snapshot taken now, while the party pointers lead into the order's own objects and
// hold only as long as the order keeps them. Null clears all of them. Rows fetched earlier stay in
// rows_ until the next pass replaces them.
void TUIQ3Myyntulo::SetOrder(const BC1Myyntila* order) {
    order_ = order;
    KeyCopy = order != nullptr ? order->Key : SalesKeyRecord{};
    InvoicingCustomer = order != nullptr ? order->InvoicingCustomer.get() : nullptr;
    DeliveryCustomer = order != nullptr ? order->DeliveryCustomer.get() : nullptr;
}

void TUIQ3Myyntulo::SetDefaultColumns() {
    SetDefaultSalesColumns(Layout, DocumentPrintKind, Settings().WorkOrderDelivered);
}

void TUIQ3Myyntulo::SelectLayout(bool cash) {
    // A loaded party with a record id decides; otherwise the id in the key does. A customer object
    // with RecordId 0 and a key with LaskuasID 52 give 52.
    SalesLayoutParties parties;
    parties.invoicingPartyId = InvoicingCustomer != nullptr && InvoicingCustomer->RecordId != 0
                                   ? InvoicingCustomer->RecordId
                                   : KeyCopy.LaskuasID;
    parties.deliveryPartyId =
        DeliveryCustomer != nullptr && DeliveryCustomer->RecordId != 0 ? DeliveryCustomer->RecordId : KeyCopy.ToimasID;
    // A loaded layout ends the call before the choice and the texts, so a repeated build keeps the
    // first layout whatever cash says.
    if (Layout.LayoutLoaded)
        return;
    // The namespace is spelled out because the plain name would find this member, which takes one
    // argument.
    orvel::SelectLayout(Layout, DocumentPrintKind, cash, parties);
    ApplyLayoutTexts();
}

void TUIQ3Myyntulo::ApplyLayoutTexts() {
    ApplyLayoutCaptions();
    auto replace = [](QString& text, const QString& layoutText) {
        if (!layoutText.isEmpty())
            text = layoutText;
    };
    for (const LayoutCaptionLabel& caption : LayoutCaptionLabels()) {
        // Ids from 401 up are footer texts and lower ones header texts. A caption whose label is
        // not found is passed over.
        const QString text = caption.id >= 401 ? Layout.FooterText(caption.id) : Layout.HeaderText(caption.id);
        if (TextItem* label = FindLabel(QString::fromLatin1(caption.label)))
            replace(label->text, text);
    }
    replace(DiscountCaption1, Layout.FooterText(427));
    replace(DiscountCaption2, Layout.FooterText(429));
}

QString TUIQ3Myyntulo::VatCodeText(std::int16_t vatCode) {
    if (vatCode == 0)
        return {};
    const auto known = vatTexts_.constFind(vatCode);
    if (known != vatTexts_.cend())
        return *known;
    QString text;
    std::unique_ptr<DO3Alvkoodi> code = ReadAlvkoodiByCode(vatCode, 1);
    if (code && code->ReadResult == 0)
        text = code->ALVKUVAUS;
    else
        qCWarning(lcPrinting) << "VAT code" << vatCode << "is not in the register";
    // A miss is stored too, as an empty text, so it is found in the cache next time and neither
    // read nor logged again.
    vatTexts_.insert(vatCode, text);
    return text;
}

RowValues TUIQ3Myyntulo::FillRowValues() {
    if (current_ < 0 || current_ >= static_cast<int>(rows_.size()))
        throw std::out_of_range("the print line has no row of the document");
    // Settings already put here by a builder or a test stay; the process's settings are read only
    // when there are none.
    if (!RowSettings)
        RowSettings = RowPrintSettings::FromSettings(DocumentPrintKind);
    if (order_ != nullptr)
        RowSettings->currency = order_->Valuutta;
    RowValues values = orvel::FillRowValues(*rows_[static_cast<std::size_t>(current_)], *RowSettings, Layout,
                                            [this](std::int16_t code) { return VatCodeText(code); });
    // The cells are placed once per pass, at the first line whose comment cell is off;
    // TulosteBeforePrint clears the flag because a builder may have moved the headings since the
    // last pass.
    if (!RowCellsPlaced && !values.enabled[RowCell::Comment]) {
        PlaceRowCells();
        RowCellsPlaced = true;
    }
    ApplyRowValues(values);
    return values;
}

void TUIQ3Myyntulo::PlaceRowCells() {
    // The cells follow their headings where the blocks left them: a
    // right-aligned cell ends where its heading ends, a left-aligned one
    // starts where its heading starts (a heading may be wider than its cell by
    // the gap on its open side).
    auto follow = [this](int cell, int heading) {
        const TextItem& head = HeaderLabel(RowHeadingName(heading));
        TextItem& label = DataLabel(RowCellName(cell));
        if (head.alignment & Qt::AlignRight)
            label.geometry.moveRight(head.geometry.right());
        else
            label.geometry.moveLeft(head.geometry.left());
    };
    if (RowSettings->kind == DocumentPrintKind::DeliveryNote && !RowSettings->patientMode) {
        follow(9, 9);
        return;
    }
    if (RowSettings->kind != DocumentPrintKind::Invoice && RowSettings->kind != DocumentPrintKind::OrderConfirmation &&
        !RowSettings->DeliveryNoteAsInvoice())
        return;
    for (int n = 6; n <= 11; ++n)
        follow(n, n);
    if (Layout.ColumnShown(8)) {
        const TextItem& net = DataLabel(RowCellName(8));
        TextItem& fixed = DataLabel(RowCellName(RowCell::Fixed1));
        // The width is read before setLeft, which moves only the left edge and so changes it. In a
        // band 190 wide with cell 8 ending at 160, the cell starts at 180 and a width of 25
        // shrinks to 10; a start beyond the band gives 0, not a negative width.
        const double width = fixed.geometry.width();
        fixed.geometry.setLeft(net.geometry.right() + 20.0);
        // Never past the band's right edge.
        fixed.geometry.setWidth(std::max(std::min(width, BandWidth() - fixed.geometry.left()), 0.0));
    }
}

void TUIQ3Myyntulo::ApplyRowValues(const RowValues& values) {
    // Cells that are off are written as well, so no text or state of the previous line stays
    // behind.
    for (int cell = 0; cell < RowCell::Count; ++cell) {
        TextItem& label = DataLabel(RowCellName(cell));
        label.enabled = values.enabled[static_cast<std::size_t>(cell)];
        label.text = values.text[static_cast<std::size_t>(cell)];
    }
    ImageViivakoodi->enabled = values.barcode;
    ImageViivakoodi->data = values.ean;
    ImageViivakoodi->withText = Layout.EanDigitsShown;
}

void TUIQ3Myyntulo::ShowCopyMarker(bool eInvoiceMark) {
    TextItem& copy = HeaderLabel(QStringLiteral("HOtKopio"));
    TextItem& eInvoice = HeaderLabel(QStringLiteral("HOtVerkkolasku"));
    const bool shown = Layout.HeaderShown(13);
    copy.enabled = shown;
    eInvoice.enabled = shown && eInvoiceMark;
}

void TUIQ3Myyntulo::TulosteBeforePrint() {
    RowCellsPlaced = false;
    PageCounter = 0;
}

void TUIQ3Myyntulo::TulosteStartPage(int pageNumber) {
    const int pageNo = PlacePageNumber(pageNumber);
    // While the pages are being counted PageCount is 0, so no positive page number passes for the
    // last page.
    const bool lastPage = pageNo == PageCount;
    // Before :: only namespaces and types are looked up, so the member of the same name does not
    // hide the constants.
    if (DocumentPrintKind == DocumentPrintKind::DeliveryNote)
        ShowFooterExtraTexts(lastPage);
    else if (DocumentPrintKind == DocumentPrintKind::Invoice ||
             DocumentPrintKind == DocumentPrintKind::OrderConfirmation)
        ShowFooterTotals(lastPage);
}

PreparedDocument TUIQ3Myyntulo::Prepare() {
    // The zero keeps a count from an earlier run from marking a last page in the counting pass.
    PageCount = 0;
    PageCount = Tuloste.Prepare().PageCount();
    return Tuloste.Prepare();
}

} // namespace orvel
